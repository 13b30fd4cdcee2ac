// The track export window: a fixture track written as GPX (read back by the
// import's GPX reader) and as KML (read with QXmlStreamReader) under UTC
// offsets of 2 and 5.5 hours, the save dialog's texts, a cancelled dialog,
// the folder setting and the missing navigation-test window.
#include "common/DateText.h"
#include "common/TextDirection.h"
#include "FakeNavTest.h"

#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "database/Globals.h"
#include "tracks/TrackReaders.h"
#include "tracks/TrackRows.h"
#include "tracks/frmExpTrk_DLL.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QXmlStreamReader>

#include <memory>

using namespace orvane;

namespace {

const QDate kDate(2024, 6, 1);

// The points a reader hands over.
struct CollectingSink : TrackRowSink {
    // Filled in the order the reader stores them, which lets the test compare entry i with
    // kTrack[i].
    std::vector<TrackPoint> points;
    Result store(const TrackPoint& p) override
    {
        // Every point is taken, repeated ones too, so the count the test sees is the count the
        // reader handed over.
        points.push_back(p);
        return Stored;
    }
    // Number 0 with an empty text, since store has no way to fail.
    Error failure() const override { return Error(0, QString()); }
};

// One row of the fixture track. The time is the clock time as Track holds it, without any zone;
// the UTC offset comes from the navigation test.
struct Fix {
    QTime local;
    double lat;
    double lon;
    int altitude; // feet; 99999: none
};
// Each row brings its own case: plain values, a missing altitude, a southern and western position
// below sea level, and many decimals with an altitude of 32767, the largest 16-bit value. The
// first row must have an altitude, because the altitude expected for a row without one is looked
// up in the row before it.
const Fix kTrack[] = {{QTime(10, 0, 0), 59.5, 18.25, 1500},
                      {QTime(10, 0, 1), 59.5001234, 18.2501, 99999},
                      {QTime(10, 0, 2), -33.75199, -70.2125, -12},
                      {QTime(10, 0, 4), 59.50123456789, 18.2512345678, 32767}};

// A file that cannot be opened gives an empty array. The callers notice it later: the header
// pattern finds no match, and the XML reader reports a premature end of the document.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test runs between init and cleanup on a new fixture with two competitors, two navigation
// tests that differ in their UTC offset, and a track for competitor 2 alone. The QVERIFY in
// openWindow and exportTo leaves just the helper when it fails, so the test body still goes on
// after it.
class TestExportWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<testsupport::CompetitionFixture> fx;
    std::unique_ptr<FakeNavTest> nav;
    std::unique_ptr<QTemporaryDir> dir;
    QMdiArea* area = nullptr;
    // Set by openWindow and stale once unloadForm has run, until openWindow is called again. The
    // tests do not delete it themselves.
    frmExpTrk_DLL* w = nullptr;

