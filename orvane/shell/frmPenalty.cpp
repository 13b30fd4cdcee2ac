/*
 * Shows and stores the penalty values of one handicap class in 82 text boxes spread over four
 * tabs. The rows the frame moves through are the classes in m_classes, which Get_Data() builds;
 * moving, choosing in the class box and cancelling all end in showClass(). That method sets
 * m_class, the class that save() and printRecords() then work on. Default values go only into the
 * boxes and reach the table through save().
 */
#include "shell/frmPenalty.h"

#include "common/VbNumber.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Penalty.h"
#include "shell/PenaltyLabels.h"
#include "shell/ShellReports.h"
#include "ui/ErrorGuard.h"
#include "ui/WindowSlots.h"
#include "ui/Prompts.h"
#include "ui/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

namespace {

const QString kObject = QStringLiteral("frmPenalty");

// The landing strip as the penalty window draws it.
class LandingStripView : public QWidget {
public:
    explicit LandingStripView(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("picStrip"));
        setMinimumHeight(70);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        DrawLandingStrip(p, QRectF(rect()).adjusted(4, 4, -4, -4));
    }
};

} // namespace

frmPenalty::frmPenalty() : Form(QStringLiteral("frmPenalty"), slot::frmPenalty)
{
    setCaption(QStringLiteral("Penalty Allowances"));

    policy.errors = ErrorStyle::errorOn(QStringLiteral("Error on Penalty"));
    policy.procedureErrors.insert(QStringLiteral("Get_Data"), ErrorStyle::errorOn(QStringLiteral("Error on Get Data")));
    setupFrame(QStringLiteral("tbrPenalty"));
    // One set of allowances per class: none is added or deleted here.
    for (const char* key : {"AddNew", "Delete"}) {
        toolKey(QString::fromLatin1(key))->setVisible(false);
        setKeyCondition(QString::fromLatin1(key), [] { return false; });
    }
    addToolKey(QStringLiteral("Default"), QStringLiteral("Default"), false, true);

    auto* classLine = new QHBoxLayout;
    lblHandiClass = new QLabel(QStringLiteral("Handicap class:"), content());
    lblHandiClass->setObjectName(QStringLiteral("lblHandiClass"));
    cboHandiClass = new QComboBox(content());
    cboHandiClass->setObjectName(QStringLiteral("cboHandiClass"));
    // The activated signal comes only from the user, so the setCurrentIndex() in showClass() does
    // not lead back here. The entry's text is the class number itself.
    connect(cboHandiClass, &QComboBox::activated, this, [this](int i) {
        guard(kObject, QStringLiteral("cboHandiClass_Click"), ErrorStyle::errorOn(QStringLiteral("Error on Select Class")),
              [&] {
                  showClass(cboHandiClass->itemText(i).toInt());
                  updateStatus();
              });
    });
    classLine->addWidget(lblHandiClass);
    classLine->addWidget(cboHandiClass);
    classLine->addStretch();

    tabPenalty = new QTabWidget(content());
    tabPenalty->setObjectName(QStringLiteral("tabPenalty"));
    const struct {
        PenaltyPage page;
        const char* title;
    } pages[] = {{PenaltyPage::Planning, "Flight Planning"},
                 {PenaltyPage::Flight, "Flight"},
                 {PenaltyPage::Observations, "Observations"},
                 {PenaltyPage::Landings, "Landings"}};
    for (const auto& page : pages) {
        auto* content = new QWidget;
        auto* vbox = new QVBoxLayout(content);
        if (page.page == PenaltyPage::Landings)
            vbox->addWidget(new LandingStripView(content));
        auto* form = new QFormLayout;
        vbox->addLayout(form);
        // f.index names the box and is its place in txtPenalty. Loading, saving and the defaults
        // run through places 0 to 81, so penaltyFields() must give each of them a field on one of
        // the four pages.
        for (const PenaltyField& f : penaltyFields()) {
            if (f.page != page.page)
                continue;
            auto* txt = new QLineEdit(content);
            txt->setObjectName(QStringLiteral("txtPenalty%1").arg(f.index));
            txt->setMaximumWidth(80);
            txt->setAlignment(Qt::AlignRight);
            txtPenalty[std::size_t(f.index)] = txt;
            addField(txt);
            auto* lbl = new QLabel(f.caption, content);
            lbl->setObjectName(QStringLiteral("lblPenalty%1").arg(f.index));
            form->addRow(lbl, txt);
        }
        vbox->addStretch();
        // The page and its scroll area are made without a parent because setWidget() and addTab()
        // take them over. The tab's widget is therefore the scroll area, an ancestor of the boxes,
        // which save() relies on to find the right tab.
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setWidget(content);
        tabPenalty->addTab(scroll, QString::fromLatin1(page.title));
    }

    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(classLine);
    layout->addWidget(tabPenalty);
}

