#pragma once
// frmDepArr: the departure and arrival points of the shown route, four of
// each on the competition runway and on the other direction (runway + 18),
// each a gate with its position, width, true course and minimum altitude.
// One point is shown at a time; the chooser offers the points the route does
// not have yet.
//
//   frmDepArr::open();
//   w->Textbox_Clear(); ... w->Get_Data(); w->Fill_TextBox();   // the importer's refresh

#include "routes/RouteTargetStore.h"
#include "ui/FormRegistry.h"
#include "ui/RecordWindow.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvane {

class CoordinateEntry;
class RouteContext;

class frmDepArr : public Form<frmDepArr, RecordWindow> {
    Q_OBJECT
public:
    frmDepArr();

    QLabel* lblDepArr0 = nullptr;
    QGroupBox* fraDepArr0 = nullptr;   // "Inputformat"
    QGroupBox* fraDepArr1 = nullptr;   // the position and gate
    std::array<QRadioButton*, 3> optDepArr{};
    QComboBox* cboDepArr = nullptr;
    CoordinateEntry* coords = nullptr; // txtDepArr0 .. txtDepArr7
    QLineEdit* txtDepArr8 = nullptr;   // gate width, m
    QLineEdit* txtDepArr9 = nullptr;   // true course
    QLineEdit* txtDepArr10 = nullptr;  // minimum altitude, ft MSL

    void Get_Data() override;
    void Fill_TextBox();
    void Textbox_Clear();

protected:
    void Form_Load() override;
    int rowCount() const override { return int(m_rows.size()); }
    int currentRow() const override { return m_rows.empty() ? -1 : m_current; }
    void moveTo(int row) override;
    void showCurrent() override { Fill_TextBox(); }
    void atEnd(bool forward) override;
    QString statusText() const override;
    bool beginAdd() override;
    bool beginEdit() override;
    QWidget* focusField() const override;
    bool save() override;
    void cancelEntry() override;
    void removeCurrent() override;
    void printRecords() override;
    void extraKey(const QString& key) override;
    void SetButtons(bool browse) override;
    void SetFields(bool editable) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RouteContext* route() const;
    void routeShown();
    // Fills the chooser with the points the route may still take (and own).
    void fillChooser(const QString& own);
    bool DepArrUpdate();

    std::vector<DepArrValues> m_rows;
    int m_current = -1;
    QString mstrPoint;
    QString mstrRunway;
    int mintSortKey = 0;
    bool m_chosen = false;     // a chooser entry was taken during the entry
    double mdblLatitude = 0;
    double mdblLongitude = 0;
};

} // namespace orvane
