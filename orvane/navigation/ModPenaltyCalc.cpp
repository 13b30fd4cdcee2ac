/*
 * Computes the penalties of flight planning: errors in heading and leg time against the official
 * values, each free up to a limit and then charged per degree or second. CalcPlanningLeg derives a
 * leg's official heading, speed and time from the wind and scores the answers with PenErrTH and
 * PenErrCalcTime. CountPlanningPen then adds up the scored legs, caps that sum and puts the fixed
 * penalties on top.
 */
#include "navigation/ModPenaltyCalc.h"
#include "navigation/modAvFormulas.h"
#include "common/VbNumber.h"
#include <cmath>

namespace orvane {

int16_t PenErrTH(double headingError, int limit, int perDegree, Diagnostics* diag)
{
    try {
        const double e = std::fabs(headingError);
        // The full error is held to the limit, but only whole degrees are charged: with limit 5
        // and 2 per degree, 7.9 gives (7 - 5) * 2 = 4, and 5.9 gives 0.
        if (e < limit)
            return 0;
        return CInt(double(perDegree) * (Int(e) - limit));
    } catch (const Error& ex) {
        addDiagnostic(diag, errorDiagnostic(QStringLiteral("Error on PenErrTH"), ex, false));
        return 0;
    }
}

double PenErrCalcTime(float timeError, int limit, int perSecond)
{
    const double e = std::fabs(double(timeError));
    if (e < limit)
        return 0.0;
    return double(perSecond) * (e - limit);
}

std::optional<double> PenErrCalcTime(const QVariant& timeError, int limit, int perSecond,
                                     Diagnostics* diag)
{
    try {
        // A missing time yields nullopt and a diagnostic, which keeps it apart from a penalty of
        // 0.
        if (!timeError.isValid() || timeError.isNull())
            throw Error(err::InvalidUseOfNull);
        double v;
        if (timeError.typeId() == QMetaType::QString)
            v = CDbl(timeError.toString());
        else {
            bool ok = false;
            v = timeError.toDouble(&ok);
            if (!ok)
                throw Error(err::TypeMismatch);
        }
        // The argument is single precision.
        const float f = float(v);
        // A double beyond the single-precision range turns infinite in the cast; NaN is refused
        // here as well.
        if (!std::isfinite(f))
            throw Error(err::Overflow);
        return PenErrCalcTime(f, limit, perSecond);
    } catch (const Error& ex) {
        addDiagnostic(diag, errorDiagnostic(QStringLiteral("Error on PenErrCalcTime"), ex, false));
        return std::nullopt;
    }
}

std::optional<PlanningLeg> CalcPlanningLeg(int16_t legNr, double trueTrack, double distNM,
                                           double tas, double windDir, double windSpeed,
                                           double answeredHeading, double answeredTime,
                                           const PlanningAllowances& a, Diagnostics* diag)
{
    double heading = 0, gs = 0;
    if (!WndHdgGS(trueTrack, tas, windDir, windSpeed, heading, gs, diag))
        return std::nullopt;
    PlanningLeg leg;
    leg.LegNr = legNr;
    leg.OfficialHeading = heading;
    // The time below is worked out from the rounded speed: 30 NM at 90.04 kt counts as 90.0 and
    // gives 1200 s, where the unrounded speed would give 1199. Rounding can also yield 0, so the
    // check must follow it and precede the division.
    leg.OfficialGroundSpeed = roundHalfEven(gs, 1);
    if (leg.OfficialGroundSpeed <= 0.0) {
        // A headwind as strong as the air speed: no time on the leg exists.
        addDiagnostic(diag, windTooHighDiagnostic());
        return std::nullopt;
    }
    leg.OfficialSeconds = CLng(3600.0 * distNM / leg.OfficialGroundSpeed);
    leg.ErrLegTH = HeadingDiff(answeredHeading, heading);
    // The answered time is a fraction of a day: 0.0125 is 1080 s, which against 1200 official
    // seconds gives -120, negative for too short.
    leg.ErrLegTime = CLng(answeredTime * 86400.0 - leg.OfficialSeconds);
    leg.PenaltyLegCH = PenErrTH(leg.ErrLegTH, a.headingLimit, a.perDegree, diag);
    leg.PenaltyLegTime = CInt(PenErrCalcTime(float(leg.ErrLegTime), a.timeLimit, a.perSecond));
    return leg;
}

PlanningPen CountPlanningPen(const std::vector<PlanningLeg>& legs, int optFlightPlan,
                             int optLeaveRoom, const PlanningAllowances& a)
{
    PlanningPen p;
    int th = 0, tm = 0;
    for (const auto& l : legs) {
        th += l.PenaltyLegCH;
        tm += l.PenaltyLegTime;
    }
    p.PenTH = CInt(th);
    p.PenTime = CInt(tm);
    const int sum = th + tm;
    // The cap covers heading and time penalties together, not the fixed ones: with maxCalc 200,
    // 150 + 120 becomes 200, and a lateLeaveRoom of 50 makes PenTot 250. PenTH and PenTime keep
    // their uncapped sums.
    if (sum > a.maxCalc) {
        p.PenCalcTot = int16_t(a.maxCalc);
        p.MaxApplied = true;
    } else {
        p.PenCalcTot = int16_t(sum);
    }
    p.PenDelCalc = int16_t(optFlightPlan == 1 ? a.lateFlightPlan : 0);
    p.PenLeaveRoom = int16_t(optLeaveRoom == 1 ? a.lateLeaveRoom : 0);
    p.PenTot = CInt(double(p.PenCalcTot) + p.PenDelCalc + p.PenLeaveRoom);
    return p;
}

} // namespace orvane
