// Every locale Qt knows, one after the other in this process, through the
// number round trips: numbers the program writes into a box or list and
// numbers a user types, read back; the logger row text read back by the
// track import; and every file writer against the bytes it writes under the
// C locale. The suite also runs under C libraries whose decimal sign is not
// "." (de_DE) or is two bytes long (ps_AF), where a number taken from the C
// library's locale would show.
#include "common/Locale.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "competitors/CompetitorCsv.h"
#include "competitors/CompetitorRules.h"
#include "database/Globals.h"
#include "exchange/RouteExport.h"
#include "navigation/CoordinateEntry.h"
#include "navigation/RouteMeasures.h"
#include "navtests/NavTestEntries.h"
#include "navtests/StartListEdits.h"
#include "navtests/StartListTime.h"
#include "reports/LandingOrder.h"
#include "results/FlightSummary.h"
#include "results/LandingResults.h"
#include "routes/RouteRecords.h"
#include "tolvex/TrackWriter.h"
#include "tolvex/TrkRow.h"
#include "tracks/TrackRows.h"

#include "support/CompetitionFixture.h"
#include "support/LocaleText.h"

#include <QLocale>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

using namespace orvane;
using orvane::testsupport::inLocaleDigits;

namespace {

const QList<QLocale>& everyLocale()
{
    static const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    return all;
}

// Runs check under every locale as Qt's default locale, the one the program
// takes its number forms from; check returns a description of what went
// wrong, or nothing. The failures are listed with their locale's name.
void sweep(const std::function<QString(const QLocale&)>& check)
{
    resetUserLocale();
    QStringList failures;
    for (const QLocale& locale : everyLocale()) {
        QLocale::setDefault(locale);
        const QString failure = check(locale);
        if (!failure.isEmpty())
            failures << locale.name() + QStringLiteral(": ") + failure;
    }
    QLocale::setDefault(QLocale::system());
    ASSERT_GT(everyLocale().size(), 100);
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " locales fail, among them:\n"
                                    << failures.mid(0, 12).join(QLatin1Char('\n')).toStdString();
}

// The same under the C locale: the bytes every other locale must give.
template <class F>
auto underC(F make)
{
    QLocale::setDefault(QLocale::c());
    auto value = make();
    QLocale::setDefault(QLocale::system());
    return value;
}

// A number read back: the value, or the text that did not read.
QString readsBack(const QString& what, const QString& text, double got, double expected)
{
    if (std::fabs(got - expected) <= 1e-9 * std::max(1.0, std::fabs(expected)))
        return {};
    return QStringLiteral("%1 \"%2\" reads %3, not %4").arg(what, text).arg(got, 0, 'g', 12).arg(expected, 0, 'g', 12);
}

QString readCDbl(const QString& what, const QString& text, double expected)
{
    bool ok = false;
    const double v = localeNumber(text, &ok);
    if (!ok)
        return QStringLiteral("%1 \"%2\" is no number").arg(what, text);
    return readsBack(what, text, v, expected);
}

// A number of groups of three typed with "." or "," between them where that
// mark is not the locale's decimal sign ("5.000", "5,000"), in Latin digits
// and the locale's own: the text, its whole part and its groups.
struct GroupsTyped {
    QString typed;
    int whole;
    double groups;
};
QList<GroupsTyped> groupsOfThreeTyped(const QLocale& locale, std::initializer_list<int> wholes)
{
    QList<GroupsTyped> out;
    for (const QChar mark : {QLatin1Char('.'), QLatin1Char(',')}) {
        if (locale.decimalPoint() == QString(mark))
            continue;
        for (const int whole : wholes) {
            const QString text = QString::number(whole) + mark + QStringLiteral("000");
            for (const QString& typed : {text, inLocaleDigits(locale, text)})
                out.append({typed, whole, whole * 1000.0});
        }
    }
    return out;
}

// A box's refusal as its sentence: none for an empty one.
std::optional<QString> nonEmpty(const QString& message)
{
    return message.isEmpty() ? std::nullopt : std::optional<QString>(message);
}
template <class Refusal>
std::optional<QString> messageOf(const std::optional<Refusal>& refusal)
{
    if (!refusal)
        return std::nullopt;
    if constexpr (requires { refusal->message; })
        return refusal->message;
    else
        return refusal->text;
}

// The text as an input method in full-width mode gives it: every ASCII
// character from "!" to "~" in its full-width form ("１２．５", "－３０").
QString fullWidth(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= 0x21 && c.unicode() <= 0x7E)
            c = QChar(char16_t(c.unicode() + 0xFEE0));
    return out;
}

} // namespace

