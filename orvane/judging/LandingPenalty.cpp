/*
 * Turns stored landings into penalty points and checks landing values typed or imported.
 * readLandings loads a competitor's rows with Null kept as an empty optional, landingTotal scores
 * them one by one through landingPenalty, and an empty value raises error 94 only where the charge
 * needs it. The table and class come in as arguments, so scoring keeps no state between calls.
 * Scoring reports trouble by throwing, while the refusal functions return a sentence, or nothing
 * when the value may stand.
 */
#include "judging/LandingPenalty.h"
#include "common/VbNumber.h"
#include "database/Database.h"

#include <cmath>
#include <limits>

namespace orvane {

namespace {

// 16-bit arithmetic as the rule has always been computed: error 6 beyond it.
int16_t add16(int16_t a, int16_t b) { return CInt(double(a) + double(b)); }
int16_t mul16(int a, int16_t b) { return CInt(double(a) * double(b)); }

int flagValue(const LandingRow& row, int flag)
{
    if (!row.flags[size_t(flag)])
        throw Error(err::InvalidUseOfNull);
    return *row.flags[size_t(flag)];
}

// Types 2 and 3 take the second entry of each box pair in the table; type 4 shares the first entry
// with type 1.
bool forcedType(int k) { return k == 2 || k == 3; }

// The box charge T; 0 for the zero line, an empty box, 99 and unknown codes.
int16_t touchdownCharge(const LandingRow& row, int k, const PenaltyTable& t, int cls)
{
    if (!row.box)
        return 0;
    const int forced = forcedType(k) ? 1 : 0;
    const int box = *row.box;
    // Read only when a case asks for it, so a Null distance raises error 94 in box B or C and
    // passes unnoticed in any other box.
    auto distance = [&row]() -> int {
        if (!row.landingDist)
            throw Error(err::InvalidUseOfNull);
        return *row.landingDist;
    };
    switch (box) {
    case BoxA:
        return t(75 + forced, cls);
    case BoxB:
        return mul16(distance(), t(73 + forced, cls));
    case BoxC:
        return mul16(distance(), t(71 + forced, cls));
    case BoxD:
    case BoxE:
    case BoxF:
    case BoxG:
    // The pairs run downwards as the box moves away from D: box F (6) in a forced landing gives 69
    // - 2 * 2 + 1 = 66.
    case BoxH:
        // D 69/70, E 67/68, F 65/66, G 63/64, H 61/62
        return t(69 - 2 * (box - BoxD) + forced, cls);
    default:
        return 0;
    }
}

} // namespace

const std::array<const char*, LandingFlagCount>& landingFlagCaptions()
{
    // The order must follow LandingFlag, since callers index by flag. An entry left out would
    // still compile and leave a null pointer at the end.
    static const std::array<const char*, LandingFlagCount> captions = {
        "Nosewheel not off the ground",
        "Tailwheel not below horizontal",
        "One main wheel off the ground at the initial touchdown",
        "Touchdown on downwind main wheel in crosswind conditions ",
        "Any part of the aircraft other than the wheels touching the ground",
        "Retraction of flaps inside  landing strip before touchdown",
        "Touchdown with locked wheels",
        "One or both main wheels in the air  while the nose wheel remains on  the ground",
        "Outside the strip or no landing",
        "Rolling to the side of the landing strip",
        "Power on the ground in the strip",
        "Non permitted use of power in the air",
        "Non permitted use of flaps or spoilers",
        "Touching, destroying  the obstacle or \"creeping\" "};
    return captions;
}

const std::array<const char*, LandingFlagCount>& landingFlagColumns()
{
    static const std::array<const char*, LandingFlagCount> names = {
        "NoseWheel",    "TailWheel",   "MainWheel",        "DownWind",   "Fuselage", "Flaps",    "BreaksOn",
        "OnlyNoseWheel", "OutsideStrip", "SideOfStrip", "PowerInsideStrip", "PowerInAir", "FlapsOut", "Obstacle"};
    return names;
}

LandingPenalty landingPenalty(const LandingRow& row, int k, const PenaltyTable& t, int cls)
{
    // Checked before any lookup, because k is added to table indices: k = 5 would make the maximum
    // read entry 41, which belongs to OutsideStrip of type 1.
    if (k < 1 || k > 4)
        throw Error(err::InvalidProcedureCall);
    LandingPenalty p;
    p.maximum = t(36 + k, cls);
    p.didNotStart = row.box && *row.box == BoxDidNotStart;
    p.touchdown = touchdownCharge(row, k, t, cls);

    // These eight faults share one entry per type, 45 to 48. The flag's stored number is
    // multiplied, so the amount is the full allowance for 1 and nothing for 0.
    for (int f = NoseWheel; f <= OnlyNoseWheel; ++f) {
        p.flag[size_t(f)] = mul16(flagValue(row, f), t(44 + k, cls));
        p.abnormal = add16(p.abnormal, p.flag[size_t(f)]);
    }

    // Each other fault with its allowance index for type k; 0 where the type
    // charges none.
    const int otherIndex[] = {
        40 + k,                 // OutsideStrip
        48 + k,                 // SideOfStrip
        52 + k,                 // PowerInsideStrip
        k == 2 ? 57 : k == 3 ? 58 : 0, // PowerInAir
        k == 3 ? 59 : 0,        // FlapsOut
        k == 4 ? 60 : 0,        // Obstacle
    };
    // otherIndex must list the faults in enum order from OutsideStrip. For type 2 the entries are
    // 42, 50, 54 and 57, then 0 twice. Index 0 is skipped before the flag is read, so a Null in a
    // fault the type does not charge raises no error.
    for (int f = OutsideStrip; f <= Obstacle; ++f) {
        const int index = otherIndex[f - OutsideStrip];
        if (index == 0)
            continue;
        p.flag[size_t(f)] = mul16(flagValue(row, f), t(index, cls));
        p.other = add16(p.other, p.flag[size_t(f)]);
    }

    // Did-not-start replaces the sum with the maximum, but the flags were still read above, so a
    // Null in a charged one throws here too. The cap comes after the 16-bit sums, so a sum beyond
    // that range throws instead of being capped.
    if (p.didNotStart)
        p.penalty = p.maximum;
    else
        p.penalty = add16(add16(p.touchdown, p.abnormal), p.other);
    if (p.penalty > p.maximum)
        p.penalty = p.maximum;
    return p;
}

int16_t landingTotal(const std::vector<LandingRow>& rows, const PenaltyTable& t, int cls)
{
    // Each row is capped on its own before it is added; the total has no cap and throws error 6
    // beyond 16 bits.
    int16_t total = 0;
    for (const LandingRow& row : rows)
        if (row.landing >= 1 && row.landing <= 4)
            total = add16(total, landingPenalty(row, row.landing, t, cls).penalty);
    return total;
}

std::vector<LandingRow> readLandings(Database& db, int compNr)
{
    QString columns = QStringLiteral("Landing, Box, LandingDist");
    // Flags are selected after the three fixed columns in LandingFlag order, which is why flag f
    // is read from column 3 + f below.
    for (const char* name : landingFlagColumns())
        columns += QStringLiteral(", ") + QLatin1String(name);
    Statement st(db, QStringLiteral("SELECT %1 FROM Landing WHERE CompNr = ? ORDER BY Landing").arg(columns));
    st.bind({compNr});
    std::vector<LandingRow> rows;
    while (st.step()) {
        LandingRow r;
        r.landing = int16_t(st.columnInt64(0));
        if (!st.value(1).isNull())
            r.box = int(st.columnInt64(1));
        if (!st.value(2).isNull())
            r.landingDist = int16_t(st.columnInt64(2));
        for (int f = 0; f < LandingFlagCount; ++f)
            if (!st.value(3 + f).isNull())
                r.flags[size_t(f)] = uint8_t(st.columnInt64(3 + f));
        rows.push_back(r);
    }
    return rows;
}

QString landingName(int type)
{
    static const char* const names[] = {"Normal landing", "Forced landing", "Forced landing without flaps",
                                        "Landing over obstacle"};
    return type >= 1 && type <= 4 ? QStringLiteral("landing %1 (%2)").arg(type).arg(QLatin1String(names[type - 1]))
                                  : QStringLiteral("landing %1").arg(type);
}

std::optional<QString> landingDistanceRefusal(std::optional<int> box, double metres)
{
    if (!box || (*box != BoxB && *box != BoxC))
        return std::nullopt;
    // NaN fails each comparison, so it reaches the range sentence at the end. 12.5 gets the
    // whole-meters sentence, 0.5 and 20.5 the range one.
    if (metres >= 1.0 && metres <= 20.0 && metres == std::trunc(metres))
        return std::nullopt;
    if (metres >= 1.0 && metres <= 20.0)
        return QStringLiteral("The distance is measured in whole meters. Enter a value 1 to 20 meters!");
    return QStringLiteral("Enter a value 1 to 20 meters!");
}

std::optional<QString> landingBoxRefusal(double box)
{
    // Fractions such as 2.5 are refused, and so is NaN, as no comparison holds for it.
    if ((box >= BoxA && box <= BoxH && box == std::floor(box)) || box == BoxDidNotStart)
        return std::nullopt;
    return QStringLiteral("Box %1 is no box of the landing strip: A, B, the zero line, C to H (0 to 8) or 99 for did "
                          "not start.")
        .arg(QString::number(box, 'g', 10));
}

std::optional<QString> landingFlagRefusal(int flag, double value)
{
    if (value == 0.0 || value == 1.0)
        return std::nullopt;
    // The fault as the landing window names it.
    const QString name = flag >= 0 && flag < LandingFlagCount
                             ? QLatin1Char('"') + QString::fromLatin1(landingFlagCaptions()[std::size_t(flag)]).simplified()
                                   + QLatin1Char('"')
                             : QStringLiteral("fault");
    return QStringLiteral("The fault %1 is %2: a fault is ticked (1) or not (0).")
        .arg(name, QString::number(value, 'g', 10));
}

QString landingDistanceRange() { return QStringLiteral("box B and C take 1 to 20 m"); }

TypedLandingDistance readTypedLandingDistance(std::optional<int> box, const QString& typed)
{
    TypedLandingDistance d;
    const bool empty = typed.trimmed().isEmpty();
    // An empty text counts as a number without calling localeNumber. It gives 0 metres, which box
    // B and C then refuse with the plain range sentence.
    bool ok = empty;
    const double value = empty ? 0.0 : std::fabs(localeNumber(typed, &ok));
    d.number = ok;
    d.metres = ok ? value : 0.0;
    // Text that is no number goes in as NaN, so box B or C refuses it while other boxes accept it
    // with metres 0 and number false.
    d.refusal = landingDistanceRefusal(box, ok ? value : std::numeric_limits<double>::quiet_NaN());
    // Only an existing refusal is reworded, so these branches never refuse a distance the rule
    // accepts. The first quotes the text and keeps the rule's sentence after it.
    if (d.refusal && !ok)
        d.refusal = QStringLiteral("The distance \"%1\" is no number. ").arg(typed.trimmed()) + *d.refusal;
    // "3,5" is no 4 m: the landing stores whole metres.
    else if (d.refusal && value != std::trunc(value) && value >= 1.0 && value <= 20.0)
        d.refusal = QStringLiteral("The distance \"%1\" is no whole number of meters. Enter a value 1 to 20 meters!")
                        .arg(typed.trimmed());
    return d;
}

} // namespace orvane
