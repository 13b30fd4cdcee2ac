/*
 * Supplies the option set that turns the shared NavTestWindow into its estimated-landing variant,
 * and opens that variant in place of frmNavTest_Dll.
 */
#include "navtests/frmNavTest_Dll_New.h"

#include "ui/WindowSlots.h"

namespace orvane {

NavTestWindowOptions frmNavTest_Dll_New::windowOptions()
{
    NavTestWindowOptions o;
    o.objectName = QStringLiteral("frmNavTest_Dll_New");
    o.setsCalling = false;
    o.asksBeforeOptimize = false;
    o.columns = StartListColumns::withEstimatedLanding();
    o.firstWidthTwips = 12650;
    o.recalcProcedure = QStringLiteral("CalcStartTime_New");
    o.oneRowKeepsTips = true;
    o.reloadsWhenDeleteDeclined = true;
    return o;
}

frmNavTest_Dll_New::frmNavTest_Dll_New() : Form(windowOptions(), slot::frmNavTest_Dll_New) {}

frmNavTest_Dll_New* frmNavTest_Dll_New::showOnly()
{
    // Gives nullptr while frmNavTest_Dll is entering a test or does not unload.
    return showOnlyWindow<frmNavTest_Dll_New, frmNavTest_Dll>();
}

} // namespace orvane