// A number the program writes with the user's sign, and the same typed with a
// point or a comma and passed through the box's decimal-sign step, read back
// as the value it was.
TEST(LocaleSweepNumbers, TypedAndShownNumbersReadBack)
{
    const double values[] = {0.5, 12.5, 1852.25, 0.0625, 359.9, 18.651};
    sweep([&](const QLocale&) -> QString {
        for (const double x : values) {
            const QString shown = CStr(x);
            if (QString f = readCDbl(QStringLiteral("shown"), shown, x); !f.isEmpty())
                return f;
            const QString dotted = QString::number(x, 'g', 15);
            for (const QString& typed : {dotted, QString(dotted).replace(QLatin1Char('.'), QLatin1Char(','))})
                if (QString f = readCDbl(QStringLiteral("typed"), decimalSign(typed), x); !f.isEmpty())
                    return f;
        }
        return {};
    });
}

// The boxes that take either mark as the decimal sign never take a group
// separator for one, in any locale: "1.200", "1,200", their full-width forms
// and 1200 as the locale writes it read as the locale reads them or are
// refused naming both readings (never 1.2 in the locale's stead), "12.5",
// "12,5" and the locale's own form read as 12.5, and what leaving the box
// writes (eitherMarkText) reads as the text typed did.
TEST(LocaleSweepNumbers, AGroupSeparatorIsNeverTakenForADecimalSign)
{
    sweep([](const QLocale& locale) -> QString {
        const QStringList grouped{QStringLiteral("1.200"), QStringLiteral("1,200"), fullWidth(QStringLiteral("1.200")),
                                  fullWidth(QStringLiteral("1,200")), locale.toString(1200), locale.toString(1200.0, 'f', 1)};
        const QStringList decimal{QStringLiteral("12.5"), QStringLiteral("12,5"), locale.toString(12.5)};
        for (const QString& text : grouped + decimal) {
            const EitherMarkNumber r = eitherMarkNumber(text);
            bool ok = false;
            const double own = localeNumber(text, &ok);
            if (ok && r.value && *r.value != own)
                return QStringLiteral("\"%1\" stored as %2 where the locale reads %3").arg(text).arg(*r.value).arg(own);
            if (ok && !r.value && !r.twoReadings())
                return QStringLiteral("\"%1\" refused where the locale reads %2").arg(text).arg(own);
            if (decimal.contains(text) && (!r.value || *r.value != 12.5))
                return QStringLiteral("\"%1\" is not read as 12.5").arg(text);
            const QString left = eitherMarkText(text);
            const EitherMarkNumber after = eitherMarkNumber(left);
            if (after.value != r.value || after.twoReadings() != r.twoReadings())
                return QStringLiteral("\"%1\" left as \"%2\" reads otherwise").arg(text, left);
        }
        return {};
    });
}

// A text whose only mark is the locale's own group separator (as Qt gives
// it, "." under es_ES and de_DE, "," under ee_GH and en_US, "’" under
// de_CH, a no-break space under fr_FR), in Latin digits and the locale's,
// never reads below 100: not in a box that reads the locale's number, not in
// one that takes either mark, not as an altitude or a gate width. It reads
// as the groups or is refused, also where Qt's data groups no four digits.
TEST(LocaleSweepNumbers, AGroupSeparatorAloneIsNeverADecimalSign)
{
    sweep([](const QLocale& locale) -> QString {
        const QString g = locale.groupSeparator();
        for (const QString& digits : {QStringLiteral("1") + g + QStringLiteral("200"), QStringLiteral("1") + g + QStringLiteral("500"),
                                      QStringLiteral("12") + g + QStringLiteral("345"),
                                      QStringLiteral("1") + g + QStringLiteral("000") + g + QStringLiteral("500")}) {
            for (const QString& text : {digits, inLocaleDigits(locale, digits)}) {
                bool ok = false;
                const double own = localeNumber(text, &ok);
                if (ok && own < 100)
                    return QStringLiteral("\"%1\" reads as %2").arg(text).arg(own);
                const EitherMarkNumber r = eitherMarkNumber(text);
                if (r.value && *r.value < 100)
                    return QStringLiteral("\"%1\" is taken as %2 by the boxes of either mark").arg(text).arg(*r.value);
                const TypedMeasure altitude = readAltitude(QStringLiteral("Min altitude"), text);
                if (!altitude.refusal && altitude.value < 100)
                    return QStringLiteral("altitude \"%1\" is stored as %2 ft").arg(text).arg(altitude.value);
                const TypedMeasure gate = readRouteMeasure(RouteMeasure::DepArrGateWidth, text);
                if (!gate.refusal && gate.value < 100)
                    return QStringLiteral("gate width \"%1\" is stored as %2 m").arg(text).arg(gate.value);
            }
        }
        return {};
    });
}

