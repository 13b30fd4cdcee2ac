/*
 * Runs the competitor register: browsing, adding, editing and deleting, a sortable list beside the
 * fields, import from a pasted e-mail line and copying of e-mail addresses. One record set,
 * rstComp, feeds both the boxes and the list, and mvarPosition remembers the place in it, counted
 * from 1, to return to after a reload. The registration box is tied to the aircraft register: its
 * text is looked up when it loses the focus and again on saving, and an unknown one ends an edit
 * but not an add. The event filter routes focus, mouse and resize events to these steps, some of
 * them queued until the event is over. Database work runs inside guard, which reports whether it
 * went through.
 */
#include "competitors/frmCompetitor.h"
#include "reports/frmPrintCompetitors.h"

#include "common/DateText.h"
#include "common/Error.h"
#include "common/OleDate.h"
#include "competitors/CompetitorLine.h"
#include "competitors/CompetitorRules.h"
#include "competitors/NavTestLink.h"
#include "competitors/frmAircraft.h"
#include "competitors/frmExpCompetitor.h"
#include "competitors/frmImpCompetitor.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/PropertySettings.h"
#include "database/Schema.h"
#include "ui/CommonWidgets.h"
#include "ui/TextShown.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace orvane {

namespace {

const QString kObject = QStringLiteral("frmCompetitor");
// Most procedures of this window put their call-trace entry at the end of
// the trace; the toolbar, the keys and the address list put it in front.

// A stored date (an Automation date) as dates are shown.
QString storedDateText(const QVariant& v)
{
    // An empty date column gives an empty box and not the day that number 0 would stand for.
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return shownDate(v.toDate());
    // Other values are taken as day numbers; in that count 36526 is 1 January 2000.
    return shownDate(oleToDate(v.toDouble()));
}

// The list's number, club and registration stand on one line each: only a
// name breaks into lines. A registration with a blank ("OK-WWM 12345") is
// never split onto a second line the row has no room for, and a column ever
// too narrow shows "…" rather than a text cut without a sign.
class OneLineBesideTheName : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base fills the option from the item and the view first; changes made before it would
        // be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() != 1) {
            option->features &= ~QStyleOptionViewItem::WrapText;
            option->textElideMode = Qt::ElideRight;
        }
    }
};

} // namespace

