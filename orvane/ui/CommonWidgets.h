#pragma once
// Small widgets several windows share.
//
//   auto* txtReg = new UpperCaseLineEdit;        // registrations, airports: typed in capitals
//   auto* panel = new CheckListPanel("Select all competitors", "Unselect all competitors");
//   panel->addItem("12 Anna Berg", 12);           // item data: the key
//   QList<QVariant> keys = panel->checkedData();
//   acceptListChoicesOnly(cboPrinter);           // an editable combo: only a choice from the list acts
//   auto* bar = closingToolBar(this, "tbrImpComp", false, "Close Form...", [this] { unloadForm(); });

#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QFontMetrics;
class QLabel;
class QProgressBar;
class QAbstractItemView;
class QListWidget;
class QToolBar;
class QTreeView;

namespace orvane {

// A line edit whose text is kept in capitals as it is typed.
class UpperCaseLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperCaseLineEdit(QWidget* parent = nullptr);
};

// A checkable list with a check box that ticks or clears every item; the box's
// caption tells what a click will do (selectText while not all are ticked).
class CheckListPanel : public QWidget {
    Q_OBJECT
public:
    CheckListPanel(const QString& selectText, const QString& unselectText, QWidget* parent = nullptr);

    void clear();
    void addItem(const QString& text, const QVariant& data, bool checked = false);
    int count() const;
    void setChecked(int row, bool checked);
    bool isChecked(int row) const;
    QList<QVariant> checkedData() const;
    QListWidget* list() const { return m_list; }
    QCheckBox* selectAll() const { return m_all; }

signals:
    void checkedChanged();

private:
    void syncBox();

    QListWidget* m_list;
    QCheckBox* m_all;
    QString m_select;
    QString m_unselect;
    bool m_syncing = false;
};

// Makes an editable combo box (call it after setEditable) act on a choice
// from its list only: a typed text is never added to the list and never
// chooses an item, even one it names exactly; Return or Enter in the text
// field, or the focus leaving it, emits no activated signal. Choosing with
// the list open, or with the arrow keys, works as before.
void acceptListChoicesOnly(QComboBox* combo);

// The toolbar of a small window whose only working key is Close (the last
// key, running onClose). Keys are named (object name) as their captions.
// alignRight: a stretch in front pushes the keys to the right end; closeTip:
// Close's tooltip, none when empty; hiddenKeys: placed before Close, hidden.
QToolBar* closingToolBar(QWidget* owner, const QString& name, bool alignRight, const QString& closeTip,
                         const std::function<void()>& onClose, const QStringList& hiddenKeys = {});

// The width a text box needs to show text whole, its frame and margins
// included; widenForText makes it the box's least width. A box of numbers
// is widened for the widest value it takes ("360", "1:").
int textBoxWidth(const QLineEdit* box, const QString& text);
void widenForText(QLineEdit* box, const QString& text);

// Shows a stored text in a box from its start (setText leaves the caret at
// the end, and a text wider than the box would show its end; a box greyed in
// browse cannot be scrolled).
void showStoredText(QLineEdit* box, const QString& text);

// The box takes no more characters than the text column table.column of
// the competition file holds, counted as the column counts them (a character
// outside the Basic Multilingual Plane is one, never cut in half): what is
// typed is what is stored, never cut on save (a box for a column that is not
// text is left as it is).
void limitToColumn(QLineEdit* box, const QString& table, const QString& column);
// The same for a box that takes fewer characters than its column.
void limitToCharacters(QLineEdit* box, int characters);

// A tree or list box of a fixed width shows each label whole: a label wider
// than the view breaks into lines at its spaces (a tree's one column is as
// wide as the view), so that nothing is read by scrolling sideways.
void showLabelsWhole(QAbstractItemView* view);

// A list box whose entries hold columns parted by tabs ("SE-ABC\t\tC172",
// a run of tabs parting two columns): each column starts where the widest
// text of the column before it ends, whatever the widths of the texts, so
// that the entries stand in line; where the columns together are wider than
// the box, the widest column breaks its texts into lines, and every entry
// shows whole without scrolling sideways.
void showColumnsWhole(QListWidget* list);

// A combo box as wide as the widest of its entries (a route's name of 30
// characters after "Route "), so that any entry the user chooses shows
// whole: its layout and window make the room.
void showEntriesWhole(QComboBox* combo);
// The width of the widest piece of a text that a grid breaking its texts
// into lines keeps on one line: the text breaks where the text layout
// breaks lines, at a space and after a hyphen before a letter
// ("Echeverria-" "Oberhuber"), never inside "PA28-181".
int widestUnbrokenPart(const QFontMetrics& fm, const QString& text);
// The whole pixels a text needs on one line in a font: its advance rounded
// up (a column a fraction of a pixel narrower than its text breaks it at a
// blank, "10:00:00" over "AM").
int wholeTextWidth(const QFont& font, const QString& text);
// The width of a combo box that shows a test's longest entry (testEntryText:
// "Route ", a route name of the 30 characters it holds and the highest test
// number), for windows that place their controls.
int routeBoxWidth(const QComboBox* combo);

// The progress bar of a print window, docked at its bottom: "pgrPrint",
// 225 twips high, without text.
QProgressBar* printProgressBar(QWidget* parent);

// A note in red under a list or a path (a file that cannot be read, crews
// not taken), wrapped, hidden until a window gives it its text.
QLabel* redNoteLabel(QWidget* parent, const QString& name);

} // namespace orvane
