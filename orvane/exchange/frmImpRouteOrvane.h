#pragma once
// frmImpRouteOrvane: a route copied from another competition file. In a
// shared competition the master's chosen route is added with its number;
// otherwise the user chooses a file and its chosen route replaces the
// content of the route shown in the route window (gintImpRouteNr), which
// keeps its number and name. The other file is read when the window
// connects, to list its routes, and again at Import, so a change made to it
// meanwhile is what gets imported; one import is one transaction
// (exchange/RouteDbImport.h), and a box then says what was copied or
// replaced.
//
//   gintImpRouteNr = 0; frmImpRouteOrvane::open();

#include "exchange/RouteDbImport.h"
#include "ui/FormRegistry.h"

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace orvane {

class frmImpRouteOrvane : public Form<frmImpRouteOrvane> {
    Q_OBJECT
public:
    frmImpRouteOrvane();

    std::array<QPushButton*, 2> cmdImpRouteOrvane{};
    std::array<QLabel*, 2> lblImpRouteOrvane{};
    QComboBox* cboImpRouteOrvane = nullptr;
    QGroupBox* fraImpRouteOrvane = nullptr;
    // 0 to 4 the targets and departure/arrival points; 5 "Turning points"
    // (the route's points and its Route row's values).
    std::array<QCheckBox*, 6> chkImpRouteOrvane{};
    // Shown while the other file cannot be read (lblImpRouteOrvane(1) then
    // says why): reads it again.
    QPushButton* cmdRetry = nullptr;

protected:
    void Form_Load() override;

private:
    void Select_File();
    void Connect_MasterDB();
    // The other file read now; nothing (its box shown) when it cannot be read.
    std::optional<RouteSource> readSource();
    void Fill_Form();
    void cboImpRouteOrvane_Click();
    void chkImpRouteOrvane_Click(int index);
    void Import();
    bool routeChosen() const;
    // A route chosen and a box ticked: nothing ticked is nothing to import.
    void updateImportKey();
    void placeBesideRouteWindow();

    // Says in the window why the other file could not be read (the note
    // again once it is read), and offers Retry.
    void showReadState();

    std::optional<RouteSource> m_source; // the other file's rows as last read
    QString m_readFault;                 // why the last reading failed ("" when it did not)
};

} // namespace orvane