    // The closing slash matters: the window's folder label is compared with this text, and file
    // names are appended to it directly.
    QString folder() const { return dir->path() + QLatin1Char('/'); }
    void openWindow()
    {
        w = frmExpTrk_DLL::open();
        QVERIFY(QTest::qWaitForWindowExposed(area));
    }
    // Runs one whole export through the button. The answers for the save dialog and the success
    // box are queued before the click, because both appear while the click is still being handled;
    // done() is asked as soon as it returns.
    void exportTo(ScriptedPrompts& prompts, const QString& file, int points)
    {
        prompts.expectSaveFile(file);
        prompts.expectBox(QStringLiteral("%1 track points successfully exported to %2").arg(points).arg(shownPath(file)))
            .icon(vbInformation);
        QTest::mouseClick(w->cmdExpTrk, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }
    // Searches from the newest request backwards, since the success box comes after the dialog and
    // one ScriptedPrompts may have seen several exports. Without any save dialog it returns a
    // default request.
    PromptRequest lastDialog(const ScriptedPrompts& prompts) const
    {
        for (auto it = prompts.shown().crbegin(); it != prompts.shown().crend(); ++it)
            if (it->kind == PromptRequest::Kind::SaveFile)
                return *it;
        return {};
    }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>(QSize(1000, 800));
        area = scope->area();
        dir = std::make_unique<QTemporaryDir>();
        fx = std::make_unique<testsupport::CompetitionFixture>();
        fx->addCompetitor(1, "Anna", "Berg");
        fx->addCompetitor(2, "Bo", "Ek");
        fx->addRoute(1, QStringLiteral("North"));
        // The two tests differ in number and offset; date, start times and track are the same, so
        // a difference in the files can come from the offset alone.
        fx->addNavTest(1, 1, kDate, QTime(10, 0), {{QStringLiteral("UTCLocalDiff"), 2.0}});
        fx->addNavTest(2, 1, kDate, QTime(10, 0), {{QStringLiteral("UTCLocalDiff"), 5.5}});
        for (int test : {1, 2}) {
            fx->addStartListEntry(test, 1, 1, QTime(10, 0), QTime(10, 30));
            fx->addStartListEntry(test, 2, 2, QTime(10, 5), QTime(10, 35));
            // Points go to competitor 2 only, which leaves competitor 1 for the case without a
            // track. Qt::UTC keeps the machine's own time zone out of the clock times.
            for (const Fix& f : kTrack)
                fx->addTrackPoint(test, 2, QDateTime(kDate, f.local, Qt::UTC), f.lat, f.lon, f.altitude);
        }
        fx->reconnect();
        scope->set(gintNavTestNr, int16_t(1));
        gstrDateFormat = QStringLiteral("yyyy-mm-dd");
        gstrUserFolder = folder();
        nav = std::make_unique<FakeNavTest>();
        // The row that makes the window open on competitor 2, the one with a track.
        nav->rowSel = 2;
    }
    void cleanup()
    {
        // The scope with its windows goes first, while the fake, the fixture and the folder they
        // may still use exist. The folder goes last.
        scope.reset();
        nav.reset();
        fx.reset();
        dir.reset();
    }

