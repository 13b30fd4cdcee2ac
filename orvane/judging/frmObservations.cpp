#include "judging/frmObservations.h"
#include "judging/frmObservationTree.h"

#include "common/Settings.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QVBoxLayout>

#include <cstdlib>

namespace orvane {

namespace {

constexpr int Slot = 19;

enum FrameIndex { WpFrame = 0, CanvasFrame = 1, PhotoFrame = 2 };

const std::vector<ObservationKey> kKeys = {
    {"Add", "Add competitor observations ..."},
    {"Edit", "Edit competitor observations ..."},
    {"Update", "Update competitor observations ..."},
    {"Cancel", "Cansel changes ..."},
    {"Delete", "Delete competitior observations  ..."},
    {"Find", ""},
    {"Print", "Print competitior observations ..."},
    {"Close", "Exit Form ..."},
};

void setAnswer(QLineEdit* field, const QString& word, AnswerColour colour)
{
    field->setText(word);
    setAnswerColour(field, colour);
}

ErrorStyle errorOn(const char* title)
{
    return ErrorStyle::errorOn(QString::fromLatin1(title));
}

} // namespace

frmObservations::frmObservations() : Form("frmObservations", Slot)
{
    setCaption(QStringLiteral("Target Observations"));
    QVBoxLayout* right = buildFrame({QStringLiteral("tbrObservations"), kKeys, {QStringLiteral("Close")},
                                     QStringLiteral("trwObservations")});
    tbrObservations = toolBar();
    trwObservations = tree();
    tmrTreeViewe = treeTimer();
    lblObservations[0] = newLabel(QStringLiteral("lblObservations(0)"), QString(), this);
    setPathLabel(lblObservations[0]);
    lblObservations[0]->setAutoFillBackground(true);
    lblObservations[0]->setStyleSheet(QStringLiteral("background-color: rgb(224,224,224); color: rgb(0,0,255); font-weight: bold;"));
    lblObservations[0]->setMinimumHeight(twipsToPx(405));
    right->addWidget(lblObservations[0]);

    auto* frames = new QHBoxLayout;
    right->addLayout(frames);
    const char* captions[] = {" Waypoint targets", "Canvas targets", "Photo targets"};
    auto makeFrame = [&](int i) {
        fraObservations[size_t(i)] = new QGroupBox(QLatin1String(captions[i]), this);
        fraObservations[size_t(i)]->setObjectName(QStringLiteral("fraObservations(%1)").arg(i));
        auto* grid = new QGridLayout(fraObservations[size_t(i)]);
        grid->setColumnMinimumWidth(0, twipsToPx(700));
        frames->addWidget(fraObservations[size_t(i)], 0, Qt::AlignTop);
        return grid;
    };
    auto addRows = [&](QGridLayout* grid, QGroupBox* frame, auto& labels, auto& fields, const QString& lblName,
                       const QString& txtName, const QString& caption, int frameIndex) {
        for (int i = 0; i < int(fields.size()); ++i) {
            labels[size_t(i)] = newLabel(QStringLiteral("%1(%2)").arg(lblName).arg(i), caption.arg(i + 1), frame);
            fields[size_t(i)] = newField(QStringLiteral("%1(%2)").arg(txtName).arg(i), frame);
            fields[size_t(i)]->setProperty("answerFrame", frameIndex);
            fields[size_t(i)]->setProperty("index", i);
            grid->addWidget(labels[size_t(i)], i, 0);
            grid->addWidget(fields[size_t(i)], i, 1);
            grid->setRowMinimumHeight(i, twipsToPx(300));
        }
    };
    QGridLayout* wpGrid = makeFrame(WpFrame);
    addRows(wpGrid, fraObservations[0], lblObsWp, txtObsWP, QStringLiteral("lblObsWp"), QStringLiteral("txtObsWP"),
            QStringLiteral("TP%1"), WpFrame);
    lblObsWp[0]->setText(QStringLiteral("SP"));
    lblObsWp[8]->setText(QStringLiteral("FP"));
    for (int i = 1; i < 8; ++i)
        lblObsWp[size_t(i)]->setText(QStringLiteral("TP%1").arg(i));
    QGridLayout* canvasGrid = makeFrame(CanvasFrame);
    addRows(canvasGrid, fraObservations[1], lblObsCanv, txtObsCanv, QStringLiteral("lblObsCanv"),
            QStringLiteral("txtObsCanv"), QStringLiteral("C%1"), CanvasFrame);
    QGridLayout* photoGrid = makeFrame(PhotoFrame);
    addRows(photoGrid, fraObservations[2], lblObsPhoto, txtObsPhoto, QStringLiteral("lblObsPhoto"),
            QStringLiteral("txtObsPhoto"), QStringLiteral("P%1"), PhotoFrame);
    chkObsPhoto = new QCheckBox(QStringLiteral("Without photos"), fraObservations[2]);
    chkObsPhoto->setObjectName(QStringLiteral("chkObsPhoto"));
    photoGrid->addWidget(chkObsPhoto, 10, 0, 1, 2);
    chkObsPhoto->hide();
    connect(chkObsPhoto, &QCheckBox::toggled, this, [this] { chkObsPhoto_Click(); });
    frames->addStretch(1);

    lblObservations[1] = newLabel(QStringLiteral("lblObservations(1)"), QString(), this);
    lblObservations[1]->setStyleSheet(QStringLiteral("color: rgb(255,0,0); font-weight: bold;"));
    lblObservations[1]->setMinimumHeight(twipsToPx(300));
    right->addWidget(lblObservations[1]);
    // Answers kept for targets the route no longer has, named.
    lblObservations[2] = newLabel(QStringLiteral("lblObservations(2)"), QString(), this);
    lblObservations[2]->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    lblObservations[2]->setWordWrap(true);
    lblObservations[2]->hide();
    right->addWidget(lblObservations[2]);
    right->addStretch(1);

    for (auto* f : txtObsWP) f->hide();
    for (auto* f : txtObsCanv) f->hide();
    for (auto* f : txtObsPhoto) f->hide();
    for (auto* l : lblObsWp) l->hide();
    for (auto* l : lblObsCanv) l->hide();
    for (auto* l : lblObsPhoto) l->hide();

    setGeometryTwips(4300, 1000, 10320, 7935);
}

QLabel* frmObservations::newLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit* frmObservations::newField(const QString& name, QWidget* parent)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setReadOnly(true);
    f->setFixedWidth(twipsToPx(1100));
    f->setAutoFillBackground(true);
    setAnswerColour(f, AnswerNone);
    f->installEventFilter(this);
    return f;
}

