/*
 * Builds the Properties window and carries its values between the controls, QSettings and the
 * trophy table. Loading sets the option buttons, thresholds and log switch and then runs the same
 * handlers a user's click runs, so loaded and default values are written back as well. For the
 * trophies m_grid holds the data and flxTrophy only draws it: the two floating editors write into
 * m_grid, showGrid redraws, and TrophySave stores the whole table. m_trophyUnsaved marks cells
 * written but not yet stored, which Form_QueryUnload stores before the window may close. The
 * current cell of flxTrophy says which cell an editor or menu command works on, so it has to be
 * set before either runs.
 */
#include "shell/frmSettings.h"
#include "ui/PromptOwner.h"

#include "common/Settings.h"
#include "database/CallTrace.h"
#include "database/Globals.h"
#include "ui/CommonWidgets.h"
#include "ui/Printing.h"
#include "shell/PropertiesKeys.h"
#include "ui/ErrorGuard.h"
#include "ui/FlexGrid.h"
#include "ui/MainWindow.h"
#include "ui/Prompts.h"
#include "ui/WindowSlots.h"
#include "ui/FormRegistry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace orvane {

namespace {
const QString kObject = QStringLiteral("frmSettings");
constexpr int kNarrow = 7695;
constexpr int kWide = 13450;
constexpr int kHigh = 5790;
// Has to match the order of the addTab calls in the constructor: General is 0, Trophy 1, Advance
// 2. The width change and the question on closing both rest on it.
constexpr int kTrophyTab = 1;

// The slash makes "Properties" a QSettings group, so the key EnableLog becomes
// Properties/EnableLog. The key must be plain Latin-1 text.
QString propertyKey(const char* key)
{
    return QStringLiteral("Properties/") + QString::fromLatin1(key);
}
} // namespace

