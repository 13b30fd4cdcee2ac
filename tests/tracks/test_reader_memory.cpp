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

#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/resource.h>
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
// (bytes), or -1 when the child did not end normally.
qint64 peakGrowthInChild(const std::function<void()>& run)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const qint64 before = peakKilobytes();
        try {
            run();
        } catch (...) {
            // A refusal of the file is an answer like any other here.
        }
        const qint64 growth = (peakKilobytes() - before) * 1024;
        const bool written = ::write(pipeEnds[1], &growth, sizeof growth) == sizeof growth;
        ::_exit(written ? 0 : 1);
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

// A file just beyond the limit (sparse, so it takes no disk) is refused by
// every import before it is read: the box is the refusal alone.
TEST(ReaderMemory, AFileBeyondTheLimitIsRefusedUnread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const qint64 sizes[] = {kImportFileLimit + 1, qint64(1) << 30};
    for (const qint64 size : sizes) {
        const QString path = dir.filePath(QStringLiteral("huge.txt"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_TRUE(f.resize(size));
        }
        const QString expected = QStringLiteral("The file huge.txt (%1 MB) is not read: a file to import holds at most %2 MB.")
                                     .arg(QLocale().toString(double(size) / (1024 * 1024), 'f', 1), QLocale().toString(100));
        EXPECT_EQ(importSizeRefusal(path, size), expected);

        const qint64 before = peakKilobytes();
        ImportContext ctx = flightContext();
        ctx.filePath = path;
        Database unopened; // the refusal comes before the competition is touched
        for (const QString& format : importFormats()) {
            const ImportOutcome o = importTrackFile(unopened, 1, 1, format, ctx);
            EXPECT_TRUE(o.failed) << format.toStdString();
            ASSERT_TRUE(o.message) << format.toStdString();
            EXPECT_EQ(o.message->text, expected) << format.toStdString();
            EXPECT_EQ(o.message->icon, MsgIcon::Exclamation);
        }
        const std::pair<const char*, std::function<void()>> others[] = {
            {"GPS Utility route", [&] { readGpsuFile(path); }},
            {"KML route or points", [&] { kml::readFile(path); }},
            {"landing", [&] { readLandingFile(path); }},
            {"pentathlon", [&] { readPentathlonFile(path); }},
        };
        for (const auto& [what, read] : others) {
            try {
                read();
                ADD_FAILURE() << what << ": a file of " << size << " bytes was read";
            } catch (const ImportFileTooLarge& e) {
                EXPECT_EQ(e.description(), expected) << what;
            } catch (const Error& e) {
                ADD_FAILURE() << what << ": " << e.what();
            }
        }
        // Nothing of the file came into memory.
        EXPECT_LT((peakKilobytes() - before) * 1024, kImportFileLimit / 4);
    }
    // A file of exactly the limit is read as any other.
    EXPECT_TRUE(importSizeRefusal(dir.filePath(QStringLiteral("big.txt")), kImportFileLimit).isEmpty());
}
