#include "shell/frmPenalty.h"

#include "common/VbNumber.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Penalty.h"
#include "shell/PenaltyLabels.h"
#include "ui/ErrorGuard.h"
#include "shell/WindowSlots.h"
#include "ui/Prompts.h"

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
#include <QToolBar>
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

    tbrPenalty = new QToolBar(this);
    tbrPenalty->setObjectName(QStringLiteral("tbrPenalty"));
    const char* keys[] = {"MoveFirst", "MovePrevious", "MoveNext", "MoveLast", "", "Edit", "Update", "Cancel",
                          "Default", "", "Close"};
    const char* texts[] = {"|<", "<", ">", ">|", "", "Edit", "Update", "Cancel", "Default", "", "Close"};
    for (int i = 0; i < 11; ++i) {
        if (!*keys[i]) {
            tbrPenalty->addSeparator();
            continue;
        }
        QAction* a = tbrPenalty->addAction(QString::fromLatin1(texts[i]));
        const QString key = QString::fromLatin1(keys[i]);
        a->setObjectName(key);
        connect(a, &QAction::triggered, this, [this, key] { tbrPenalty_ButtonClick(key); });
    }

    auto* classLine = new QHBoxLayout;
    lblHandiClass = new QLabel(QStringLiteral("Handicap class:"), this);
    lblHandiClass->setObjectName(QStringLiteral("lblHandiClass"));
    cboHandiClass = new QComboBox(this);
    cboHandiClass->setObjectName(QStringLiteral("cboHandiClass"));
    connect(cboHandiClass, &QComboBox::activated, this, [this](int i) {
        guard(kObject, QStringLiteral("cboHandiClass_Click"), ErrorStyle::errorOn(QStringLiteral("Error on Select Class")),
                       [&] { showClass(cboHandiClass->itemText(i).toInt()); });
    });
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    classLine->addWidget(lblHandiClass);
    classLine->addWidget(cboHandiClass);
    classLine->addStretch();
    classLine->addWidget(lblStatus);

    tabPenalty = new QTabWidget(this);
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
        for (const PenaltyField& f : penaltyFields()) {
            if (f.page != page.page)
                continue;
            auto* txt = new QLineEdit(content);
            txt->setObjectName(QStringLiteral("txtPenalty%1").arg(f.index));
            txt->setMaximumWidth(80);
            txt->setAlignment(Qt::AlignRight);
            txtPenalty[std::size_t(f.index)] = txt;
            auto* lbl = new QLabel(f.caption, content);
            lbl->setObjectName(QStringLiteral("lblPenalty%1").arg(f.index));
            form->addRow(lbl, txt);
        }
        vbox->addStretch();
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setWidget(content);
        tabPenalty->addTab(scroll, QString::fromLatin1(page.title));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tbrPenalty);
    layout->addLayout(classLine);
    layout->addWidget(tabPenalty);
}

QAction* frmPenalty::button(const QString& key) const
{
    return tbrPenalty->findChild<QAction*>(key);
}

void frmPenalty::Form_Load()
{
    guard(kObject, QStringLiteral("Form_Load"), ErrorStyle::errorOn(QStringLiteral("Error on Load")), [&] {
        setGeometryTwips(200, 200, 7800, 7200);
        Fill_ComboBox();
        Get_Data();
    });
}