// Creates the controls and connections; stored values come later, in Form_Load. flxTrophy and
// lblTrophyNeeds have to exist before showGrid at the end and before the first resize event,
// because both paths use them without a null check.
frmSettings::frmSettings() : Form(kObject, slot::frmSettings)
{
    setTopLevel();
    setWindowTitle(QStringLiteral("Properties"));

    tabSetting = new QTabWidget(this);
    tabSetting->setObjectName(QStringLiteral("tabSetting"));

    // ---- General
    auto* general = new QWidget;
    auto* generalLayout = new QHBoxLayout(general);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    generalLayout->addLayout(left);
    generalLayout->addLayout(right);
    // Makes one pair of buttons at first and first + 1 in optSettings. The group box is their
    // common parent, which makes them exclude each other. frameIndex only goes into the object
    // name; the setting a button belongs to follows from its own index.
    auto pairFrame = [&](int frameIndex, const QString& title, int first, const QString& a, const QString& b) {
        auto* box = new QGroupBox(title);
        box->setObjectName(QStringLiteral("fraSettings%1").arg(frameIndex));
        auto* row = new QHBoxLayout(box);
        for (int i = 0; i < 2; ++i) {
            auto* opt = new QRadioButton(i == 0 ? a : b, box);
            opt->setObjectName(QStringLiteral("optSettings%1").arg(first + i));
            optSettings[std::size_t(first + i)] = opt;
            row->addWidget(opt);
            // The clicked signal comes from the user and not from setChecked, so Get_Settings has
            // to call the handler itself after it checks a button.
            connect(opt, &QRadioButton::clicked, this, [this, first, i] { optSettings_Click(first + i); });
        }
        return box;
    };
    const QString name = QStringLiteral("Competitor name");
    const QString start = QStringLiteral("Start order");
    left->addWidget(pairFrame(0, QStringLiteral("Sort order Flight Planning"), 0, name, start));
    left->addWidget(pairFrame(1, QStringLiteral("Sort order Target Observations"), 2, name, start));
    left->addWidget(pairFrame(2, QStringLiteral("Sort order Other Observations"), 4, name, start));
    left->addWidget(pairFrame(3, QStringLiteral("Sort order Landings"), 6, name, start));
    left->addWidget(pairFrame(4, QStringLiteral("Sort order Pentathlon"), 8, name, start));
    // Frame 6 with buttons 12 and 13 stands above frame 5 with buttons 10 and 11. The place on the
    // tab has no effect on which setting is stored; only the third argument has.
    right->addWidget(pairFrame(6, QStringLiteral("Photo debriefing order"), 12, QStringLiteral("Photo number"),
                               QStringLiteral("Photo location")));
    right->addWidget(pairFrame(5, QStringLiteral("Set print order for Flight plan and Debriefing"), 10, start,
                               QStringLiteral("Reversed Start order")));
    auto* lblPrinter = new QLabel(QStringLiteral("Set Default Printer"));
    lblPrinter->setObjectName(QStringLiteral("lblPrinter"));
    right->addWidget(lblPrinter);
    cboSettings1 = new QComboBox;
    cboSettings1->setObjectName(QStringLiteral("cboSettings1"));
    cboSettings1->setEditable(true);
    cboSettings1->setEditText(QStringLiteral("Select Printer"));
    acceptListChoicesOnly(cboSettings1);
    // The activated signal comes only with a user's choice, so filling the box in Fill_CboSettings
    // does not change the default printer.
    connect(cboSettings1, &QComboBox::activated, this,
            [this](int i) { cboSettings_Click(1, cboSettings1->itemText(i)); });
    right->addWidget(cboSettings1);
    auto* other = new QGroupBox(QStringLiteral("Other Observations"));
    other->setObjectName(QStringLiteral("fraSettings7"));
    auto* otherLayout = new QGridLayout(other);
    const char* labels[] = {"Decimales of meters differance before back track start",
                            "Tolerance in ft for Max/Min altitude",
                            "Max time in seconds, before new penalties are given for exceeding max height."};
    for (int i = 0; i < 3; ++i) {
        auto* lbl = new QLabel(QString::fromLatin1(labels[i]));
        lbl->setWordWrap(true);
        lbl->setObjectName(QStringLiteral("lblSettings%1").arg(i));
        auto* txt = new QLineEdit;
        txt->setObjectName(QStringLiteral("txtSettings%1").arg(i));
        txt->setAlignment(Qt::AlignCenter);
        txt->setMaximumWidth(80);
        txtSettings[std::size_t(i)] = txt;
        otherLayout->addWidget(lbl, i, 0);
        otherLayout->addWidget(txt, i, 1);
        // Unlike clicked, textChanged also fires for setText. m_filling holds the handler back
        // while Get_Settings fills the field, and Get_Settings then calls it once itself.
        connect(txt, &QLineEdit::textChanged, this, [this, i] {
            if (!m_filling)
                txtSettings_Change(i);
        });
    }
    right->addWidget(other);
    right->addStretch();
    tabSetting->addTab(general, QStringLiteral("General"));

    // ---- Trophy
    auto* trophy = new QWidget;
    auto* trophyLayout = new QVBoxLayout(trophy);
    auto* lblTrophy = new QLabel(QStringLiteral("Connect a competition and result list to a trophy "));
    lblTrophy->setObjectName(QStringLiteral("lblTrophy"));
    trophyLayout->addWidget(lblTrophy);
    flxTrophy = new FlexGrid(trophy);
    flxTrophy->setObjectName(QStringLiteral("flxTrophy"));
    // Two filters are needed: mouse events of an item view arrive at its viewport, key presses at
    // the view itself. eventFilter compares against flxTrophy, so the pointer is set before the
    // filters are installed.
    flxTrophy->viewport()->installEventFilter(this);
    flxTrophy->installEventFilter(this);
    trophyLayout->addWidget(flxTrophy);
    lblTrophyNeeds = new QLabel;
    lblTrophyNeeds->setObjectName(QStringLiteral("lblTrophyNeeds"));
    lblTrophyNeeds->setWordWrap(true);
    lblTrophyNeeds->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    lblTrophyNeeds->hide();
    trophyLayout->addWidget(lblTrophyNeeds);
    // A child of the viewport, so that it lies over the cells, and owned by it. One editor serves
    // the whole table and is moved from cell to cell.
    txtTrophy = new QLineEdit(flxTrophy->viewport());
    txtTrophy->setObjectName(QStringLiteral("txtTrophy"));
    txtTrophy->hide();
    txtTrophy->installEventFilter(this);
    cboSettings0 = new QComboBox(flxTrophy->viewport());
    cboSettings0->setObjectName(QStringLiteral("cboSettings0"));
    cboSettings0->setEditable(true);
    // Only a kind from the list is written: a typed kind would never be found.
    acceptListChoicesOnly(cboSettings0);
    cboSettings0->hide();
    connect(cboSettings0, &QComboBox::activated, this,
            [this](int i) { cboSettings_Click(0, cboSettings0->itemText(i)); });
    tabSetting->addTab(trophy, QStringLiteral("Trophy"));

    mnuPopUp = new QMenu(this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    connect(mnuPopUp->addAction(QStringLiteral("Add competition")), &QAction::triggered, this,
            &frmSettings::mnuPopupAddComp_Click);
    connect(mnuPopUp->addAction(QStringLiteral("Add result list")), &QAction::triggered, this,
            &frmSettings::mnuPopUpAddList_Click);
    connect(mnuPopUp->addAction(QStringLiteral("Delete competition")), &QAction::triggered, this,
            &frmSettings::mnuPopupDeletComp_Click);
    connect(mnuPopUp->addAction(QStringLiteral("Delete result list")), &QAction::triggered, this,
            &frmSettings::mnuPopUpDeleteList_Click);
    // The names go to the actions by position, so this list has to keep the order of the addAction
    // calls above. An action added between them needs its name at the same place here.
    const char* popupNames[] = {"mnuPopupAddComp", "mnuPopUpAddList", "mnuPopupDeletComp", "mnuPopUpDeleteList"};
    for (int i = 0; i < 4; ++i)
        mnuPopUp->actions().at(i)->setObjectName(QString::fromLatin1(popupNames[i]));

    // ---- Advance
    auto* advance = new QWidget;
    auto* advanceLayout = new QVBoxLayout(advance);
    chkSettings0 = new QCheckBox(QStringLiteral("Error log enabled"));
    chkSettings0->setObjectName(QStringLiteral("chkSettings0"));
    connect(chkSettings0, &QCheckBox::clicked, this, &frmSettings::chkSettings_Click);
    advanceLayout->addWidget(chkSettings0);
    advanceLayout->addStretch();
    tabSetting->addTab(advance, QStringLiteral("Advance"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabSetting);
    // Never smaller than the window's own size, nor than its captions need.
    resize(fitMinimumSize(this, kNarrow, kHigh));
    showGrid();
}

// The settings are read first and the lists filled next. The tab signal is connected last, so the
// switch to the first tab does not run the handler; the direct call with 0 and 0 changes no size
// and only places the window.
void frmSettings::Form_Load()
{
    guard(kObject, QStringLiteral("Form_Load"), [&] {
        Get_Settings();
        Fill_CboSettings(installedPrinterNames());
        {
            const QSignalBlocker block(tabSetting);
            tabSetting->setCurrentIndex(0);
        }
        tabSetting_Click(0, 0);
        // The signal carries only the new index. m_tabShown keeps the tab being left, which
        // tabSetting_Click needs to narrow the window again, and is therefore updated after the
        // call.
        connect(tabSetting, &QTabWidget::currentChanged, this, [this](int shown) {
            tabSetting_Click(shown, m_tabShown);
            m_tabShown = shown;
        });
    });
}

// Sets the controls from the stored values and passes each through its handler. A key not yet
// stored is thereby written with its default the first time the window opens.
void frmSettings::Get_Settings()
{
    guard(kObject, QStringLiteral("Get_Settings"), [&] {
        QSettings settings;
        for (int pair = 0; pair < kOptionPairCount; ++pair) {
            const OptionPair& p = optionPair(pair);
            const bool on = boolSettingStrict(settings.value(propertyKey(p.key), boolSettingText(p.defaultValue)));
            const int keyButton = p.keyButton;
            // The partner in a pair that starts on an even index: key button 10 has 11 beside it,
            // key button 3 has 2. If the stored value is false, this partner is the one checked.
            const int otherButton = (keyButton % 2 == 0) ? keyButton + 1 : keyButton - 1;
            const int chosen = on ? keyButton : otherButton;
            const QSignalBlocker block(optSettings[std::size_t(chosen)]);
            optSettings[std::size_t(chosen)]->setChecked(true);
            optSettings_Click(chosen);
        }
        // Only a stored true needs work, since the box starts unticked. The handler then opens the
        // day's log and tells the main window, as a tick by the user does.
        if (boolSettingStrict(settings.value(QStringLiteral("Properties/EnableLog"), QStringLiteral("False")))) {
            const QSignalBlocker block(chkSettings0);
            chkSettings0->setChecked(true);
            chkSettings_Click();
        }
        for (int i = 0; i < 3; ++i) {
            const ThresholdKey& t = thresholdKey(i);
            const QString text = settings.value(propertyKey(t.key), QString::fromLatin1(t.defaultText)).toString();
            // The default stands in only for a key that is absent. A key stored as empty text
            // leaves the field blank and is not written again.
            if (text.isEmpty())
                continue;
            m_filling = true;
            txtSettings[std::size_t(i)]->setText(text);
            m_filling = false;
            txtSettings_Change(i);
        }
        // If loading fails, the table is still drawn with whatever m_grid holds by then, and the
        // error goes on to the guard around this method.
        try {
            TrophyLoad(m_grid);
        } catch (...) {
            showGrid();
            throw;
        }
        showGrid();
    });
}

void frmSettings::Fill_CboSettings(const QStringList& printers)
{
    cboSettings0->clear();
    cboSettings0->addItems(trophyKinds());
    cboSettings1->clear();
    for (const QString& p : printers)
        if (!p.trimmed().isEmpty())
            cboSettings1->addItem(p);
    // Comes after the items, because the first item added to an empty box becomes its current one
    // and would replace the text. The name is shown even if no installed printer bears it.
    cboSettings1->setEditText(programPrinterName());
}

// Both buttons of a pair lead here, and what is stored is the state of the pair's key button, not
// of the one clicked. Where 10 is the key button, a click on 11 stores the text for false under
// the same key.
void frmSettings::optSettings_Click(int index)
{
    guard(kObject, QStringLiteral("optSettings_Click"), [&] {
        const OptionPair& p = optionPair(pairOfButton(index));
        QSettings().setValue(propertyKey(p.key), boolSettingText(optSettings[std::size_t(p.keyButton)]->isChecked()));
    });
}

void frmSettings::txtSettings_Change(int index)
{
    guard(kObject, QStringLiteral("txtSettings_Change"), [&] {
        const QString text = txtSettings[std::size_t(index)]->text();
        // Runs at each keystroke. An altitude tolerance that altFtStored turns down is not
        // written, so the last accepted value stays in the settings while the field shows what is
        // being typed.
        if (index == 1 && !altFtStored(text))
            return;
        QSettings().setValue(propertyKey(thresholdKey(index).key), text);
    });
}

void frmSettings::chkSettings_Click()
{
    guard(kObject, QStringLiteral("chkSettings_Click"), [&] {
        QSettings settings;
        if (chkSettings0->isChecked()) {
            // The log is opened before the setting is written, so an error thrown here leaves
            // EnableLog as it was.
            OpenDayLog();
            settings.setValue(QStringLiteral("Properties/EnableLog"), boolSettingText(true));
        } else {
            settings.setValue(QStringLiteral("Properties/EnableLog"), boolSettingText(false));
            settings.setValue(QStringLiteral("Properties/LogOn"), boolSettingText(false));
        }
        // Brings the new values to the settings store before the main window is told of the
        // change. There may be no main window, hence the test.
        settings.sync();
        if (MainWindow* main = mainWindow())
            main->Properties();
    });
}

// Index 0 is the kind editor lying over the trophy table, index 1 the printer box. A chosen kind
// goes into the current cell and the whole table is stored at once, whereas typed cells wait for
// the last column or for closing.
void frmSettings::cboSettings_Click(int index, const QString& choice)
{
    if (index == 0) {
        guard(kObject, QStringLiteral("cboSettings_Click"), [&] {
            const int row = flxTrophy->Row();
            const int col = flxTrophy->Col();
            if (row >= 0 && col >= 0) {
                m_grid.setCell(row, col, choice);
                showGrid();
                flxTrophy->setCurrentCell(row, col);
            }
            cboSettings0->hide();
            TrophySave();
        });
        return;
    }
    guard(kObject, QStringLiteral("cboSettings_Click"), [&] {
        gstrPrinterName = choice;
        SetDefaultPrinter(choice);
    });
}

void frmSettings::tabSetting_Click(int shown, int before)
{
    guard(kObject, QStringLiteral("tabSetting_Click"), [&] {
        // Entering the Trophy tab gives at least the wide size, leaving it returns to the minimum
        // width, and the height is kept. From tab 1 to 2 the window narrows; from 0 to 2 the width
        // stays as the user left it.
        if (shown == kTrophyTab)
            resize(std::max(twipsToPx(kWide), minimumWidth()), height());
        else if (before == kTrophyTab)
            resize(minimumWidth(), height());
        placeWindow();
    });
}

void frmSettings::placeWindow()
{
    PlaceForm(this, -1, 1000);
}

void frmSettings::resizeEvent(QResizeEvent* event)
{
    // The base class comes first; the columns are then shared out anew over the viewport's width.
    Form::resizeEvent(event);
    layoutTrophyColumns();
}

void frmSettings::layoutTrophyColumns()
{
    const int cols = flxTrophy->Cols();
    flxTrophy->setColWidth(0, 1455);
    // With no result-list column there is nothing to share, and the division below would be by
    // zero.
    if (cols <= 1)
        return;
    // The result-list columns share the rest of the width.
    const double share = (pxToTwips(flxTrophy->viewport()->width()) - flxTrophy->ColWidth(0)) / double(cols - 1);
    // With a viewport of 7455 twips and five columns, (7455 - 1455) / 4 gives 1500 for each result
    // list. A share under 300 is raised to 300, so with many columns the table grows wider than
    // the viewport.
    for (int c = 1; c < cols; ++c)
        flxTrophy->setColWidth(c, std::max(300, int(std::nearbyint(share))));
}

// ---------------------------------------------------------------- trophy table

void frmSettings::showGrid()
{
    // Taken before the row and column counts change, and set again below only if the cell still
    // lies within the table, as it may not after a deletion.
    const int row = flxTrophy->Row();
    const int col = flxTrophy->Col();
    // The header row (the result kinds) is data of the table, drawn as a header.
    flxTrophy->setRows(m_grid.rows());
    flxTrophy->setCols(m_grid.cols());
    for (int r = 0; r < m_grid.rows(); ++r)
        for (int c = 0; c < m_grid.cols(); ++c)
            flxTrophy->setTextMatrix(r, c, m_grid.cell(r, c));
    if (row >= 0 && col >= 0 && row < m_grid.rows() && col < m_grid.cols())
        flxTrophy->setCurrentCell(row, col);
    layoutTrophyColumns();
    // A negative value means that no row is left out; otherwise it is the index of the row the red
    // note speaks of.
    const int leftOut = trophyRowLeftOut(m_grid);
    lblTrophyNeeds->setText(leftOut < 0 ? QString() : trophyRowNeeds(leftOut));
    lblTrophyNeeds->setVisible(leftOut >= 0);
}

// Takes the current cell to be the one under the editor, so it has to run before the current cell
// moves. It only marks the table as unsaved; storing is left to the caller.
void frmSettings::commitOpenEditor()
{
    // A text still in the editor is written into its cell as Esc writes it.
    if (!txtTrophy->isVisible())
        return;
    const int row = flxTrophy->Row();
    const int col = flxTrophy->Col();
    if (row >= 0 && col >= 0 && row < m_grid.rows() && col < m_grid.cols()) {
        m_grid.setCell(row, col, txtTrophy->text());
        m_trophyUnsaved = true;
    }
    txtTrophy->clear();
    txtTrophy->hide();
    showGrid();
}

// Returns whether the window may close. The answer starts as true and turns false only when the
// user declines to lose an incomplete row, so an error caught by the guard before that does not
// keep the window open.
bool frmSettings::Form_QueryUnload()
{
    bool close = true;
    guard(kObject, QStringLiteral("Form_QueryUnload"), [&] {
        // Nothing typed is lost by closing: what the cells hold is stored,
        // and a row that cannot be stored is named before it goes.
        commitOpenEditor();
        if (m_trophyUnsaved)
            TrophySave();
        const int leftOut = trophyRowLeftOut(m_grid);
        if (leftOut < 0)
            return;
        // The question is asked in front of this window (closed by File >
        // Exit too, from the main window), and No leaves it in front.
        showForm();
        PromptOwner owner(this);
        // No is the default button, so Return pressed by habit keeps the window and the row.
        if (MsgBox(trophyRowNeeds(leftOut) + QStringLiteral("\n\nClose the window without it?"),
                   vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Properties"))
            == vbYes)
            return;
        close = false;
        showForm();
        // After No the user is led to the gap: the Trophy tab comes up, which also widens the
        // window through tabSetting_Click, and the editor opens on the first cell of the row left
        // out.
        if (tabSetting->currentIndex() != kTrophyTab)
            tabSetting->setCurrentIndex(kTrophyTab);
        flxTrophy->setCurrentCell(leftOut, 0);
        Move_txtTrophy();
    });
    return close;
}

void frmSettings::TrophySave()
{
    guard(kObject, QStringLiteral("TrophySave"), [&] {
        // The qualified name reaches the free function; inside this class the plain name means
        // this method. The mark is cleared only after storing has returned, so a failed store is
        // tried again on closing.
        orvane::TrophySave(m_grid);
        m_trophyUnsaved = false;
    });
}

// Returning true keeps an event from the widget it was meant for. Mouse presses on the table are
// swallowed even beside the cells, so the current cell changes only through flxTrophy_MouseDown.
bool frmSettings::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flxTrophy->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            const QModelIndex index = flxTrophy->indexAt(me->position().toPoint());
            if (index.isValid()) {
                // The current cell is set before the menu opens, because the menu commands read
                // their row and column from it.
                flxTrophy_MouseDown(index.row(), index.column(), me->button() == Qt::RightButton);
                if (me->button() == Qt::RightButton)
                    mnuPopUp->popup(me->globalPosition().toPoint());
            }
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            // Takes no position: the first press of the double-click has already made the cell
            // under the mouse current.
            flxTrophy_DblClick();
            return true;
        }
    }
    if (watched == flxTrophy && event->type() == QEvent::KeyPress) {
        // F2 or Return opens the cell's editor as a double-click does.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) {
            flxTrophy_DblClick();
            return true;
        }
    }
    if (watched == txtTrophy && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // The filter sees Tab before the line edit does. Swallowed here, it moves to the next cell
        // instead of taking the focus out of the table.
        if (txtTrophy_KeyPress(ke->key()))
            return true;
    }
    return Form::eventFilter(watched, event);
}

