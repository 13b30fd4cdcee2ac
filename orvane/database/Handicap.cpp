/*
 * Reads penalty allowances for a competitor's handicap class, tells which groups of allowances a
 * class changes, and turns start and finish clock texts into a run time. The allowance getters go
 * through HandicapClassOf first and then index gintPenalty with the class, where class 0 is the
 * base that the Differs functions compare with. The clock half uses no database: texts become
 * seconds of the day, are checked, and come back as "m:ss,hh" or as a fault in words. Both halves
 * lean on program-wide state only for the class lookup and the penalty table, so gcnnDatabase must
 * be open once handicap scoring is on.
 */
#include "database/Handicap.h"

#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Prompts.h"
#include "database/Recordset.h"

#include <QLocale>
#include <QRegularExpression>

#include <initializer_list>

namespace orvane {

// With handicap scoring off, or a number of 0 or less, the answer is class 0 without a query, so
// an unknown competitor goes unnoticed then. With it on, a number that has no row throws instead
// of falling back to class 0, and gintCompNr keeps its earlier value.
int16_t HandicapClassOf(int compNr)
{
    if (!gbolHandicap || compNr <= 0)
        return 0;
    Statement st(gcnnDatabase, QStringLiteral("SELECT CompNr, HandiClass FROM Competitor WHERE CompNr = ?"));
    st.bind({compNr});
    if (!st.step())
        throw Error(err::NoCurrentRecord,
                    QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested "
                                   "operation requires a current record. (competitor %1)")
                        .arg(compNr));
    gintCompNr = int16_t(st.value(0).toInt());
    return int16_t(st.value(1).toInt());
}

int16_t GetPrepMapTime(int compNr)
{
    const int c = HandicapClassOf(compNr);
    // Added as int so that the range test sees the true sum: 20000 + 20000 gives 40000 and throws
    // Overflow instead of wrapping in int16_t.
    const int sum = int(gintPenalty(79, c)) + int(gintPenalty(80, c));
    if (sum < -32768 || sum > 32767)
        throw Error(err::Overflow);
    return int16_t(sum);
}

int16_t GetPrepTime(int compNr)
{
    return gintPenalty(79, HandicapClassOf(compNr));
}

int16_t GetTimeTolerance(int compNr)
{
    return gintPenalty(12, HandicapClassOf(compNr));
}

int16_t GetTimePenPerSec(int compNr)
{
    return gintPenalty(13, HandicapClassOf(compNr));
}

float GetGateHalfWidth(int compNr)
{
    // Allowance 81 holds the whole width. It is halved as a float, so an odd value keeps its half:
    // 5 gives 2.5.
    return float(gintPenalty(81, HandicapClassOf(compNr))) / 2.0f;
}

bool PenaltyDiffers(int index, int handiClass)
{
    return gintPenalty(index, handiClass) != gintPenalty(index, 0);
}

namespace {

// Both ends are included, and the search stops at the first index that differs.
bool differsInRange(int handiClass, int first, int last, int step = 1)
{
    for (int i = first; i <= last; i += step)
        if (PenaltyDiffers(i, handiClass))
            return true;
    return false;
}

bool differsAt(int handiClass, std::initializer_list<int> indexes)
{
    for (int i : indexes)
        if (PenaltyDiffers(i, handiClass))
            return true;
    return false;
}

// Landing type n (1-4): its cap, outside-strip, fault, side and power
// allowances (36 + n to 52 + n in steps of 4), its box column (61-75 for
// types 1 and 4, 62-76 for types 2 and 3) and its own extra faults.
bool differsLandingType(int handiClass, int type)
{
    if (handiClass == 0)
        return false;
    // For type 2 this tests 38, 42, 46, 50 and 54.
    if (differsInRange(handiClass, 36 + type, 52 + type, 4))
        return true;
    // Types 1 and 4 share the odd indexes 61 to 75, types 2 and 3 the even ones 62 to 76, so one
    // changed box allowance marks two landing types as different.
    const int firstBox = (type == 1 || type == 4) ? 61 : 62;
    if (differsInRange(handiClass, firstBox, firstBox + 14, 2))
        return true;
    // Together with the steps above, these indexes make the four types cover 37 to 76, the range
    // DiffersLanding tests; keep the two in line when an index moves.
    switch (type) {
    case 2: return differsAt(handiClass, {57});
    case 3: return differsAt(handiClass, {58, 59});
    case 4: return differsAt(handiClass, {60});
    default: return false;
    }
}

} // namespace