// "5.000", "1.000" and "12.000" typed where "." is not the decimal sign (and
// "5,000" ... where "," is not): read as the groups or refused naming both
// readings, never 5, 1 or 12 (a minimum altitude of 5 ft is no altitude
// check). Also where the locale writes a no-break space between groups
// (fr_FR, ru_RU, sv_SE) or another decimal sign (ar_EG).
TEST(LocaleSweepNumbers, GroupsOfThreeAreNeverReadAsAFraction)
{
    sweep([](const QLocale& locale) -> QString {
        for (const auto& [typed, whole, groups] : groupsOfThreeTyped(locale, {5, 1, 12})) {
            const EitherMarkNumber r = eitherMarkNumber(typed);
            if (r.value && *r.value != groups)
                return QStringLiteral("\"%1\" is read as %2").arg(typed).arg(*r.value);
            if (!r.value && !(r.twoReadings() && *r.asGroups == groups && *r.asDecimal == whole))
                return QStringLiteral("\"%1\" is neither read as %2 nor refused naming %2 and %3")
                    .arg(typed)
                    .arg(groups)
                    .arg(whole);
            const TypedMeasure altitude = readAltitude(QStringLiteral("Min altitude"), typed);
            if (!altitude.refusal && altitude.value != groups)
                return QStringLiteral("altitude \"%1\" is stored as %2 ft").arg(typed).arg(altitude.value);
            if (altitude.refusal
                && !(altitude.refusal->contains(CStr(groups)) && altitude.refusal->contains(CStr(whole))))
                return QStringLiteral("altitude \"%1\" is refused without both readings: %2")
                    .arg(typed, *altitude.refusal);
        }
        return {};
    });
}

// The same texts, "5.000", "1.000" and "200.000" (and their "," forms
// where "," is not the decimal sign), in Latin digits and the locale's own,
// through the boxes that read the locale's number: the reader itself, the
// wind, the time constants, an aircraft's speed, the handicap class, the
// route number and map scale. Each is stored as the groups or refused, and
// a refusal of a text the reader takes two ways names both readings; none
// is stored as 5, 1 or 200 (a map scale of 1:200, a TAS of 200 kt), also
// where the locale's sign is neither mark (ar_EG, fa_IR).
TEST(LocaleSweepNumbers, LocaleNumberBoxesNeverReadGroupsOfThreeAsAFraction)
{
    sweep([](const QLocale& locale) -> QString {
        for (const auto& [typed, whole, groups] : groupsOfThreeTyped(locale, {5, 1, 200})) {
            const EitherMarkNumber reading = localeReading(typed);
            bool ok = false;
            const double v = localeNumber(typed, &ok);
            if (ok && v != groups)
                return QStringLiteral("\"%1\" reads as %2").arg(typed).arg(v);
            if (reading.twoReadings() && !(*reading.asGroups == groups && *reading.asDecimal == whole))
                return QStringLiteral("\"%1\" reads as %2 or %3").arg(typed).arg(*reading.asGroups).arg(*reading.asDecimal);
            // A box's refusal: where the reader has two readings, in words naming both.
            const auto refusedSo = [&](const QString& box, const std::optional<QString>& refusal) -> QString {
                if (!refusal)
                    return QStringLiteral("%1 \"%2\" passes").arg(box, typed);
                if (reading.twoReadings() && !(refusal->contains(CStr(groups)) && refusal->contains(CStr(whole))))
                    return QStringLiteral("%1 \"%2\" is refused without both readings: %3").arg(box, typed, *refusal);
                return {};
            };
            // Each reads as more than 360 degrees, 30 kt, 40 minutes and 5 classes.
            for (const QString& f : {refusedSo(QStringLiteral("wind direction"), checkWindDirection(typed)),
                                     refusedSo(QStringLiteral("wind speed"), checkWindSpeed(typed))})
                if (!f.isEmpty())
                    return f;
            for (int box = 0; box <= 7; ++box) {
                QStringList boxes{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("10"),
                                  QStringLiteral("5"),  QStringLiteral("0"),  QStringLiteral("1"),  QStringLiteral("10")};
                boxes[box] = typed;
                const auto refusal = checkTimeConstants(boxes);
                if (refusal && refusal->box != box)
                    return QStringLiteral("time constant %1 \"%2\" is refused in box %3").arg(box).arg(typed).arg(refusal->box);
                // Leap seconds and Time to LG take any number: the groups pass there.
                if (!refusal && (box == 5 || box == 7)) {
                    if (!ok)
                        return QStringLiteral("time constant %1 \"%2\" passes, no number").arg(box).arg(typed);
                    continue;
                }
                if (QString f = refusedSo(QStringLiteral("time constant %1").arg(box), messageOf(refusal)); !f.isEmpty())
                    return f;
            }
            if (QString f = refusedSo(QStringLiteral("handicap class"), nonEmpty(checkHandicapClass(typed, 5).message));
                !f.isEmpty())
                return f;
            // An aircraft's speed and a map scale of the groups pass
            // and are stored as such.
            const TasCheck tas = checkTas(typed);
            if (tas.message.isEmpty() && localeNumber(tas.text, nullptr) != groups)
                return QStringLiteral("TAS \"%1\" is stored as \"%2\"").arg(typed, tas.text);
            if (!tas.message.isEmpty())
                if (QString f = refusedSo(QStringLiteral("TAS"), tas.message); !f.isEmpty())
                    return f;
            for (const bool scale : {false, true}) {
                const auto refusal = scale ? checkRouteEntry(QStringLiteral("1"), typed) : checkRouteEntry(typed, QStringLiteral("50000"));
                const QString box = scale ? QStringLiteral("map scale") : QStringLiteral("route number");
                if (!refusal && localeNumber(typed, nullptr) != groups)
                    return QStringLiteral("%1 \"%2\" is stored as %3").arg(box, typed).arg(localeNumber(typed, nullptr));
                if (refusal)
                    if (QString f = refusedSo(box, messageOf(refusal)); !f.isEmpty())
                        return f;
            }
        }
        return {};
    });
}

