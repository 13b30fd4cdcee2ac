// The flight-test summary and the detailed flight report built from a
// competition: the acceptance flight (127, 827, 1047), the ranking of
// competitors not evaluated, the summary's columns and the detailed report's
// observation rows, each checked on the laid-out page text.
#include "common/OleDate.h"
#include "common/DateText.h"
#include "support/LocaleText.h"
#include "results/FlightDetails.h"
#include "results/FlightSummary.h"

#include "common/Error.h"
#include "common/Locale.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "support/CompetitionFixture.h"
#include "support/FlightResultScenario.h"
#include "support/ReportFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace orvane;
using orvane::test::FlightResultScenario;
using orvane::testsupport::CompetitionFixture;

namespace {

FlightSummaryRequest summaryRequest(bool targets)
{
    FlightSummaryRequest r;
    r.navTestNr = 1;
    r.includeTargets = targets;
    r.compName = QStringLiteral("Test Cup");
    r.workers = 2;
    return r;
}

FlightDetailsRequest detailsRequest(int compNr, bool targets)
{
    FlightDetailsRequest r;
    r.navTestNr = 1;
    r.compNr = int16_t(compNr);
    r.includeTargets = targets;
    r.compName = QStringLiteral("Test Cup");
    return r;
}

// "Competitor|Pos|PenTiming|PenOtherObs|PenObsWP|PenObsCanv|PenObsPhoto|PenTot" per row.
std::vector<std::string> summaryRows(MemRecordset& rs)
{
    std::vector<std::string> out;
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        QStringList cells;
        for (const char* f : {"Competitor", "Pos", "PenTiming", "PenOtherObs", "PenObsWP", "PenObsCanv", "PenObsPhoto", "PenTot"})
            cells << rs.value(QString::fromLatin1(f)).toString();
        out.push_back(cells.join(QLatin1Char('|')).toStdString());
    }
    return out;
}

// "Leg|Wp or text|TimeErr|Pen|PenTot" per row.
std::vector<std::string> detailRows(MemRecordset& rs)
{
    std::vector<std::string> out;
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        const QString label = rs.text("Wp") + rs.text("txtPen") + rs.text("txtPenTot");
        out.push_back(QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(rs.text("Leg"), label, rs.text("Timed"), rs.text("TimeErr"), rs.text("Pen"),
                               rs.text("PenTot"))
                          .toStdString());
    }
    return out;
}

std::vector<std::string> texts(const Diagnostics& boxes)
{
    std::vector<std::string> out;
    for (const Diagnostic& d : boxes)
        out.push_back((d.title + QLatin1Char(':') + d.text).toStdString());
    return out;
}

struct Scenario {
    CompetitionFixture fx;
    FlightResultScenario sc{fx};
};

} // namespace

TEST(VbNumberText, ShortestTextInEveryLocale)
{
    EXPECT_EQ(CStr(1100), "1100");
    EXPECT_EQ(CStr(-40), "-40");
    EXPECT_EQ(CStr(0.0), "0");
    EXPECT_EQ(CStrSingle(0.5f), orvane::testsupport::localDecimal("0.5"));
    EXPECT_EQ(CStrSingle(1.0f), "1");
    setUserLocale(QLocale(QLocale::German));
    EXPECT_EQ(CStr(1100), "1100");
    EXPECT_EQ(CStrSingle(0.5f), "0,5");
    EXPECT_EQ(plainValue(CStr(32767)), 32767);
    resetUserLocale();
}