bool DiffersPlanning(int handiClass, bool withTimes)
{
    if (handiClass == 0)
        return false;
    // 77 and 78 lie apart from the block 0 to 8, so they count only when the caller asks for
    // times.
    return differsInRange(handiClass, 0, 8) || (withTimes && differsAt(handiClass, {77, 78}));
}

bool DiffersFlight(int handiClass, bool withTimes)
{
    if (handiClass == 0)
        return false;
    return differsInRange(handiClass, 9, 27) || (withTimes && differsAt(handiClass, {79, 80, 81}));
}

bool DiffersTargets(int handiClass)
{
    // This range is the union of those in DiffersEnroute (28 to 32) and DiffersTpCanvas (33 to
    // 36).
    return handiClass != 0 && differsInRange(handiClass, 28, 36);
}

bool DiffersEnroute(int handiClass)
{
    return handiClass != 0 && differsInRange(handiClass, 28, 32);
}

bool DiffersTpCanvas(int handiClass)
{
    return handiClass != 0 && differsInRange(handiClass, 33, 36);
}

bool DiffersLanding(int handiClass)
{
    return handiClass != 0 && differsInRange(handiClass, 37, 76);
}

bool DiffersLanding1(int handiClass)
{
    return differsLandingType(handiClass, 1);
}

bool DiffersLanding2(int handiClass)
{
    return differsLandingType(handiClass, 2);
}

bool DiffersLanding3(int handiClass)
{
    return differsLandingType(handiClass, 3);
}

bool DiffersLanding4(int handiClass)
{
    return differsLandingType(handiClass, 4);
}

bool ClassHasPhotoW(int handiClass)
{
    if (handiClass == 0)
        return false;
    // EXISTS yields one row holding 0 or 1 even when nothing matches, so scalar has a value to
    // convert. The inner join leaves out observations whose competitor has no row.
    return gcnnDatabase
        .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Observations INNER JOIN Competitor ON "
                               "Competitor.CompNr = Observations.CompNr WHERE Observations.Target = 'p' AND "
                               "Observations.Observation = 'w' AND Competitor.HandiClass = ?)"),
                {handiClass})
        .toBool();
}

namespace {

// Seconds of the day of a clock "h:mm:ss" / "hh:mm:ss"; -1 when it is none.
int clockSeconds(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2}):(\d{1,2})\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return -1;
    const int h = m.captured(1).toInt();
    const int n = m.captured(2).toInt();
    const int s = m.captured(3).toInt();
    if (h > 23 || n > 59 || s > 59)
        return -1;
    // "9:05:07" gives 32400 + 300 + 7 = 32707. Midnight gives 0, which is why failure is -1.
    return h * 3600 + n * 60 + s;
}

// A finish clock as read: its seconds of the day and its hundredths ("00"
// without a comma), or the fault in words.
struct FinishClock {
    int seconds = -1;
    QString hundredths;
    // Empty when the clock is usable. Test this and not seconds, which is already set when only
    // the hundredths are wrong.
    QString fault;
};

FinishClock readFinish(const QString& finishClock)
{
    FinishClock f;
    // A single digit of tenths is padded first, so "10:15:30,5" is read as 36930 seconds and "50".
    const QString text = pentClockText(finishClock).trimmed();
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    f.seconds = clockSeconds(comma < 0 ? text : text.left(comma));
    if (f.seconds < 0) {
        f.fault = QStringLiteral("is no time of day");
        return f;
    }
    if (comma < 0) {
        f.hundredths = QStringLiteral("00");
        return f;
    }
    static const QRegularExpression two(QStringLiteral("^[0-9]{2}$"));
    f.hundredths = text.mid(comma + 1);
    if (!two.match(f.hundredths).hasMatch())
        f.fault = QStringLiteral("does not end in two digits of hundredths");
    return f;
}

} // namespace

QString pentStartFault(const QString& startClock)
{
    return clockSeconds(startClock) < 0 ? QStringLiteral("is no time of day") : QString();
}

QString pentFinishFault(const QString& finishClock)
{
    return readFinish(finishClock).fault;
}

