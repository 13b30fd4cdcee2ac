#pragma once
// The pentathlon entry window: the competitors of the pentathlon navigation
// test in a tree (ticked when their results are complete), their swimming,
// orientation and cross-country times in masked boxes, and their points in
// all five disciplines with the total. Results are entered or imported from
// the judges' result file; points are never stored.
//
//   frmPentathlon::open();                          // Data Entry > Pentathlon
//   frmPentathlon::ImportFromMenu();                // File > Import Data > Pentathlon from APP

#include "database/Handicap.h"
#include "pentathlon/PentathlonRow.h"
#include "ui/FormRegistry.h"

#include <QString>

#include <array>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane {

class frmPentathlon : public Form<frmPentathlon> {
    Q_OBJECT
public:
    frmPentathlon();

    // Item data of the tree's competitor nodes.
    enum NodeData { CompNrRole = 0x0100, FemaleRole, KeyRole, ImageRole };

    QTreeWidget* trwPent = nullptr;
    std::array<QLineEdit*, 8> mskPent{};
    std::array<QGroupBox*, 3> fraPent{};
    QLabel* lblCompetitor = nullptr;            // lblPent(9)
    std::array<QLabel*, 6> lblPoints{};         // lblPent(17) to lblPent(22)
    QToolBar* tbrPent = nullptr;

    QAction* key(const QString& name) const;
    int buttonsMode() const { return m_mode; }
    int16_t testNr() const { return m_testNr; }

    void GetCompetitors();
    void SetTreeChBox();
    // Reads the result file into the Pentathlon table (one transaction).
    // frmNotOpen: the window was not open before, so a cancelled dialog
    // unloads it. Throws orvane::Error for a failure.
    void ImportPentathlon(bool frmNotOpen);
    // The menu's import: loads the window hidden when it is not loaded; an
    // error shows the guard's box "MainOrvane/mnuFileImpPent_Click".
    static void ImportFromMenu();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void SetButtons(int mode);
    void nodeClicked(QTreeWidgetItem* item);
    void Get_Data();
    // nameFaults false: the times that cannot be scored are not named again
    // (a Cancel after the refusal that named them).
    void Fill_PentInfo(bool nameFaults = true);
    // False when a value is refused in words (the row's rule,
    // pentathlonRowRefusal) or cannot be written: nothing stored, still
    // editing with what was typed.
    bool PentUpdate();
    // The box of a field.
    static int boxOf(PentField field);
    // The boxes' texts when an edit starts, to tell what the edit changed.
    void keepShownTexts();
    void leaveBox(int index);
    void buttonClick(const QString& keyName);
    void expanded(QTreeWidgetItem* item);
    void collapsed(QTreeWidgetItem* item);
    void deleteRow();
    void clearBoxes(bool keepStarts);
    void setMasks();
    void showPoints(int label, const PentPoints& p, bool enabled);
    void showRunTime(int box, const QString& time);
    // A text in its box, in the box's mask when the mask holds it as it is.
    void showInBox(int box, const QString& text);
    // The run time of two clock boxes when both are entered.
    std::optional<ClockRunTime> boxRunTime(int start, int finish) const;
    QString runTimeRefusal(int timeBox, const QString& fault) const;
    int16_t pointsOf(const PentPoints& p);

    int m_mode = 0;
    bool m_adding = false;
    bool m_loaded = false;
    int16_t m_testNr = 0;
    int16_t m_compNr = 0;
    bool m_female = false;
    bool m_hasRow = false;
    bool m_refusing = false; // Update is refusing: a box left says nothing
    int m_refusals = 0;      // Update's refusals so far
    std::array<QString, 8> m_shownTexts; // the boxes when Add or Edit was clicked
};

} // namespace orvane