void frmSettings::flxTrophy_MouseDown(int row, int col, bool rightButton)
{
    flxTrophy->setCurrentCell(row, col);
    if (rightButton)
        return;
    // A click drops a text that was not committed.
    txtTrophy->clear();
    flxTrophy->hideEditors();
}

void frmSettings::flxTrophy_DblClick()
{
    const int row = flxTrophy->Row();
    const int col = flxTrophy->Col();
    if (row < 0 || col < 0)
        return;
    // The header's result kinds are chosen from the list; its caption, like
    // every other cell, is typed.
    if (row == 0 && col > 0)
        Move_cboSettings();
    else
        Move_txtTrophy();
}

void frmSettings::Move_txtTrophy()
{
    const int row = flxTrophy->Row();
    const int col = flxTrophy->Col();
    if (row < 0 || col < 0)
        return;
    // Read from m_grid and not from the drawn table, since m_grid is what will be stored.
    txtTrophy->setText(m_grid.cell(row, col));
    // As wide as the text with room to type on.
    const int textWidth = txtTrophy->fontMetrics().horizontalAdvance(txtTrophy->text() + QStringLiteral("     "));
    flxTrophy->placeEditor(txtTrophy, row, col, textWidth);
}

void frmSettings::Move_cboSettings()
{
    const int row = flxTrophy->Row();
    const int col = flxTrophy->Col();
    // A result-list column can be as narrow as 300 twips, so the drop-down list gets a least width
    // of its own to keep the kinds readable.
    cboSettings0->view()->setMinimumWidth(twipsToPx(1600));
    cboSettings0->setEditText(m_grid.cell(row, col));
    flxTrophy->placeEditor(cboSettings0, row, col);
}