TEST(FlightDetailsReport, AcceptanceFlightWithTargets)
{
    Scenario s;
    s.sc.addPilot(1, "Anna", "Berg", 1);
    s.sc.writeGateTrack(1);
    s.sc.writeObservations(1);

    Diagnostics boxes;
    std::optional<FlightDetails> d = Report_CompFlightDet(detailsRequest(1, true), collectBoxes(boxes));
    ASSERT_TRUE(d) << testing::PrintToString(texts(boxes));
    EXPECT_TRUE(boxes.empty()) << testing::PrintToString(texts(boxes));
    EXPECT_EQ(detailRows(d->rows),
              (std::vector<std::string>{
                  "0|Start point||3|3|",
                  "1|Turn point 1||10|24|",
                  "2|Finish point||-40|100|",
                  "10|Total Flight Timing Penalties||||127",
                  "12|||||",
                  "13|Take-off or Passing 'Start Gate' Penalties|||0|",
                  "14|Procedure Turn Penalties|0||0|",
                  "15|Altitude Penalties|1||500|",
                  "16|Circling Penalties|1||200|",
                  "17|Arrival/Departure Routes/Procedure Penalties|||0|",
                  "18|Arrival at Downwind/Holding Pattern in Time Penalties|||0|",
                  "19|Late Delivery of Envelope After Flight Penalties|||0|",
                  "21|Total Flight Penalties||||827",
                  "22|||||",
                  "23|Observations Waypoint Target Penalties|||150|",
                  "24|Observations Enroute Target Penalties|||20|",
                  "26|Observations Photo Penalties|||50|",
                  "27|Total Penalties||||1047",
              }));

    Report rpt = rptResFlightDetails(*d, detailsRequest(1, true));
    rpt.setPrintTime(QDateTime(QDate(2023, 6, 10), QTime(18, 0)));
    const ReportLayout pages = rpt.layout();
    ASSERT_EQ(pages.pageCount(), 1);
    const QString page = pages.pageText(0);
    for (const char* t : {"Test Cup", "Detailed flight penalties, Route Equator", "Start No:  1", "Name:  Berg Anna",
                          "Aircraft Reg:  SE-T01", "Gate width: +/-0.5 NM", "Leg Dist [NM]", "Time Penalty",
                          "10:05:00", "10:05:03", "10:20:10", "10:34:20", "30.00", "Total Flight Timing Penalties",
                          "127", "827", "1047", "Procedure turns missed", "Velmarka, Orvane, ver. "})
        EXPECT_TRUE(page.contains(orvane::testsupport::localNumbers(QString::fromUtf8(t)))) << t << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains("Results with *"));
    // Every row's text prints whole: the long penalty names too.
    EXPECT_EQ(cutTexts(rpt), "");

    // Hide dist. and time: the three columns print empty, their headings stay.
    FlightDetailsRequest hidden = detailsRequest(1, true);
    hidden.hideDistTime = true;
    const QString hiddenPage = rptResFlightDetails(*d, hidden).layout().pageText(0);
    EXPECT_TRUE(hiddenPage.contains("Leg Dist [NM]"));
    EXPECT_FALSE(hiddenPage.contains("10:05:03"));
    EXPECT_FALSE(hiddenPage.contains("30.00"));
    EXPECT_TRUE(hiddenPage.contains("127"));
}

// Under a locale whose short date carries right-to-left marks, the dates of
// the page are one form, without the marks that turn them round inside the
// left-to-right labels ("Date of flight: 12015/1/").
TEST(FlightDetailsReport, DatesShowInOneFormWithoutDirectionMarks)
{
    Scenario s;
    s.sc.addPilot(1, "Anna", "Berg", 1);
    s.sc.writeGateTrack(1);
    Diagnostics boxes;
    std::optional<FlightDetails> d = Report_CompFlightDet(detailsRequest(1, true), collectBoxes(boxes));
    ASSERT_TRUE(d);
    setUserLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    Report rpt = rptResFlightDetails(*d, detailsRequest(1, true));
    rpt.setPrintTime(QDateTime(QDate(2023, 6, 10), QTime(18, 0)));
    const QString page = rpt.layout().pageText(0);
    const QString date = shownDate(oleToDate(d->testDate.toDouble()));
    resetUserLocale();
    EXPECT_TRUE(page.contains(QStringLiteral("Date of flight: ") + date)) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Navigation Date:  ") + date)) << page.toStdString();
    EXPECT_FALSE(page.contains(QChar(0x200F))) << page.toStdString();
}

