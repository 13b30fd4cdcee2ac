#pragma once
// "Time Constants": the time constants, leap seconds and UTC offset of the
// test the navigation-test window shows. It is handed that window (setHost)
// and colours its "&Optimize Takeoff Times" after every save.
#include "navtests/NavTestHost.h"
#include "ui/RecordWindow.h"
#include <array>

class QLabel;
class QLineEdit;

namespace orvane {

class frmTimeConst_Dll : public Form<frmTimeConst_Dll, RecordWindow> {
    Q_OBJECT
public:
    frmTimeConst_Dll();
    void setHost(NavTestHost* host) { m_host = host; }
    // Shows the host's test in browse mode.
    void Get_Data() override;

    QLabel* lblTimeConst = nullptr;
    std::array<QLineEdit*, 8> txtTimeConst{};
    std::array<QLabel*, 2> lblTimeToLG{}; // caption and unit of "Time to LG:"

protected:
    void Form_Load() override;
    void SetFields(bool editable) override;
    int rowCount() const override { return m_hasRecord ? 1 : 0; }
    int currentRow() const override { return m_hasRecord ? 0 : -1; }
    void moveTo(int) override {}
    void showCurrent() override {}
    bool beginEdit() override;
    bool save() override;
    void cancelEntry() override {}
    void extraKey(const QString& key) override;
    QString statusText() const override { return QString(); }

private:
    void Fill_TextBox();
    void Fill_Labels();
    bool update();

    NavTestHost* m_host = nullptr;
    int m_testNr = 0;
    bool m_hasRecord = false;
    bool mbolDefault = false;
    QVariantList m_record; // TimeToRoute, TimeForHomerun, ReUse, DiffStart, DiffGoal, LeapSec, UTCLocalDiff, TimeToLG
};

} // namespace orvane
