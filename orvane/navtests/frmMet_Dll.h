#pragma once
// "Meteorological Data": the planning wind of the test the navigation-test
// window shows, and the flight-test wind of all its unlocked competitors or
// of the ones picked in the list. It is handed that window (setHost), writes
// the wind cells of its grid and asks it for a recalculation.
#include "navtests/NavTestHost.h"
#include "ui/RecordWindow.h"
#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace orvane {

class frmMet_Dll : public Form<frmMet_Dll, RecordWindow> {
    Q_OBJECT
public:
    frmMet_Dll();
    void setHost(NavTestHost* host) { m_host = host; }
    void Get_Data() override;

    QLabel* lblMet = nullptr;
    std::array<QLineEdit*, 4> txtMet{};
    QCheckBox* chkMet = nullptr;
    QListWidget* lstMet = nullptr;

protected:
    void Form_Load() override;
    void SetFields(bool editable) override;
    int rowCount() const override { return 1; }
    int currentRow() const override { return 0; }
    void moveTo(int) override {}
    void showCurrent() override {}
    bool beginEdit() override;
    bool save() override;
    void cancelEntry() override {}
    QString statusText() const override { return QString(); }

private:
    struct OrderRow {
        int compNr = 0;
        bool locked = false;
    };
    bool update();
    void hint();

    NavTestHost* m_host = nullptr;
    int m_testNr = 0;
    std::vector<OrderRow> m_order; // every start-list row, in start order
};

} // namespace orvane