// The start is judged before the finish, so when both are wrong only the start is reported. A run
// across midnight is refused, because its finish has fewer seconds of the day than its start.
ClockRunTime runTimeFromClocks(const QString& startClock, const QString& finishClock)
{
    ClockRunTime r;
    const int start = clockSeconds(startClock);
    if (start < 0) {
        r.errorNumber = err::TypeMismatch;
        r.fault = QStringLiteral("start \"%1\" is no time of day").arg(startClock);
        return r;
    }
    const FinishClock finish = readFinish(finishClock);
    if (!finish.fault.isEmpty()) {
        r.errorNumber = err::TypeMismatch;
        r.fault = QStringLiteral("finish \"%1\" %2").arg(finishClock, finish.fault);
        return r;
    }
    // A finish within the start's second is no run: the start has no
    // hundredths, so the time would be a fraction of a second at most.
    if (finish.seconds <= start) {
        r.errorNumber = err::InvalidProcedureCall;
        r.fault = (finish.seconds < start ? QStringLiteral("finish %1 is before start %2")
                                          : QStringLiteral("finish %1 is not after start %2"))
                      .arg(pentClockText(finishClock), startClock);
        return r;
    }
    // From 10:00:00 to 10:01:23,5 is 83 seconds, written "1:23,50". Minutes do not roll over into
    // hours: 3700 seconds give "61:40,00".
    const int seconds = finish.seconds - start;
    r.time = QStringLiteral("%1:%2,%3")
                 .arg(seconds / 60)
                 .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                 .arg(finish.hundredths);
    return r;
}

QString CalcRunTime(const QString& startClock, const QString& finishClock)
{
    const ClockRunTime r = runTimeFromClocks(startClock, finishClock);
    // The box shows the standard text of the error number; the detailed wording in fault reaches
    // only callers of runTimeFromClocks.
    if (r.errorNumber != 0)
        ShowErrorBox(r.errorNumber, Error::standardDescription(r.errorNumber), QStringLiteral("Calc Run Time"));
    return r.time;
}

QString pentClockText(const QString& stored)
{
    const qsizetype comma = stored.lastIndexOf(QLatin1Char(','));
    // The test for comma >= 0 matters for a text of one character: its size less 2 is -1, the same
    // as "not found", and "5" would become "50".
    if (comma >= 0 && comma == stored.size() - 2) {
        const QChar tenths = stored.back();
        if (tenths >= QLatin1Char('0') && tenths <= QLatin1Char('9'))
            return stored + QLatin1Char('0');
    }
    return stored;
}

// Rewrites a stored time as "m:ss,hh": "1:2:5" becomes "1:02,50". Anything after the hundredths is
// dropped, a text that does not fit the pattern is returned unchanged, and seconds above 59 are
// not refused.
QString pentTimeText(const QString& stored)
{
    // Minutes (a sign kept, so that a negative time shows as one), seconds of
    // one or two digits, then hundredths of one or two digits or none at all.
    static const QRegularExpression time(
        QStringLiteral(R"(^\s*(-?[0-9]+)([:,])([0-9]{1,2})(?:[:,]([0-9]{1,2})(?:[:,].*)?)?\s*$)"));
    const QRegularExpressionMatch m = time.match(stored);
    if (!m.hasMatch())
        return stored;
    QString hundredths = m.captured(4);
    if (!m.hasCaptured(4)) {
        // Whole seconds, as an older version stored a file's time: "1:23".
        if (m.captured(2) != QLatin1String(":"))
            return stored;
        hundredths = QStringLiteral("00");
    } else if (hundredths.size() == 1) {
        hundredths += QLatin1Char('0'); // tenths
    }
    return m.captured(1) + QLatin1Char(':') + m.captured(3).rightJustified(2, QLatin1Char('0')) + QLatin1Char(',')
        + hundredths;
}

// The numbers only decide the padding; the result is built from the original texts, so "5:7"
// becomes "05:07", or "5:07" with keepMinutes. Parts after the second are dropped, and a text
// without a colon throws.
QString FormatMinSec(const QString& text, bool keepMinutes, QChar decimalSign)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2)
        throw Error(err::SubscriptOutOfRange);
    // A number in the user's locale, or with the decimal sign given.
    const auto number = [decimalSign](QString part) {
        if (decimalSign.isNull())
            return CDbl(part);
        part = part.trimmed();
        if (decimalSign != QLatin1Char('.'))
            part.replace(decimalSign, QLatin1Char('.'));
        bool ok = false;
        const double x = QLocale::c().toDouble(part, &ok);
        if (!ok)
            throw Error(err::TypeMismatch);
        return x;
    };
    QString minutes = parts[0];
    QString rest = parts[1];
    if (number(rest) < 10)
        rest.prepend(QLatin1Char('0'));
    if (!keepMinutes && number(minutes) < 10)
        minutes.prepend(QLatin1Char('0'));
    return minutes + QLatin1Char(':') + rest;
}

} // namespace orvane
