#include "pentathlon/frmPentathlon.h"

#include "common/Paths.h"
#include "common/Settings.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/Recordset.h"
#include "pentathlon/PentNav.h"
#include "pentathlon/PentathlonImport.h"
#include "ui/WindowSlots.h"
#include "ui/ErrorGuard.h"
#include "ui/Focus.h"
#include "ui/MaskEdit.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// The boxes: field, mask, and the form a never-visited box shows.
struct BoxSpec {
    const char* mask; // "" for the free map-error box
};
const BoxSpec kBoxes[8] = {
    {"00:00,00;_"},    // 0 orientation time
    {""},              // 1 map error
    {"0:00,00;_"},     // 2 swimming time
    {"00:00,00;_"},    // 3 cross-country time
    {"00:00:00;_"},    // 4 orientation start
    {"00:00:00,00;_"}, // 5 orientation finish
    {"00:00:00;_"},    // 6 cross-country start
    {"00:00:00,00;_"}, // 7 cross-country finish
};
enum Box { PunktTid = 0, PunktFel = 1, SimTid = 2, RunTid = 3, PunktStart = 4, PunktMal = 5, RunStart = 6, RunMal = 7 };
enum Label { Nav = 0, Swim, Punkt, Land, Run, Total };

// Whether a text stands in a box's mask as it is: a digit or the prompt "_"
// at every digit place, the separators where the mask has them.
bool fitsMask(const QString& text, const char* mask)
{
    const QString m = QString::fromLatin1(mask).section(QLatin1Char(';'), 0, 0);
    if (m.isEmpty() || text.size() != m.size())
        return false;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = text.at(i);
        if (m.at(i) == QLatin1Char('0') ? !(c == QLatin1Char('_') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
                                        : c != m.at(i))
            return false;
    }
    return true;
}

ErrorStyle literalStyle(const QString& title, int icon = 0)
{
    ErrorStyle s = ErrorStyle::untitled().withTitle(title);
    s.icon = icon;
    return s;
}

QIcon treeImage(const QString& name)
{
    QStyle* st = QApplication::style();
    if (name == QLatin1String("open"))
        return st->standardIcon(QStyle::SP_DirOpenIcon);
    if (name == QLatin1String("closed"))
        return st->standardIcon(QStyle::SP_DirClosedIcon);
    return st->standardIcon(QStyle::SP_FileIcon);
}

void setImage(QTreeWidgetItem* item, const QString& name)
{
    item->setIcon(0, treeImage(name));
    item->setData(0, frmPentathlon::ImageRole, name);
}

} // namespace

