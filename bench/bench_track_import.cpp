// Imports one track file into a temporary competition and says how long it
// took:
//   build/bench/bench_track_import <file> [<format text>]
// The format text is one of the import window's seven (".GPX file", ...);
// without it the file's extension chooses. The competition has one
// competitor whose test is on the date of the file's first dated point
// (today for a file without one), take-off 00:00:00, finish 23:59:59, both
// margins 5 minutes and no time corrections, so every point of that day is
// kept.
#include "support/CompetitionFixture.h"

#include "database/Globals.h"
#include "tracks/TrackImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <optional>

using namespace orvane;

namespace {

// Keeps the first point a reader hands over and refuses nothing.
class FirstPoint : public TrackRowSink {
public:
    Result store(const TrackPoint& p) override
    {
        if (!first)
            first = p.time;
        return Stored;
    }
    Error failure() const override { return Error(0, QString()); }
    std::optional<qint64> first;
};

ImportContext dayContext(const QString& path, const QDate& day)
{
    ImportContext ctx;
    ctx.filePath = path;
    ctx.flightDate = day;
    ctx.testDate = day;
    ctx.takeOffText = QStringLiteral("00:00:00");
    ctx.finishText = QStringLiteral("23:59:59");
    ctx.beforeMinutes = 5;
    ctx.afterMinutes = 5;
    ctx.utcOn = false;
    ctx.leapOn = false;
    return ctx;
}

// The date of the file's first dated point: the date a reader asks about, or
// the date of the first point a reader with dates hands over.
QDate firstDate(TrackReader reader, const QByteArray& bytes, const QString& path)
{
    const QDate today = QDate::currentDate();
    ImportContext probe = dayContext(path, today);
    probe.beforeMinutes = 1e7; // every date is inside
    probe.afterMinutes = 1e7;
    QDate asked;
    ImportCallbacks cb;
    cb.confirm = [&](const QString& text, const QString&) {
        static const QRegularExpression dated(QStringLiteral("dated (\\S+) and"));
        asked = QDate::fromString(dated.match(text).captured(1), QStringLiteral("yyyy-MM-dd"));
        return false;
    };
    FirstPoint sink;
    reader(bytes, probe, sink, cb);
    if (asked.isValid())
        return asked;
    return sink.first ? trackDate(*sink.first) : today;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: bench_track_import <file> [<format text>]\n");
        return 2;
    }
    const QString path = args[1];
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    const QString format = args.size() == 3 ? args[2] : formatForFile(path, bytes);
    const TrackReader reader = readerForFormat(format);
    if (!reader) {
        std::fprintf(stderr, "no reader for \"%s\"; formats: %s\n", qPrintable(format),
                     qPrintable(importFormats().join(QStringLiteral(", "))));
        return 2;
    }
    gstrDateFormat = QStringLiteral("yyyy-mm-dd");
    const QDate day = firstDate(reader, bytes, path);

    testsupport::CompetitionFixture fx;
    fx.addCompetitor(1, QStringLiteral("Bench"), QStringLiteral("Pilot"));
    fx.addRoute(1);
    fx.addNavTest(1, 1, day, QTime(0, 0),
                  {{QStringLiteral("UTCLocalDiff"), 0.0}, {QStringLiteral("LeapSec"), 0}});
    fx.addStartListEntry(1, 1, 1, QTime(0, 0), QTime(23, 59, 59));

    ImportCallbacks cb;
    cb.confirm = [](const QString&, const QString&) { return true; };
    QElapsedTimer timer;
    timer.start();
    const ImportOutcome o = importTrack(gcnnDatabase, 1, 1, reader, bytes, dayContext(path, day), cb);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const int stored = gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Track")).toInt();

    std::printf("format:      %s\n", qPrintable(format));
    std::printf("test date:   %s\n", qPrintable(day.toString(Qt::ISODate)));
    std::printf("records:     %d\n", o.recordCount);
    std::printf("rows stored: %d\n", stored);
    std::printf("seconds:     %.3f\n", seconds);
    if (o.message)
        std::printf("message:     %s: %s\n", qPrintable(o.message->title), qPrintable(o.message->text));
    return o.failed ? 1 : 0;
}
