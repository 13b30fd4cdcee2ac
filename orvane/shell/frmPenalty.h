#pragma once
// frmPenalty: the 82 penalty allowances of one handicap class (class 0 holds
// the standard values), shown and edited in browse and edit states, moved
// through class by class. Saving stores the class's rows and reloads
// gintPenalty.

#include "ui/FormRegistry.h"
#include "ui/RecordWindow.h"

#include <QList>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace orvane {

class frmPenalty : public Form<frmPenalty, RecordWindow> {
    Q_OBJECT
public:
    frmPenalty();

    std::array<QLineEdit*, 82> txtPenalty{};
    QComboBox* cboHandiClass = nullptr;
    QLabel* lblHandiClass = nullptr;
    QTabWidget* tabPenalty = nullptr;

    QAction* button(const QString& key) const { return toolKey(key); }
    bool editing() const { return mode() != Mode::Browse; }
    int currentClass() const { return m_class; }

    // Refills the handicap-class box from the competition record.
    void Fill_ComboBox();

protected:
    void Form_Load() override;
    int rowCount() const override { return int(m_classes.size()); }
    int currentRow() const override { return int(m_classes.indexOf(m_class)); }
    void moveTo(int row) override;
    void showCurrent() override;
    void Get_Data() override;
    bool save() override;
    void cancelEntry() override;
    void extraKey(const QString& key) override;
    // A preview of the allowances of the class shown.
    void printRecords() override;

private:
    void showClass(int handiClass);

    QList<int> m_classes;
    int m_class = 0;
};

} // namespace orvane