frmPentathlon::frmPentathlon() : Form(QStringLiteral("frmPentathlon"), slot::frmPentathlon)
{
    setCaption(QStringLiteral("Pentathlon"));
    setGeometryTwips(4300, 1000, 10935, 7935);

    auto* outer = new QVBoxLayout(this);
    tbrPent = new QToolBar(this);
    tbrPent->setObjectName(QStringLiteral("tbrPent"));
    tbrPent->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const std::pair<const char*, const char*> keys[] = {
        {"Add", "Add competitor observations ..."},
        {"Edit", "Edit competitor observations ..."},
        {"Update", "Update competitor observations ..."},
        {"Cancel", "Cansel changes ..."},
        {"Delete", "Delete competitior observations  ..."},
        {"Find", ""},
        {"ImpPent", ""},
        {"Print", "Print competitior observations ..."},
        {"Close", "Exit Form ..."},
    };
    for (const auto& [name, tip] : keys) {
        const QString k = QString::fromLatin1(name);
        QAction* a = tbrPent->addAction(k == QLatin1String("ImpPent") ? QStringLiteral("Import") : k);
        a->setObjectName(k);
        a->setToolTip(QString::fromLatin1(tip));
        connect(a, &QAction::triggered, this, [this, k] { buttonClick(k); });
    }
    outer->addWidget(tbrPent);

    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    trwPent = new QTreeWidget(this);
    trwPent->setObjectName(QStringLiteral("trwPent"));
    trwPent->setHeaderHidden(true);
    trwPent->setMinimumWidth(twipsToPx(3500));
    body->addWidget(trwPent, 2);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);
    auto* compRow = new QHBoxLayout;
    compRow->addWidget(new QLabel(QStringLiteral("Competitor:"), this));
    lblCompetitor = new QLabel(this);
    lblCompetitor->setObjectName(QStringLiteral("lblPent9"));
    lblCompetitor->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    compRow->addWidget(lblCompetitor, 1);
    right->addLayout(compRow);

    for (int i = 0; i < 8; ++i) {
        mskPent[size_t(i)] = new QLineEdit(this);
        mskPent[size_t(i)]->setObjectName(QStringLiteral("mskPent%1").arg(i));
        mskPent[size_t(i)]->setMinimumWidth(twipsToPx(1500));
        onFocusOut(mskPent[size_t(i)], [this, i] {
            guard(this, QStringLiteral("mskPent_LostFocus"), [&] { leaveBox(i); });
        });
    }
    const auto frame = [&](int index, const QString& caption) {
        fraPent[size_t(index)] = new QGroupBox(caption, this);
        fraPent[size_t(index)]->setObjectName(QStringLiteral("fraPent%1").arg(index));
        auto* form = new QFormLayout(fraPent[size_t(index)]);
        right->addWidget(fraPent[size_t(index)]);
        return form;
    };
    const auto withUnit = [this](QLineEdit* box, const QString& unit) {
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(new QLabel(unit, this));
        row->addStretch(1);
        return row;
    };
    frame(0, QStringLiteral("Swimming"))->addRow(QStringLiteral("Time:"), withUnit(mskPent[SimTid], QStringLiteral("M:SS.ss")));
    QFormLayout* orient = frame(1, QStringLiteral("Orientation"));
    orient->addRow(QStringLiteral("Start:"), withUnit(mskPent[PunktStart], QString()));
    orient->addRow(QStringLiteral("Finish:"), withUnit(mskPent[PunktMal], QString()));
    orient->addRow(QStringLiteral("Time:"), withUnit(mskPent[PunktTid], QStringLiteral("MM:SS.ss")));
    orient->addRow(QStringLiteral("Error"), withUnit(mskPent[PunktFel], QStringLiteral("mm")));
    QFormLayout* cross = frame(2, QStringLiteral("Cross-country "));
    cross->addRow(QStringLiteral("Start:"), withUnit(mskPent[RunStart], QString()));
    cross->addRow(QStringLiteral("Finish:"), withUnit(mskPent[RunMal], QString()));
    cross->addRow(QStringLiteral("Time:"), withUnit(mskPent[RunTid], QStringLiteral("MM:SS.ss")));

    auto* points = new QGroupBox(QStringLiteral("Pentathlon points:"), this);
    auto* grid = new QGridLayout(points);
    const char* captions[6] = {"Navigation", "Swimming", "Orientation", "Landings", "Cross-country ", "Total points"};
    for (int i = 0; i < 6; ++i) {
        auto* caption = new QLabel(QString::fromLatin1(captions[i]), points);
        auto* value = new QLabel(points);
        value->setObjectName(QStringLiteral("lblPent%1").arg(17 + i));
        value->setStyleSheet(i == Total ? QStringLiteral("color: blue; font-weight: bold")
                                        : QStringLiteral("QLabel { color: blue } QLabel:disabled { color: gray }"));
        if (i == Total) {
            QFont f = caption->font();
            f.setBold(true);
            caption->setFont(f);
        }
        value->setMinimumWidth(twipsToPx(700));
        lblPoints[size_t(i)] = value;
        grid->addWidget(caption, i, 0);
        grid->addWidget(value, i, 1);
    }
    right->addWidget(points);
    right->addStretch(1);

    // Tab walks the boxes as they stand, frame by frame from the top: the
    // swimming time, then each run's start, finish and time (and the map error).
    QWidget* previous = trwPent;
    for (Box b : {SimTid, PunktStart, PunktMal, PunktTid, PunktFel, RunStart, RunMal, RunTid}) {
        setTabOrder(previous, mskPent[size_t(b)]);
        previous = mskPent[size_t(b)];
    }

    connect(trwPent, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        guard(this, QStringLiteral("trwPent_NodeClick"), literalStyle(QStringLiteral("trwPent Node Click")),
              [&] { nodeClicked(item); });
    });
    connect(trwPent, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        guard(this, QStringLiteral("trwPent_Expand"), [&] { expanded(item); });
    });
    connect(trwPent, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        guard(this, QStringLiteral("trwPent_Collapse"), literalStyle(QStringLiteral("trwPent Collapse")),
              [&] { collapsed(item); });
    });
}