bool frmObservations::shown(const QWidget* w)
{
    return !w->isHidden();
}

// ---- Load and unload

void frmObservations::Form_Load()
{
    gbytFormOpen[Slot] = 0;
    guard(this, "Form_Load", errorOn("Error Loading Form"), [&] {
        const QSettings settings;
        mbolPhotoOrder = boolSettingValue(settings.value(QStringLiteral("Properties/PhotoOrder"), QStringLiteral("False")), false);
        rstObservations.clear();
        if (fillTree(false))
            showTree();
    });
}

void frmObservations::Form_Unload()
{
    guard(this, "Form_Unload", errorOn("Error Unloading Form "), [&] { stopTree(); });
}

// ---- Tree

void frmObservations::treeExpand(QTreeWidgetItem* node)
{
    guard(this, "trwObservations_Expand", errorOn("Error on Expanding Tree View"), [&] { expandStep(node); });
}

void frmObservations::expandStep(QTreeWidgetItem* node)
{
    const int test = nodeTestNr(node);
    gintNavTestNr = int16_t(test);
    m_navTestNr = int16_t(test);
    const QSettings settings;
    sortTestChildren(node, boolSettingValue(settings.value(QStringLiteral("Properties/SortObs"), QStringLiteral("True")), true));
    mintRouteNr = readObservationTargets(gcnnDatabase, test, mbolPhotoOrder).routeNr;
    if (nodeTag(node) == QLatin1String("NavTest")) {
        setNodeImage(node, QStringLiteral("open"));
        leaveCompetitor();
        GetObsTarg(true);
    }
    lblObservations[0]->setText(nodeFullPath(node));
    SetButtons(true, 3);
}