// Where the locale's sign is neither "." nor ",", a "." is read as the sign
// without the decimal-sign step as well: the keyboard's key.
TEST(LocaleSweepNumbers, PointReadsWhereTheSignIsNeitherPointNorComma)
{
    sweep([](const QLocale&) -> QString {
        if (!otherDecimalSign())
            return {};
        return readCDbl(QStringLiteral("typed"), QStringLiteral("18.6510"), 18.651);
    });
}

// The gate width of the result lists and the landing factors, as the lists
// hold them (with a point), as the window's decimal-sign step leaves them,
// and as the program writes them with the user's sign.
TEST(LocaleSweepNumbers, GateWidthAndLandingFactorReadBack)
{
    struct Width { const char* item; float half; };
    const Width widths[] = {{" +/- 0.5 NM", 0.5f}, {" +/- 1.0 NM", 1.0f}, {" +/- 0.25 NM", 0.25f}, {" +/- 0.75 NM", 0.75f}};
    sweep([&](const QLocale&) -> QString {
        for (const Width& w : widths) {
            const QString item = QLatin1String(w.item);
            const QString own = QStringLiteral(" +/- ") + CStrSingle(w.half) + QStringLiteral(" NM");
            for (const QString& text : {item, decimalSign(item), own}) {
                try {
                    if (QString f = readsBack(QStringLiteral("gate width"), text, gateHalfWidthOf(text), w.half); !f.isEmpty())
                        return f;
                } catch (const std::exception&) {
                    return QStringLiteral("gate width \"%1\" is refused").arg(text);
                }
            }
            // The final results' factor box: its items, typed with a point,
            // and the window's decimal-sign step.
            const QString half5 = QStringLiteral("0") + decimalSeparator() + QStringLiteral("5");
            for (const QString& factor : {half5, QStringLiteral("0.5"), decimalSign(QStringLiteral("0.5")),
                                          decimalSign(QStringLiteral("0,5"))})
                if (QString f = readCDbl(QStringLiteral("final landing factor"), decimalSign(factor), 0.5); !f.isEmpty())
                    return f;
            // The landing list's factor box.
            for (const QString& factor : {QStringLiteral("0.5"), QStringLiteral("0,5"), half5, landingFactorText(0.5f)})
                if (QString f = readsBack(QStringLiteral("landing factor"), factor, landingFactor(factor), 0.5); !f.isEmpty())
                    return f;
        }
        return {};
    });
}

// Wind direction and speed, and an aircraft's speed, as typed with the
// locale's own form and, where its sign is not a comma, with a point.
TEST(LocaleSweepNumbers, WindAndSpeedEntriesPass)
{
    sweep([](const QLocale&) -> QString {
        QStringList typed = {QStringLiteral("25"), CStr(12.5), QStringLiteral("0")};
        if (decimalSeparator() != QLatin1Char(','))
            typed << QStringLiteral("12.5");
        for (const QString& t : typed + QStringList{QStringLiteral("270")})
            if (checkWindDirection(t))
                return QStringLiteral("wind direction \"%1\" is refused").arg(t);
        for (const QString& t : typed)
            if (checkWindSpeed(t))
                return QStringLiteral("wind speed \"%1\" is refused").arg(t);
        if (QString f = readCDbl(QStringLiteral("wind"), CStr(12.5), 12.5); !f.isEmpty())
            return f;
        for (const QString& tas : {QStringLiteral("120"), CStr(120.0), QStringLiteral("120,0")}) {
            const TasCheck c = checkTas(tas);
            if (!c.message.isEmpty())
                return QStringLiteral("speed \"%1\" is refused: %2").arg(tas, c.message);
        }
        if (decimalSeparator() != QLatin1Char(',')) {
            const TasCheck c = checkTas(QStringLiteral("120.0"));
            if (!c.message.isEmpty())
                return QStringLiteral("speed \"120.0\" is refused: %1").arg(c.message);
        }
        return {};
    });
}