QAction* frmPentathlon::key(const QString& name) const { return tbrPent->findChild<QAction*>(name); }

void frmPentathlon::Form_Load()
{
    const bool ok = guard(this, QStringLiteral("Form_Load"), literalStyle(QStringLiteral("Error Loading Form"), vbCritical), [&] {
        const QVariant stored = gcnnDatabase.scalar(QStringLiteral("SELECT PentTestNr FROM Competition LIMIT 1"));
        if (!stored.isValid())
            throw noCurrentRecordError();
        m_testNr = IsNull(stored) ? int16_t(0) : int16_t(stored.toInt());
        if (m_testNr == 0) {
            const QString answer = InputBox(QStringLiteral("Nav test number is missing, set the number number"),
                                            QStringLiteral("Old Data Base"), QStringLiteral("1"));
            m_testNr = CInt(answer);
            gcnnDatabase.transaction([&] {
                gcnnDatabase.execute(QStringLiteral("UPDATE Competition SET PentTestNr = ?"), {int(m_testNr)});
            });
        }
        // The result window and the timing sheets use the test just set.
        gintPentTestNr = m_testNr;
        auto* root = new QTreeWidgetItem(trwPent, QStringList{QStringLiteral("Competitor")});
        root->setFlags(root->flags() | Qt::ItemIsUserCheckable);
        root->setCheckState(0, Qt::Unchecked);
        setImage(root, QStringLiteral("closed"));
        SetButtons(0);
        GetCompetitors();
        QTimer::singleShot(10, this, [this] {
            guard(this, QStringLiteral("tmrTreeViewe_Timer"), [&] { SetTreeChBox(); });
        });
    });
    m_loaded = ok;
    if (!ok)
        gbytFormOpen[size_t(slot::frmPentathlon)] = 0;
}

void frmPentathlon::Form_Unload() {}

void frmPentathlon::GetCompetitors()
{
    guard(this, QStringLiteral("GetCompetitors"), literalStyle(QStringLiteral("Error on GetCompetitors")), [&] {
        QTreeWidgetItem* root = trwPent->topLevelItem(0);
        for (const PentCompetitor& c : pentathlonCompetitors(gcnnDatabase, m_testNr)) {
            auto* item = new QTreeWidgetItem(root, QStringList{c.surname + QLatin1Char(' ') + c.firstName});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            item->setData(0, CompNrRole, int(c.compNr));
            item->setData(0, FemaleRole, c.female);
            item->setData(0, KeyRole, QString::number(c.compNr) + (c.female ? QStringLiteral("  F") : QStringLiteral("  M")));
            setImage(item, QStringLiteral("Competitor"));
        }
    });
}

void frmPentathlon::SetTreeChBox()
{
    guard(this, QStringLiteral("SetTreeChBox"), [&] {
        QTreeWidgetItem* root = trwPent->topLevelItem(0);
        if (!root)
            return;
        bool all = true;
        for (int i = 0; i < root->childCount(); ++i) {
            QTreeWidgetItem* item = root->child(i);
            const bool done = isPentathlonComplete(readPentathlonRow(gcnnDatabase, item->data(0, CompNrRole).toInt()));
            item->setCheckState(0, done ? Qt::Checked : Qt::Unchecked);
            all = all && done;
        }
        root->setCheckState(0, all ? Qt::Checked : Qt::Unchecked);
    });
}