void frmObservations::treeCollapse(QTreeWidgetItem* node)
{
    guard(this, "trwObservations_Collapse", errorOn("Error on Collapsing Tree View"), [&] { collapseStep(node); });
}

void frmObservations::collapseStep(QTreeWidgetItem* node)
{
    closeTestNode(node);
    leaveCompetitor();
    SetButtons(true, 3);
}

void frmObservations::leaveCompetitor()
{
    // A test opened or closed: the answers and total of the competitor
    // shown before go with him.
    mintCompNr = 0;
    rstObservations.clear();
    m_answersWithoutField.clear();
    ClearTextBox();
    ClearFrames();
}

void frmObservations::treeNodeClick(QTreeWidgetItem* node)
{
    // One box for a failing step, then the handler ends.
    guard(this, "trwObservations_NodeClick", errorOn("Error on Clicking Tree View Node"), [&] {
        if (!toggleTestNode(node) && nodeTag(node) == QLatin1String("Competitors")) {
            gintNavTestNr = int16_t(nodeTestNr(node));
            m_navTestNr = int16_t(nodeTestNr(node));
            mintCompNr = int16_t(nodeCompNr(node));
            ClearFrames();
            GetObsTarg(true);
            GetData();
        }
        lblObservations[0]->setText(nodeFullPath(node));
    });
}

void frmObservations::SetTreeChBox()
{
    guard(this, "SetTreeChBox", [&] { markTree(ObservationTable::Targets); });
}

// ---- Targets and answers

void frmObservations::GetObsTarg(bool bolShow)
{
    guard(this, "GetObsTarg", [&] {
        m_targets = readObservationTargets(gcnnDatabase, m_navTestNr, mbolPhotoOrder);
        mintTargets = m_targets.count();
        mintRouteNr = m_targets.routeNr;
        if (!bolShow)
            return;
        for (int p = 0; p < int(m_targets.points.size()); ++p) {
            if (p >= int(lblObsWp.size()))
                throw Error(err::SubscriptOutOfRange);
            lblObsWp[size_t(p)]->setText(m_targets.points[size_t(p)].name);
            lblObsWp[size_t(p)]->show();
            if (m_targets.points[size_t(p)].canvasMark)
                txtObsWP[size_t(p)]->show();
        }
        for (int16_t nr : m_targets.canvasNrs) {
            const int k = std::abs(int(nr)) - 1;
            if (nr == 0 || k >= int(txtObsCanv.size()))
                throw Error(err::SubscriptOutOfRange);
            lblObsCanv[size_t(k)]->show();
            txtObsCanv[size_t(k)]->setVisible(nr > 0);
        }
        for (int k = 0; k < int(m_targets.photoNrs.size()); ++k) {
            if (k >= int(txtObsPhoto.size()))
                throw Error(err::SubscriptOutOfRange);
            const int nr = m_targets.photoNrs[size_t(k)];
            lblObsPhoto[size_t(k)]->setText(QStringLiteral("P%1").arg(std::abs(nr)));
            lblObsPhoto[size_t(k)]->show();
            if (nr > 0) {
                txtObsPhoto[size_t(k)]->show();
                txtObsPhoto[size_t(k)]->setProperty("Tag", nr);
            }
        }
        chkObsPhoto->setVisible(HandicapClassOf(mintCompNr) > 0 && gbolHandicap);
    });
}

