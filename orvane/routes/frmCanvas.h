#pragma once
// frmCanvas: the canvas targets of the shown route. Each lies on a leg at a
// distance from the leg start measured on the map and shows one of fifteen
// symbols; the window numbers them along the route. A canvas deleted while
// observations exist for the route is withdrawn (its number negated) rather
// than deleted, and is no longer listed.
//
//   frmCanvas::open();                 // shows the route window first when it is not open
//   w->Get_Data();                     // the canvas import's reload

#include "routes/frmLegTargets.h"
#include "ui/FormRegistry.h"

class QComboBox;
class QIcon;

namespace orvane {

class frmCanvas : public Form<frmCanvas, LegTargetWindow> {
    Q_OBJECT
public:
    frmCanvas();

    QComboBox* imcCanvas = nullptr;   // the symbol chooser
    QLineEdit* txtCanvas = nullptr;   // distance on the leg, map mm

    void Get_Data() override;
    void Fill_TextBox();
    // The picture of a symbol key ("C1" .. "C14", "C0" empty).
    static QIcon symbol(const QString& key);

protected:
    int rowCount() const override { return int(m_rows.size()); }
    int currentRow() const override { return m_rows.empty() ? -1 : m_current; }
    void moveTo(int row) override { m_current = row; }
    void showCurrent() override { Fill_TextBox(); }
    void clearFields() override;
    bool beginAdd() override;
    bool beginEdit() override { return !m_rows.empty(); }
    bool save() override;
    void cancelEntry() override;
    void removeCurrent() override;
    void printRecords() override;
    void extraKey(const QString& key) override;
    void clearTargets() override { m_rows.clear(); m_keys.clear(); m_allRows.clear(); }
    void itemClicked(QTreeWidgetItem* item) override;

private:
    bool CanvasUpdate();
    void lsvCanvas_Fill();

    std::vector<CanvasNumberRow> m_rows;  // the canvases shown (a withdrawn one is no row of the window)
    std::vector<QString> m_keys;          // the Canvas text of each row
    std::vector<CanvasNumberRow> m_allRows; // withdrawn ones too: a new canvas's number follows them all
    int m_bookmark = -1;                  // the row current when the last add began
};

} // namespace orvane