void frmPentathlon::SetButtons(int mode)
{
    m_mode = mode;
    for (QLineEdit* box : mskPent)
        box->setEnabled(mode == 3);
    for (QGroupBox* f : fraPent)
        f->setEnabled(mode == 3);
    key(QStringLiteral("Add"))->setEnabled(mode == 1);
    key(QStringLiteral("Edit"))->setEnabled(mode == 2);
    key(QStringLiteral("Update"))->setEnabled(mode == 3);
    key(QStringLiteral("Cancel"))->setEnabled(mode == 3);
    key(QStringLiteral("Delete"))->setEnabled(mode == 2);
    key(QStringLiteral("Find"))->setEnabled(false);
    key(QStringLiteral("Print"))->setEnabled(false);
    key(QStringLiteral("Close"))->setEnabled(mode != 3);
    trwPent->setEnabled(mode != 3);
}

void frmPentathlon::nodeClicked(QTreeWidgetItem* item)
{
    if (!item || !item->parent())
        return; // the root
    m_compNr = int16_t(item->data(0, CompNrRole).toInt());
    m_female = item->data(0, FemaleRole).toBool();
    lblCompetitor->setText(item->text(0));
    Get_Data();
}

void frmPentathlon::Get_Data()
{
    guard(this, QStringLiteral("Form_Load"), [&] {
        m_hasRow = readPentathlonRow(gcnnDatabase, m_compNr).has_value();
        SetButtons(m_hasRow ? 2 : 1);
    });
    Fill_PentInfo();
}

void frmPentathlon::setMasks()
{
    for (int i = 0; i < 8; ++i) {
        QLineEdit* box = mskPent[size_t(i)];
        box->setInputMask(QString());
        box->clear();
        box->setInputMask(QString::fromLatin1(kBoxes[i].mask));
    }
}

void frmPentathlon::showRunTime(int index, const QString& time)
{
    // A time that is none is shown as it stands.
    showInBox(index, pentTimeFault(time).isEmpty() ? twoDigitMinutes(time) : time);
}

void frmPentathlon::showInBox(int index, const QString& text)
{
    QLineEdit* box = mskPent[size_t(index)];
    const char* mask = kBoxes[index].mask;
    if (*mask && !fitsMask(text, mask)) {
        // A text the mask cannot hold (100 minutes or more, a negative or
        // unreadable stored time) is shown as it stands, never bent into it.
        box->setInputMask(QString());
        box->setText(text);
        return;
    }
    box->setInputMask(QString::fromLatin1(mask));
    box->setText(text);
}

int16_t frmPentathlon::pointsOf(const PentPoints& p)
{
    showDiagnostics(p.boxes);
    return CInt(p.points); // the empty text of a failed rule: 13
}

void frmPentathlon::showPoints(int label, const PentPoints& p, bool enabled)
{
    const int16_t n = pointsOf(p);
    lblPoints[size_t(label)]->setText(pointsText(n));
    lblPoints[size_t(label)]->setEnabled(enabled);
}