void frmPenalty::Fill_ComboBox()
{
    guard(kObject, QStringLiteral("Fill_ComboBox"), ErrorStyle::errorOn(QStringLiteral("Error on Fill Class")), [&] {
        cboHandiClass->clear();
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

QList<int> frmPenalty::classes() const
{
    QList<int> out;
    for (int c = 0; c <= std::max<int>(0, gintHandiClasses); ++c)
        out.append(c);
    Recordset rs(gcnnDatabase, QStringLiteral("SELECT DISTINCT HandiClass FROM Penalty ORDER BY HandiClass"));
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        const int c = rs.value(0).toInt();
        if (c >= 0 && !out.contains(c))
            out.append(c);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void frmPenalty::Get_Data()
{
    guard(kObject, QStringLiteral("Get_Data"), ErrorStyle::errorOn(QStringLiteral("Error on Get Data")), [&] {
        m_edit = false;
        // A table without rows gets the standard values first.
        Add_Def_Penalty(gcnnDatabase);
        showClass(m_class);
        SetButtons(true);
        SetFields(false);
    });
}

void frmPenalty::showClass(int handiClass)
{
    const QList<int> list = classes();
    if (!list.contains(handiClass))
        handiClass = 0;
    m_class = handiClass;
    // A class without its own row for an index shows the standard value.
    const PenaltyLoad load = readPenalties(gcnnDatabase, std::max(handiClass, 0));
    for (int i = 0; i < 82; ++i)
        txtPenalty[std::size_t(i)]->setText(load.table.hasCells() ? QString::number(load.table(i, handiClass))
                                                                  : QString());
    const int position = int(list.indexOf(handiClass)) + 1;
    lblStatus->setText(load.table.hasCells() ? QStringLiteral("Record: ") + QString::number(position)
                                             : QStringLiteral("No Records"));
    const int comboIndex = cboHandiClass->findText(QString::number(handiClass));
    if (comboIndex >= 0)
        cboHandiClass->setCurrentIndex(comboIndex);
}

void frmPenalty::SetButtons(bool browse)
{
    for (const char* key : {"MoveFirst", "MovePrevious", "MoveNext", "MoveLast", "Edit", "Close"})
        button(QString::fromLatin1(key))->setEnabled(browse);
    for (const char* key : {"Update", "Cancel", "Default"})
        button(QString::fromLatin1(key))->setEnabled(!browse);
    cboHandiClass->setEnabled(browse);
}

void frmPenalty::SetFields(bool enabled)
{
    for (QLineEdit* txt : txtPenalty)
        txt->setReadOnly(!enabled);
}

void frmPenalty::tbrPenalty_ButtonClick(const QString& key)
{
    if (key == QLatin1String("Close")) {
        unloadForm();
        return;
    }
    if (key == QLatin1String("Edit"))
        PenaltyEdit();
    else if (key == QLatin1String("Update"))
        PenaltyUpdate();
    else if (key == QLatin1String("Cancel"))
        PenaltyCancel();
    else if (key == QLatin1String("Default"))
        PenaltyDefault();
    else if (key == QLatin1String("MoveFirst"))
        MoveFirst();
    else if (key == QLatin1String("MovePrevious"))
        MovePrevious();
    else if (key == QLatin1String("MoveNext"))
        MoveNext();
    else if (key == QLatin1String("MoveLast"))
        MoveLast();
}

void frmPenalty::PenaltyEdit()
{
    guard(kObject, QStringLiteral("PenaltyEdit"), ErrorStyle::errorOn(QStringLiteral("Error on Edit")), [&] {
        m_edit = true;
        SetButtons(false);
        SetFields(true);
        txtPenalty[0]->setFocus();
    });
}

void frmPenalty::PenaltyCancel()
{
    guard(kObject, QStringLiteral("PenaltyCancel"), ErrorStyle::errorOn(QStringLiteral("Error on Cancel")), [&] {
        m_edit = false;
        showClass(m_class);
        SetButtons(true);
        SetFields(false);
    });
}

void frmPenalty::PenaltyDefault()
{
    guard(kObject, QStringLiteral("PenaltyDefault"), ErrorStyle::errorOn(QStringLiteral("Error on Default")), [&] {
        if (MsgBox(QStringLiteral("Do you want to put the default penalty allowances into the fields?"),
                   vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Penalty"))
            != vbYes)
            return;
        const auto& defaults = defaultPenalties();
        for (int i = 0; i < 82; ++i)
            txtPenalty[std::size_t(i)]->setText(QString::number(defaults[std::size_t(i)]));
        if (!m_edit)
            PenaltyEdit();
    });
}

bool frmPenalty::PenaltyUpdate()
{
    return guard(kObject, QStringLiteral("PenaltyUpdate"), ErrorStyle::errorOn(QStringLiteral("Error on Update")), [&] {
        // Every value is a whole number of the 16-bit range; nothing is
        // stored unless all of them are.
        std::array<int16_t, 82> values{};
        for (int i = 0; i < 82; ++i) {
            QLineEdit* txt = txtPenalty[std::size_t(i)];
            bool ok = false;
            const double v = localeNumber(txt->text(), &ok);
            if (!ok || v != Fix(v)) {
                tabPenalty->setCurrentWidget(tabPenalty->widget(0));
                for (int t = 0; t < tabPenalty->count(); ++t)
                    if (tabPenalty->widget(t)->isAncestorOf(txt))
                        tabPenalty->setCurrentIndex(t);
                txt->setFocus();
                txt->selectAll();
                throw Error(err::TypeMismatch);
            }
            values[std::size_t(i)] = CInt(v);
        }
        gcnnDatabase.transaction([&] {
            Statement st(gcnnDatabase,
                         QStringLiteral("INSERT INTO Penalty (\"Index\", HandiClass, Penalty) VALUES (?, ?, ?) "
                                        "ON CONFLICT (\"Index\", HandiClass) DO UPDATE SET Penalty = excluded.Penalty"));
            for (int i = 0; i < 82; ++i)
                st.execute({i, m_class, values[std::size_t(i)]});
        });
        Load_Penalty();
        m_edit = false;
        showClass(m_class);
        SetButtons(true);
        SetFields(false);
    });
}

void frmPenalty::MoveFirst()
{
    guard(kObject, QStringLiteral("MoveFirst"), ErrorStyle::errorOn(QStringLiteral("Error on Move First")),
                   [&] { showClass(classes().first()); });
}

void frmPenalty::MoveLast()
{
    guard(kObject, QStringLiteral("MoveLast"), ErrorStyle::errorOn(QStringLiteral("Error on Move Last")),
                   [&] { showClass(classes().last()); });
}

void frmPenalty::MovePrevious()
{
    moveBy(-1, QStringLiteral("MovePrevious"), QStringLiteral("Error on Move Previous"));
}

void frmPenalty::MoveNext()
{
    moveBy(1, QStringLiteral("MoveNext"), QStringLiteral("Error on Move Next"));
}

void frmPenalty::moveBy(int step, const QString& procedure, const QString& title)
{
    guard(kObject, procedure, ErrorStyle::errorOn(title), [&] {
        // At either end it beeps and stays on the class shown.
        const QList<int> list = classes();
        const qsizetype i = list.indexOf(m_class) + step;
        if (list.indexOf(m_class) < 0 || i < 0 || i >= list.size()) {
            QApplication::beep();
            return;
        }
        showClass(list.at(i));
    });
}

} // namespace orvane