void frmObservations::GetData()
{
    guard(this, "GetData", errorOn("Error Get Data"), [&] {
        rstObservations = readTargetObservations(gcnnDatabase, m_navTestNr, mintCompNr);
        m_answersWithoutField = answersWithoutField(m_targets, rstObservations);
        lblObservations[2]->setText(
            m_answersWithoutField.isEmpty()
                ? QString()
                : QStringLiteral("Answers are stored for targets this route no longer has (%1). The results count "
                                 "them until Update stores the answers of the route's targets.")
                      .arg(m_answersWithoutField.join(QStringLiteral(", "))));
        lblObservations[2]->setVisible(!m_answersWithoutField.isEmpty());
        gintHandiClass = HandicapClassOf(mintCompNr);
        SetButtons(true, rstObservations.empty() ? 0 : 1);
        Fill_TextBox();
    });
}

void frmObservations::Fill_TextBox()
{
    guard(this, "Fill_TextBox", errorOn("Error on Filling Text Boxes"), [&] {
        ClearTextBox();
        lblObservations[1]->clear();
        if (rstObservations.empty())
            return;
        auto show = [](QLineEdit* field, const QString& obs) {
            if (obs == QLatin1String("c"))
                setAnswer(field, QStringLiteral("Correct"), AnswerCorrect);
            else if (obs == QLatin1String("n"))
                setAnswer(field, QStringLiteral("Not Seen"), AnswerNotSeen);
            else if (obs == QLatin1String("i"))
                setAnswer(field, QStringLiteral("Incorrect"), AnswerIncorrect);
        };
        for (const auto& row : rstObservations) {
            const int i = row.targetNr - 1;
            if (row.target == QLatin1String("w")) {
                if (i < 0 || i >= int(txtObsWP.size()))
                    throw Error(err::SubscriptOutOfRange);
                show(txtObsWP[size_t(i)], row.observation);
            } else if (row.target == QLatin1String("c")) {
                if (i < 0 || i >= int(txtObsCanv.size()))
                    throw Error(err::SubscriptOutOfRange);
                show(txtObsCanv[size_t(i)], row.observation);
            } else if (row.target == QLatin1String("p")) {
                for (QLineEdit* field : txtObsPhoto) {
                    if (field->property("Tag").isValid() && field->property("Tag").toInt() == row.targetNr) {
                        if (row.observation == QLatin1String("w")) {
                            field->setText(QStringLiteral("Without"));
                            chkObsPhoto->setChecked(true);
                        } else {
                            show(field, row.observation);
                        }
                        break;
                    }
                }
            }
        }
        const TargetPenalty p = TargetObsPenalty(rstObservations, gintPenalty, gintHandiClass);
        lblObservations[1]->setText(penaltyLine(QStringLiteral("Total observation penalty,  "), p.total));
    });
}

void frmObservations::ClearFrames()
{
    guard(this, "ClearFrames", errorOn("Error on Clearing Frames"), [&] {
        for (auto* w : lblObsWp) w->hide();
        for (auto* w : txtObsWP) w->hide();
        for (auto* w : lblObsCanv) w->hide();
        for (auto* w : txtObsCanv) w->hide();
        for (auto* w : lblObsPhoto) w->hide();
        for (auto* w : txtObsPhoto) {
            w->hide();
            w->setProperty("Tag", QVariant());
        }
        chkObsPhoto->hide();
        lblObservations[2]->hide();
    });
}

void frmObservations::ClearTextBox()
{
    guard(this, "ClearTextBox", errorOn("Error on Clearing Labels"), [&] {
        for (auto* f : txtObsWP) setAnswer(f, QString(), AnswerNone);
        for (auto* f : txtObsCanv) setAnswer(f, QString(), AnswerNone);
        for (auto* f : txtObsPhoto) setAnswer(f, QString(), AnswerNone);
        {
            const QSignalBlocker block(chkObsPhoto);
            chkObsPhoto->setChecked(false);
        }
        lblObservations[1]->clear();
    });
}

TargetAnswers frmObservations::answers() const
{
    TargetAnswers a;
    for (size_t i = 0; i < a.wp.size(); ++i) a.wp[i] = txtObsWP[i]->text();
    for (size_t i = 0; i < a.canvas.size(); ++i) a.canvas[i] = txtObsCanv[i]->text();
    for (size_t i = 0; i < a.photo.size(); ++i) a.photo[i] = txtObsPhoto[i]->text();
    return a;
}