void frmPentathlon::Fill_PentInfo(bool nameFaults)
{
    guard(this, QStringLiteral("Fill_PentInfo"), literalStyle(QStringLiteral("Fill_PentInfo")), [&] {
        setMasks();
        for (QLabel* l : lblPoints) {
            l->clear();
            l->setEnabled(true);
        }
        const std::optional<PentathlonRow> row = readPentathlonRow(gcnnDatabase, m_compNr);
        PentathlonRow values;
        if (row) {
            values = *row;
            // Stored times are shown as every reader reads them ("1:23,5" as
            // 1:23,50, "1,23,45" as 1:23,45, "1:23" as 1:23,00).
            const auto put = [&](int index, const QVariant& v, QString (*reading)(const QString&)) {
                const QString t = reading(v.toString());
                if (!IsNull(v) && t != mskPent[size_t(index)]->displayText())
                    showInBox(index, t);
            };
            put(PunktStart, values.punktStart, pentClockText);
            put(PunktMal, values.punktMal, pentClockText);
            put(SimTid, values.simTid, pentTimeText);
            put(RunStart, values.runStart, pentClockText);
            put(RunMal, values.runMal, pentClockText);
            if (!IsNull(values.punktTid))
                showRunTime(PunktTid, pentTimeText(values.punktTid.toString()));
            if (!IsNull(values.runTid))
                showRunTime(RunTid, pentTimeText(values.runTid.toString()));
            mskPent[PunktFel]->setText(IsNull(values.punktFel) ? QString() : values.punktFel.toString());
        }
        int sum = 0;
        // A crew who did not fly the test has the points of a discipline not
        // entered, shown as those.
        const PentPoints navPoints = CountNav(m_compNr, m_testNr);
        // Without an answer to every leg of the route there are no
        // navigation points: said in words, the points and the total open.
        const bool navOpen = !navPoints.planningLegsWithoutAnswer.isEmpty();
        if (navOpen) {
            showDiagnostics(navPoints.boxes);
            lblPoints[Nav]->setText(QStringLiteral("?"));
        } else {
            showPoints(Nav, navPoints, !navPoints.notFlown);
            sum += CInt(navPoints.points);
        }

        const PentReading r = readPentathlon(values);
        // A run time not entered is shown as computed from its clocks, not stored.
        if (r.punktComputed && !r.punktTime.isEmpty())
            showRunTime(PunktTid, r.punktTime);
        if (r.runComputed && !r.runTime.isEmpty())
            showRunTime(RunTid, r.runTime);
        // A time that cannot be scored is named, and counts as none.
        QStringList faults;
        for (const QString& f : pentFaults(r))
            faults << lblCompetitor->text() + QStringLiteral(": ") + f;
        if (const auto box = pentFaultBox(faults); box && nameFaults)
            showDiagnostic(*box);

        const PentPoints punkt = punktPoints(r, m_female);
        showPoints(Punkt, punkt, r.punkt && r.mapErrorValid);
        sum += CInt(punkt.points);
        const PentPoints swim = swimPoints(r, m_female);
        showPoints(Swim, swim, r.swim);
        sum += CInt(swim.points);
        const int16_t land = pointsOf(CountLand(m_compNr));
        lblPoints[Land]->setText(pointsText(land));
        sum += land;
        const PentPoints run = runPoints(r, m_female);
        showPoints(Run, run, r.run);
        sum += CInt(run.points);
        lblPoints[Total]->setText(navOpen ? QStringLiteral("?") : pointsText(CInt(double(sum))));
    });
}

void frmPentathlon::leaveBox(int index)
{
    // Only a box being edited: Cancel and Update pass the focus through the
    // boxes as they disable them.
    if (m_mode != 3)
        return;
    QLineEdit* box = mskPent[size_t(index)];
    QString text = maskedText(box);
    if (text.contains(QLatin1Char('_'))) {
        text.replace(QLatin1Char('_'), QLatin1Char('0'));
        box->setText(text);
    }
    // The time follows the clocks; where it cannot be computed the box keeps
    // its time and the sentence says why.
    const auto runTime = [&](int start, int finish, int target) {
        const std::optional<ClockRunTime> t = boxRunTime(start, finish);
        if (!t)
            return;
        if (t->fault.isEmpty()) {
            showRunTime(target, t->time);
            return;
        }
        if (m_refusing)
            return;
        const QString sentence = runTimeRefusal(target, t->fault) + QStringLiteral(" The time is not computed.");
        if (std::find(mskPent.begin(), mskPent.end(), QApplication::focusWidget()) != mskPent.end()) {
            MsgBox(sentence, vbOKOnly | vbExclamation, caption());
            return;
        }
        // Left for a toolbar key: said once the key has done its work, and
        // only while still editing with nothing refused since (Cancel shows
        // the stored row again; Update's refusal says it already).
        const int refusals = m_refusals;
        QTimer::singleShot(0, this, [this, sentence, refusals] {
            if (m_mode == 3 && m_refusals == refusals)
                MsgBox(sentence, vbOKOnly | vbExclamation, caption());
        });
    };
    if (index == PunktMal)
        runTime(PunktStart, PunktMal, PunktTid);
    else if (index == RunMal)
        runTime(RunStart, RunMal, RunTid);
    // A start changed beside a finish moves the time with it, as Update
    // would; what a start that gives no time means is said at the finish
    // and at Update.
    else if ((index == PunktStart || index == RunStart) && maskedText(box) != m_shownTexts[size_t(index)]) {
        const int finish = index == PunktStart ? PunktMal : RunMal;
        const std::optional<ClockRunTime> t = boxRunTime(index, finish);
        if (t && t->fault.isEmpty())
            showRunTime(index == PunktStart ? PunktTid : RunTid, t->time);
    }
}

