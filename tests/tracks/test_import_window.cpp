// The track import window driven as a user drives it: the competitor from
// the navigation-test grid, a file of each format chosen and imported with
// clicks, the removal, the minute boxes and the boxes of a failed import.
#include "common/DateText.h"
#include "FakeNavTest.h"

#include "support/CompetitionFixture.h"
#include "support/PaintCounter.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "common/Locale.h"
#include "database/Globals.h"
#include "tracks/frmImpTrk_Dll.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace orvane;
using testsupport::PaintCounter;

// A flight of `points` GPX points at 1 Hz from `startUtc` on 2023-06-10.
QByteArray gpxFlight(int points, QTime startUtc)
{
    QByteArray out = "<?xml version=\"1.0\"?>\n<gpx creator=\"test\"><trk><trkseg>\n";
    for (int i = 0; i < points; ++i)
        out += QStringLiteral("<trkpt lat=\"%1\" lon=\"17.87\"><ele>45</ele><time>2023-06-10T%2Z</time></trkpt>\n")
                   .arg(59.2 + i * 1e-5, 0, 'f', 6)
                   .arg(startUtc.addSecs(i).toString(QStringLiteral("HH:mm:ss")))
                   .toLatin1();
    return out + "</trkseg></trk></gpx>\n";
}

// The most paints a run of `ms` may cause: the first showing at once, one an
// interval after it, the last at the end, and one the window owed before.
int mostShowings(qint64 ms) { return 3 + int(ms / ProgressPacer::kIntervalMs); }

class TestImportWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<testsupport::CompetitionFixture> fx;
    std::unique_ptr<FakeNavTest> nav;
    std::unique_ptr<QTemporaryDir> dir;
    QMdiArea* area = nullptr;
    frmImpTrk_Dll* w = nullptr;

    int rows(int comp = 2) const
    {
        return gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Track WHERE NavTestNr = 1 AND CompNr = ?"), {comp})
            .toInt();
    }
    QString copyFixture(const QString& fixture, const QString& name)
    {
        const QString path = dir->filePath(name);
        QFile::remove(path);
        QFile::copy(QStringLiteral(TEST_DATA_DIR "/fixtures/") + fixture, path);
        return path;
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir->filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Chooses the file through the dialog (then the boxes that follow it).
    void choose(ScriptedPrompts& prompts, const QString& format, const QString& path,
                const std::function<void()>& thenExpect = {})
    {
        w->setFormatText(format);
        prompts.expectOpenFile(path).title(QStringLiteral("Select Folder Containing Track Files"));
        if (thenExpect)
            thenExpect();
        click(w->cmdImpTrk[1]);
        QVERIFY(w->cmdImpTrk[2]->isEnabled());
    }
    void chooseAndImport(ScriptedPrompts& prompts, const QString& format, const QString& path,
                         const std::function<void()>& thenExpect = {})
    {
        choose(prompts, format, path, thenExpect);
        click(w->cmdImpTrk[2]);
    }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>(QSize(1000, 900));
        area = scope->area();
        setUserLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        fx = std::make_unique<testsupport::CompetitionFixture>();
        dir = std::make_unique<QTemporaryDir>();
        fx->addCompetitor(1, "Anna", "Berg");
        fx->addCompetitor(2, "Bo", "Ek");
        fx->addCompetitor(3, "Cai", "Lind");
        fx->addRoute(1, QStringLiteral("North"));
        fx->addNavTest(1, 1, QDate(2023, 6, 10), QTime(10, 0), {{QStringLiteral("LeapSec"), 18}});
        fx->addStartListEntry(1, 1, 1, QTime(10, 5), QTime(10, 20));
        fx->addStartListEntry(1, 2, 2, QTime(12, 5), QTime(12, 20));
        fx->addStartListEntry(1, 3, 3, QTime(14, 5), QTime(14, 20));
        fx->reconnect();
        gintNavTestNr = 1;
        gstrDateFormat = QStringLiteral("yyyy-mm-dd");
        gstrDbVersion = QStringLiteral("2.7.6");
        nav = std::make_unique<FakeNavTest>();
        nav->rows = {{1, "10:05:00", "10:20:00"}, {2, "12:05:00", "12:20:00"}, {3, "14:05:00", "14:20:00"}};
        nav->rowSel = 2;
        nav->date = QDate(2023, 6, 10);
        w = frmImpTrk_Dll::open();
        QVERIFY(QTest::qWaitForWindowExposed(area));
    }
    void cleanup()
    {
        scope.reset();
        nav.reset();
        fx.reset();
    }

    // The chosen file's label shows its path once: whole where it fits,
    // else its end behind "…", never a cut copy of its start in front.
    void theChosenFileShowsItsPathOnce()
    {
        ScriptedPrompts prompts;
        QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("a_folder_name_of_thirty_chars_x/another_folder_thirty_chars_x")));
        const QString longPath =
            writeFile(QStringLiteral("a_folder_name_of_thirty_chars_x/another_folder_thirty_chars_x/flight_of_the_day.gpx"),
                      gpxFlight(3, QTime(12, 10)));
        const QString shortPath = writeFile(QStringLiteral("f.gpx"), gpxFlight(3, QTime(12, 10)));
        const struct {
            QString path, shown;
        } cases[] = {
            {longPath, QString(QChar(0x2026)) + QStringLiteral("/another_folder_thirty_chars_x/flight_of_the_day.gpx")},
            {shortPath, shortPath.size() <= 53 ? shortPath : QString()},
        };
        for (const auto& c : cases) {
            if (c.shown.isEmpty())
                continue; // a temporary folder too long for the whole path
            choose(prompts, QStringLiteral(".GPX file"), c.path);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(w->lblImpTrk[3]->text(), c.shown);
            QCOMPARE(w->lblImpTrk[3]->toolTip(), c.path);
            QCOMPARE(clippedCaptions(w).join('\n'), QString());
        }
    }

    // A folder with a Hebrew name: the label reads from the folder to the
    // file, left to right, not with the two swapped.
    void aRightToLeftFolderIsShownInItsPlace()
    {
        ScriptedPrompts prompts;
        const QString hebrew = QStringLiteral("\u05D8\u05D9\u05E1\u05D5\u05EA");
        QVERIFY(QDir(dir->path()).mkpath(hebrew));
        const QString path = writeFile(hebrew + QStringLiteral("/101.gpx"), gpxFlight(3, QTime(12, 10)));
        choose(prompts, QStringLiteral(".GPX file"), path);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        const QString shown = w->lblImpTrk[3]->text();
        const QFont font = w->lblImpTrk[3]->font();
        QCOMPARE(partsOutOfOrder(shown, {hebrew, QStringLiteral("101.gpx")}, font, Qt::LeftToRight), QString());
        QVERIFY2(!partsOutOfOrder(path, {hebrew, QStringLiteral("101.gpx")}, font, Qt::LeftToRight).isEmpty(),
                 "the bare path would show the two swapped");
        QCOMPARE(w->lblImpTrk[3]->toolTip(), path);
    }

    void opensOnTheGridsCompetitor()
    {
        QCOMPARE(int(gbytFormOpen[15]), 1);
        QCOMPARE(w->caption(), QStringLiteral("Import track data from file"));
        QCOMPARE(w->cboImpTrk[0]->currentText(), QStringLiteral("2  Bo Ek"));
        QCOMPARE(w->cboImpTrk[0]->count(), 3);
        QCOMPARE(w->cboImpTrk[1]->currentText(), QStringLiteral(".GAC file"));
        QCOMPARE(w->lblImpTrk[0]->text(), QStringLiteral("Route:  North,  ") + shownDate(QDate(2023, 6, 10)));
        QCOMPARE(w->lblImpTrk[4]->text(), QStringLiteral("Add 2 hours local time correction."));
        QCOMPARE(w->lblImpTrk[2]->text(), QStringLiteral("No track records in the database for\nBo Ek."));
        QCOMPARE(w->txtImpTrk[0]->text(), QStringLiteral("5"));
        QCOMPARE(w->txtImpTrk[1]->text(), QStringLiteral("30"));
        QVERIFY(!w->cmdImpTrk[0]->isEnabled());
        QVERIFY(!w->cmdImpTrk[2]->isEnabled());
        // The grid's current cell is left on the competitor's finish time.
        QCOMPARE(nav->currentRow, 2);
        QCOMPARE(nav->currentCol, 9);

        click(w->tbrImpTrk->widgetForAction(w->tbrImpTrk->findChild<QAction*>(QStringLiteral("Close"))));
        QVERIFY(!frmImpTrk_Dll::loaded());
        QCOMPARE(int(gbytFormOpen[15]), 0);
    }

    // A route named in Persian and a crew named in Hebrew: the route's
    // caption keeps its date after the name, and the line about the stored
    // rows ends with its full stop after the name.
    void rightToLeftNamesKeepTheirPlaceInTheCaptions()
    {
        const QString route = QStringLiteral("\u0645\u0633\u06cc\u0631 \u0634\u0645\u0627\u0644");
        const QString first = QStringLiteral("\u05d3\u05e0\u05d4");
        const QString surname = QStringLiteral("\u05db\u05d4\u05df");
        w->unloadForm();
        gcnnDatabase.execute(QStringLiteral("UPDATE Route SET RouteName = ? WHERE RouteNr = 1"), {route});
        gcnnDatabase.execute(QStringLiteral("UPDATE Competitor SET FirstName = ?, Surname = ? WHERE CompNr = 2"),
                             {first, surname});
        w = frmImpTrk_Dll::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QLabel* caption = w->lblImpTrk[0];
        QCOMPARE(partsOutOfOrder(caption->text(), {QStringLiteral("Route:"), route, shownDate(QDate(2023, 6, 10))},
                                 caption->font(), Qt::LayoutDirectionAuto),
                 QString());
        QLabel* stored = w->lblImpTrk[2];
        QCOMPARE(partsOutOfOrder(stored->text(), {first + QLatin1Char(' ') + surname, QStringLiteral(".")}, stored->font(),
                                 Qt::LayoutDirectionAuto),
                 QString());
    }

    void importsEveryFormatAndRemoves()
    {
        struct Case {
            const char* format;
            const char* fixture;
            const char* name;
            bool leapShown;
        };
        const Case cases[] = {
            {".GAC file", "flight.igc", "flight.igc", false},
            {".GPX file", "flight11.gpx", "flight11.gpx", false},
            {".NMEA file", "flight.nmea", "flight.nmea", false},
            {"(Garmin) .TRK file", "flight_garmin.trk", "flight.trk", true},
            {"(Garmin) .TXT file", "flight.txt", "flight.txt", true},
            {"(GPSU) .TXT file", "flight_gpsu.txt", "gpsu.txt", true},
            {"[.KML file]", "flight_lines.kml", "flight.kml", false},
        };
        for (const Case& c : cases) {
            ScriptedPrompts prompts;
            const QString path = copyFixture(QLatin1String(c.fixture), QLatin1String(c.name));
            w->setFormatText(QLatin1String(c.format));
            prompts.expectOpenFile(path);
            click(w->cmdImpTrk[1]);
            QCOMPARE(w->fraImpTrk[2]->isVisible(), c.leapShown);
            if (QLatin1String(c.format) == QLatin1String("[.KML file]"))
                prompts.expectBox(QStringLiteral("KML is an unapproved file format. The result can only be used as a personal "
                                                 "result for Bo Ek. It is not included in the final result."),
                                  vbOK)
                    .title(QStringLiteral("Unapproved file format"))
                    .style(vbOKCancel | vbExclamation);
            click(w->cmdImpTrk[2]);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(w->lblImpTrk[9]->text(),
                     QStringLiteral("5 records out of 5 records from file %1 added to the database.").arg(QLatin1String(c.name)));
            QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
            QCOMPARE(rows(), 5);
            // The records bar ends full, whatever lines the format counts.
            QCOMPARE(w->pgrImpTrk[0]->value(), w->pgrImpTrk[0]->maximum());
            QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT MIN(\"Time\") FROM Track WHERE CompNr = 2")).toLongLong(),
                     1055333554LL);
            QCOMPARE(w->lblImpTrk[2]->text(), QStringLiteral("The database contains 5 track records for\nBo Ek."));
            QVERIFY(!w->cmdImpTrk[2]->isEnabled());
            QVERIFY(w->cmdImpTrk[0]->isEnabled());

            click(w->cmdImpTrk[0]);
            QCOMPARE(rows(), 0);
            QCOMPARE(w->lblImpTrk[2]->text(), QStringLiteral("No track records in the database for\nBo Ek."));
            QCOMPARE(w->pgrImpTrk[0]->value(), 0);
        }
        // The KML question marked the start-list row, and the mark stays.
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT UnvalidTrack FROM \"Order\" WHERE CompNr = 2")).toInt(), -1);
    }

    void aFailedImportStoresNothingAndSaysWhy()
    {
        ScriptedPrompts prompts;
        QByteArray igc = QByteArray("B1012345913500N01752300EA0000000045\r\n").repeated(1);
        igc += "B1012395913510N01752310EA0000000046\r\nB1012445913520N01752320EA00000\r\n";
        chooseAndImport(prompts, QStringLiteral(".GAC file"), writeFile(QStringLiteral("bad.gac"), igc), [&] {
            prompts.expectBox(QStringLiteral("13  Type mismatch")).title(QStringLiteral("frmImpTrk_Dll/Imp_Gac"));
        });
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(rows(), 0);
        QCOMPARE(w->lblImpTrk[9]->text(), QStringLiteral("0 records out of 3 records from file bad.gac added to the database."));

        // A GPS Utility time with a blank among its digits is no time: the
        // line is named, nothing stored (never read as 10:01:00).
        QFile gpsuFile(QStringLiteral(TEST_DATA_DIR "/fixtures/flight_gpsu.txt"));
        QVERIFY(gpsuFile.open(QIODevice::ReadOnly));
        const QByteArray gpsu = gpsuFile.readAll().replace("10:12:54", "10:1 :54");
        chooseAndImport(prompts, QStringLiteral("(GPSU) .TXT file"), writeFile(QStringLiteral("blank.txt"), gpsu), [&] {
            prompts.expectBox(QStringLiteral("13  Type mismatch (line 11)")).title(QStringLiteral("frmImpTrk_Dll/Imp_GPSU_Trk"));
        });
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(rows(), 0);

        // NMEA sentences without a fix are counted and named.
        QByteArray nmea;
        QFile f(QStringLiteral(TEST_DATA_DIR "/fixtures/flight.nmea"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        nmea = f.readAll() + "$GPRMC,101259.00,V,,,,,,,100623,,,N*00\r\n";
        chooseAndImport(prompts, QStringLiteral(".NMEA file"), writeFile(QStringLiteral("fix.nmea"), nmea));
        QCOMPARE(w->lblImpTrk[9]->text(),
                 QStringLiteral("5 records out of 6 records from file fix.nmea added to the database.\n"
                                "1 sentences without a valid fix skipped."));
        QCOMPARE(rows(), 5);

        // A file of another day: the question, and Cancel imports nothing.
        nmea.replace(",100623,", ",090623,");
        click(w->cmdImpTrk[0]);
        chooseAndImport(prompts, QStringLiteral(".NMEA file"), writeFile(QStringLiteral("old.nmea"), nmea), [&] {
            prompts.expectBox(QStringLiteral("The file is dated %1 and the test %2. Import anyway?")
                                  .arg(shownDate(QDate(2023, 6, 9)), shownDate(QDate(2023, 6, 10))),
                              vbCancel)
                .title(QStringLiteral("Import track data from file"))
                .style(vbOKCancel | vbExclamation);
        });
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(rows(), 0);

        // A folder, or a named pipe whose writer never comes, chosen as the
        // file: one sentence names it, and nothing waits for the pipe.
        const QString folder = dir->filePath(QStringLiteral("flights.gac"));
        QVERIFY(QDir().mkdir(folder));
        const QString pipe = dir->filePath(QStringLiteral("live.gac"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString notFiles[][2] = {
            {folder, folder + QStringLiteral(" is a folder, not a file: choose a file in it to import.")},
            {pipe, pipe + QStringLiteral(" is a named pipe, not a file: it is not read; choose a file to import.")},
        };
        for (const auto& [path, text] : notFiles) {
            chooseAndImport(prompts, QStringLiteral(".GAC file"), path,
                            [&, text = text] { prompts.expectBox(text).style(vbExclamation); });
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(rows(), 0);
        }
    }

    // What an import that stores little or nothing says: no point inside the
    // competitor's flight window (and the window's times), points with
    // impossible positions skipped, a file without any point refused.
    // A GPX file imported again for the same crew stores nothing: the box
    // and the window's sentence say why, and the sentence and bars go when
    // the next crew is chosen.
    void aTrackImportedAgainSaysWhyUntilTheNextCrew()
    {
        ScriptedPrompts prompts;
        const QString path = copyFixture(QStringLiteral("flight11.gpx"), QStringLiteral("flight11.gpx"));
        chooseAndImport(prompts, QStringLiteral(".GPX file"), path);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(rows(), 5);
        chooseAndImport(prompts, QStringLiteral(".GPX file"), path, [&] {
            prompts.expectBox(QStringLiteral("is stored already for this competitor in this test; the file is not imported."))
                .containing();
        });
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(rows(), 5);
        QCOMPARE(w->lblImpTrk[9]->text(),
                 QStringLiteral("0 records out of 5 records from file flight11.gpx added to the database: the "
                                "competitor's track of 5 records in this test holds its times already; \"Rermove from "
                                "DB\" removes it."));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        testsupport::chooseEntry(w->cboImpTrk[0], QStringLiteral("3  Cai Lind"));
        QCOMPARE(w->lblImpTrk[9]->text(), QString());
        QCOMPARE(w->pgrImpTrk[0]->value(), 0);
        QVERIFY(!w->pgrImpTrk[1]->isVisible());
        QCOMPARE(w->lblImpTrk[2]->text(), QStringLiteral("No track records in the database for\nCai Lind."));
    }

    void importsThatStoreLittleSayWhy()
    {
        ScriptedPrompts prompts;
        // Anna flies 10:05-10:20: the fixture's points, at 12:12 local, lie
        // after her window (5 minutes before to 30 after).
        testsupport::chooseEntry(w->cboImpTrk[0], QStringLiteral("1  Anna Berg"));
        chooseAndImport(prompts, QStringLiteral(".GAC file"), copyFixture(QStringLiteral("flight.igc"), QStringLiteral("flight.igc")));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->lblImpTrk[9]->text(),
                 QStringLiteral("0 records out of 5 records from file flight.igc added to the database; "
                                "no point lies between 10:00:00 and 10:50:00."));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QCOMPARE(rows(1), 0);
        // With sentences without a fix besides: every line is shown.
        QFile fixes(QStringLiteral(TEST_DATA_DIR "/fixtures/flight.nmea"));
        QVERIFY(fixes.open(QIODevice::ReadOnly));
        chooseAndImport(prompts, QStringLiteral(".NMEA file"),
                        writeFile(QStringLiteral("logger_0610.nmea"),
                                  fixes.readAll() + "$GPRMC,101259.00,V,,,,,,,100623,,,N*00\r\n"));
        QCOMPARE(w->lblImpTrk[9]->text(),
                 QStringLiteral("0 records out of 6 records from file logger_0610.nmea added to the database; "
                                "no point lies between 10:00:00 and 10:50:00.\n1 sentences without a valid fix skipped."));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        // Bo's window holds the points; three of them lie nowhere on earth.
        testsupport::chooseEntry(w->cboImpTrk[0], QStringLiteral("2  Bo Ek"));
        QFile f(QStringLiteral(TEST_DATA_DIR "/fixtures/flight11.gpx"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray gpx = f.readAll();
        gpx.replace("<trkpt lat=\"59.225166667\"", "<trkpt lat=\"95.5\"");
        gpx.replace("lon=\"17.872000000\"", "lon=\"182.7\"");
        gpx.replace("<trkpt lat=\"59.225666667\"", "<trkpt lat=\"1e308\"");
        chooseAndImport(prompts, QStringLiteral(".GPX file"), writeFile(QStringLiteral("odd.gpx"), gpx));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->lblImpTrk[9]->text(),
                 QStringLiteral("2 records out of 5 records from file odd.gpx added to the database; "
                                "3 points with impossible positions skipped."));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QCOMPARE(rows(), 2);
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Track WHERE ABS(Latitude) > 90 "
                                                    "OR ABS(Longitude) > 180 OR Latitude IS NULL")).toInt(),
                 0);

        // A file without a single point is refused by name and stores nothing.
        chooseAndImport(prompts, QStringLiteral(".NMEA file"), writeFile(QStringLiteral("empty.nmea"), QByteArray()), [&] {
            prompts.expectBox(QStringLiteral("The file empty.nmea holds no track point that this reader can read."))
                .title(QStringLiteral("Orvane"));
        });
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(rows(), 2);
    }

    // A long file: the bars and the result line follow the run at most
    // about 20 times a second, never once per record, and end on the run's
    // last values; the removal's bar likewise.
    void longRunsShowTheirProgressPaced()
    {
        ScriptedPrompts prompts;
        const int points = 2000; // 12:05:00 to 12:38:19 local, inside the competitor's window
        choose(prompts, QStringLiteral(".GPX file"), writeFile(QStringLiteral("long.gpx"), gpxFlight(points, QTime(10, 5))));
        QElapsedTimer clock;
        {
            PaintCounter line(w->lblImpTrk[9]);
            PaintCounter recordsBar(w->pgrImpTrk[0]);
            PaintCounter rowsBar(w->pgrImpTrk[1]);
            clock.start();
            click(w->cmdImpTrk[2]);
            const qint64 ms = clock.elapsed();
            QVERIFY2(line.paints >= 1, "the result line is shown while the file is read");
            QVERIFY2(line.paints <= mostShowings(ms), qPrintable(QStringLiteral("%1 paints in %2 ms").arg(line.paints).arg(ms)));
            QVERIFY2(recordsBar.paints <= mostShowings(ms), qPrintable(QString::number(recordsBar.paints)));
            QVERIFY2(rowsBar.paints <= mostShowings(ms), qPrintable(QString::number(rowsBar.paints)));
        }
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(rows(), points);
        QCOMPARE(w->lblImpTrk[9]->text(),
                 QStringLiteral("2000 records out of 2000 records from file long.gpx added to the database."));
        QCOMPARE(w->pgrImpTrk[1]->maximum(), points);
        QCOMPARE(w->pgrImpTrk[1]->value(), points);
        // Both bars end full when the whole file is read.
        QCOMPARE(w->pgrImpTrk[0]->value(), w->pgrImpTrk[0]->maximum());

        {
            PaintCounter bar(w->pgrImpTrk[0]);
            clock.start();
            click(w->cmdImpTrk[0]);
            const qint64 ms = clock.elapsed();
            QVERIFY2(bar.paints <= mostShowings(ms), qPrintable(QStringLiteral("%1 paints in %2 ms").arg(bar.paints).arg(ms)));
        }
        QCOMPARE(rows(), 0);
        QCOMPARE(w->pgrImpTrk[0]->value(), 0);
    }

    // A file of which part lies in the flight window: the rows bar stops
    // at the part stored while the import runs and both bars end full.
    void anImportOfPartOfAFileEndsWithBothBarsFull()
    {
        ScriptedPrompts prompts;
        // 11:45:00 to 12:24:59 local; the window opens at 12:00:00.
        const int points = 2400;
        chooseAndImport(prompts, QStringLiteral(".GPX file"),
                        writeFile(QStringLiteral("part.gpx"), gpxFlight(points, QTime(9, 45))));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(rows(), 1499);
        QCOMPARE(w->lblImpTrk[9]->text(),
                 QStringLiteral("1499 records out of 2400 records from file part.gpx added to the database."));
        for (QProgressBar* bar : w->pgrImpTrk)
            QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(w->pgrImpTrk[1]->isVisible());
    }

    void minuteBoxesExtensionsAndUnknownFormats()
    {
        ScriptedPrompts prompts;
        struct Case {
            const char* typed;
            const char* shown;
        };
        for (const Case& c : {Case{"7.5", "8"}, Case{"6.5", "6"}, Case{"abc", "0"}}) {
            click(w->txtImpTrk[0]);
            QTest::keyClick(w->txtImpTrk[0], Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w->txtImpTrk[0], QLatin1String(c.typed));
            QTest::keyClick(w->txtImpTrk[0], Qt::Key_Tab);
            QCOMPARE(w->txtImpTrk[0]->text(), QLatin1String(c.shown));
        }
        prompts.expectBox(QStringLiteral("6  Overflow")).title(QStringLiteral("Error on txtImpTrk_LostFocus")).style(vbOKOnly);
        click(w->txtImpTrk[1]);
        QTest::keyClick(w->txtImpTrk[1], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtImpTrk[1], QStringLiteral("33000"));
        QTest::keyClick(w->txtImpTrk[1], Qt::Key_Tab);
        QCOMPARE(w->txtImpTrk[1]->text(), QStringLiteral("33000"));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        // An unknown extension warns, and the import still runs.
        w->txtImpTrk[1]->setText(QStringLiteral("5"));
        chooseAndImport(prompts, QStringLiteral(".NMEA file"), copyFixture(QStringLiteral("flight.nmea"), QStringLiteral("x.dat")), [&] {
            prompts.expectBox(QStringLiteral("The selected file is not a valid track file!"))
                .title(QStringLiteral("Error on TimeCorrection"))
                .style(vbExclamation);
        });
        QCOMPARE(rows(), 5);

        // A format text that is none of the seven.
        choose(prompts, QStringLiteral(".XYZ file"), copyFixture(QStringLiteral("flight.nmea"), QStringLiteral("y.nmea")));
        prompts.expectBox(QStringLiteral("The program can not resolve file")).style(vbOKCancel);
        click(w->cmdImpTrk[2]);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(rows(), 5);
    }
};

QTEST_MAIN(TestImportWindow)
#include "test_import_window.moc"