TEST(FlightDetailsReport, ObservationRowsFollowNos)
{
    Scenario s;
    s.sc.addPilot(1, "Anna", "Berg", 1);
    s.sc.writeGateTrack(1);
    // Take-off no (200), procedure turns 2 (400), altitude empty, envelope
    // empty, an index outside 0 to 6; no take-off blank line without row 0.
    s.sc.writeOtherObservation(1, 1, 2);
    s.sc.writeOtherObservation(1, 2, std::nullopt);
    s.sc.writeOtherObservation(1, 6, std::nullopt);
    s.sc.writeOtherObservation(1, 9, 0);
    Diagnostics boxes;
    std::optional<FlightDetails> d = Report_CompFlightDet(detailsRequest(1, true), collectBoxes(boxes));
    ASSERT_TRUE(d);
    // No target rows: the box, and the grand total of timing and others.
    EXPECT_EQ(texts(boxes),
              (std::vector<std::string>{"Orvane info:There is no records for observation of photos and canvas targets!"}));
    std::vector<std::string> rows = detailRows(d->rows);
    rows.erase(rows.begin(), rows.begin() + 3);
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "10|Total Flight Timing Penalties||||127",
                        "14|Procedure Turn Penalties|2||400|",
                        "15|Altitude Penalties|0||0|",
                        "19|Late Delivery of Envelope After Flight Penalties||||",
                        "21|Total Flight Penalties||||527",
                        "27|Total Penalties||||527",
                    }));

    // Without any other observation: neither rows 12 to 21 nor a box without targets asked.
    s.fx.db().execute("DELETE FROM NavTestOther");
    boxes.clear();
    d = Report_CompFlightDet(detailsRequest(1, false), collectBoxes(boxes));
    ASSERT_TRUE(d);
    EXPECT_TRUE(boxes.empty());
    rows = detailRows(d->rows);
    EXPECT_EQ(rows.back(), "27|Total Penalties||||127");
    EXPECT_EQ(rows.size(), 5u);
}

TEST(FlightDetailsReport, FailuresEndWithoutReport)
{
    Scenario s;
    s.sc.addPilot(1, "Anna", "Berg", 1);
    s.sc.addPilot(2, "Zoe", "Zeller", 2, 360, 130);
    s.sc.writeGateTrack(1);
    s.sc.writeGateTrack(2);
    Diagnostics boxes;

    // A wind the aircraft cannot fly against: its box, no report.
    EXPECT_FALSE(Report_CompFlightDet(detailsRequest(2, false), collectBoxes(boxes)));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Wind speed is too high!");

    // A total beyond 16 bits: 6 Overflow after the track's last position.
    gintPenalty.set(18, 0, 30000);
    s.sc.writeOtherObservation(1, 2, 2);
    s.sc.writeOtherObservation(1, 3, 1);
    boxes.clear();
    EXPECT_FALSE(Report_CompFlightDet(detailsRequest(1, false), collectBoxes(boxes)));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "frmPrintResNavigation/Report_CompFlightDet");
    EXPECT_TRUE(boxes[0].text.startsWith("6  Overflow ")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].logged);

    // A count stored beyond what a count holds is named, never summed.
    gintPenalty.set(18, 0, 500);
    s.fx.db().execute("UPDATE NavTestOther SET Nos = 120 WHERE CompNr = 1 AND ObsIndex = 3");
    boxes.clear();
    EXPECT_FALSE(Report_CompFlightDet(detailsRequest(1, false), collectBoxes(boxes)));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("6  Competitor 1 in test 1: Number of times circling or backtracking: 120 is not "
                                         "a count from 0 to 99. Correct it in Data Entry > Other Observations."))
        << boxes[0].text.toStdString();
    s.fx.db().execute("UPDATE NavTestOther SET Nos = 1 WHERE CompNr = 1 AND ObsIndex = 3");

    // A competition record never read: 3021, no report.
    gintPenalty.set(18, 0, 500);
    FlightDetailsRequest unread = detailsRequest(1, false);
    unread.compName.reset();
    boxes.clear();
    EXPECT_FALSE(Report_CompFlightDet(unread, collectBoxes(boxes)));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("3021  Either BOF or EOF is True")) << boxes[0].text.toStdString();
}

