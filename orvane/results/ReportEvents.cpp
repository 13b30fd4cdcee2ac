/*
 * Packs each notice into one ReportEvent and hands it to the receiver before returning, with
 * send() as the common path for boxes, progress and waits.
 */
#include "results/ReportEvents.h"

namespace orvane {

namespace {

void send(const ReportEvents& events, ReportEvent::Kind kind, int value, const Diagnostic* box = nullptr)
{
    // Calling an empty std::function would throw std::bad_function_call, so a builder may run
    // without a receiver.
    if (!events)
        return;
    ReportEvent e;
    e.kind = kind;
    e.value = value;
    if (box)
        e.box = *box;
    events(e);
}

} // namespace

void sendBox(const ReportEvents& events, const Diagnostic& box)
{
    send(events, ReportEvent::Kind::Box, 0, &box);
}

void sendBoxes(const ReportEvents& events, const Diagnostics& boxes)
{
    for (const Diagnostic& d : boxes)
        sendBox(events, d);
}

void sendProgressMax(const ReportEvents& events, int maximum)
{
    send(events, ReportEvent::Kind::ProgressMax, maximum);
}

void sendProgress(const ReportEvents& events, int value)
{
    send(events, ReportEvent::Kind::Progress, value);
}

void sendWait(const ReportEvents& events, bool waiting)
{
    send(events, waiting ? ReportEvent::Kind::WaitStart : ReportEvent::Kind::WaitEnd, 0);
}

void sendProgress(const ReportEvents& events, int value, int maximum)
{
    // For value 3 of 10 the receiver gets ProgressMax 10, then Progress 3.
    sendProgressMax(events, maximum);
    sendProgress(events, value);
}

void sendCompetitionCheck(const ReportEvents& events)
{
    send(events, ReportEvent::Kind::CompetitionCheck, 0);
}

ReportEvents collectBoxes(Diagnostics& boxes)
{
    // Captured by reference: boxes must outlive the returned receiver and every copy of it.
    // Entries already there stay in front.
    return [&boxes](const ReportEvent& e) {
        if (e.kind == ReportEvent::Kind::Box)
            boxes.push_back(e.box);
    };
}

} // namespace orvane
