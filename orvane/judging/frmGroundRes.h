#pragma once
// frmGroundRes: the flight-planning entry window. A tree of navigation tests
// and their competitors; for the chosen competitor one row per leg with his
// heading and time on the leg, the two yes/no answers of the planning test,
// and beside them the official heading and time, the errors and the planning
// penalty (Fill_Labels). Only the raw answers are stored (table GroundRes).
//
// Toolbar states (SetButtons): 3 nothing chosen (Close), 0 a competitor
// without answers (Add, Close), 1 with answers (Edit, Delete, Print, Close),
// 2 adding or editing (Update, Cancel; the tree disabled). Print is offered
// once a report opener is registered (registerPrint).

#include "ui/FormRegistry.h"

#include <QString>

#include <array>
#include <functional>

class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane {

class KeyToolBar;
class MaskEdit;

class frmGroundRes : public Form<frmGroundRes> {
    Q_OBJECT
public:
    frmGroundRes();

    KeyToolBar* tbrGroundRes = nullptr;
    QTreeWidget* trwGroundRes = nullptr;
    std::array<QLabel*, 58> lblGroundRes{};
    std::array<QLineEdit*, 10> txtGroundTH{};
    std::array<MaskEdit*, 10> mskGroundRes{};
    std::array<QRadioButton*, 2> optFlightPlan{};
    std::array<QRadioButton*, 2> optLeaveRoom{};
    std::array<QGroupBox*, 2> fraGroundRes{};
    QTimer* tmrTreeViewe = nullptr;

    // Reloads and shows the chosen competitor.
    void GetData();
    // The computed columns, the errors and the total of the competitor shown.
    void Fill_Labels();

    int navTestNr() const { return mintNavTestNr; }
    int compNr() const { return mintCompNr; }
    int state() const { return m_state; }

    // What Print does with the test and competitor shown (the result window
    // registers it); until then Print stays disabled.
    using PrintOpener = std::function<void(int navTestNr, int compNr)>;
    static void registerPrint(PrintOpener opener);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void SetButtons(bool enabled, int state);
    void SetFields(bool enabled);
    void SetTreeChBox();
    void DecimalSign();
    void Fill_TextBox();
    void showRows(int wpCount);
    void expandSteps(QTreeWidgetItem* node);
    void collapseSteps(QTreeWidgetItem* node);
    void nodeClick(QTreeWidgetItem* node);
    void buttonClick(const QString& key);
    void GroundResAdd();
    void GroundResEdit();
    void GroundResCancel();
    bool GroundResUpdate();
    void GroundResDelete();
    void clearTextBoxes();
    void clearValues();
    void leaveCompetitor();
    QString fullPath(QTreeWidgetItem* node) const;
    bool typeTimeDigit(int row, const QKeyEvent& key);

    int mintNavTestNr = 0;
    int mintCompNr = 0;
    int mintWpCount = 0;
    int mintActiveBox = 0;
    // The digits typed one after the other into a time box (m_timeRow -1:
    // none since the last other key, click or focus).
    int m_timeRow = -1;
    QString m_timeDigits;
    bool mbolAddNew = false;
    bool mbolEdit = false;
    int mintPenFlightPlan = 0;
    double mdblPenLeaveRoom = 0;
    int m_state = 3;
    int m_storedRows = 0;
    QPoint m_pressAt;
    static inline PrintOpener s_print;
};

} // namespace orvane