std::optional<ClockRunTime> frmPentathlon::boxRunTime(int start, int finish) const
{
    const QString s = maskedText(mskPent[size_t(start)]);
    const QString f = maskedText(mskPent[size_t(finish)]);
    if (!isEnteredTime(s) || !isEnteredTime(f))
        return std::nullopt;
    return runTimeFromClocks(s, f);
}

QString frmPentathlon::runTimeRefusal(int timeBox, const QString& fault) const
{
    return QStringLiteral("%1 of %2: %3.")
        .arg(timeBox == PunktTid ? QStringLiteral("Orientation") : QStringLiteral("Cross-country"),
             lblCompetitor->text(), fault);
}

int frmPentathlon::boxOf(PentField field)
{
    switch (field) {
    case PentField::SimTid: return SimTid;
    case PentField::PunktStart: return PunktStart;
    case PentField::PunktMal: return PunktMal;
    case PentField::PunktFel: return PunktFel;
    case PentField::PunktTid: return PunktTid;
    case PentField::RunStart: return RunStart;
    case PentField::RunMal: return RunMal;
    case PentField::RunTid: return RunTid;
    }
    return SimTid;
}

void frmPentathlon::keepShownTexts()
{
    for (int i = 0; i < 8; ++i)
        m_shownTexts[size_t(i)] = maskedText(mskPent[size_t(i)]);
}