// A position shown in the route point boxes, and minutes typed with a point
// or a comma, pass the checks after the boxes' decimal-sign step and give
// the position back.
TEST(LocaleSweepNumbers, CoordinateBoxesReadBack)
{
    const double positions[][2] = {{59.31085, -18.1125}, {-33.925, 151.1775}, {0.5, 178.25}};
    sweep([&](const QLocale&) -> QString {
        for (const CoordFormat format : {CoordFormat::Degrees, CoordFormat::DegMin, CoordFormat::DegMinSec}) {
            for (const auto& pos : positions) {
                const PositionParts lat = splitPosition(pos[0], format, true);
                const PositionParts lon = splitPosition(pos[1], format, false);
                PositionBoxes b{format, decimalSign(lat.degrees), decimalSign(lat.minutes), decimalSign(lat.seconds),
                                decimalSign(lon.degrees), decimalSign(lon.minutes), decimalSign(lon.seconds)};
                if (const auto refusal = checkPositionBoxes(b, CoordinateLimits::waypoint()))
                    return QStringLiteral("box %1 of %2 / %3 refused: %4")
                        .arg(refusal->box)
                        .arg(pos[0])
                        .arg(pos[1])
                        .arg(refusal->text);
                const auto [gotLat, gotLon] = positionFromBoxes(b, lat.letter, lon.letter);
                if (std::fabs(gotLat - pos[0]) > 1e-6 || std::fabs(gotLon - pos[1]) > 1e-6)
                    return QStringLiteral("%1 / %2 reads back as %3 / %4").arg(pos[0]).arg(pos[1]).arg(gotLat).arg(gotLon);
            }
        }
        for (const QString& minutes : {QStringLiteral("18.6510"), QStringLiteral("18,6510")}) {
            PositionBoxes b{CoordFormat::DegMin, QStringLiteral("59"), decimalSign(minutes), {},
                            QStringLiteral("18"), decimalSign(minutes), {}};
            if (const auto refusal = checkPositionBoxes(b, CoordinateLimits::waypoint()))
                return QStringLiteral("minutes \"%1\" refused: %2").arg(minutes, refusal->text);
            const double lat = positionFromBoxes(b, QStringLiteral("N"), QStringLiteral("W")).first;
            if (std::fabs(lat - (59 + 18.651 / 60)) > 1e-9)
                return QStringLiteral("minutes \"%1\" read as latitude %2").arg(minutes).arg(lat, 0, 'f', 8);
        }
        return {};
    });
}