frmCompetitor::frmCompetitor() : Form(QStringLiteral("frmCompetitor"), 3)
{
    setCaption(QStringLiteral("Competitors"));
    policy.addText = QStringLiteral("Add Competitor");
    setupFrame(QStringLiteral("tbrCompetitor"));
    addToolKey(QStringLiteral("Email"), QStringLiteral("Email"), true, false);
    addToolKey(QStringLiteral("Import"), QStringLiteral("Import"), true, false);
    addToolKey(QStringLiteral("Export"), QStringLiteral("Export"), true, false);
    addToolKey(QStringLiteral("E-adr"), QStringLiteral("E-adr"), true, true, [this] { return CheckEmail(); });
    // Print stands after the window's own keys, as the toolbar has it.
    QAction* print = toolKey(QStringLiteral("Print"));
    // A toolbar has no call to move an action, so Print is taken out and put back in front of
    // Help. Help is hidden afterwards but is still needed as the place to insert before.
    toolBar()->removeAction(print);
    toolBar()->insertAction(toolKey(QStringLiteral("Help")), print);
    toolKey(QStringLiteral("Help"))->setVisible(false);
    setKeyCondition(QStringLiteral("Print"), [this] { return rowCount() > 0; });
    // The second condition lets Edit start a first competitor after an add on an empty register
    // was cancelled.
    setKeyCondition(QStringLiteral("Edit"), [this] { return rowCount() > 0 || m_editOnEmpty; });
    const std::pair<const char*, const char*> tips[] = {
        {"AddNew", "Add Competitor..."},
        {"Edit", "Edit Competitor Information..."},
        {"Update", "Update Database..."},
        {"Cancel", "Cancel Changes..."},
        {"Delete", "Delete Competitor..."},
        {"Email", "Import competitors from E-mail"},
        {"Import", "Import competitors from Orvane database"},
        {"Export", "Export competitors to file"},
        {"E-adr", "Copy E-mail addresses"},
        {"Print", "Print ..."},
        {"Close", "Close Form..."}};
    for (const auto& [key, tip] : tips)
        toolKey(QLatin1String(key))->setToolTip(QLatin1String(tip));

    // ---- Left half: the two tab pages.
    tabComp = new QTabWidget(content());
    tabComp->setObjectName(QStringLiteral("tabComp"));
    for (int i = 0; i < 16; ++i) {
        // The index is the box's number throughout the window, in the tables of this constructor,
        // in showCurrent, in save and in the e-mail import. Box 4 is the registration, in upper
        // case. The boxes get their parents later, when the page layouts take them in.
        QLineEdit* box = i == 4 ? new UpperCaseLineEdit : new QLineEdit;
        box->setObjectName(QStringLiteral("txtComp%1").arg(i));
        txtComp[std::size_t(i)] = box;
        addField(box);
    }
    txtComp[6]->hide();
    // The text boxes take what their columns store, so a save never cuts a
    // name or a team mark short.
    const std::pair<int, const char*> columns[] = {{1, "FirstName"}, {2, "Surname"},   {3, "Country"},
                                                   {4, "AircraftReg"}, {8, "Street"},   {9, "ZipCode"},
                                                   {10, "City"},      {13, "PhoneCell"}, {14, "Email"}};
    for (const auto& [box, column] : columns)
        limitToColumn(txtComp[std::size_t(box)], QStringLiteral("Competitor"), QLatin1String(column));
    limitToColumn(txtComp[5], QStringLiteral("Aircraft"), QStringLiteral("AircraftType"));
    // The club, registration and aircraft type boxes show the longest text
    // their columns hold whole: a short column (club, registration "OK-WWM
    // 12345") as many wide letters, the type as many digits.
    const std::tuple<int, const char*, const char*> firstPage[] = {{3, "Competitor", "Country"},
                                                                   {4, "Competitor", "AircraftReg"},
                                                                   {5, "Aircraft", "AircraftType"}};
    for (const auto& [box, table, column] : firstPage) {
        QLineEdit* edit = txtComp[std::size_t(box)];
        const int size = textColumnSize(QLatin1String(table), QLatin1String(column));
        // Without a known column size the box keeps its default width.
        if (size <= 0)
            continue;
        // A size of 12 is measured as twelve W's and a size of 30 as thirty zeros; thirty W's
        // would make the page far wider than real type names need.
        const QString longest(size, size <= 12 ? QLatin1Char('W') : QLatin1Char('0'));
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        const QMargins margins = edit->textMargins() + edit->contentsMargins();
        const int text = edit->fontMetrics().horizontalAdvance(longest) + margins.left() + margins.right() + 4;
        // The style adds its own frame around the measured text, so the minimum is asked from the
        // style and not guessed from the text width.
        edit->setMinimumWidth(
            edit->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(text, edit->sizeHint().height()), edit).width());
    }
    const char* checks[] = {"In competition", "Deb", "In pentathlon", "Female"};
    for (int i = 0; i < 4; ++i) {
        chkBasic[std::size_t(i)] = new QCheckBox(QLatin1String(checks[i]));
        chkBasic[std::size_t(i)]->setObjectName(QStringLiteral("chkBasic%1").arg(i));
        addField(chkBasic[std::size_t(i)]);
    }
    cboBasic = new QComboBox;
    cboBasic->setObjectName(QStringLiteral("cboBasic"));
    cboBasic->setEditable(true);
    auto* lblClass = new QLabel(QStringLiteral("Handicap class:"));
    lblClass->setObjectName(QStringLiteral("lblBasic10"));
    auto* lblNoClass = new QLabel(QStringLiteral("( 0 = no handicap )"));
    lblNoClass->setObjectName(QStringLiteral("lblBasic11"));
    // The handicap class starts hidden together with its two labels. The labels carry object names
    // because Get_Data finds them by name, having no members for them.
    for (QWidget* w : {static_cast<QWidget*>(cboBasic), static_cast<QWidget*>(lblClass), static_cast<QWidget*>(lblNoClass)})
        w->hide();

    auto* basic = new QWidget;
    auto* basicForm = new QFormLayout(basic);
    const std::pair<int, const char*> basicRows[] = {{0, "Competitor No:"},  {1, "First Name:"},
                                                     {2, "Surname:"},        {3, "Country Code or Club:"},
                                                     {4, "Aircraft Registration:"}, {5, "Aircraft Type:"},
                                                     {7, "TAS:"}};
    for (const auto& [box, label] : basicRows) {
        auto* row = new QHBoxLayout;
        row->addWidget(txtComp[std::size_t(box)]);
        if (box == 3)
            row->addWidget(new QLabel(QStringLiteral("/ team")));
        if (box == 7)
            row->addWidget(new QLabel(QStringLiteral("kt")));
        basicForm->addRow(QLatin1String(label), row);
    }
    basicForm->addRow(txtComp[6]);
    for (QCheckBox* c : chkBasic)
        basicForm->addRow(c);
    basicForm->addRow(lblClass, cboBasic);
    basicForm->addRow(lblNoClass);
    tabComp->addTab(basic, QStringLiteral("&Basic information"));

    auto* optional = new QWidget;
    auto* optionalForm = new QFormLayout(optional);
    lblOptHeader = new QLabel;
    lblOptHeader->setObjectName(QStringLiteral("lblOpt7"));
    lblOptHeader->setStyleSheet(QStringLiteral("color: blue"));
    optionalForm->addRow(lblOptHeader);
    const std::pair<int, const char*> optionalRows[] = {
        {8, "Address:"},    {9, "Zip Code:"},  {10, "City:"},
        {14, "e-mail:"},    {13, "Cell Phone:"}, {11, "FAI License expiry date:"},
        {12, "Medical expiry date:"}, {15, "SEP or similar expiry date:"}};
    for (const auto& [box, label] : optionalRows)
        optionalForm->addRow(QLatin1String(label), txtComp[std::size_t(box)]);
    tabComp->addTab(optional, QStringLiteral("&Optional information"));

    cmdList = new QPushButton(QStringLiteral("Show List =>"), content());
    cmdList->setObjectName(QStringLiteral("cmdList"));
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdList_Click(); });

    // ---- Right half: the headings and the list.
    auto* right = new QWidget(content());
    right->setObjectName(QStringLiteral("listHalf"));
    auto* rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    // The headings stand over the list's columns, each as wide as its
    // column (placed by placeHeadings as the columns are fitted).
    auto* headings = new QWidget(right);
    headings->setObjectName(QStringLiteral("lblCompHeadings"));
    const char* headingTexts[] = {" No", "Competitor", "Country", "Aircraft"};
    int widths[] = {twipsToPx(400), twipsToPx(1940), twipsToPx(1040), twipsToPx(970)};
    // The number column holds a four-digit number whole, with the cell's
    // margins on either side.
    const int cellMargins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    // Four eights stand for the widest four-digit number. The same cell margins are used in
    // fitListColumns, so the starting width and the fitted width agree.
    widths[0] = std::max(widths[0], fontMetrics().horizontalAdvance(QStringLiteral("8888")) + cellMargins);
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QLatin1String(headingTexts[i]), headings);
        l->setObjectName(QStringLiteral("lblComp%1").arg(i));
        l->setAutoFillBackground(true);
        lblComp[std::size_t(i)] = l;
    }
    headings->setFixedHeight(lblComp[0]->sizeHint().height());
    flxComp = new QTableWidget(0, 4, right);
    flxComp->setObjectName(QStringLiteral("flxComp"));
    flxComp->horizontalHeader()->hide();
    flxComp->verticalHeader()->hide();
    flxComp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxComp->setSelectionBehavior(QAbstractItemView::SelectRows);
    flxComp->setSelectionMode(QAbstractItemView::SingleSelection);
    flxComp->setItemDelegate(new OneLineBesideTheName(flxComp));
    // The columns are fitted to the list's width (the headings above stand
    // over them): nothing is read by scrolling across.
    flxComp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // These are only starting widths. The list is still hidden here and fitListColumns does
    // nothing until it is visible.
    for (int i = 0; i < 4; ++i)
        flxComp->setColumnWidth(i, widths[i]);
    placeHeadings();
    connect(flxComp, &QTableWidget::cellClicked, this, [this](int row, int) { flxComp_Click(row); });
    rightBox->addWidget(headings);
    rightBox->addWidget(flxComp, 1);
    right->hide();

    auto* left = new QVBoxLayout;
    auto* listLine = new QHBoxLayout;
    listLine->addStretch();
    listLine->addWidget(cmdList);
    left->addLayout(listLine);
    left->addWidget(tabComp, 1);
    auto* box = new QHBoxLayout(content());
    box->addLayout(left);
    box->addWidget(right, 1);

    // Every key stays in sight, whatever the fonts make of the given width.
    toolBar()->setMinimumWidth(toolBar()->sizeHint().width());
    setGeometryTwips(2500, 1700, 5700, 6820);
}