// Returns true for a key it has used up. With three columns, Return in column 0 writes the cell
// and opens column 1, then column 2, and Return there stores the table. With no current cell the
// key is left to the line edit.
bool frmSettings::txtTrophy_KeyPress(int key)
{
    bool handled = false;
    guard(kObject, QStringLiteral("txTrophy_KeyPress"), [&] {
        const int row = flxTrophy->Row();
        const int col = flxTrophy->Col();
        if (row < 0 || col < 0)
            return;
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
            handled = true;
            m_grid.setCell(row, col, txtTrophy->text());
            showGrid();
            txtTrophy->clear();
            if (col < m_grid.cols() - 1) {
                flxTrophy->setCurrentCell(row, col + 1);
                Move_txtTrophy();
            } else {
                flxTrophy->setCurrentCell(row, col);
                txtTrophy->hide();
                TrophySave();
            }
        } else if (key == Qt::Key_Escape) {
            handled = true;
            // Escape keeps the typed text instead of dropping it. The cell is only marked as
            // unsaved and reaches the store with the next save, at the latest when the window
            // closes.
            m_grid.setCell(row, col, txtTrophy->text());
            m_trophyUnsaved = true;
            showGrid();
            txtTrophy->clear();
            txtTrophy->hide();
        }
    });
    return handled;
}