// A crew of the start list without a track did not fly: he is offered his
// detailed report, marked, and it adds up his charge as the summary does.
TEST(FlightDetailsReport, ACrewWhoDidNotFlyHasHisReportWithHisCharge)
{
    Scenario s;
    s.fx.addCompetition();
    s.sc.addPilot(1, "Anna", "Berg", 1);
    s.sc.addPilot(2, "Yngve", "Yxberg", 2);   // no track, take-off "No"
    s.sc.addPilot(3, "Bo", "Adler", 3);
    // Before anyone flew, nobody is offered.
    EXPECT_TRUE(flightDetailCrews(1).empty());
    for (int c : {1, 3})
        s.sc.writeGateTrack(c);
    s.sc.writeOtherObservation(2, 0, 0);
    std::vector<std::string> offered;
    for (const FlightDetailCrew& c : flightDetailCrews(1))
        offered.push_back(QStringLiteral("%1=%2").arg(c.text).arg(c.compNr).toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"Adler Bo=3", "Berg Anna=1", "Yxberg Yngve (not flown)=2"}));

    Diagnostics boxes;
    std::optional<FlightDetails> d = Report_CompFlightDet(detailsRequest(2, false), collectBoxes(boxes));
    ASSERT_TRUE(d) << testing::PrintToString(texts(boxes));
    EXPECT_TRUE(boxes.empty()) << testing::PrintToString(texts(boxes));
    EXPECT_EQ(d->name, "Yxberg Yngve (not flown)");
    // Every timed point missed, his late take-off, nothing answered on a
    // route without targets: 500, as the flight summary charges him.
    const std::vector<std::string> rows = detailRows(d->rows);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "27|Total Penalties||||500");
    EXPECT_NE(std::find(rows.begin(), rows.end(), "10|Total Flight Timing Penalties||||300"), rows.end())
        << testing::PrintToString(rows);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "13|Take-off or Passing 'Start Gate' Penalties|||200|"), rows.end())
        << testing::PrintToString(rows);
    const QString page = rptResFlightDetails(*d, detailsRequest(2, false)).layout().pageText(0);
    EXPECT_TRUE(page.contains("Name:  Yxberg Yngve (not flown)")) << page.toStdString();
}