// What a person of the locale types: numbers in Latin digits and in the
// locale's own (as Qt writes them), through the range checks and the value
// stored of the coordinate, wind, speed and gate-width boxes. 95 degrees of
// latitude is refused however typed, 45 degrees pass and are stored as 45.
TEST(LocaleSweepNumbers, TypedDigitsAreCheckedAsStored)
{
    const auto dm = [](const QString& latDeg, const QString& latMin, const QString& lonDeg, const QString& lonMin) {
        return PositionBoxes{CoordFormat::DegMin, latDeg, latMin, {}, lonDeg, lonMin, {}};
    };
    sweep([&](const QLocale& locale) -> QString {
        // Latin digits, their full-width forms, and the locale's own where they differ.
        QList<std::function<QString(double)>> forms = {[](double v) { return decimalSign(QString::number(v, 'g', 15)); },
                                                       [](double v) { return fullWidth(decimalSign(QString::number(v, 'g', 15))); }};
        if (locale.zeroDigit() != QStringLiteral("0"))
            forms << [&](double v) { return locale.toString(v, 'g', 15); };
        for (const auto& typed : forms) {
            const struct {
                PositionBoxes boxes;
                int box;
            } refused[] = {{dm(typed(95), typed(0), typed(18), typed(0)), 1},
                           {dm(typed(80.5), typed(0), typed(18), typed(0)), 1},
                           {dm(typed(45), typed(75), typed(18), typed(0)), 2},
                           {dm(typed(45), typed(0), typed(200), typed(0)), 5},
                           {dm(typed(45), typed(0), typed(18), typed(60)), 6}};
            for (const auto& r : refused) {
                const auto refusal = checkPositionBoxes(r.boxes, CoordinateLimits::waypoint());
                if (!refusal || refusal->box != r.box)
                    return QStringLiteral("position %1 %2 / %3 %4 passes box %5")
                        .arg(r.boxes.latDeg, r.boxes.latMin, r.boxes.lonDeg, r.boxes.lonMin)
                        .arg(r.box);
            }
            const PositionBoxes ok = dm(typed(45), typed(30.5), typed(18), typed(15));
            if (const auto refusal = checkPositionBoxes(ok, CoordinateLimits::waypoint()))
                return QStringLiteral("latitude %1 %2 refused: %3").arg(ok.latDeg, ok.latMin, refusal->text);
            const auto [lat, lon] = positionFromBoxes(ok, QStringLiteral("N"), QStringLiteral("W"));
            if (std::fabs(lat - (45 + 30.5 / 60)) > 1e-9 || std::fabs(lon - 18.25) > 1e-9)
                return QStringLiteral("%1 %2 / %3 %4 stored as %5 / %6")
                    .arg(ok.latDeg, ok.latMin, ok.lonDeg, ok.lonMin)
                    .arg(lat, 0, 'f', 9)
                    .arg(lon, 0, 'f', 9);
            // Wind: 400 degrees and 45 kt refused, 270 degrees and 20 kt stored as such.
            if (!checkWindDirection(typed(400)) || !checkWindSpeed(typed(45)))
                return QStringLiteral("wind %1 / %2 passes").arg(typed(400), typed(45));
            for (const auto& [text, value, ok2] : {std::tuple{typed(270), 270.0, !checkWindDirection(typed(270))},
                                                   std::tuple{typed(20), 20.0, !checkWindSpeed(typed(20))}}) {
                if (!ok2)
                    return QStringLiteral("wind \"%1\" refused").arg(text);
                if (QString f = readCDbl(QStringLiteral("wind"), text, value); !f.isEmpty())
                    return f;
            }
            // An aircraft's speed: 135 passes and is stored as 135, 50 is below 55 kt.
            const TasCheck tas = checkTas(typed(135));
            if (!tas.message.isEmpty())
                return QStringLiteral("speed \"%1\" refused: %2").arg(typed(135), tas.message);
            if (QString f = readCDbl(QStringLiteral("speed"), tas.text, 135); !f.isEmpty())
                return f;
            if (checkTas(typed(50)).message != QLatin1String("Input a numeric value => 55 kt!"))
                return QStringLiteral("speed \"%1\" passes").arg(typed(50));
            // The gate width of the result lists and the landing factor.
            const QString gate = QStringLiteral(" +/- ") + typed(0.5) + QStringLiteral(" NM");
            try {
                if (QString f = readsBack(QStringLiteral("gate width"), gate, gateHalfWidthOf(gate), 0.5); !f.isEmpty())
                    return f;
            } catch (const std::exception&) {
                return QStringLiteral("gate width \"%1\" is refused").arg(gate);
            }
            if (QString f = readsBack(QStringLiteral("landing factor"), typed(0.5), landingFactor(typed(0.5)), 0.5); !f.isEmpty())
                return f;
        }
        return {};
    });
}