void frmSettings::mnuPopupAddComp_Click()
{
    guard(kObject, QStringLiteral("mnuPopupAddComp_Click"), [&] {
        int row = std::max(flxTrophy->Row(), 0);
        // A row is appended only when the current one is the last and its first cell is filled; an
        // empty last row is used as it is. showGrid has to run before the new row can become
        // current.
        if (!m_grid.cell(row, 0).isEmpty() && row == m_grid.rows() - 1) {
            m_grid.appendRow();
            showGrid();
            ++row;
        }
        flxTrophy->setCurrentCell(row, 0);
        Move_txtTrophy();
    });
}

void frmSettings::mnuPopUpAddList_Click()
{
    guard(kObject, QStringLiteral("mnuPopUpAddList_Click"), [&] {
        m_grid.appendCol();
        showGrid();
        // The new column's header cell takes the kind of result list. Choosing one runs
        // cboSettings_Click, which stores the table.
        flxTrophy->setCurrentCell(0, m_grid.cols() - 1);
        Move_cboSettings();
    });
}

void frmSettings::mnuPopupDeletComp_Click()
{
    trophyCommand(QStringLiteral("mnuPopupDeletComp_Click"),
                  [this] { return trophyDeleteCompetition(m_grid, flxTrophy->Row()); });
}

void frmSettings::mnuPopUpDeleteList_Click()
{
    trophyCommand(QStringLiteral("mnuPopUpDeleteList_Click"), [this] {
        return trophyDeleteResultList(m_grid, flxTrophy->Row(), flxTrophy->Col());
    });
}

// The common path of the two delete commands. The change runs inside the guard, so an error is
// reported under the name of the command that was chosen; if it returns false, nothing is stored
// or redrawn.
void frmSettings::trophyCommand(const QString& procedure, const std::function<bool()>& change)
{
    guard(kObject, procedure, [&] {
        // A command that changed the table stores it whole.
        if (!change())
            return;
        orvane::TrophySave(m_grid);
        m_trophyUnsaved = false;
        showGrid();
    });
}

} // namespace orvane