void frmPenalty::Form_Load()
{
    guard(kObject, QStringLiteral("Form_Load"), ErrorStyle::errorOn(QStringLiteral("Error on Load")), [&] {
        setGeometryTwips(200, 200, 7800, 7200);
        // The class box is filled before the base class loads, because showClass() looks up its
        // entry there.
        Fill_ComboBox();
    });
    RecordWindow::Form_Load();
}

void frmPenalty::Fill_ComboBox()
{
    guard(kObject, QStringLiteral("Fill_ComboBox"), ErrorStyle::errorOn(QStringLiteral("Error on Fill Class")), [&] {
        cboHandiClass->clear();
        // Without a competition row only class 0 is offered. Otherwise the box is hidden but still
        // filled, with a class count of 3 giving the entries 0, 1, 2 and 3.
        if (!competition()) {
            cboHandiClass->addItem(QStringLiteral("0"));
            return;
        }
        gbolHandicap = false;
        lblHandiClass->hide();
        cboHandiClass->hide();
        for (int c = 0; c <= gintHandiClasses; ++c)
            cboHandiClass->addItem(QString::number(c));
    });
}

void frmPenalty::Get_Data()
{
    // A table without rows gets the standard values first.
    Add_Def_Penalty(gcnnDatabase);
    // The classes shown: 0 to the competition's class count, and every
    // class the table holds.
    QList<int> list;
    // With a class count of 2 and the classes 0, 1 and 5 in the table, the list becomes 0, 1, 2,
    // 5. A row number is a place in this list, so class 5 is row 3. A negative count is raised to
    // 0, which keeps class 0 in the list as the fallback of showClass().
    for (int c = 0; c <= std::max<int>(0, gintHandiClasses); ++c)
        list.append(c);
    Recordset rs(gcnnDatabase, QStringLiteral("SELECT DISTINCT HandiClass FROM Penalty ORDER BY HandiClass"));
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        const int c = rs.value(0).toInt();
        if (c >= 0 && !list.contains(c))
            list.append(c);
    }
    std::sort(list.begin(), list.end());
    m_classes = list;
}

void frmPenalty::moveTo(int row)
{
    if (row < 0 || row >= m_classes.size())
        return;
    // Only the title of a possible error depends on this. In the list 0, 1, 2, 5, going from row 2
    // to row 1 is named Previous, and going to row 3 is named Last. The ends are tested first, so
    // a single row counts as First.
    const int current = currentRow();
    const QString operation = row == 0                          ? QStringLiteral("Error on Move First")
                              : row == int(m_classes.size()) - 1 ? QStringLiteral("Error on Move Last")
                              : row < current                    ? QStringLiteral("Error on Move Previous")
                                                                 : QStringLiteral("Error on Move Next");
    guard(kObject, QStringLiteral("Move"), ErrorStyle::errorOn(operation), [&] { showClass(m_classes.at(row)); });
}

void frmPenalty::showCurrent()
{
    showClass(m_class);
}

// A class that is not in m_classes is replaced by class 0. The values are read from the database
// each time, so whatever was typed and not saved is overwritten.
void frmPenalty::showClass(int handiClass)
{
    if (!m_classes.contains(handiClass))
        handiClass = 0;
    m_class = handiClass;
    // A class without its own row for an index shows the standard value.
    const PenaltyLoad load = readPenalties(gcnnDatabase, std::max(handiClass, 0));
    for (int i = 0; i < 82; ++i)
        txtPenalty[std::size_t(i)]->setText(load.table.hasCells() ? QString::number(load.table(i, handiClass))
                                                                  : QString());
    // findText() matches the whole text, so 1 does not find 10. A class known only from the table
    // has no entry, and the box is then left as it is.
    const int comboIndex = cboHandiClass->findText(QString::number(handiClass));
    if (comboIndex >= 0)
        cboHandiClass->setCurrentIndex(comboIndex);
}

