#pragma once
// frmPenalty: the 82 penalty allowances of one handicap class (class 0 holds
// the standard values), shown and edited in browse and edit states, moved
// through class by class. Saving stores the class's rows and reloads
// gintPenalty.

#include "ui/FormRegistry.h"

#include <QList>

#include <array>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;

namespace orvane {

class frmPenalty : public Form<frmPenalty> {
    Q_OBJECT
public:
    frmPenalty();

    std::array<QLineEdit*, 82> txtPenalty{};
    QComboBox* cboHandiClass = nullptr;
    QLabel* lblHandiClass = nullptr;
    QLabel* lblStatus = nullptr;
    QToolBar* tbrPenalty = nullptr;
    QTabWidget* tabPenalty = nullptr;

    QAction* button(const QString& key) const;
    bool editing() const { return m_edit; }
    int currentClass() const { return m_class; }

    // Refills the handicap-class box from the competition record.
    void Fill_ComboBox();
    void Get_Data();
    void tbrPenalty_ButtonClick(const QString& key);
    void PenaltyEdit();
    void PenaltyCancel();
    bool PenaltyUpdate();
    void PenaltyDefault();
    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();

protected:
    void Form_Load() override;

private:
    void showClass(int handiClass);
    void SetButtons(bool browse);
    void SetFields(bool enabled);
    QList<int> classes() const;
    void moveBy(int step, const QString& procedure, const QString& title);

    bool m_edit = false;
    int m_class = 0;
};

} // namespace orvane