// ---- Keys and the check box

bool frmObservations::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && field->property("answerFrame").isValid()
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // A chord (Ctrl+A, Alt+C) changes neither the answer nor the focus.
        if (const int key = keyReleasedInField(field, event))
            txtObs_KeyUp(field->property("answerFrame").toInt(), field->property("index").toInt(), key);
        if (event->type() == QEvent::KeyRelease)
            return true;
    }
    return Form::eventFilter(watched, event);
}

bool frmObservations::focusIfShown(QLineEdit* field)
{
    if (!shown(field))
        return false;
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmObservations::txtObs_KeyUp(int frame, int index, int key)
{
    const char* titles[] = {"Error on Text WP Key Up", "Error on Text Canvas Key Up", "Error on Text Photo Key Up"};
    const char* procs[] = {"txtObsWP_KeyUp", "txtObsCanv_KeyUp", "txtObsPhoto_KeyUp"};
    guard(this, procs[frame], errorOn(titles[frame]), [&] {
        if (key == Qt::Key_Shift)
            return;
        QLineEdit* field = frame == WpFrame ? txtObsWP[size_t(index)]
                           : frame == CanvasFrame ? txtObsCanv[size_t(index)] : txtObsPhoto[size_t(index)];
        if (key == Qt::Key_I)
            setAnswer(field, QStringLiteral("Incorrect"), AnswerIncorrect);
        else if (key == Qt::Key_N)
            setAnswer(field, QStringLiteral("Not Seen"), AnswerNotSeen);
        else if (key == Qt::Key_C)
            setAnswer(field, QStringLiteral("Correct"), AnswerCorrect);
        else
            setAnswer(field, QString(), AnswerNone);

        const int wpRows = int(m_targets.points.size());
        const int canvasRows = int(m_targets.canvasNrs.size());
        auto toCanvasOrPhoto = [&] {
            if (!focusIfShown(txtObsCanv[0]))
                focusIfShown(txtObsPhoto[0]);
        };
        if (frame == WpFrame) {
            if (index < wpRows - 1) {
                for (int i = index + 1; i < int(txtObsWP.size()); ++i)
                    if (focusIfShown(txtObsWP[size_t(i)]))
                        return;
            }
            toCanvasOrPhoto();
        } else if (frame == CanvasFrame) {
            if (index == canvasRows) {
                focusIfShown(txtObsPhoto[0]);
                return;
            }
            for (int i = index + 1; i <= canvasRows; ++i) {
                const bool fieldShown = i < int(txtObsCanv.size()) && shown(txtObsCanv[size_t(i)]);
                const bool labelShown = i < int(lblObsCanv.size()) && shown(lblObsCanv[size_t(i)]);
                if (fieldShown) {
                    txtObsCanv[size_t(i)]->setFocus(Qt::OtherFocusReason);
                    return;
                }
                if (!labelShown) {
                    focusIfShown(txtObsPhoto[0]);
                    return;
                }
            }
        } else if (index < 9) {
            for (int i = index + 1; i < int(txtObsPhoto.size()); ++i)
                if (focusIfShown(txtObsPhoto[size_t(i)]))
                    return;
        }
    });
}

void frmObservations::chkObsPhoto_Click()
{
    const int photos = std::min(int(m_targets.photoNrs.size()), int(txtObsPhoto.size()));
    if (chkObsPhoto->checkState() == Qt::Checked) {
        for (int k = 0; k < photos; ++k)
            setAnswer(txtObsPhoto[size_t(k)], QStringLiteral("Without"), AnswerWithout);
    } else if (chkObsPhoto->checkState() == Qt::Unchecked) {
        for (int k = 0; k < photos; ++k)
            setAnswer(txtObsPhoto[size_t(k)], QString(), AnswerNone);
        if (txtObsPhoto[0]->isEnabled() && shown(txtObsPhoto[0]))
            txtObsPhoto[0]->setFocus(Qt::OtherFocusReason);
    }
}

// ---- Toolbar and records

void frmObservations::keyClicked(const QString& key)
{
    recordKey(key);
}

void frmObservations::SetButtons(bool enabled, int mode)
{
    guard(this, "SetButtons", errorOn("Error on Setting Buttons"), [&] {
        // Add, Edit, Update, Cancel, Delete, Print, Close, tree: 1 = E, 0 = not E.
        static const std::vector<std::vector<int>> states = {
            {1, 0, 0, 0, 0, 0, 1, 1},
            {0, 1, 0, 0, 1, 1, 1, 1},
            {0, 0, 1, 1, 0, 0, 0, 0},
            {0, 0, 0, 0, 0, 0, 1, 1},
        };
        applyButtons(enabled, mode, {"Add", "Edit", "Update", "Cancel", "Delete", "Print", "Close"}, states);
    });
}

void frmObservations::SetFields(bool enabled)
{
    guard(this, "SetFields", errorOn("Error on Setting Fields"), [&] {
        for (auto* f : txtObsWP) f->setEnabled(enabled);
        for (auto* f : txtObsCanv) f->setEnabled(enabled);
        for (auto* f : txtObsPhoto) f->setEnabled(enabled);
        chkObsPhoto->setEnabled(enabled);
    });
}

void frmObservations::recordAdd()
{
    guard(this, "ObservationsAdd", errorOn("Error on Add Records"), [&] {
        for (auto* f : txtObsWP)
            if (focusIfShown(f))
                return;
    });
}

void frmObservations::recordEdit()
{
    guard(this, "ObservationsEdit", errorOn("Error on Observations Edit"), [&] {
        SetFields(true);
        for (auto* f : txtObsWP)
            if (focusIfShown(f))
                return;
        for (auto* f : txtObsCanv)
            if (focusIfShown(f))
                return;
        for (auto* f : txtObsPhoto)
            if (focusIfShown(f))
                return;
    });
}

void frmObservations::recordCancel()
{
    guard(this, "ObservationsCancel", errorOn("Error on Cancel Changes"), [&] {
        rstObservations.clear();
        GetData();
    });
}

void frmObservations::recordDelete()
{
    guard(this, "ObservationsDelete", errorOn("Error on Deleting Records"), [&] {
        if (rstObservations.empty())
            return;
        deleteRows(ObservationTable::Targets, m_navTestNr, mintCompNr);
        rstObservations.clear();
    });
}

bool frmObservations::recordUpdate()
{
    bool stored = false;
    guard(this, "ObservationsUpdate", [&] {
        const TargetAnswers a = answers();
        if (const auto missing = firstMissingAnswer(m_targets, a)) {
            MsgBox(missing->message, vbExclamation);
            QLineEdit* field = missing->kind == MissingAnswer::Wp       ? txtObsWP[size_t(missing->index)]
                               : missing->kind == MissingAnswer::Canvas ? txtObsCanv[size_t(missing->index)]
                                                                        : txtObsPhoto[size_t(missing->index)];
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The rewrite keeps the answers of the route's targets only: said
        // before the others go.
        if (!m_answersWithoutField.isEmpty()
            && MsgBox(QStringLiteral("The answers for %1, targets this route no longer has, are removed by Update. "
                                     "Update?")
                          .arg(m_answersWithoutField.join(QStringLiteral(", "))),
                      vbYesNo | vbExclamation, QStringLiteral("Target Observations"))
                != vbYes)
            return;
        writeTargetObservations(gcnnDatabase, m_navTestNr, mintCompNr, targetObservationRows(m_targets, a));
        rstObservations.clear();
        m_answersWithoutField.clear();
        lblObservations[2]->hide();
        SetFields(false);
        SetButtons(true, 1);
        SetTreeChBox();
        trwObservations->setFocus(Qt::OtherFocusReason);
        stored = true;
    });
    return stored;
}

} // namespace orvane