void frmCompetitor::Form_Load()
{
    tabComp->setCurrentIndex(0);
    // Set before the base window loads, so that a reopened window starts at the first competitor
    // and not at the position of its last use.
    mvarPosition = 1;
    RecordWindow::Form_Load();
}

void frmCompetitor::Form_Unload()
{
    // The import window this window was opened by stays: the user works there.
    if (frmImpCompetitor* imp = frmImpCompetitor::loaded()) {
        // An import window that opened this register itself is only told that it closed; any other
        // open import window is closed along with it.
        if (imp->openedRegister())
            imp->registerClosed();
        else
            imp->unloadForm();
    }
}

// ---------------------------------------------------------------- reading

void frmCompetitor::openRegister(const QString& orderBy)
{
    // The order is kept so that CompetitorE_adr can collect the addresses in the order the
    // register was last opened in.
    m_order = orderBy;
    // With the handicap option the competition's columns are joined to every competitor without a
    // condition. This gives each competitor once as long as Competition holds one row; a second
    // row would double the register.
    const QString from = gbolOptHandicap
                             ? QStringLiteral("SELECT \"Competitor\".*, \"Competition\".\"OptHandicap\", "
                                              "\"Competition\".\"HandiClasses\" FROM \"Competitor\", \"Competition\"")
                             : QStringLiteral("SELECT * FROM \"Competitor\"");
    rstComp.open(gcnnDatabase, from + QStringLiteral(" ORDER BY ") + orderBy);
    // The addresses are copied out by row, so CheckEmail can look through them without moving the
    // current record each time the keys are updated.
    m_emails.clear();
    for (rstComp.MoveFirst(); !rstComp.isEOF(); rstComp.MoveNext())
        m_emails << rstComp.text(QStringLiteral("Email"));
    rstComp.MoveFirst();
}

void frmCompetitor::Get_Data()
{
    m_editOnEmpty = false;
    // A load always starts in the order of sort 0, whichever heading was clicked before.
    openRegister(competitorSortOrder(0));
    flxComp_Fill();
    if (gbolOptHandicap && gbolHandicap) {
        Fill_ComboBox();
    } else {
        for (const char* name : {"lblBasic10", "lblBasic11"})
            if (auto* l = findChild<QLabel*>(QLatin1String(name)))
                l->hide();
        cboBasic->hide();
    }
    chkBasic[2]->setVisible(gbolPent);
    // The female mark has two reasons to be shown, the pentathlon or its own setting; the
    // pentathlon mark has only the first.
    chkBasic[3]->setVisible(gbolPent || femaleSettingOn());
}

void frmCompetitor::reloadRegister()
{
    reload();
    // The reload moves the record set, so the remembered position is applied afterwards. After
    // deleting the last of five competitors, position 5 is held to 4 and the new last one is
    // shown.
    showPosition(mvarPosition);
}

void frmCompetitor::showPosition(int position)
{
    guard(kObject, QStringLiteral("Get_Data"), ErrorStyle::appendedTrace(), [&] {
        if (rowCount() > 0) {
            // The position counts from 1 and moveTo from 0. Position 8 in a register of 6 becomes
            // 6, which is row 5.
            mvarPosition = std::clamp(position, 1, rowCount());
            moveTo(mvarPosition - 1);
        }
        showCurrent();
        updateStatus();
    });
}

void frmCompetitor::Fill_ComboBox()
{
    guard(kObject, QStringLiteral("Fill_ComboBox"), ErrorStyle::appendedTrace(), [&] {
        if (!competition())
            return;
        gbolHandicap = false;
        cboBasic->hide();
        cboBasic->clear();
        // The classes run from 0, no handicap, up to the competition's highest, but never past 9:
        // with 3 classes the entries are 0, 1, 2 and 3.
        for (int i = 0; i <= gintHandiClasses && i <= 9; ++i)
            cboBasic->addItem(QString::number(i));
        cboBasic->setEditText(QStringLiteral("0"));
        openRegister(competitorSortOrder(mstrSort));
        if (rowCount() > 0) {
            mvarPosition = std::clamp(mvarPosition, 1, rowCount());
            // Opening the register put it on its first record, so the remembered position is
            // restored before the fields are shown.
            moveTo(mvarPosition - 1);
        }
        showCurrent();
        updateStatus();
    });
}

