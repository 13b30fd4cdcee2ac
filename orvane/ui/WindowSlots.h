#pragma once
// The open-flag slot (gbytFormOpen index, 0..31) of every child window that
// keeps one. Slot 26 is shared by the two navigation-test windows.

namespace orvane::slot {

constexpr int frmAircraft = 1;
constexpr int frmCompetitor = 3;
constexpr int frmCompAdd = 4;
constexpr int frmRoute = 5;
constexpr int frmWaypoint = 6;
constexpr int frmSecretCp = 7;
constexpr int frmSecretCpAuto = 8;
constexpr int frmPhoto = 9;
constexpr int frmCanvas = 10;
constexpr int frmCompetitionSign = 11;
constexpr int frmMet_Dll = 12;
constexpr int frmTimeConst_Dll = 13;
constexpr int frmGPS_DLL = 14;
constexpr int frmImpTrk_Dll = 15;
constexpr int frmExpTrk_DLL = 16;
constexpr int frmResult = 17;
constexpr int frmGroundRes = 18;
constexpr int frmObservations = 19;
constexpr int frmLandingsNew = 20;
constexpr int frmPenalty = 21;
constexpr int frmOtherObservations = 22;
constexpr int frmRBT_DLL = 24;
constexpr int frmNavTest_Dll = 26;
constexpr int frmNavTest_Dll_New = 26;
constexpr int frmPentathlon = 28;
constexpr int frmDepArr = 29;
constexpr int frmSettings = 30;

} // namespace orvane::slot