bool frmPentathlon::PentUpdate()
{
    // A value that cannot be stored is refused in words before anything is
    // written: the boxes keep what was typed, the stored row stays as it
    // was, and the edit stays open.
    const auto refuse = [&](const QString& sentence, int focus) {
        ++m_refusals;
        MsgBox(sentence + QStringLiteral(" Nothing is stored."), vbOKOnly | vbExclamation, caption());
        // The box the focus leaves now says nothing more: the sentence has
        // said it.
        m_refusing = true;
        mskPent[size_t(focus)]->setFocus();
        m_refusing = false;
        return false;
    };
    const QString crew = lblCompetitor->text();
    // A box with places left empty counts them 0, as leaving it does.
    for (int i = 0; i < 8; ++i) {
        QLineEdit* box = mskPent[size_t(i)];
        const QString t = maskedText(box);
        if (i != PunktFel && t.contains(QLatin1Char('_')) && t.contains(QRegularExpression(QStringLiteral("[0-9]"))))
            box->setText(QString(t).replace(QLatin1Char('_'), QLatin1Char('0')));
    }
    const auto text = [&](int index) { return maskedText(mskPent[size_t(index)]); };
    const auto changed = [&](int index) { return text(index) != m_shownTexts[size_t(index)]; };
    const std::optional<PentathlonRow> stored = readPentathlonRow(gcnnDatabase, m_compNr);

    // A time as shown, or as stored where the box shows a stored time in a
    // form its field cannot hold (an older version's swimming "12:30" shown
    // as 12:30,00).
    const auto timeOf = [&](int index, QVariant PentathlonRow::*field, int size) -> QVariant {
        const QString t = text(index);
        if (stored && !IsNull((*stored).*field) && t.size() > size
            && pentTimeText(t) == pentTimeText(((*stored).*field).toString()))
            return (*stored).*field;
        return t;
    };
    // A run time follows its clocks where it was not entered, or where a
    // clock was changed in this edit and the time was not; a time entered
    // beside its clocks is otherwise checked against them, never rewritten
    // without a word.
    const auto runTimeOf = [&](int start, int finish, int index, QVariant PentathlonRow::*field) -> QVariant {
        const QVariant t = timeOf(index, field, 8);
        const std::optional<ClockRunTime> fromClocks = boxRunTime(start, finish);
        if (!fromClocks || !fromClocks->fault.isEmpty())
            return t;
        const bool follow = !isEnteredTime(t) || ((changed(start) || changed(finish)) && !changed(index));
        if (!follow && twoDigitMinutes(pentTimeText(t.toString())) != twoDigitMinutes(fromClocks->time))
            return t;
        showRunTime(index, fromClocks->time);
        return storedRunTime(fromClocks->time);
    };

    PentathlonRow row;
    row.compNr = m_compNr;
    row.simTid = timeOf(SimTid, &PentathlonRow::simTid, 7);
    row.punktStart = text(PunktStart);
    row.punktMal = text(PunktMal);
    row.punktTid = runTimeOf(PunktStart, PunktMal, PunktTid, &PentathlonRow::punktTid);
    row.runStart = text(RunStart);
    row.runMal = text(RunMal);
    row.runTid = runTimeOf(RunStart, RunMal, RunTid, &PentathlonRow::runTid);
    // The map error as typed: the locale's digits, any minus sign.
    const QString mm = mskPent[PunktFel]->text().trimmed();
    if (mm.isEmpty()) {
        row.punktFel = 0;
    } else {
        bool ok = false;
        const double value = localeNumber(mm, &ok);
        if (!ok || value != std::floor(value))
            return refuse(localeNumberRefusal(QStringLiteral("Map error of %1").arg(crew), mm,
                                              QStringLiteral("Map error \"%1\" of %2: it is no whole number of millimetres.")
                                                  .arg(mm, crew)),
                          PunktFel);
        if (value > 32767)
            return refuse(QStringLiteral("Map error \"%1\" of %2: it is more than 32767 mm.").arg(mm, crew), PunktFel);
        row.punktFel = value < 0 ? -1 : int(value); // a negative error is refused below, as typed
    }
    if (const std::optional<PentRowRefusal> refused = pentathlonRowRefusal(row)) {
        QString subject = refused->subject;
        subject[0] = subject[0].toUpper();
        const QString value = refused->field == PentField::PunktFel ? mm : refused->value;
        const QString sentence = value.isEmpty()
                                     ? QStringLiteral("%1 of %2: %3.").arg(subject, crew, refused->reason)
                                     : QStringLiteral("%1 \"%2\" of %3: %4.").arg(subject, value, crew, refused->reason);
        return refuse(sentence, boxOf(refused->field));
    }
    // A stored time that would count as not entered (a zero typed over it,
    // a clock cleared) is taken away only when the user says so.
    if (stored) {
        const QString question = pentResultsGoingQuestion(crew, pentResultsGoing(*stored, row));
        if (!question.isEmpty() && MsgBox(question, vbYesNo | vbQuestion | vbDefaultButton2, caption()) != vbYes)
            return false; // nothing stored; still editing with what was typed
    }
    const bool written = guard(this, QStringLiteral("PentUpdate"), [&] {
        writePentathlonRow(gcnnDatabase, row);
        m_hasRow = true;
    });
    if (!written)
        return false; // the box has said why; what was typed stays
    Fill_PentInfo();
    SetTreeChBox();
    return true;
}

void frmPentathlon::clearBoxes(bool keepStarts)
{
    for (int i = 0; i < 8; ++i) {
        if (keepStarts && (i == PunktStart || i == RunStart))
            continue;
        QLineEdit* box = mskPent[size_t(i)];
        box->setInputMask(QString());
        box->clear();
        box->setInputMask(QString::fromLatin1(kBoxes[i].mask));
    }
    for (QLineEdit* box : mskPent)
        box->setEnabled(false);
    for (QLabel* l : lblPoints)
        l->clear();
    lblCompetitor->clear();
    for (QGroupBox* f : fraPent)
        f->setEnabled(false);
}

void frmPentathlon::deleteRow()
{
    deletePentathlonRow(gcnnDatabase, m_compNr);
    m_hasRow = false;
    clearBoxes(true);
    SetTreeChBox();
    SetButtons(1);
}

