#pragma once
// What a report builder tells its caller while it runs: the boxes to show (in
// the order they come), its progress and the start and end of its wait. The
// result window shows the boxes through the prompt service, drives its
// progress bar and the hourglass; tests and benchmarks collect or ignore them.
//
//   Diagnostics boxes;
//   auto summary = Report_CompFlightAll(request, collectBoxes(boxes));
//
// A builder never shows anything itself.

#include "navigation/NavDiagnostic.h"

#include <functional>

namespace orvane {

struct ReportEvent {
    enum class Kind {
        Box,         // show `box` now (the builder goes on when it returns)
        ProgressMax, // the progress bar's maximum is `value`
        Progress,    // the progress bar stands at `value`
        WaitStart,   // the hourglass from here
        WaitEnd,     // the normal pointer again
        // The competition-record check of the window: the allowance and
        // competition messages and the windows they open. The list goes on
        // whatever it finds.
        CompetitionCheck,
    };
    Kind kind = Kind::Box;
    Diagnostic box;
    int value = 0;
};

using ReportEvents = std::function<void(const ReportEvent&)>;

// Sends an event when there is a receiver.
void sendBox(const ReportEvents& events, const Diagnostic& box);
void sendBoxes(const ReportEvents& events, const Diagnostics& boxes);
void sendProgressMax(const ReportEvents& events, int maximum);
void sendProgress(const ReportEvents& events, int value);
void sendWait(const ReportEvents& events, bool waiting);
// The maximum, then the value.
void sendProgress(const ReportEvents& events, int value, int maximum);
void sendCompetitionCheck(const ReportEvents& events);

// A receiver that keeps the boxes and drops everything else.
ReportEvents collectBoxes(Diagnostics& boxes);

} // namespace orvane