TEST(FlightSummaryReport, RankingTrapAndCompetitorNotEvaluated)
{
    Scenario s;
    s.fx.addCompetition();
    s.sc.addPilot(1, "Anna", "Berg", 1);      // X
    s.sc.addPilot(2, "Yngve", "Yxberg", 2);   // Y: no track, take-off "No"
    s.sc.addPilot(3, "Bo", "Adler", 3);       // the third, same flight as X
    s.sc.addPilot(4, "Zoe", "Zeller", 4, 360, 130); // Z: X's track, wind too strong
    for (int c : {1, 3, 4})
        s.sc.writeGateTrack(c);
    s.sc.writeObservations(1);
    s.sc.writeObservations(3);
    s.sc.writeOtherObservation(2, 0, 0);

    Diagnostics boxes;
    std::optional<FlightSummary> sum = Report_CompFlightAll(summaryRequest(true), collectBoxes(boxes));
    ASSERT_TRUE(sum) << testing::PrintToString(texts(boxes));
    ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(texts(boxes));
    EXPECT_EQ(boxes[0].title, "No track");
    EXPECT_EQ(boxes[0].text, "No track data for Yngve Yxberg on Route Equator, test 1: the crew did not fly this test and "
                             "is charged as not flown (every gate and checkpoint missed).");
    EXPECT_EQ(boxes[1].text, "Wind speed is too high!");
    // Y did not fly: charged in full (the timing, his late take-off, no
    // target on this route), marked, after every crew who flew.
    EXPECT_EQ(summaryRows(sum->rows), (std::vector<std::string>{
                                          "Adler Bo|1|127|700|150|20|50|1047",
                                          "Berg Anna|1|127|700|150|20|50|1047",
                                          "Yxberg Yngve (not flown)|3|300|200|0|0|0|500",
                                          "Zeller Zoe||?|?|?|?|?|",
                                      }));

    Report rpt = rptResFlightSummary(*sum, summaryRequest(true));
    rpt.setPrintTime(QDateTime(QDate(2023, 6, 10), QTime(18, 0)));
    const QString page = rpt.layout().pageText(0);
    for (const char* t : {"Test Cup", "Total Penalties flight test, Route  Equator, test 1", "Gate width: +/-0.5 NM", "Place",
                          " Name", "Country/Club", "Timing", "Other obs.", "WP", "Canvas", "Photo", "Total penalty",
                          "Yxberg Yngve", "Zeller Zoe", "1047"})
        EXPECT_TRUE(page.contains(orvane::testsupport::localNumbers(QString::fromUtf8(t)))) << t << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains("Preliminary and subject to protest"));
    EXPECT_LT(page.indexOf("Adler Bo"), page.indexOf("Berg Anna"));
    EXPECT_LT(page.indexOf("Berg Anna"), page.indexOf("Zeller Zoe"));
    EXPECT_EQ(cutTexts(rpt), "");

    // Once through a PDF: the rows as pdftotext reads them.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("summary.pdf");
    FlightSummaryRequest prelim = summaryRequest(true);
    prelim.preliminary = true;
    Report withLabel = rptResFlightSummary(*sum, prelim);
    ASSERT_TRUE(writeReportPdf(withLabel, pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Preliminary and subject to protest")) << text.toStdString();
    // The mark may break onto the name's next line.
    EXPECT_TRUE(QRegularExpression("3\\s+Yxberg Yngve \\(not(\\s+flown\\))?\\s+SWE\\s+300\\s+200\\s+0\\s+0\\s+0\\s+500").match(text).hasMatch())
        << text.toStdString();
    EXPECT_TRUE(text.contains("flown)")) << text.toStdString();
    EXPECT_TRUE(QRegularExpression("1\\s+Berg Anna\\s+SWE\\s+127\\s+700\\s+150\\s+20\\s+50\\s+1047").match(text).hasMatch())
        << text.toStdString();
    EXPECT_TRUE(QRegularExpression("\\n\\s*Zeller Zoe\\s+SWE\\s+\\?\\s+\\?\\s+\\?\\s+\\?\\s+\\?\\s*\\n").match(text).hasMatch())
        << text.toStdString();
}

// A list holding the mark of a crew who did not fly, on a route without
// targets: the names print in the list's size, never smaller than the
// figures beside them, and whole.
TEST(FlightSummaryReport, MarkedNamesPrintInTheListsSize)
{
    Scenario s;
    s.fx.addCompetition();
    s.sc.addPilot(1, "Maximiliano Alejandro Wolfgang", "Echeverria-Oberhuber Lindqvist", 1);
    s.sc.addPilot(2, "Yngve", "Yxberg", 2);
    s.sc.addPilot(3, "Bo", "Adler", 3);
    for (int c : {3})
        s.sc.writeGateTrack(c);
    for (int c : {1, 2, 3})
        s.sc.writeOtherObservation(c, 0, 1);
    Diagnostics boxes;
    std::optional<FlightSummary> sum = Report_CompFlightAll(summaryRequest(false), collectBoxes(boxes));
    ASSERT_TRUE(sum) << testing::PrintToString(texts(boxes));
    Report rpt = rptResFlightSummary(*sum, summaryRequest(false));
    EXPECT_EQ(cutTexts(rpt), "");
    const ReportLayout pages = rpt.layout();
    EXPECT_TRUE(pages.pageText(0).contains("Yxberg Yngve (not flown)"));
    EXPECT_TRUE(pages.pageText(0).contains("Echeverria-Oberhuber Lindqvist Maximiliano Alejandro Wolfgang (not flown)"));
    int names = 0;
    for (const PlacedControl& p : pages.pages[0].items)
        if (p.control.name == "Text2" && !p.text.isEmpty()) {
            ++names;
            EXPECT_DOUBLE_EQ(p.control.font.pointSizeF(), 9.75) << p.text.toStdString();
        }
    EXPECT_EQ(names, 3);
}

TEST(FlightSummaryReport, Columns)
{
    Scenario s;
    s.sc.addPilot(1, "Anna", "Berg", 1);
    s.sc.addPilot(2, "Bo", "Adler", 2);
    s.sc.addPilot(3, "Cia", "Carlsson", 3);
    s.sc.addPilot(4, "Dan", "Dahl", 4);
    s.fx.db().execute("UPDATE Competitor SET InComp = 0 WHERE CompNr = 4");
    for (int c : {1, 2, 3, 4})
        s.sc.writeGateTrack(c);
    // Berg: take-off no, turns 2, envelope yes (600); photos all without.
    s.sc.writeOtherObservation(1, 0, 0);
    s.sc.writeOtherObservation(1, 1, 2);
    s.sc.writeOtherObservation(1, 6, 1);
    s.sc.writeTargetObservation(1, "w", 1, "n");
    s.sc.writeTargetObservation(1, "p", 1, "w");
    s.sc.writeTargetObservation(1, "p", 2, "w");
    // Adler: photos mixed (the 'n' counts), a canvas incorrect.
    s.sc.writeTargetObservation(2, "c", 1, "i");
    s.sc.writeTargetObservation(2, "p", 1, "w");
    s.sc.writeTargetObservation(2, "p", 2, "n");

    Diagnostics boxes;
    std::optional<FlightSummary> sum = Report_CompFlightAll(summaryRequest(true), collectBoxes(boxes));
    ASSERT_TRUE(sum);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(summaryRows(sum->rows), (std::vector<std::string>{
                                          "Carlsson Cia|1|127|?|?|?|?|127",
                                          "Adler Bo|2|127|?|0|30|20|177",
                                          "Berg Anna|3|127|600|50|0|Without|777",
                                      }));
    EXPECT_TRUE(sum->photoWithout);
    Report rpt = rptResFlightSummary(*sum, summaryRequest(true));
    EXPECT_EQ(rpt.detail().control("Text8").width, 630);

    // Without targets: the three columns empty, the total timing and others.
    sum = Report_CompFlightAll(summaryRequest(false), collectBoxes(boxes));
    ASSERT_TRUE(sum);
    EXPECT_EQ(summaryRows(sum->rows), (std::vector<std::string>{
                                          "Adler Bo|1|127|?||||127",
                                          "Carlsson Cia|1|127|?||||127",
                                          "Berg Anna|3|127|600||||727",
                                      }));
    EXPECT_FALSE(sum->photoWithout);
    EXPECT_EQ(rptResFlightSummary(*sum, summaryRequest(false)).detail().control("Text8").width, 495);
    EXPECT_TRUE(boxes.empty());

    // A competitor not in competition without wind still stops the run.
    s.fx.db().execute("UPDATE \"Order\" SET WindDir = NULL WHERE CompNr = 4");
    EXPECT_FALSE(Report_CompFlightAll(summaryRequest(false), collectBoxes(boxes)));
    EXPECT_EQ(texts(boxes), (std::vector<std::string>{":Wind speed and wind direction \nis missing for at least one competitor!"}));
    // Nobody in competition.
    s.fx.db().execute("UPDATE \"Order\" SET WindDir = 0");
    s.fx.db().execute("UPDATE Competitor SET InComp = 0");
    boxes.clear();
    EXPECT_FALSE(Report_CompFlightAll(summaryRequest(false), collectBoxes(boxes)));
    EXPECT_EQ(texts(boxes), (std::vector<std::string>{":There are no competitors in the competition.\r\n"
                                                      "Check 'In competition' in Competitors dialog."}));
    // A gate-width text without its number.
    FlightSummaryRequest bad = summaryRequest(false);
    bad.gateWidthText = "0.5";
    boxes.clear();
    EXPECT_FALSE(Report_CompFlightAll(bad, collectBoxes(boxes)));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "frmPrintResNavigation/Report_CompFlightAll");
    EXPECT_TRUE(boxes[0].text.startsWith("9  ")) << boxes[0].text.toStdString();
}
