#include "shell/MainCommands.h"

#include "navtests/frmNavTest_Dll.h"
#include "shell/frmCompetitionSign.h"
#include "shell/frmPenalty.h"

namespace orvane {

namespace {

const MainCommand kCommands[] = {
    {"mnuDataCompetition", [] { frmCompetitionSign::open(); }},
    {"mnuDataPenalty", [] { frmPenalty::open(); }},
    {"mnuDataNavTest", [] { frmNavTest_Dll::open(); }},
};

} // namespace

std::span<const MainCommand> mainCommands() { return kCommands; }

} // namespace orvane