    // An offset of 5.5 catches code that keeps whole hours only, which a test with 2 would let
    // pass.
    void gpxAndKmlAtBothOffsets_data()
    {
        QTest::addColumn<int>("test");
        QTest::addColumn<double>("offset");
        QTest::newRow("UTC + 2") << 1 << 2.0;
        QTest::newRow("UTC + 5.5") << 2 << 5.5;
    }
    void gpxAndKmlAtBothOffsets()
    {
        QFETCH(int, test);
        QFETCH(double, offset);
        // Must come before openWindow, because the label and the offset checked next belong to the
        // test that was current at opening.
        gintNavTestNr = int16_t(test);
        ScriptedPrompts prompts;
        openWindow();
        // Entry 16 is this window's flag: 1 while it is open, and 0 again after unloadForm.
        QCOMPARE(int(gbytFormOpen[16]), 1);
        QCOMPARE(w->caption(), QStringLiteral("Export track data to file"));
        QCOMPARE(w->lblExpTrk[0]->text(), QStringLiteral("Navigation Test Nr:  %1,  %2").arg(test).arg(shownDate(QDate(2024, 6, 1))));
        QCOMPARE(w->cboExpTrk[0]->currentText(), QStringLiteral("2  Bo Ek"));
        QCOMPARE(w->cboExpTrk[1]->currentText(), QStringLiteral("QGIS"));
        QCOMPARE(w->lblExpTrk[3]->text(), folder());
        QCOMPARE(w->ultimate()->UtcOffset(), offset);
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        // GPX: the dialog proposes the folder and the competitor's text
        // with its blanks single.
        const QString gpx = folder() + QStringLiteral("bo.gpx");
        // Four points are announced, so the one without an altitude counts as exported too.
        exportTo(prompts, gpx, 4);
        const PromptRequest dialog = lastDialog(prompts);
        QCOMPARE(dialog.title, QStringLiteral("Export track to QGIS file"));
        QCOMPARE(dialog.filter, QStringLiteral("QGIS File (.gpx) (*.gpx)"));
        QCOMPARE(dialog.directory, folder() + QStringLiteral("2 Bo Ek.gpx"));
        QCOMPARE(dialog.acceptLabel, QStringLiteral("Export"));
        QCOMPARE(w->lblExpTrk[3]->text(), gpx);
        QCOMPARE(w->pgrExpTrk->value(), 0);

        // The header's time is the moment of the export in UTC, whatever
        // the test's offset.
        const QByteArray written = readAll(gpx);
        // The pattern wants the time element directly after the gpx start tag, so the time of a
        // track point cannot match in its place.
        const QRegularExpressionMatch header =
            QRegularExpression(QStringLiteral("<gpx [^>]*>\\s*<time>([^<]*)</time>")).match(QString::fromUtf8(written));
        QVERIFY(header.hasMatch());
        QVERIFY(header.captured(1).endsWith(QLatin1Char('Z')));
        const QDateTime created = QDateTime::fromString(header.captured(1), Qt::ISODate);
        // Ten minutes of tolerance allow for a slow run. A time shifted by the test's offset would
        // be 7200 or 19800 seconds away and fail.
        QVERIFY2(qAbs(created.secsTo(QDateTime::currentDateTimeUtc())) < 600, qPrintable(header.captured(1)));

        // Read back with the import's reader and the test's offset: the same
        // positions, altitudes and Track times; a point without an altitude
        // has no ele, and takes the one before it as the reader does.
        ImportContext ctx;
        ctx.flightDate = kDate;
        ctx.testDate = kDate;
        // The track runs from 10:00:00 to 10:00:04, well between these two times, so the reader
        // has no reason to leave a point out at the edges.
        ctx.takeOffText = QStringLiteral("09:00:00");
        ctx.finishText = QStringLiteral("11:00:00");
        // With 5.5 hours, 10:00:00 on the Track clock is 04:30:00 UTC. The comparison below works
        // only if writer and reader shift by the same amount in opposite directions.
        ctx.utcLocalDiff = offset;
        CollectingSink sink;
        const ImportOutcome read = Imp_GPX_Trk(written, ctx, sink);
        QVERIFY(!read.failed);
        // A point without an ele element must not be counted as one with an unreadable altitude.
        QCOMPARE(read.unreadElevations, 0);
        // Stops the test on a wrong count, which also keeps the index into kTrack below within its
        // four rows.
        QCOMPARE(int(sink.points.size()), 4);
        QCOMPARE(written.count("<ele>"), 3);
        for (size_t i = 0; i < sink.points.size(); ++i) {
            QCOMPARE(sink.points[i].time, trackSeconds(kDate, kTrack[i].local.msecsSinceStartOfDay() / 1000));
            // QCOMPARE allows doubles a relative difference of about 1e-12, so the decimals have
            // to survive the file: 59.50123456789 cut to 59.501235 would fail.
            QCOMPARE(sink.points[i].latitude, kTrack[i].lat);
            QCOMPARE(sink.points[i].longitude, kTrack[i].lon);
            // For i = 1 the altitude is 99999, so 1500 from row 0 is expected. Row 0 has its own
            // altitude, so i - 1 does not fall below zero.
            const int altitude = kTrack[i].altitude == 99999 ? kTrack[i - 1].altitude : kTrack[i].altitude;
            QCOMPARE(sink.points[i].altitude, altitude);
        }

        // KML, chosen as a menu item of the caller would.
        w->setFileType(QStringLiteral("Google Earth"));
        QCOMPARE(w->cboExpTrk[1]->currentText(), QStringLiteral("Google Earth"));
        const QString kml = folder() + QStringLiteral("bo.kml");
        exportTo(prompts, kml, 4);
        // The same prompts object now holds two save dialogs, and the newer one is wanted.
        const PromptRequest kmlDialog = lastDialog(prompts);
        QCOMPARE(kmlDialog.title, QStringLiteral("Export track to GAC file"));
        QCOMPARE(kmlDialog.filter, QStringLiteral("Google Earth File (.kml) (*.kml)"));
        QCOMPARE(kmlDialog.directory, folder() + QStringLiteral("2 Bo Ek.kml"));
        QXmlStreamReader xml(readAll(kml));
        QString name;
        QStringList coordinates;
        // atEnd() is also true after a parse error, so the loop ends on a broken file as well;
        // hasError() after it tells the two apart.
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            // The first name element counts and later ones are passed over. For coordinates the
            // last element read wins, so that single element must hold all four points.
            if (xml.name() == QLatin1String("name") && name.isEmpty())
                name = xml.readElementText();
            else if (xml.name() == QLatin1String("coordinates"))
                coordinates = xml.readElementText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // The name inside the file keeps the two blanks of the list entry, unlike the proposed
        // file name.
        QCOMPARE(name, QStringLiteral("2  Bo Ek"));
        QCOMPARE(coordinates.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QStringList parts = coordinates[i].split(QLatin1Char(','));
            QCOMPARE(parts.size(), 3);
            // KML puts the longitude before the latitude. The third part, the altitude, is only
            // required to be there.
            QCOMPARE(parts[0].toDouble(), kTrack[i].lon);
            QCOMPARE(parts[1].toDouble(), kTrack[i].lat);
        }
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    // A competitor's name holding a control character (taken from another
    // competition file): the GPX file, which holds no name, is written and
    // reads back in an XML parser; the KML file, named by it, is refused
    // before the save dialog, naming the text, and no file is left.
    void aNameAKmlFileCannotHoldIsNamed()
    {
        gcnnDatabase.execute(QStringLiteral("UPDATE Competitor SET Surname = ? WHERE CompNr = 2"), {QStringLiteral("E\u0001k")});
        ScriptedPrompts prompts;
        openWindow();
        QCOMPARE(w->cboExpTrk[0]->currentText(), QStringLiteral("2  Bo E\u0001k"));
        const QString gpx = folder() + QStringLiteral("bo.gpx");
        exportTo(prompts, gpx, 4);
        // The parser has to run over the whole file, as an illegal character shows up only when it
        // is reached.
        QXmlStreamReader read(readAll(gpx));
        while (!read.atEnd())
            read.readNext();
        QVERIFY2(!read.hasError(), qPrintable(read.errorString()));

        w->setFileType(QStringLiteral("Google Earth"));
        // A carriage return, which a reader takes for a line feed, is named
        // the same way.
        for (const char* sign : {"\u0001", "\r"}) {
            // The window is already open, so Get_Data has to read the changed name again before
            // the click.
            gcnnDatabase.execute(QStringLiteral("UPDATE Competitor SET Surname = ? WHERE CompNr = 2"),
                                 {QStringLiteral("E%1k").arg(QLatin1String(sign))});
            w->Get_Data();
            // The code is four hexadecimal digits in capitals: 1 gives <U+0001>, and the carriage
            // return, 13, gives <U+000D>. The box shows it inside the name and once more as the
            // sign to correct.
            const QString code = QStringLiteral("<U+%1>").arg(int(sign[0]), 4, 16, QLatin1Char('0')).toUpper();
            prompts.expectBox(QStringLiteral("Export Unsuccessful: the competitor \"2  Bo E%1k\" holds %1, a sign a KML "
                                             "file cannot hold. Correct it in the competitor window, then export again.")
                                  .arg(code))
                .icon(vbExclamation);
            QTest::mouseClick(w->cmdExpTrk, Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("bo.gpx")});
        }
    }

