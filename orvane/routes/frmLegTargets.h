#pragma once
// LegTargetWindow: what the canvas and photo windows share. Targets lie on a
// leg of the shown route (every point with a WpSortKey above 0 starts or ends
// one, the landing gates included) at a distance from the leg start measured
// on the map. The frame holds the route caption, the leg selector, the
// window's fields and the target list (three columns), the browse and entry
// states with the leg rules, and the checks both windows make of a typed
// distance.
//
//   class frmCanvas : public Form<frmCanvas, LegTargetWindow> {
//       frmCanvas() : Form("frmCanvas", slot::frmCanvas) {
//           setupFrame("tbrCanvas");
//           QFormLayout* fields = setupTargets("lblCanvas0", "cboCanvas", "lblCanvas5", "lsvCanvas",
//                                              {{"Canvas", 900}, {"Leg", 550}, {"Dist on leg", 2000}},
//                                              "ImportCanvas");
//           fields->addRow("Canvas:", imcCanvas);  ...
//       }
//       void Get_Data() override { ... load rows; fill the list; Fill_TextBox ... }
//   };

#include "routes/RouteTargets.h"
#include "ui/RecordWindow.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QFormLayout;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane {

class LegSelector;
class RouteContext;
struct FlownTest;
struct RouteChange;

// A change of a route made in a window, through its plan: the question from
// the plan under `title` (No by default) when a flown test is touched, a
// refusal in words; asked again when another program changed the rows
// meanwhile. True when the change is stored.
bool routeChangeStored(const RouteChange& change, const QString& question, const QString& title);

// Reloads the legs of the route r into points while the route window is
// open (else the points loaded before stay), writes the route caption
// ("Route:  3,  North") and gives the leg choice its legs; returns the
// number of legs. No route: error 91.
int loadRouteLegs(RouteContext* r, bool withLandingGates, std::vector<LegRow>& points, QLabel* caption,
                  LegSelector* legs);

class LegTargetWindow : public RecordWindow {
    Q_OBJECT
public:
    using RecordWindow::RecordWindow;

    QLabel* routeLabel = nullptr;
    LegSelector* legs = nullptr;
    QTreeWidget* list = nullptr;

    // Reloads the legs of the shown route, chooses leg 1 and reloads the
    // targets; a pending entry is dropped.
    void LegNos_Add();

protected:
    // Builds the caption, the leg selector and the list; the window adds its
    // fields to the form layout returned (between the legs and the list).
    QFormLayout* setupTargets(const QString& labelName, const QString& comboName, const QString& lengthName,
                              const QString& listName, const std::vector<std::pair<QString, int>>& columns,
                              const QString& importKey);
    RouteContext* route() const;
    bool legChosen() const;
    // Empties the window's rows (a route without legs).
    virtual void clearTargets() = 0;
    // The list line of a row was clicked (browse only).
    virtual void itemClicked(QTreeWidgetItem* item) = 0;
    // Starts the list anew with its three columns.
    void clearList();
    QTreeWidgetItem* addListItem(const QStringList& texts);
    // After a fill: every column at least as wide as its texts.
    void fitColumns();

    // The distance box ("Dist. on leg") read once by the leg-distance reader
    // and rule (readLegDistance: "." or "," as the decimal sign, not
    // negative whatever minus made it, within the leg chosen): its value in
    // mm, or nothing after the box naming the fault, titled "Msg Canvas",
    // with the focus in the box.
    std::optional<double> legDistance(QLineEdit* box);

    // Whether the route's navigation tests hold observations, asked now.
    bool observationsExist() const;
    void Form_Load() override;
    void SetButtons(bool browse) override;
    void SetFields(bool editable) override;

    std::vector<LegRow> m_points;
    int m_current = -1;

private:
    std::vector<std::pair<QString, int>> m_columns;
};

} // namespace orvane
