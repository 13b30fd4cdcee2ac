#include "shell/MainCommands.h"

#include "shell/frmCompetitionSign.h"
#include "shell/frmPenalty.h"

namespace orvane {

namespace {

const MainCommand kCommands[] = {
    {"mnuDataCompetition", [] { frmCompetitionSign::open(); }},
    {"mnuDataPenalty", [] { frmPenalty::open(); }},
};

} // namespace

std::span<const MainCommand> mainCommands() { return kCommands; }

} // namespace orvane
