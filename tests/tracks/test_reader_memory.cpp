// What a file far from any real one costs the line readers: a file of empty
// lines or of blanks is walked with a small multiple of its size in memory
// (each case in a child process of its own, so one peak cannot hide
// another), and a file beyond the import limit is refused before a byte of it
// is read, in one sentence naming it and its size.
#include "ReaderFixture.h"

#include "common/ImportFile.h"
#include "database/Database.h"
#include "exchange/KmlText.h"
#include "judging/LandingFile.h"
#include "pentathlon/PentathlonImport.h"
#include "routes/GpsuFile.h"
#include "tracks/TrackImport.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvane;
using namespace tracktest;

namespace {

constexpr qint64 kFileBytes = 50 * 1000 * 1000;
// A reader holds the file's bytes and their text (two bytes a character); a
// few more copies of a line are allowed, not one object per line or field.
constexpr qint64 kPeakBound = 4 * kFileBytes;

qint64 peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The growth of the peak resident memory while run runs in a child process
// (bytes), or -1 when the child did not end normally or a check of run failed
// there (the child prints the failure). A peak of its own for each run: one
// run's memory, freed or kept in the sanitizers' quarantine, never counts
// for another.
qint64 peakGrowthInChild(const std::function<void()>& run)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const ::testing::TestResult* checks = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        const int checksBefore = checks->total_part_count();
        const qint64 before = peakKilobytes();
        try {
            run();
        } catch (...) {
            // A refusal of the file is an answer like any other here.
        }
        const qint64 growth = (peakKilobytes() - before) * 1024;
        const bool written = ::write(pipeEnds[1], &growth, sizeof growth) == sizeof growth;
        ::_exit(written && checks->total_part_count() == checksBefore ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    qint64 growth = -1;
    if (child < 0 || ::read(pipeEnds[0], &growth, sizeof growth) != sizeof growth)
        growth = -1;
    ::close(pipeEnds[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? growth : -1;
}

struct LineReader {
    const char* name;
    const char* recordKind; // the start of the lines the reader reads
    std::function<void(const QByteArray&)> read;
};

void readTrack(TrackReader reader, const QByteArray& bytes)
{
    MemorySink sink;
    reader(bytes, flightContext(), sink, {});
}

const std::vector<LineReader>& lineReaders()
{
    static const std::vector<LineReader> readers{
        {"IGC", "B", [](const QByteArray& b) { readTrack(&Imp_Gac, b); }},
        {"NMEA", "$GPRMC,", [](const QByteArray& b) { readTrack(&Imp_NMEA_Trk, b); }},
        {"MapSource", "Trackpoint\t", [](const QByteArray& b) { readTrack(&Imp_MapSource_Trk, b); }},
        {"GPS Utility track", "T ", [](const QByteArray& b) { readTrack(&Imp_GPSU_Trk, b); }},
        {"Garmin TRK", "T ", [](const QByteArray& b) { readTrack(&Imp_Garmin_Trk, b); }},
        {"GPS Utility route", "W ", [](const QByteArray& b) { parseGpsuFile(b, QStringLiteral("route.txt")); }},
        {"pentathlon", "1,", [](const QByteArray& b) { readPentathlonText(b); }},
        {"landing", "a,", [](const QByteArray& b) { readLandingData(b); }},
    };
    return readers;
}

} // namespace

TEST(ReaderMemory, EmptyLinesAndBlanksCostASmallMultipleOfTheFile)
{
    struct Content {
        const char* what;
        std::function<QByteArray(const LineReader&)> make;
    };
    const Content contents[] = {
        {"empty lines", [](const LineReader&) { return QByteArray(kFileBytes, '\n'); }},
        {"blanks", [](const LineReader&) { return QByteArray(kFileBytes, ' '); }},
        {"a record line of blanks",
         [](const LineReader& r) {
             QByteArray bytes(r.recordKind);
             bytes.append(kFileBytes, ' ');
             return bytes;
         }},
    };
    for (const LineReader& reader : lineReaders()) {
        for (const Content& content : contents) {
            const qint64 growth = peakGrowthInChild([&] { reader.read(content.make(reader)); });
            ASSERT_GE(growth, 0) << reader.name << ", " << content.what << ": the child did not end normally";
            EXPECT_LE(growth, kPeakBound) << reader.name << ", " << content.what << ": " << growth / 1000000
                                          << " MB for a file of " << kFileBytes / 1000000 << " MB";
        }
    }
}

// A file beyond the limit is refused by every import, the box the refusal
// alone: a file whose size says so (sparse, so it takes no disk) before a
// byte of it is read. What is no plain file is refused before it is opened,
// in one sentence naming it: a named pipe carrying 110 MB, one without a
// writer (opening it would wait for ever), /dev/zero and a folder. A pipe or
// a device opened all the same is read up to the limit and one byte more,
// never whole.
TEST(ReaderMemory, AFileBeyondTheLimitIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    enum class Kind { Sparse, Pipe, PipeWithoutWriter, Device, Folder };
    struct Source {
        const char* what;
        Kind kind;
        qint64 size; // sparse: its size; pipe: the bytes a writer sends
    };
    const Source sources[] = {
        {"sparse, the limit and one byte", Kind::Sparse, kImportFileLimit + 1},
        {"sparse, 1 GB", Kind::Sparse, qint64(1) << 30},
        {"a named pipe carrying 110 MB", Kind::Pipe, qint64(110) * 1024 * 1024},
        {"a named pipe without a writer", Kind::PipeWithoutWriter, 0},
        {"/dev/zero", Kind::Device, 0},
        {"a folder", Kind::Folder, 0},
    };
    const QString limitText = QLocale().toString(100);
    for (const Source& source : sources) {
        SCOPED_TRACE(source.what);
        QString path = dir.filePath(QStringLiteral("huge.txt"));
        QString expected;
        if (source.kind == Kind::Sparse) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_TRUE(f.resize(source.size));
            expected = QStringLiteral("The file huge.txt (%1 MB) is not read: a file to import holds at most %2 MB.")
                           .arg(QLocale().toString(double(source.size) / (1024 * 1024), 'f', 1), limitText);
            EXPECT_EQ(importSizeRefusal(path, source.size), expected);
        } else if (source.kind == Kind::Pipe || source.kind == Kind::PipeWithoutWriter) {
            path = dir.filePath(QLatin1String(source.kind == Kind::Pipe ? "huge.fifo" : "silent.fifo"));
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            expected = QStringLiteral("%1 is a named pipe, not a file: it is not read; choose a file to import.").arg(path);
        } else if (source.kind == Kind::Device) {
            path = QStringLiteral("/dev/zero");
            expected = QStringLiteral("/dev/zero is a device, not a file: it is not read; choose a file to import.");
        } else {
            path = dir.filePath(QStringLiteral("tracks"));
            ASSERT_TRUE(QDir().mkdir(path));
            expected = QStringLiteral("%1 is a folder, not a file: choose a file in it to import.").arg(path);
        }
        // Each read of the pipe has a writer of its own, a child that sends
        // the bytes until the reader closes its end.
        auto withWriter = [&](const std::function<void()>& read) {
            pid_t writer = -1;
            if (source.kind == Kind::Pipe) {
                writer = ::fork();
                if (writer == 0) {
                    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
                    static char block[1 << 16];
                    for (qint64 sent = 0; fd >= 0 && sent < source.size;) {
                        const ssize_t n = ::write(fd, block, sizeof block);
                        if (n <= 0)
                            break;
                        sent += n;
                    }
                    ::_exit(0);
                }
            }
            read();
            if (writer > 0) {
                ::kill(writer, SIGKILL); // a writer the reader never opened for
                int status = 0;
                ::waitpid(writer, &status, 0);
            }
        };

        // Each read is measured in a child of its own, as the cases above are.
        qint64 growth = 0;
        auto measured = [&](const std::function<void()>& read) {
            const qint64 g = peakGrowthInChild([&] { withWriter(read); });
            EXPECT_GE(g, 0) << "a read failed its checks (above) or did not end normally";
            growth = std::max(growth, g);
        };
        ImportContext ctx = flightContext();
        ctx.filePath = path;
        Database unopened; // the refusal comes before the competition is touched
        // Every track format reads its file through one call before its reader
        // runs: a stream, read up to the limit each time, is tried with one.
        const QStringList formats = source.kind == Kind::Sparse ? importFormats() : importFormats().mid(0, 1);
        for (const QString& format : formats) {
            measured([&] {
                const ImportOutcome o = importTrackFile(unopened, 1, 1, format, ctx);
                EXPECT_TRUE(o.failed) << format.toStdString();
                ASSERT_TRUE(o.message) << format.toStdString();
                EXPECT_EQ(o.message->text, expected) << format.toStdString();
                EXPECT_EQ(o.message->icon, MsgIcon::Exclamation);
            });
        }
        const std::pair<const char*, std::function<void()>> others[] = {
            {"GPS Utility route", [&] { readGpsuFile(path); }},
            {"KML route or points", [&] { kml::readFile(path); }},
            {"landing", [&] { readLandingFile(path); }},
            {"pentathlon", [&] { readPentathlonFile(path); }},
        };
        for (const auto& [what, read] : others) {
            measured([&, what = what, read = read] {
                try {
                    read();
                    ADD_FAILURE() << what << " was read";
                } catch (const ImportFileRefused& e) {
                    EXPECT_EQ(e.description(), expected) << what;
                } catch (const Error& e) {
                    ADD_FAILURE() << what << ": " << e.what();
                }
            });
        }
        if (source.kind == Kind::Pipe || source.kind == Kind::Device) {
            // Opened all the same, the stream is refused once the limit and
            // one byte more have come.
            measured([&] {
                QFile stream(path);
                ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
                try {
                    readImportFile(stream);
                    ADD_FAILURE() << "the stream was read";
                } catch (const ImportFileTooLarge& e) {
                    EXPECT_EQ(e.description(), QStringLiteral("The file %1 (more than %2 MB) is not read: a file to "
                                                              "import holds at most %2 MB.")
                                                   .arg(QFileInfo(path).fileName(), limitText));
                }
            });
        }
        if (source.kind == Kind::Sparse)
            EXPECT_LT(growth, kImportFileLimit / 4) << "nothing of the file came into memory";
        else
            EXPECT_LT(growth, 3 * kImportFileLimit) << "no more than the limit and a byte were held";
    }
    // A file of exactly the limit is read as any other.
    EXPECT_TRUE(importSizeRefusal(dir.filePath(QStringLiteral("big.txt")), kImportFileLimit).isEmpty());
}