void frmPentathlon::buttonClick(const QString& k)
{
    guard(this, QStringLiteral("tbrPent_ButtonClick"), literalStyle(QStringLiteral("tbrPent ButtonClick")), [&] {
        if (k == QLatin1String("Add") || k == QLatin1String("Edit")) {
            m_adding = k == QLatin1String("Add");
            keepShownTexts();
            SetButtons(3);
            mskPent[SimTid]->setFocus();
        } else if (k == QLatin1String("Update")) {
            if (!PentUpdate())
                return; // refused: still editing
            SetButtons(2);
            m_adding = false;
        } else if (k == QLatin1String("Cancel")) {
            m_adding = false;
            // The boxes and points show the stored row again: nothing typed
            // in the edit stays beside points it does not have.
            m_hasRow = readPentathlonRow(gcnnDatabase, m_compNr).has_value();
            SetButtons(m_hasRow ? 2 : 1);
            Fill_PentInfo(false);
        } else if (k == QLatin1String("Delete")) {
            deleteRow();
        } else if (k == QLatin1String("ImpPent")) {
            ImportPentathlon(false);
        } else if (k == QLatin1String("Close")) {
            QTimer::singleShot(0, this, [this] { unloadForm(); });
        }
    });
}

void frmPentathlon::expanded(QTreeWidgetItem* item)
{
    setImage(item, QStringLiteral("open"));
    const QVariant sort = QSettings().value(QStringLiteral("Properties/SortPent"));
    if (boolSettingValue(sort, true))
        item->sortChildren(0, Qt::AscendingOrder);
}

void frmPentathlon::collapsed(QTreeWidgetItem* item)
{
    setImage(item, QStringLiteral("closed"));
    clearBoxes(false);
    for (QLineEdit* box : mskPent)
        box->clear();
    SetButtons(0);
}

void frmPentathlon::ImportPentathlon(bool frmNotOpen)
{
    QSettings settings;
    const QString folder = settings.value(QStringLiteral("FilePath/ImpPentRes"), gstrUserFolder).toString();
    QString start = folder;
    if (!start.isEmpty() && !start.endsWith(QLatin1Char('/')))
        start += QLatin1Char('/');
    const QString file = GetOpenFileName(QStringLiteral("Import pentathlon result from file"),
                                         start + QStringLiteral("Pentathlon.txt"),
                                         QStringLiteral("Pentathlon Result File (.txt) (*.txt)"),
                                         QStringLiteral("Import"));
    if (file.isEmpty()) {
        if (frmNotOpen)
            QTimer::singleShot(0, this, [this] { unloadForm(); });
        return;
    }
    // A file that takes stored results away asks first, as an Update does.
    const PentImportFile read = importPentathlonFile(gcnnDatabase, file, [](const QString& question) {
        return MsgBox(question, vbYesNo | vbQuestion | vbDefaultButton2,
                      QStringLiteral("Import pentathlon result from file"))
               == vbYes;
    });
    if (!read.error || read.error->number() != err::PathFileAccess)
        settings.setValue(QStringLiteral("FilePath/ImpPentRes"), FolderOfPath(file));
    if (read.error && read.errorLine > 0) {
        // A line the file cannot give is refused in words, nothing stored.
        MsgBox(read.error->description(), vbOKOnly | vbExclamation,
               QStringLiteral("Import pentathlon result from file"));
        return;
    }
    if (read.error)
        throw *read.error;
    if (read.declined)
        return; // No: nothing of the file stored
    SetTreeChBox();
    if (m_mode != 3 && m_compNr != 0 && m_mode != 0)
        Get_Data();
}

void frmPentathlon::ImportFromMenu()
{
    guard(QStringLiteral("MainOrvane"), QStringLiteral("mnuFileImpPent_Click"), [&] {
        const bool notOpen = gbytFormOpen[size_t(slot::frmPentathlon)] == 0;
        instance()->ImportPentathlon(notOpen);
    });
}

} // namespace orvane