void frmCompetitor::flxComp_Fill()
{
    if (rowCount() == 0)
        return;
    flxComp->setRowCount(0);
    // Rows are added in record order, so row r is record r + 1. flxComp_Click moves straight to
    // the clicked row on the strength of this, and a list sorted on its own would open the wrong
    // competitor.
    for (rstComp.MoveFirst(); !rstComp.isEOF(); rstComp.MoveNext()) {
        const int r = flxComp->rowCount();
        flxComp->insertRow(r);
        const QString cells[] = {rstComp.text(QStringLiteral("CompNr")),
                                 rstComp.text(QStringLiteral("Surname")) + QLatin1Char(' ')
                                     + rstComp.text(QStringLiteral("FirstName")),
                                 rstComp.text(QStringLiteral("Country")), rstComp.text(QStringLiteral("AircraftReg"))};
        for (int c = 0; c < 4; ++c)
            flxComp->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    rstComp.MoveFirst();
    fitListColumns();
}

void frmCompetitor::fitListColumns()
{
    // A hidden list has no settled width to fit to. cmdList_Click calls this again once the list
    // is shown.
    if (!flxComp->isVisible())
        return;
    // The number, country and registration columns are as wide as their
    // longest text (and heading); the names take the room left, breaking
    // onto a second line where a name is longer, the rows as high as that.
    const int cellMargins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const QFontMetrics fm = flxComp->fontMetrics();
    std::array<int, 4> widths{};
    for (int c = 0; c < 4; ++c) {
        // The heading's text, with the margins of the cells below it.
        const QLabel* heading = lblComp[std::size_t(c)];
        // The heading counts as one more text of its column, so a column of short entries still
        // shows its title whole.
        widths[std::size_t(c)] = heading->fontMetrics().horizontalAdvance(heading->text()) + 2 * heading->margin() + cellMargins;
        for (int r = 0; r < flxComp->rowCount(); ++r)
            if (const QTableWidgetItem* it = flxComp->item(r, c))
                widths[std::size_t(c)] = std::max(widths[std::size_t(c)],
                                                  (c == 1 ? widestUnbrokenPart(fm, it->text())
                                                          : fm.horizontalAdvance(it->text()))
                                                      + cellMargins);
    }
    const int room = flxComp->viewport()->width() - widths[0] - widths[2] - widths[3];
    // The name column takes what the other three leave, but never less than its longest unbroken
    // part. In a list 300 wide with the others at 40, 60 and 70, the room is 130; a part of 90
    // gives 130, while one of 150 gives 150 and the columns stand 20 too wide, which cmdList_Click
    // makes up by widening the window.
    widths[1] = std::max(widths[1], room);
    for (int c = 0; c < 4; ++c)
        flxComp->setColumnWidth(c, widths[std::size_t(c)]);
    placeHeadings();
    // Row heights depend on where the names break, so they are worked out only after the column
    // widths are set.
    flxComp->resizeRowsToContents();
    // A capital with two marks ("Ễ", "Ặ") reaches above the font's ascent:
    // the row grows by that much above and below its centred line, so the
    // marks are drawn whole, as the printed lists draw them.
    for (int r = 0; r < flxComp->rowCount(); ++r) {
        int over = 0;
        for (int c = 0; c < 4; ++c)
            if (const QTableWidgetItem* it = flxComp->item(r, c))
                over = std::max(over, marksBeyondLine(fm, it->text()));
        // With marks reaching 3 pixels too high the row grows by 6, because the text is centred
        // and only half of the gain lies above it.
        if (over > 0)
            flxComp->setRowHeight(r, flxComp->rowHeight(r) + 2 * over);
    }
}

void frmCompetitor::placeHeadings()
{
    // In front of the first column the list's frame, no room between them.
    int x = flxComp->frameWidth();
    // Each heading starts where the one before it ends: with a frame of 1 and columns of 40 and
    // 130, the first three stand at 1, 41 and 171.
    for (int c = 0; c < 4; ++c) {
        QLabel* heading = lblComp[std::size_t(c)];
        heading->setGeometry(x, 0, flxComp->columnWidth(c), heading->parentWidget()->height());
        x += flxComp->columnWidth(c);
    }
}

void frmCompetitor::emptyBoxes(int from)
{
    for (int i = from; i < 16; ++i)
        txtComp[std::size_t(i)]->clear();
}

void frmCompetitor::showCurrent()
{
    if (rowCount() == 0) {
        // The number box is left alone here; cancelEntry and removeCurrent clear it themselves
        // where it has to go.
        emptyBoxes(1);
        return;
    }
    if (!rstComp.hasCurrent())
        return;
    txtComp[0]->setText(rstComp.text(QStringLiteral("CompNr")));
    const std::pair<int, const char*> texts[] = {{1, "FirstName"}, {2, "Surname"}, {3, "Country"}, {4, "AircraftReg"},
                                                 {7, "TAS"},       {8, "Street"},  {9, "ZipCode"}, {10, "City"},
                                                 {13, "PhoneCell"}, {14, "Email"}};
    for (const auto& [box, field] : texts)
        showStoredText(txtComp[std::size_t(box)], rstComp.text(QLatin1String(field)));
    const std::pair<int, const char*> dates[] = {{11, "FAI"}, {12, "Medical"}, {15, "SEP"}};
    // Dates are converted from their stored form, so they are kept apart from the plain text
    // fields above.
    for (const auto& [box, field] : dates)
        txtComp[std::size_t(box)]->setText(storedDateText(rstComp.value(QLatin1String(field))));
    chkBasic[0]->setChecked(isTrue(rstComp.value(QStringLiteral("InComp"))));
    chkBasic[1]->setChecked(isTrue(rstComp.value(QStringLiteral("Deb"))));
    if (gbolOptHandicap)
        cboBasic->setEditText(rstComp.text(QStringLiteral("HandiClass")));
    // Without the pentathlon the box is hidden and also unchecked, whatever the record says.
    chkBasic[2]->setChecked(gbolPent && isTrue(rstComp.value(QStringLiteral("Pent"))));
    chkBasic[3]->setChecked(isTrue(rstComp.value(QStringLiteral("Female"))));
    lblOptHeader->setText(txtComp[1]->text() + QLatin1Char(' ') + txtComp[2]->text());
    // The type is stored with the aircraft and not with the competitor, so it is looked up from
    // the registration just put into box 4.
    AircraftType_Test();
}

bool frmCompetitor::CheckEmail() const
{
    // During an add the boxes do not show a stored competitor, and an empty register has no
    // addresses, so the key is off in both cases.
    if (mode() == Mode::Adding || rowCount() == 0)
        return false;
    for (int r = std::max(currentRow(), 0); r < m_emails.size(); ++r)
        if (!m_emails.at(r).isEmpty())
            return true;
    return false;
}

bool frmCompetitor::AircraftType_Test()
{
    const auto type = aircraftTypeOf(gcnnDatabase, txtComp[4]->text());
    mbolNoAircraft = !type.has_value();
    if (type) {
        txtComp[5]->setText(*type);
        // While the user is entering data, a known registration already settles the type, so the
        // focus goes on to the speed box. In browsing the focus is left where it is.
        if (mode() != Mode::Browse)
            txtComp[7]->setFocus();
    }
    return type.has_value();
}

// ---------------------------------------------------------------- list and keys

void frmCompetitor::cmdList_Click()
{
    mbolListShown = !mbolListShown;
    // The list half must be shown before the columns are fitted, since fitListColumns leaves a
    // hidden list as it is.
    findChild<QWidget*>(QStringLiteral("listHalf"))->setVisible(mbolListShown);
    cmdList->setText(mbolListShown ? QStringLiteral("<= Hide list") : QStringLiteral("Show List =>"));
    // Never narrower than the keys and fields need.
    frame()->resize(std::max(twipsToPx(mbolListShown ? 10550 : 5700), frame()->minimumSizeHint().width()),
                    frame()->height());
    fitListColumns();
    if (!mbolListShown)
        return;
    // Wider still where the list's columns need it (a long club, a
    // registration of 12 characters), as far as the window area allows.
    int columns = 0;
    for (int c = 0; c < flxComp->columnCount(); ++c)
        columns += flxComp->columnWidth(c);
    // The shortfall is measured against the list's inner width. With columns of 520 in a viewport
    // of 480 the window grows by 40, or by less where the edge of the window area comes first.
    const int missing = columns - flxComp->viewport()->width();
    if (missing > 0) {
        int width = frame()->width() + missing;
        if (const QWidget* area = frame()->parentWidget())
            width = std::min(width, area->width() - frame()->x());
        frame()->resize(width, frame()->height());
        // The layout is carried out at once; otherwise the second fitting would still measure the
        // list's old width.
        if (layout())
            layout()->activate();
        fitListColumns();
    }
}

void frmCompetitor::lblComp_Click(int index)
{
    // Sorting reopens the record set, which would take the current record away from a running add
    // or edit.
    if (mode() != Mode::Browse)
        return;
    guard(kObject, QStringLiteral("lblComp_Click"), ErrorStyle::appendedTrace(), [&] {
        // Read before the register is opened again, because that moves the record set to its first
        // record.
        if (rstComp.hasCurrent())
            mvarPosition = currentRow() + 1;
        mstrSort = index;
        openRegister(competitorSortOrder(index));
        flxComp_Fill();
        for (int i = 0; i < 4; ++i) {
            QPalette p = lblComp[std::size_t(i)]->palette();
            // The clicked heading gets the lighter colour and the others the button colour, so one
            // heading at a time marks the sort order.
            p.setColor(QPalette::Window, palette().color(i == index ? QPalette::Midlight : QPalette::Button));
            lblComp[std::size_t(i)]->setPalette(p);
        }
    });
}

void frmCompetitor::flxComp_Click(int row)
{
    if (mode() != Mode::Browse)
        return;
    guard(kObject, QStringLiteral("flxComp_Click"), ErrorStyle::appendedTrace(), [&] {
        if (rowCount() > 0 && row >= 0 && row < rowCount()) {
            moveTo(row);
            mvarPosition = row + 1;  // the position a later reload returns to
        }
        showCurrent();
        updateStatus();
    });
}

void frmCompetitor::unknownAircraftCancels()
{
    // The message box takes the focus and lets queued calls run, so the registration box's own
    // focus-out can arrive here while the message is still open. The flag stops a second message,
    // and the rollback resets it however this method is left.
    if (m_tellingNoAircraft)
        return;
    const QScopedValueRollback<bool> telling(m_tellingNoAircraft, true);
    // The cancel that follows drops all of the edit: the box says so.
    MsgBox(QStringLiteral("You have to add ") + txtComp[4]->text()
               + QStringLiteral(" in Aircrafts\r\nbefore you can change to it")
               + QStringLiteral("\r\n\r\nThe edit was abandoned: nothing typed in it was stored."),
           vbExclamation, QStringLiteral("Aircraft do not exist"));
    // Cancelling comes after the message, which still needs the rejected registration from box 4;
    // the cancel overwrites it with the stored one.
    CompetitorCancel();
}

void frmCompetitor::txtComp4_LostFocus()
{
    // The box of an unknown registration is open (asked by Update): the
    // focus it took is no second leaving of the box.
    if (m_tellingNoAircraft)
        return;
    guard(kObject, QStringLiteral("txtComp_LostFocus"), ErrorStyle::appendedTrace(), [&] {
        const bool editing = mode() == Mode::Editing;
        // SetFields locks the type box for an edit; it is opened again once the registration has
        // been left.
        if (editing)
            txtComp[5]->setReadOnly(false);
        // Emptied before the lookup, because AircraftType_Test writes only a type it has found and
        // the previous aircraft's type would otherwise remain. In an add an unknown registration
        // is allowed: the type box stays empty for the user to fill, and the save can add the
        // aircraft.
        txtComp[5]->clear();
        if (!AircraftType_Test() && editing)
            unknownAircraftCancels();
    });
}

bool frmCompetitor::eventFilter(QObject* watched, QEvent* event)
{
    // Events also arrive while the window is being built or taken down; they are left to the base
    // until the form is loaded.
    if (isFormLoaded()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching to another program or opening a popup menu does not count as leaving the
            // box; otherwise a half-typed registration would be looked up and could cancel the
            // edit.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                // Queued, so that the focus change is finished before the lookup moves the focus
                // again or opens a message.
                if (watched == txtComp[4])
                    QMetaObject::invokeMethod(this, [this] { txtComp4_LostFocus(); }, Qt::QueuedConnection);
                else if (watched == txtComp[2])
                    lblOptHeader->setText(txtComp[1]->text() + QLatin1Char(' ') + txtComp[2]->text());
            }
        } else if (type == QEvent::FocusIn) {
            // The page of the box that gets the focus comes to the front:
            // nothing is typed into a box out of sight.
            if (auto* box = qobject_cast<QWidget*>(watched); box && tabComp->isAncestorOf(box))
                for (int i = 0; i < tabComp->count(); ++i)
                    if (tabComp->widget(i)->isAncestorOf(box) && i != tabComp->currentIndex())
                        tabComp->setCurrentIndex(i);
            // Selecting everything waits until the click that gave the focus has been handled;
            // done at once, the click would place the cursor and drop the selection.
            for (QLineEdit* box : txtComp)
                if (watched == box)
                    QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (type == QEvent::MouseButtonPress) {
            for (int i = 0; i < 4; ++i)
                if (watched == lblComp[std::size_t(i)])
                    lblComp_Click(i);
        } else if (type == QEvent::Resize && watched == flxComp->viewport()) {
            // The list's room changed (the window, or a scroll bar that
            // came or went as the rows grew): the columns fit it again.
            QMetaObject::invokeMethod(this, [this] { fitListColumns(); }, Qt::QueuedConnection);
        } else if (type == QEvent::KeyPress && (watched == flxComp || watched == flxComp->viewport())) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Shift || key == Qt::Key_Control)
                MsgBox(QStringLiteral("Only single select allowed"), vbExclamation, QStringLiteral("Single select"));
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- editing

void frmCompetitor::SetFields(bool editable)
{
    // The base sets all the fields by the mode first; the two boxes not open to typing in an edit
    // are then locked again.
    RecordWindow::SetFields(editable);
    if (mode() == Mode::Editing) {
        txtComp[5]->setReadOnly(true);
        txtComp[6]->setReadOnly(true);
    }
}

void frmCompetitor::CompetitorAdd()
{
    guard(kObject, QStringLiteral("CompetitorAdd"), ErrorStyle::appendedTrace(), [&] {
        // The mode changes only when beginAdd has prepared the boxes.
        if (beginAdd())
            setMode(Mode::Adding);
    });
}

bool frmCompetitor::beginAdd()
{
    if (rowCount() > 0) {
        // With no current record the position already remembered is kept.
        mvarPosition = rstComp.hasCurrent() ? currentRow() + 1 : mvarPosition;
        moveTo(rowCount() - 1);
        // The number is set first and emptyBoxes then starts at box 1, so it survives the
        // clearing. It is only a proposal until the save stores it.
        txtComp[0]->setText(QString::number(nextCompetitorNumber(gcnnDatabase)));
    } else {
        mvarPosition = 1;
        txtComp[0]->setText(QStringLiteral("1"));
    }
    emptyBoxes(1);
    cboBasic->setEditText(QStringLiteral("0"));
    lblOptHeader->clear();
    // A new competitor starts as taking part in the competition, with the other three marks off.
    chkBasic[0]->setChecked(true);
    for (int i = 1; i < 4; ++i)
        chkBasic[std::size_t(i)]->setChecked(false);
    txtComp[1]->setFocus();
    return true;
}

bool frmCompetitor::beginEdit()
{
    if (rowCount() == 0) {
        // CompetitorAdd has already set the mode to Adding, so false keeps the caller from
        // switching to Editing.
        CompetitorAdd();
        return false;
    }
    mvarPosition = currentRow() + 1;
    txtComp[1]->setFocus();
    return true;
}

bool frmCompetitor::save()
{
    const bool editing = mode() == Mode::Editing;
    // 1. A registration still being typed while editing is looked up first.
    if (editing && focusWidget() == txtComp[4]) {
        if (!AircraftType_Test())
            unknownAircraftCancels();
        return false;
    }
    // 2. TAS.
    const TasCheck tas = checkTas(txtComp[7]->text());
    // The checked text goes back into the box even when it is refused, so the user sees what was
    // judged.
    txtComp[7]->setText(tas.text);
    if (!tas.message.isEmpty()) {
        MsgBox(tas.message, vbCritical);
        txtComp[7]->setFocus();
        return false;
    }
    // 3. Handicap class.
    if (gbolOptHandicap) {
        // The class box can be typed into, so its text is checked against the number of classes
        // and not just taken from its entries.
        const HandicapCheck hc = checkHandicapClass(cboBasic->currentText(), gintHandiClasses);
        cboBasic->setEditText(hc.text);
        if (!hc.message.isEmpty()) {
            MsgBox(hc.message, vbCritical);
            cboBasic->setFocus();
            return false;
        }
    }
    // 4-7. The aircraft and the competitor, in one transaction.
    CompetitorEntry e;
    e.compNr = txtComp[0]->text();
    e.firstName = txtComp[1]->text();
    e.surname = txtComp[2]->text();
    e.country = txtComp[3]->text();
    e.aircraftReg = txtComp[4]->text();
    e.aircraftType = txtComp[5]->text();
    e.tas = txtComp[7]->text();
    e.inComp = chkBasic[0]->isChecked();
    e.deb = chkBasic[1]->isChecked();
    e.pent = chkBasic[2]->isChecked();
    e.female = chkBasic[3]->isChecked();
    e.handiClass = cboBasic->currentText();
    e.street = txtComp[8]->text();
    e.zipCode = txtComp[9]->text();
    e.city = txtComp[10]->text();
    e.fai = txtComp[11]->text();
    e.medical = txtComp[12]->text();
    e.phoneCell = txtComp[13]->text();
    e.sep = txtComp[15]->text();
    e.email = txtComp[14]->text();
    // An edit is tied to the number in the stored record and not to the text in box 0; an empty
    // value means a new competitor.
    const std::optional<int> editNr =
        editing ? std::optional(rstComp.value(QStringLiteral("CompNr")).toInt()) : std::nullopt;
    CompetitorSaved saved;
    const bool ok = guard(kObject, QStringLiteral("CompetitorUpdate"), ErrorStyle::appendedTrace(), [&] {
        try {
            saved = saveCompetitor(gcnnDatabase, e, editNr, {gbolPent, gbolOptHandicap, gintHandiClasses});
        } catch (const Error&) {
            // A failed store is first explained by the boxes: if one that must be filled is empty,
            // the user is told which. Otherwise the original error goes on to guard.
            std::array<QString, 16> boxes;
            for (int i = 0; i < 16; ++i)
                boxes[std::size_t(i)] = txtComp[std::size_t(i)]->text();
            const auto missing = firstMissingBox(boxes);
            if (!missing)
                throw;
            QLineEdit* box = txtComp[std::size_t(missing->box)];
            // The walk goes up from the box through its parents until it meets a widget that is a
            // page of the tab control, and brings that page forward so the focus is visible.
            for (QWidget* page = box->parentWidget(); page; page = page->parentWidget())
                if (tabComp->indexOf(page) >= 0)
                    tabComp->setCurrentWidget(page);
            box->setFocus();
            MsgBox(missing->message, vbExclamation);
            // Thrown so that guard returns false and the window stays in its mode with the typed
            // text intact.
            throw Error(err::CancelError, QString());  // ends the save quietly
        }
    });
    if (!ok)
        return false;
    // An aircraft window that is already open would not know of the new aircraft; one that is
    // closed reads it when it opens.
    if (saved.aircraftAdded)
        if (frmAircraft* aircraft = frmAircraft::loaded())
            aircraft->reload();
    // The reload puts the register back in number order: the competitor
    // just saved, new or edited, is shown where his number puts him.
    reloadShowing(rstComp, QStringLiteral("CompNr"), saved.compNr);
    // Without a current record currentRow gives -1, which would make position 0; the lowest valid
    // position is 1.
    mvarPosition = std::max(currentRow() + 1, 1);
    tellNavTestCompetitorsChanged();
    return true;
}

void frmCompetitor::CompetitorCancel()
{
    if (mode() == Mode::Browse)
        return;
    // The fields are put back while the window is still in its old mode, and the change to Browse
    // comes last.
    cancelEntry();
    setMode(Mode::Browse);
}

void frmCompetitor::cancelEntry()
{
    guard(kObject, QStringLiteral("CompetitorCancel"), ErrorStyle::appendedTrace(), [&] {
        // With no competitor to go back to, the proposed number and the preset mark are taken out
        // by hand, since showCurrent leaves both alone on an empty register.
        if (rowCount() == 0) {
            txtComp[0]->clear();
            chkBasic[0]->setChecked(false);
            mvarPosition = 1;
            m_editOnEmpty = true;
        } else {
            // After a cancelled add this is the last competitor, because beginAdd moved there;
            // after an edit it is still the one being edited.
            mvarPosition = currentRow() + 1;
        }
        showCurrent();
    });
}

void frmCompetitor::removeCurrent()
{
    guard(kObject, QStringLiteral("CompetitorDelete"), ErrorStyle::appendedTrace(), [&] {
        if (!rstComp.hasCurrent())
            return;
        const int compNr = rstComp.value(QStringLiteral("CompNr")).toInt();
        try {
            if (deleteCompetitor(gcnnDatabase, compNr)) {
                // The boxes are emptied because on a register that is now empty the reload would
                // leave the number, the heading and the first mark standing.
                emptyBoxes(0);
                lblOptHeader->clear();
                chkBasic[0]->setChecked(false);
            }
        } catch (const Error& error) {
            // Only a refusal because of dependent rows gets this message; any other error goes on
            // to guard and skips the reload.
            if (error.kind() != ErrorKind::RelatedRows)
                throw;
            MsgBox(QStringLiteral("It is not allowed to delete a competitor who is on the start list"), vbExclamation,
                   QStringLiteral("Delete"));
        }
        reloadRegister();
    });
}

void frmCompetitor::printRecords()
{
    // The list window comes in front of this one, where the user sees it.
    frmPrintCompetitors::open();
}

void frmCompetitor::extraKey(const QString& key)
{
    if (key == QLatin1String("Email"))
        CompetitorImp();
    else if (key == QLatin1String("E-adr"))
        CompetitorE_adr();
    else if (key == QLatin1String("Import"))
        frmImpCompetitor::open();
    else if (key == QLatin1String("Export"))
        frmExpCompetitor::open();
}

// ---------------------------------------------------------------- e-mail

void frmCompetitor::fillFromLine(const QString& line)
{
    const auto fields = splitCompetitorLine(line);
    if (!fields)
        return;
    // The add comes first because it empties the boxes; called later it would wipe out the
    // imported values.
    CompetitorAdd();
    for (const auto& [box, value] : competitorLineBoxes(*fields))
        txtComp[std::size_t(box)]->setText(box == 4 ? value.toUpper() : value);
    // The FAI, medical and SEP dates, each asked about where it is no date
    // or lies in the past.
    for (const CompetitorLineDate& d : competitorLineDates()) {
        // A line may end before the date fields. The first missing position ends the loop, which
        // takes for granted that the dates are listed in rising position.
        if (d.position >= fields->size())
            break;
        // An empty field gives no date: the box stays empty, unasked.
        if (fields->at(d.position).trimmed().isEmpty())
            continue;
        // The date goes to the box named in the table. A cancel inside ends the import but leaves
        // the boxes filled so far, with the window still adding.
        if (!readLineDate(d.box, normaliseDateText(fields->at(d.position)), d.oldTitle, d.oldPrompt))
            return;
    }
}

void frmCompetitor::mnuFileImpCompEmail_Click()
{
    guard(QStringLiteral("MainOrvane"), QStringLiteral("mnuFileImpCompEmail_Click"), [&] {
        const QString line = InputBox(QStringLiteral("Copy and Paste Orvane info. from E-mail"),
                                      QStringLiteral("Import Competitor from E-mail"));
        // The line is tried before the window opens, so a cancelled or unusable entry opens
        // nothing; fillFromLine then splits it again for its own use.
        if (!splitCompetitorLine(line))
            return;
        open()->fillFromLine(line);
    });
}

void frmCompetitor::CompetitorImp()
{
    guard(kObject, QStringLiteral("CompetitorImp"), ErrorStyle::appendedTrace(), [&] {
        fillFromLine(InputBox(QStringLiteral("Copy and Paste Orvane info. from E-mail"),
                              QStringLiteral("Import Competitor from E-mail")));
    });
}

bool frmCompetitor::readLineDate(int box, QString text, const QString& oldTitle, const QString& oldPrompt)
{
    if (!isDateText(text)) {
        // No leaves this date's box empty; the competitor and his other
        // dates stay in the window.
        if (MsgBox(QLatin1Char('"') + text + QLatin1Char('"') + QStringLiteral(" is not valid date, do you want to change it?"),
                   vbYesNo | vbCritical, QStringLiteral("Not a valid date"))
            != vbYes) {
            // True means go on with the next date; false is kept for a cancel of the whole import.
            txtComp[std::size_t(box)]->clear();
            return true;
        }
        // Asked again until the answer is a date; a cancel ends the import.
        do {
            // The last answer is offered again each time, so a small slip can be corrected without
            // typing the whole date anew.
            text = InputBox(QStringLiteral("Change the date to a valid daten, in format yyyy-mm-dd"),
                            QStringLiteral("Change date"), text);
            if (text.isEmpty())
                return false;
        } while (!isDateText(text));
    }
    // Negative for a date in the past: for 1 June seen on 10 June it is -9 and the question says 9
    // days old. Today's date gives 0 and is taken without asking.
    const int days = int(clockToday().daysTo(*readDateText(text)));
    if (days < 0)
        text = InputBox(oldPrompt + QString::number(-days) + QStringLiteral(" days old"), oldTitle, text);
    const auto date = readDateText(text);
    // The answer about an old date is not asked about again. If it reads as a date it is shown in
    // the usual form, otherwise it stands as typed.
    txtComp[std::size_t(box)]->setText(date ? shownDate(*date) : text);
    return true;
}

void frmCompetitor::CompetitorE_adr()
{
    guard(kObject, QStringLiteral("CompetitorE_adr"), [&] {
        QSettings settings;
        const QString stored = settings.value(QStringLiteral("Properties/EmailSep"), QStringLiteral(";")).toString();
        const QString separator =
            InputBox(QStringLiteral("Copy all E-mail addresses to clipboard, with ") + stored
                         + QStringLiteral(" as separator"),
                     QStringLiteral("Copy E-mail addresses"), stored);
        // A cancel or an empty separator leaves both the clipboard and the remembered separator as
        // they were.
        if (separator.isEmpty())
            return;
        // Remembered in the user's settings and offered as the default next time; before the first
        // use the default is a semicolon.
        settings.setValue(QStringLiteral("Properties/EmailSep"), separator);
        const EmailList list = emailAddressList(emailEntries(gcnnDatabase, m_order), separator);
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(list.addresses);
        // The addresses are on the clipboard in either case; competitors without one are only
        // named in the message and do not stop the copying.
        if (!list.missing.isEmpty())
            MsgBox(QStringLiteral("E-mail addresses are copied to clipboard, you can now paste them in your E-mail "
                                  "browser.\r\nBut E-mail address is missing for: \r\n")
                       + list.missing,
                   vbExclamation, QStringLiteral("Missing E-mail address"));
        else
            MsgBox(QStringLiteral("E-mail addresses are successfully copied to clipboard.\r\nYou can now paste them in "
                                  "your E-mail browser."),
                   vbInformation, QStringLiteral("Copy E-mail addresses"));
    });
}

} // namespace orvane