void frmPenalty::cancelEntry()
{
    guard(kObject, QStringLiteral("PenaltyCancel"), ErrorStyle::errorOn(QStringLiteral("Error on Cancel")),
          [&] { showClass(m_class); });
}

void frmPenalty::extraKey(const QString& key)
{
    if (key != QLatin1String("Default"))
        return;
    guard(kObject, QStringLiteral("PenaltyDefault"), ErrorStyle::errorOn(QStringLiteral("Error on Default")), [&] {
        if (MsgBox(QStringLiteral("Do you want to put the default penalty allowances into the fields?"),
                   vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Penalty"))
            != vbYes)
            return;
        // Fills the boxes only: saving stores the values for the class shown, and cancelling
        // brings the stored ones back. The question has No as its default button, so a quick Enter
        // changes nothing.
        const auto& defaults = defaultPenalties();
        for (int i = 0; i < 82; ++i)
            txtPenalty[std::size_t(i)]->setText(QString::number(defaults[std::size_t(i)]));
    });
}

void frmPenalty::printRecords()
{
    guard(kObject, QStringLiteral("PenaltyPrint"), ErrorStyle::errorOn(QStringLiteral("Error on Print")), [&] {
        const std::optional<Record> row = competition();
        const QString name = row ? row->text(QStringLiteral("CompName")) : QString();
        // The report reads the stored values of m_class, so text typed but not yet saved does not
        // appear in it.
        showReport(rptPenalty(m_class, penaltyValuesOf(gcnnDatabase, m_class), name));
    });
}

bool frmPenalty::save()
{
    // A box that holds no whole number is refused in words (below); its
    // error ends the save without a second box.
    const ErrorStyle style = ErrorStyle::errorOn(QStringLiteral("Error on Update")).withQuiet(err::TypeMismatch);
    return guard(kObject, QStringLiteral("PenaltyUpdate"), style, [&] {
        // Every value is a whole number of the 16-bit range; nothing is
        // stored unless all of them are.
        std::array<int16_t, 82> values{};
        // Checks all boxes before the first write and stops at the first one refused.
        for (int i = 0; i < 82; ++i) {
            QLineEdit* txt = txtPenalty[std::size_t(i)];
            bool ok = false;
            const double v = localeNumber(txt->text(), &ok);
            // 12 passes; 12.5 is refused because Fix() cuts it to 12, and 40000 because it is
            // above 32767. The range must be checked before CInt(), whose result goes into a
            // 16-bit value.
            if (!ok || v != Fix(v) || v < -32768 || v > 32767) {
                // The tab that holds the refused box must be in front before the box can visibly
                // take the focus. The first tab is the fallback if no page contains it.
                tabPenalty->setCurrentWidget(tabPenalty->widget(0));
                for (int t = 0; t < tabPenalty->count(); ++t)
                    if (tabPenalty->widget(t)->isAncestorOf(txt))
                        tabPenalty->setCurrentIndex(t);
                txt->setFocus();
                txt->selectAll();
                QString caption;
                for (const PenaltyField& f : penaltyFields())
                    if (f.index == i)
                        caption = f.caption;
                const QString typed = txt->text().trimmed();
                MsgBox(localeNumberRefusal(caption, typed,
                                           QStringLiteral("%1: \"%2\" is no whole number. Enter a whole number from "
                                                          "-32768 to 32767.")
                                               .arg(caption, typed)),
                       vbExclamation, QStringLiteral("Error on Update"));
                throw Error(err::TypeMismatch);
            }
            values[std::size_t(i)] = CInt(v);
        }
        // One transaction, so either all 82 values are stored or none. The conflict clause
        // overwrites a row already there for the same index and class and relies on that pair
        // being unique in table Penalty. A class without rows of its own gets all 82 here and no
        // longer shows standard values.
        gcnnDatabase.transaction([&] {
            Statement st(gcnnDatabase,
                         QStringLiteral("INSERT INTO Penalty (\"Index\", HandiClass, Penalty) VALUES (?, ?, ?) "
                                        "ON CONFLICT (\"Index\", HandiClass) DO UPDATE SET Penalty = excluded.Penalty"));
            for (int i = 0; i < 82; ++i)
                st.execute({i, m_class, values[std::size_t(i)]});
        });
        // Runs after the transaction has ended, so both calls work from the stored values, and the
        // boxes show what the table now holds.
        Load_Penalty();
        showClass(m_class);
    });
}

} // namespace orvane