    // A "/" or a quote in a competitor's name: the dialog proposes one file
    // in the export folder, and taking the proposal writes it there, the
    // box naming it.
    void aNameWithASlashOrQuoteIsProposedAsOneFile()
    {
        gcnnDatabase.execute(QStringLiteral("UPDATE Competitor SET Surname = ? WHERE CompNr = 2"),
                             {QStringLiteral("Ek \"Jr.\" / Sr")});
        ScriptedPrompts prompts;
        openWindow();
        w->setFileType(QStringLiteral("Google Earth"));
        // The two quotes and the slash each become one hyphen, and the blanks around the slash
        // stay, which gives "-Jr.- - Sr".
        const QString proposed = folder() + QStringLiteral("2 Bo Ek -Jr.- - Sr.kml");
        exportTo(prompts, proposed, 4);
        QCOMPARE(lastDialog(prompts).directory, proposed);
        // The listing does not look into subfolders, so a slash taken as a path separator would
        // leave it without this name.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("2 Bo Ek -Jr.- - Sr.kml")});
    }

    // The file written carries the name as the reader sees it: none of the
    // marks a right-to-left name is shown with, no override.
    void theFileWrittenHoldsNoFormatSigns_data()
    {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("Hebrew name") << QStringLiteral("\u05D3\u05E0\u05D9") << QStringLiteral("Levi 2")
                                     << QStringLiteral("2 \u05D3\u05E0\u05D9 Levi 2.gpx");
        // U+202E shows the text after it from right to left, so xpg.exe would look like exe.gpx.
        // The file name drops the sign, keeps the letters in their stored order and still gets its
        // own extension.
        QTest::newRow("override") << QStringLiteral("Bo") << QStringLiteral("Ek\u202Expg.exe")
                                  << QStringLiteral("2 Bo Ekxpg.exe.gpx");
    }
    void theFileWrittenHoldsNoFormatSigns()
    {
        QFETCH(QString, firstName);
        QFETCH(QString, surname);
        QFETCH(QString, fileName);
        gcnnDatabase.execute(QStringLiteral("UPDATE Competitor SET FirstName = ?, Surname = ? WHERE CompNr = 2"),
                             {firstName, surname});
        ScriptedPrompts prompts;
        openWindow();
        const QString proposed = folder() + fileName;
        exportTo(prompts, proposed, 4);
        QCOMPARE(lastDialog(prompts).directory, proposed);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{fileName});
    }

    void aCancelledDialogChangesNothing()
    {
        ScriptedPrompts prompts;
        openWindow();
        prompts.expectFileCancel(PromptRequest::Kind::SaveFile).title(QStringLiteral("Export track to QGIS file"));
        QTest::mouseClick(w->cmdExpTrk, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->lblExpTrk[3]->text(), folder());
        // Neither opening the window nor cancelling the dialog may create the key; a finished
        // export does.
        QVERIFY(!QSettings().contains(QStringLiteral("FilePath/TrackExp")));
        QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());
    }

    void theFolderSettingFollowsTheLastExport()
    {
        QTemporaryDir other;
        QSettings().setValue(QStringLiteral("FilePath/TrackExp"), folder());
        ScriptedPrompts prompts;
        openWindow();
        // Another competitor, chosen with the mouse.
        testsupport::chooseEntry(w->cboExpTrk[0], "1  Anna Berg");
        QCOMPARE(w->compNr(), 1);
        // Back to competitor 2, because an export for Anna, who has no points, ends in an error
        // box.
        testsupport::chooseEntry(w->cboExpTrk[0], "2  Bo Ek");
        exportTo(prompts, other.path() + QStringLiteral("/x.gpx"), 4);
        // Only the folder is kept, with its closing slash; the file name x.gpx is cut off.
        QCOMPARE(QSettings().value(QStringLiteral("FilePath/TrackExp")).toString(), other.path() + QLatin1Char('/'));

        // The next export and the next opening start there.
        prompts.expectFileCancel(PromptRequest::Kind::SaveFile);
        QTest::mouseClick(w->cmdExpTrk, Qt::LeftButton);
        // Cancelling is enough here: the proposal can be read from the recorded dialog without
        // writing another file.
        QCOMPARE(lastDialog(prompts).directory, other.path() + QStringLiteral("/2 Bo Ek.gpx"));
        w->unloadForm();
        QCOMPARE(int(gbytFormOpen[16]), 0);
        openWindow();
        QCOMPARE(w->lblExpTrk[3]->text(), other.path() + QLatin1Char('/'));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void noTrackAndNoNavigationTestWindowGiveTheirBoxes()
    {
        ScriptedPrompts prompts;
        nav->rowSel = 1; // Anna: no rows
        openWindow();
        QCOMPARE(w->cboExpTrk[0]->currentText(), QStringLiteral("1  Anna Berg"));
        // The save dialog comes before the missing rows are noticed, so a file name has to be
        // queued although no file may result.
        prompts.expectSaveFile(folder() + QStringLiteral("anna.gpx"));
        prompts.expectBox(QStringLiteral("3021  "), vbOK).containing().title(QStringLiteral("frmExpTrk_DLL/cmdExpTrk_Click"));
        QTest::mouseClick(w->cmdExpTrk, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!QFile::exists(folder() + QStringLiteral("anna.gpx")));
        w->unloadForm();

        // The window is closed before the fake goes, so the error comes from the next opening,
        // where Get_Data looks for the navigation test window.
        nav.reset();
        prompts.expectBox(QStringLiteral("91  Object variable or With block variable not set"))
            .title(QStringLiteral("frmExpTrk_DLL/Get_Data"));
        openWindow();
        // The window still opens after the error box, with an empty competitor list.
        QCOMPARE(w->cboExpTrk[0]->count(), 0);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }
};

QTEST_MAIN(TestExportWindow)
#include "test_frmExpTrk_DLL.moc"