// A minus however it is typed: "-", the minus sign U+2212, the full-width
// "－" and the locale's own negative sign with its direction marks, before
// Latin digits, full-width ones and the locale's own, and the negative
// number as the locale writes it. Each reads as the negative value, and the
// boxes that take no negative number refuse it with their own message, by
// the value: the position's degrees, minutes and seconds, the wind's
// direction and speed, an aircraft's speed.
TEST(LocaleSweepNumbers, AMinusOfAnyFormIsReadAndRefusedByItsValue)
{
    sweep([&](const QLocale& locale) -> QString {
        QStringList texts{locale.toString(-30)};
        for (const QString& minus : {QStringLiteral("-"), QStringLiteral("\u2212"), QStringLiteral("\uFF0D"), locale.negativeSign()})
            for (const QString& digits : {QStringLiteral("30"), QStringLiteral("\uFF13\uFF10"), inLocaleDigits(locale, QStringLiteral("30"))})
                texts << minus + digits;
        for (const QString& text : texts) {
            if (QString f = readCDbl(QStringLiteral("minus"), text, -30); !f.isEmpty())
                return f;
            const struct {
                PositionBoxes boxes;
                int box;
                const char* refusal;
            } cases[] = {
                {{CoordFormat::DegMin, QStringLiteral("59"), text, {}, QStringLiteral("18"), QStringLiteral("0"), {}}, 2,
                 "Enter a value <60 minutes."},
                {{CoordFormat::DegMin, text, QStringLiteral("0"), {}, QStringLiteral("18"), QStringLiteral("0"), {}}, 1,
                 "Enter a value <80 degrees."},
                {{CoordFormat::DegMinSec, QStringLiteral("59"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("18"),
                  QStringLiteral("0"), text},
                 7, "Enter a value <60 seconds."},
            };
            for (const auto& c : cases) {
                const auto refusal = checkPositionBoxes(c.boxes, CoordinateLimits::waypoint());
                if (!refusal || refusal->box != c.box || refusal->text != QLatin1String(c.refusal))
                    return QStringLiteral("\"%1\" in box %2 is %3").arg(text).arg(c.box).arg(
                        refusal ? QStringLiteral("refused in box %1: %2").arg(refusal->box).arg(refusal->text)
                                : QStringLiteral("passed"));
            }
            if (!checkWindDirection(text) || !checkWindSpeed(text))
                return QStringLiteral("wind \"%1\" passes").arg(text);
            if (checkTas(text).message != QLatin1String("Input a numeric value => 55 kt!"))
                return QStringLiteral("speed \"%1\": %2").arg(text, checkTas(text).message);
        }
        return {};
    });
}

// A landing group size typed in the locale's digits, Latin or full-width,
// with blanks around it, is read as its whole number and stored as its
// Latin digit; a fraction in the locale's form, 0, 10 and a negative size of
// any minus are refused in words naming the box.
TEST(LocaleSweepNumbers, LandingGroupSizesTypedInEveryForm)
{
    sweep([&](const QLocale& locale) -> QString {
        for (const QString& typed : {QStringLiteral("3"), QStringLiteral(" 3 "), QStringLiteral("\uFF13"),
                                     inLocaleDigits(locale, QStringLiteral("3")), locale.toString(3)}) {
            const LandingGroupTyped r = readLandingGroupSize(QStringLiteral("No in groups"), typed);
            if (!r.refusal.isEmpty() || r.size != 3 || r.text != QLatin1String("3"))
                return QStringLiteral("\"%1\" reads as %2 \"%3\" (%4)").arg(typed).arg(r.size).arg(r.text, r.refusal);
        }
        QStringList refused{locale.toString(2.5), inLocaleDigits(locale, QStringLiteral("0")),
                            inLocaleDigits(locale, QStringLiteral("10")), QStringLiteral("abc"), locale.toString(-2)};
        for (const QString& minus : {QStringLiteral("-"), QStringLiteral("\u2212"), locale.negativeSign()})
            refused << minus + inLocaleDigits(locale, QStringLiteral("2"));
        for (const QString& typed : refused) {
            const LandingGroupTyped r = readLandingGroupSize(QStringLiteral("No in groups"), typed);
            if (r.refusal.isEmpty() || !r.refusal.startsWith(QLatin1String("No in groups: ")) || r.size != 0)
                return QStringLiteral("\"%1\" reads as %2").arg(typed).arg(r.size);
        }
        return {};
    });
}

// Six digits typed into a masked time box in the locale's digits (the mask
// shows them as typed, "٠٩:٣٠:٠٠"), with ":" or "." between the pairs: the
// First Takeoff Time and the start list's take-off editor read the time
// they show, and refuse an hour of 24 as in Latin digits.
TEST(LocaleSweepNumbers, MaskedTimesTypedInTheLocalesDigits)
{
    sweep([&](const QLocale& locale) -> QString {
        for (const QChar separator : {QLatin1Char(':'), QLatin1Char('.')}) {
            const QString shown = inLocaleDigits(locale, QStringLiteral("09:30:15")).replace(QLatin1Char(':'), separator);
            if (parseMaskedTime(shown, separator) != std::optional<qint64>((9 * 3600 + 30 * 60 + 15) * 1000))
                return QStringLiteral("First Takeoff Time \"%1\" is not 09:30:15").arg(shown);
            QString editor = inLocaleDigits(locale, QStringLiteral("11:35:__")).replace(QLatin1Char(':'), separator);
            if (editorTakeOffTime(editor, separator) != std::optional<qint64>((11 * 3600 + 35 * 60) * 1000))
                return QStringLiteral("the take-off editor's \"%1\" is not 11:35:00").arg(editor);
            const QString late = inLocaleDigits(locale, QStringLiteral("24:00:00")).replace(QLatin1Char(':'), separator);
            if (parseMaskedTime(late, separator))
                return QStringLiteral("\"%1\" passes").arg(late);
        }
        return {};
    });
}

// The track-point row every logger family hands over, read by the track
// import: the same row as under C, and the position to the row's precision.
TEST(LocaleSweepNumbers, LoggerRowsReadBack)
{
    const QDateTime when(QDate(2024, 5, 4), QTime(10, 15, 30), QTimeZone::utc());
    const double positions[][2] = {{59.20575, 18.0321}, {-33.51234, -70.6543}, {0.0125, 179.99}};
    QStringList cRows;
    for (const auto& pos : positions)
        cRows << underC([&] { return tolvex::buildTrkRow(pos[0], pos[1], when, QStringLiteral("00412")); });
    const QString cAflos = underC([] { return tolvex::pointFormat(5912.345, "0000.000"); });
    sweep([&](const QLocale&) -> QString {
        for (int i = 0; i < cRows.size(); ++i) {
            const QString row = tolvex::buildTrkRow(positions[i][0], positions[i][1], when, QStringLiteral("00412"));
            if (row != cRows[i])
                return QStringLiteral("row \"%1\", not \"%2\"").arg(row, cRows[i]);
            const ParsedTrkRow p = parseTrkRow(row);
            // Minutes carry three decimals: 1/60000 of a degree.
            if (std::fabs(p.latitude - positions[i][0]) > 1e-5 || std::fabs(p.longitude - positions[i][1]) > 1e-5)
                return QStringLiteral("row \"%1\" reads %2 / %3").arg(row).arg(p.latitude, 0, 'f', 6).arg(p.longitude, 0, 'f', 6);
        }
        if (const QString t = tolvex::pointFormat(5912.345, "0000.000"); t != cAflos)
            return QStringLiteral("point format \"%1\", not \"%2\"").arg(t, cAflos);
        return {};
    });
}

namespace {

class Points : public tolvex::TrackSource {
public:
    QList<tolvex::TrackPoint> points;
    int at = -1;
    bool first() override { at = 0; return !points.isEmpty(); }
    bool next() override { return ++at < points.size(); }
    tolvex::TrackPoint current() const override { return points.at(at); }
};

Points track()
{
    Points p;
    for (int k = 0; k < 4; ++k)
        p.points.append({59.225 + k / 6000.0, 17.8716667 - k / 3000.0, 1055333554.0 + 5 * k});
    return p;
}

struct WrittenFiles {
    QString gpx, kml, routeKml, skyDemon, skyDemonGate;
    QByteArray competitors;
};

WrittenFiles writeAll(const RouteExportRows& route, const QList<ExportRow>& competitors)
{
    WrittenFiles w;
    Points a = track(), b = track();
    const QDateTime now(QDate(2024, 5, 4), QTime(12, 0, 0));
    w.gpx = tolvex::gpxText(a, 2.0, now, {});
    w.kml = tolvex::kmlText(b, QStringLiteral("Anna Berg"), {});
    w.routeKml = kmlRouteDocument(QStringLiteral("Equator"), route, true).text;
    w.skyDemon = skyDemonPlan(route, false).text;
    w.skyDemonGate = skyDemonPlan(route, true).text;
    w.competitors = competitorCsv(competitors);
    return w;
}

} // namespace

// Every file writer gives the bytes it gives under the C locale.
TEST(LocaleSweepNumbers, FileWritersMatchTheirCLocaleBytes)
{
    testsupport::CompetitionFixture fx;
    fx.buildSmallCompetition();
    RouteExportRows route = readRouteExportRows(1, true);
    // A start gate and positions whose seconds carry decimals.
    route.waypoints.prepend(ExportPoint{QStringLiteral("SG"), 59.1234567, -18.7654321});
    route.waypoints.append(ExportPoint{QStringLiteral("TP9"), -12.3456789, 123.4567891});
    QList<ExportRow> rows;
    readExportRows(gcnnDatabase, false, &rows);
    ASSERT_FALSE(rows.isEmpty());
    const WrittenFiles c = underC([&] { return writeAll(route, rows); });
    ASSERT_TRUE(c.skyDemon.contains(QLatin1String(".")));
    sweep([&](const QLocale&) -> QString {
        QList<ExportRow> own;
        readExportRows(gcnnDatabase, false, &own);
        const WrittenFiles w = writeAll(route, own);
        const std::pair<const char*, bool> same[] = {
            {"GPX", w.gpx == c.gpx},
            {"track KML", w.kml == c.kml},
            {"route KML", w.routeKml == c.routeKml},
            {"SkyDemon", w.skyDemon == c.skyDemon},
            {"SkyDemon with start gate", w.skyDemonGate == c.skyDemonGate},
            {"competitor CSV", w.competitors == c.competitors},
        };
        for (const auto& [name, equal] : same)
            if (!equal)
                return QStringLiteral("%1 differs from its C-locale bytes").arg(QLatin1String(name));
        return {};
    });
}
