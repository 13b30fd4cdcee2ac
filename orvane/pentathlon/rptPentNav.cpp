/*
 * Evaluates the navigation of each listed crew for one test, puts the penalties, total and points
 * in a memory recordset, ranks it and lays out the report. pentNavigationRows checks the test, the
 * wind data and the route before it evaluates anyone, and tells the user through the hooks what is
 * missing. Any stop or error gives an empty list, never a partly filled one. rptResPentNav takes
 * that list, and its withoutPhotos flag sets the width of the photo column.
 */
#include "pentathlon/rptPentNav.h"

#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "pentathlon/PentNav.h"
#include "navigation/PlanningPenalty.h"
#include "pentathlon/PentathlonRow.h"
#include "platform/Fonts.h"
#include "platform/ReportNames.h"
#include "results/NavigationPenalties.h"
#include "results/ResultRows.h"

namespace orvane {

namespace {

using FT = MemRecordset::FieldType;

const QString kTitle = QStringLiteral("Report, View_Nav");

// Thrown after a box has already told the user why the list ends. It carries nothing and is caught
// apart from Error, so no second box appears.
struct Stop {};

} // namespace

PentNavList pentNavigationRows(int16_t navTestNr, const PentListHooks& hooks)
{
    const PentWait wait(hooks);
    PentNavList list;
    // Both hooks may be unset, so calls go through these wrappers, which then do nothing.
    const auto show = [&](const Diagnostic& d) {
        if (hooks.show)
            hooks.show(d);
    };
    const auto progress = [&](int value, int maximum) {
        if (hooks.progress)
            hooks.progress(value, maximum);
    };
    try {
        if (!pentTestExists(navTestNr)) {
            show(pentNoTestBox());
            throw Stop{};
        }
        progress(0, 1);
        const std::vector<PentStartRow> start = pentStartList(gcnnDatabase, navTestNr);
        // Covers the whole start list, also entries that are not listed and would get no row. One
        // missing wind value ends the list before any crew is evaluated.
        for (const PentStartRow& r : start)
            if (IsNull(r.windDir) || IsNull(r.windSpeed)) {
                show(resultMessage(QStringLiteral("Wind speed and wind direction \nis missing for at least one competitor!")));
                throw Stop{};
            }
        if (!pentRouteHasLeg(navTestNr)) {
            show(pentNoLegBox());
            throw Stop{};
        }
        // The AddRow call below passes its values by position, so the fields must be appended in
        // exactly that order, 17 in all. A field inserted here needs its value at the same place
        // there.
        auto rs = std::make_unique<MemRecordset>();
        rs->AppendField(QStringLiteral("Pos"), FT::Integer);
        rs->AppendField(QStringLiteral("CompNr"), FT::Integer);
        rs->AppendField(QStringLiteral("Competitor"), FT::Text, 60);
        rs->AppendField(QStringLiteral("Country"), FT::Text, 8);
        for (const char* f : {"WindDir", "WindSpeed", "TAS"})
            rs->AppendField(QLatin1String(f), FT::Integer);
        rs->AppendField(QStringLiteral("ToTime"), FT::Double);
        for (const char* f : {"PenPlanning", "PenTiming", "PenOtherObs", "PenObsWP", "PenObsCanv"})
            rs->AppendField(QLatin1String(f), FT::Text, 6);
        rs->AppendField(QStringLiteral("PenObsPhoto"), FT::Text, 7);
        rs->AppendField(QStringLiteral("PenTot"), FT::Integer);
        rs->AppendField(QStringLiteral("Point"), FT::Integer);
        rs->AppendField(kNotFlownField, FT::Integer);

        // The maximum is kept at 1 or more, so an empty start list does not give the bar a range
        // of zero.
        progress(0, std::max<int>(1, int(start.size())));
        FlightTimingContext test(navTestNr, pentNavTimingOptions(true));
        int step = 0;
        PlanningGaps gaps;
        for (const PentStartRow& r : start) {
            if (!r.listed)
                continue;
            // One timing context serves all crews of the test. The crew's boxes are shown before
            // the ended flag is tested, so the user sees the reason when the whole list stops.
            PentNavParts parts = evaluatePentNav(test, r.compNr, kTitle);
            gaps.add(navTestNr, r.compNr, parts.planningLegsWithoutAnswer);
            for (const Diagnostic& d : parts.boxes)
                show(d);
            if (parts.ended)
                throw Stop{};
            // A planning value counts only when there are answers behind it; otherwise the column
            // shows the missing-data text even if a value was worked out.
            const QString planning = parts.planning && parts.planningAnswers ? CStr(*parts.planning)
                                                                             : kMissingData;
            const QString timing = parts.timing ? CStr(*parts.timing) : kMissingData;
            const QString other = parts.other.noRows ? kMissingData : CStr(parts.other.total);
            QString wp = kMissingData, canvas = kMissingData, photo = kMissingData;
            if (!parts.targets.noRows) {
                wp = CStr(parts.targets.turningPoints);
                canvas = CStr(parts.targets.canvas);
                if (parts.targets.withoutPhotos()) {
                    photo = kWithoutPhotos;
                    list.withoutPhotos = true;
                } else {
                    photo = CStr(parts.targets.photos);
                }
            }
            // Both stay null unless a branch below sets them, which leaves the cells empty instead
            // of showing a 0 that would look like a perfect flight.
            QVariant total, point;
            // Without a timing or a planning (with answers) there is nothing to rank.
            if (parts.timing && (parts.planning || !parts.planningAnswers)) {
                // The total is taken from the texts the columns print, so the two cannot disagree.
                // A crew without planning answers is still totalled, with the missing-data text in
                // that place. A sum beyond 16 bits throws and ends the list.
                const int16_t sum = CInt(columnTotal({planning, timing, other, wp, canvas, photo}));
                total = int(sum);
                point = int(pentNavPoints(parts, sum));
            } else if (!parts.flown) {
                // A crew who did not fly gets points but no penalty total, so PenTot stays null
                // for him.
                point = int(pentNavPoints(parts, 0));
            }
            // Holds the test number or nothing, so its size, 1 or 0, also serves as the value of
            // the not-flown field that the ranking is given.
            const std::vector<int> notFlown = parts.flown ? std::vector<int>{} : std::vector<int>{int(navTestNr)};
            // Pos goes in empty, because a place can be known only when all the crews are in.
            rs->AddRow({QVariant(), int(r.compNr), r.name + notFlownMark(notFlown, true), r.country, r.windDir,
                        r.windSpeed, r.tas, r.toTime, planning, timing, other, wp, canvas, photo, total, point,
                        int(notFlown.size())});
            progress(++step, std::max<int>(1, int(start.size())));
        }
        // The crews whose planning lacks answers to legs: one box for all.
        if (const auto box = gaps.box())
            show(*box);
        if (rs->RecordCount() == 0) {
            show(resultMessage(QStringLiteral("There is no information to print!")));
            throw Stop{};
        }
        RankByPenalty(*rs, QStringLiteral("PenTot"), false, kNotFlownField);
        // Handed over only after the ranking, so list.rows is either complete or null.
        list.rows = std::move(rs);
    } catch (const Stop&) {
        // Resets withoutPhotos as well, which an earlier crew may already have set.
        list = {};
    } catch (const Error& e) {
        show(errorDiagnostic(kTitle, e, false, MsgIcon::None));
        list = {};
    }
    return list;
}

Report rptResPentNav(const PentNavList& list, const PentReportLabels& labels)
{
    Report rpt(QStringLiteral("rptResPentNav"));
    pentReportFrame(rpt, QStringLiteral("Result of Navigation and Observation  "),
                    QStringLiteral("Navigation results, Pentathlon"), labels, true);
    const QString h = QStringLiteral("Section2"), b = QStringLiteral("Section1");
    rpt.addColumn(h, b, QStringLiteral("Pos"), 0, 500, QStringLiteral("Place"), QStringLiteral("Pos"));
    // A name of two lines prints in the size of the club beside it.
    ReportControl& name = rpt.addColumn(h, b, QStringLiteral("Competitor"), 550, 2700, QStringLiteral(" Name"),
                                        QStringLiteral("Competitor"));
    // The rows pointer is tested first because a stopped list has none; the name then gets the
    // number of lines for a list without the mark.
    wrapName(name, rpt, 6.5, name.font.pointSizeF(), nameLines(list.rows && holdsNotFlownMark(*list.rows)));
    rpt.addColumn(h, b, QStringLiteral("Country"), 3300, 1050, QStringLiteral("Country/Club"),
                  QStringLiteral("Country"));
    // The photo column is wider when it may have to hold the without-photos text instead of a
    // number.
    const int photoWidth = list.withoutPhotos ? 630 : 510;
    struct Column {
        const char* field;
        const char* caption;
        int width;
    };
    const Column columns[] = {{"PenPlanning", "Planning", 720}, {"PenTiming", "Timing", 620},
                              {"PenOtherObs", "Other", 620},    {"PenObsWP", "WP", 560},
                              {"PenObsCanv", "Canvas", 620},    {"PenObsPhoto", "Photo", photoWidth},
                              {"PenTot", "Total penalty", 780}, {"Point", "Points Nav.", 780}};
    // Starts 50 after the club column, which ends at 4350. Each column then moves left on by its
    // width plus a gap of 40: Planning at 4400, Timing at 5160, Other at 5820, WP at 6480.
    int left = 4400;
    int timingLeft = 0, specialLeft = 0, specialRight = 0;
    for (const Column& c : columns) {
        const QString field = QLatin1String(c.field);
        if (field == QLatin1String("PenTiming"))
            timingLeft = left;
        if (field == QLatin1String("PenObsWP"))
            specialLeft = left;
        rpt.addColumn(h, b, field, left, c.width, QLatin1String(c.caption), field, QString(), Qt::AlignRight);
        rpt.control(h, QStringLiteral("lbl") + field).wordWrap = true;
        left += c.width + 40;
        // Takes the gap off again to get the photo column's right edge. At width 510 it stands at
        // 7740 and ends at 8250, so the "Special Obs." heading spans 1770 from 6480.
        if (field == QLatin1String("PenObsPhoto"))
            specialRight = left - 40;
    }
    const QFont group = reportFont(QStringLiteral("Arial"), 8, true);
    // The group headings are 220 high and sit 230 above the column headings, which leaves 10
    // between them. The "Flight" label repeats the Timing column's width of 620, so the two change
    // together.
    const int groupTop = rpt.columnHeadingTop - 230;
    rpt.pageHeader().addLabel(QStringLiteral("lblFlight"), timingLeft, groupTop, 620, 220, QStringLiteral("Flight"), group)
        .alignment = Qt::AlignRight;
    rpt.pageHeader()
        .addLabel(QStringLiteral("lblSpecialObs"), specialLeft, groupTop, specialRight - specialLeft, 220,
                  QStringLiteral("Special Obs."), group)
        .alignment = Qt::AlignHCenter;
    // A stopped list has no rows; the report then comes back with its layout only.
    if (list.rows)
        rpt.bind(*list.rows);
    return rpt;
}

} // namespace orvane
