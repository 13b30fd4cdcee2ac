#pragma once
// frmCompetitionSign, "Competition": the one row of table Competition (name,
// date, organiser, airport and runway, chief judge, chairman of the jury or
// competition director, trophy set, pentathlon, shared competition, dep/arr
// points), in a browse state and an edit state, on the entry frame over the
// Competition table: its field table shows and stores the plain fields, the
// window adds the runway's reciprocal and bearing, the officials' choice, the
// trophy set and the shared-competition step. Saving recomputes the
// competition flags.

#include "database/Recordset.h"
#include "ui/FormRegistry.h"
#include "ui/RecordsetWindow.h"

#include <QPointer>
#include <QString>

#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolBar;

namespace orvane {

class frmCompetitionSign : public Form<frmCompetitionSign, RecordsetWindow> {
    Q_OBJECT
public:
    // The main window's caption for a competition row of a shared
    // competition ("... Shared competition Master Database" or "... Sub
    // Database"; a master row this computer does not take for the master:
    // "... copy of the master, nothing is shared from it"); empty for any
    // other row. Set as soon as the file opens,
    // and again by this window.
    static QString sharedMainCaption(const std::optional<Record>& row);
    frmCompetitionSign();

    // Controls by their established names; txtCompetition(5) does not exist.
    std::array<QLineEdit*, 11> txtCompetition{};
    std::array<QRadioButton*, 3> optCompetition{};
    std::array<QCheckBox*, 4> chkCompetition{}; // 1 pentathlon, 2 shared, 3 dep/arr
    std::array<QLabel*, 13> lblLabels{};
    QComboBox* cboCompetition = nullptr;
    QToolBar* tbrCompetition = nullptr;
    QWidget* picCompetition = nullptr;

    bool editing() const { return mbolEdit; }

    void FillTextBoxes();
    void FillCombo();
    void SetChkBox();
    // The banners and the main caption, then the entry controls locked
    // (false) or unlocked (true).
    void SetFields(bool enabled) override;
    void chkCompetition_Click(int index);
    void optCompetition_Click(int index);
    void txtCompetition_Change(int index);
    void txtCompetition_GotFocus(int index);
    bool txtCompetition_LostFocus(int index);
    void cboCompetition_Click();

    QAction* button(const QString& key) const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The one competition row, editable before it exists.
    int rowCount() const override { return 1; }
    int currentRow() const override { return 0; }
    void moveTo(int) override {}
    QString selectSql() const override { return QStringLiteral("SELECT * FROM Competition"); }
    void showCurrent() override { FillTextBoxes(); }
    void showRecord() override;
    void writeRecord(RowSet& rs) override;
    bool validate() override;
    void Get_Data() override;
    bool beginEdit() override;
    QWidget* focusField() const override;
    bool save() override;
    void cancelEntry() override;
    // A preview of the stored competition record.
    void printRecords() override;

private:
    void setBannerLayout(bool banner);
    QString masterFileCaption(const QString& masterFile) const;
    bool saveSharedStep(RowSet& rs, const QString& name);
    void selectTrophy(int key);
    // The entry control that holds the widget (nullptr outside the entry panel).
    QWidget* entryControlOf(QWidget* widget) const;
    // The focus went to this widget: leaving an entry control runs its step.
    void entryControlFocused(QWidget* now);
    // Puts the focus back into a text box with its text as on entering it.
    void focusBackInto(int index);
    void setChecked(int index, bool checked);

    bool mbolEdit = false;
    std::optional<Record> m_row;
    bool m_hasSub = false;
    bool m_trophyShown = false;
    // The runway box changed since its rules last ran.
    bool m_runwayPending = false;
    // The entry control that had the focus last while editing.
    QPointer<QWidget> m_lastControl;
};

} // namespace orvane
