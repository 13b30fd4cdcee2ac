/*
 * Edits the photo targets of the shown route in a list and three boxes. Get_Data reads the rows,
 * lists them in the same order, shows the first and has the route window recount its photos;
 * m_current is the index into both m_rows and the list, or -1 with no rows. An entry ends in save
 * and PhotoUpdate, which check the boxes one after another, pack the result into a RouteChange and
 * pass it to routeChangeStored. Deleting takes the same way, and both reload through Get_Data once
 * the change is stored. m_bookmark holds the row that cancelEntry goes back to.
 */
#include "routes/frmPhoto.h"
#include "routes/RouteChangePlan.h"

#include "common/Locale.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "navigation/NavDiagnostic.h"
#include "navigation/RouteMeasures.h"
#include "routes/RouteContext.h"
#include "routes/RouteRecords.h"
#include "routes/frmRoute.h"
#include "ui/Focus.h"
#include "ui/WindowSlots.h"
#include "ui/LegSelector.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>

#include <optional>

namespace orvane {

frmPhoto::frmPhoto() : Form(QStringLiteral("frmPhoto"), slot::frmPhoto)
{
    setCaption(QStringLiteral("Photos"));
    setupFrame(QStringLiteral("tbrPhoto"));
    QFormLayout* fields = setupTargets(QStringLiteral("lblPhoto0"), QStringLiteral("cboPhoto"),
                                       QStringLiteral("lblPhoto4"), QStringLiteral("lsvPhoto"),
                                       {{QStringLiteral("Leg"), 550},
                                        {QStringLiteral("Dist on leg"), 2000},
                                        {QStringLiteral("Photo"), 700}},
                                       QStringLiteral("ImportPhoto"));
    static const std::pair<const char*, const char*> tips[] = {
        {"AddNew", "Add Photo..."},      {"Edit", "Edit Photo Number..."}, {"Update", "Update Database..."},
        {"Cancel", "Cancel Changes..."}, {"Delete", "Delete Photo..."},     {"Import", "Import Photos..."},
        {"Print", "Print... "},          {"Close", "Close Form..."}};
    for (const auto& [key, tip] : tips)
        toolKey(QString::fromLatin1(key))->setToolTip(QString::fromLatin1(tip));
    for (int i = 0; i < 3; ++i) {
        txtPhoto[size_t(i)] = new QLineEdit(content());
        txtPhoto[size_t(i)]->setObjectName(QStringLiteral("txtPhoto%1").arg(i));
        addField(txtPhoto[size_t(i)]);
    }
    auto caption = [&](const char* text, const char* name) {
        auto* l = new QLabel(QString::fromLatin1(text), content());
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // The index order is not the order on the screen: box 2, the image number, stands beside the
    // photo number, and box 1, the distance, has the line below.
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(txtPhoto[0]);
    numbers->addWidget(caption("Image No:", "lblPhoto6"));
    numbers->addWidget(txtPhoto[2]);
    auto* distance = new QHBoxLayout;
    distance->addWidget(txtPhoto[1]);
    distance->addWidget(caption("mm", "lblPhoto5"));
    fields->addRow(caption("Photo No:", "lblPhoto2"), numbers);
    fields->addRow(caption("Dist. on leg:", "lblPhoto3"), distance);
    // A box entered shows its whole text selected: what is typed replaces it.
    for (QLineEdit* box : txtPhoto)
        onFocusIn(box, [box] { box->selectAll(); });
    connect(txtPhoto[1], &QLineEdit::editingFinished, this, [this] {
        txtPhoto[1]->setText(eitherMarkText(txtPhoto[1]->text()));
    });
    list->headerItem()->setTextAlignment(2, Qt::AlignRight);
    setGeometryTwips(11600, 1000, 4200, 6400);
}

void frmPhoto::Get_Data()
{
    m_rows = loadPhotos(route()->routeNr());
    m_current = m_rows.empty() ? -1 : 0;
    // The list is filled under a guard of its own, so an error in a line is reported under that
    // name and the boxes and the photo count below are still brought up to date.
    guard(this, QStringLiteral("lsvPhoto_Fill"), [&] {
        clearList();
        list->headerItem()->setTextAlignment(2, Qt::AlignRight);
        const double scale = route()->mapScale();
        for (const PhotoValues& p : m_rows) {
            // The distance is shown as measured and in nautical miles, rounded half to even. At a
            // scale of 250000, 50 mm are 12.5 km, which shows as 6.75 NM.
            QTreeWidgetItem* item = addListItem(
                QStringList{QStringLiteral(" %1").arg(p.legNr),
                 vbFormat(p.legDistMap, QStringLiteral("#.00")) + QStringLiteral(" mm = ") + QStringLiteral("  ")
                     + vbFormat(roundHalfEven(mmToNm(p.legDistMap, scale), 2), QStringLiteral("#.00"))
                     + QStringLiteral("  NM"),
                 QString::number(p.photoNr)});
            item->setTextAlignment(2, Qt::AlignRight);
        }
        fitColumns();
    });
    Fill_TextBox();
    // Adding, changing and deleting all come through here, which keeps the photo count in the
    // route window in step with the rows.
    route()->Calc_Photo();
    updateStatus();
}

void frmPhoto::Fill_TextBox()
{
    if (m_rows.empty() || m_current < 0) {
        txtPhoto[0]->clear();
        txtPhoto[1]->clear();
        return;
    }
    const PhotoValues& p = m_rows[size_t(m_current)];
    // The leg selector follows the photo shown. PhotoUpdate takes the leg from the selector, so an
    // edited photo stays on its leg.
    legs->showLeg(p.legNr);
    txtPhoto[0]->setText(QString::number(p.photoNr));
    txtPhoto[1]->setText(numberText(p.legDistMap));
    txtPhoto[2]->setText(QString::number(p.imgNr));
}

QWidget* frmPhoto::focusField() const { return txtPhoto[0]; }

void frmPhoto::SetFields(bool editable)
{
    // The base class goes first because it enables the boxes; a disabled box cannot take the
    // focus.
    LegTargetWindow::SetFields(editable);
    // New and Edit begin at the photo number, wherever the caret stood
    // before, its text selected.
    if (editable) {
        txtPhoto[0]->setFocus(Qt::OtherFocusReason);
        txtPhoto[0]->selectAll();
    }
}

void frmPhoto::clearFields()
{
    txtPhoto[0]->clear();
    txtPhoto[1]->clear();
}

void frmPhoto::itemClicked(QTreeWidgetItem* item)
{
    // The line index serves as the row index, which holds as long as Get_Data adds the lines in
    // the order of m_rows and the list is not sorted.
    m_current = list->indexOfTopLevelItem(item);
    Fill_TextBox();
    updateStatus();
}

bool frmPhoto::beginAdd()
{
    // With no photo shown the earlier bookmark stays; cancelEntry checks its range before using
    // it.
    if (m_current >= 0)
        m_bookmark = m_current;
    txtPhoto[0]->clear();
    txtPhoto[1]->clear();
    return true;
}

void frmPhoto::cancelEntry()
{
    // The bookmark may point past the end or be -1 by now. With 4 rows a bookmark of 5 falls back
    // to row 0, and with no rows nothing is current.
    m_current = m_rows.empty() ? -1 : (m_bookmark >= 0 && m_bookmark < rowCount() ? m_bookmark : 0);
    Fill_TextBox();
}

bool frmPhoto::save()
{
    // Stays false when PhotoUpdate throws, so an error counts as not stored.
    bool stored = false;
    guard(this, QStringLiteral("PhotoUpdate"), ErrorStyle::descriptionOnly(), [&] { stored = PhotoUpdate(); });
    return stored;
}

bool frmPhoto::PhotoUpdate()
{
    // Done here too, as a save started from the toolbar can come before editingFinished has been
    // sent.
    txtPhoto[1]->setText(eitherMarkText(txtPhoto[1]->text()));
    // The photo and image numbers, each read once; a text the rules refuse
    // is named with its box and range, never rounded nor answered "Overflow".
    auto number = [](QLineEdit* box, const TypedMeasure& typed) -> std::optional<int> {
        if (!typed.refusal)
            return int(typed.value);
        MsgBox(*typed.refusal, vbCritical);
        box->setFocus();
        box->selectAll();
        return std::nullopt;
    };
    // The boxes are read in the order photo number, distance, image number, and the first one
    // refused ends the attempt. The user thus gets one message at a time, with the focus in the
    // box it is about.
    const auto photoNr = number(txtPhoto[0], readPhotoNumber(txtPhoto[0]->text()));
    if (!photoNr)
        return false;
    const auto typed = legDistance(txtPhoto[1]);
    if (!typed)
        return false;
    const double mm = *typed;
    const auto imageNr = number(txtPhoto[2], readImageNumber(txtPhoto[2]->text()));
    if (!imageNr)
        return false;
    const PhotoValues v{legs->chosenLeg(), mm, *photoNr, *imageNr};
    // Whether old holds a photo decides all that follows: empty means a new photo, filled means
    // the stored photo is replaced by v.
    std::optional<PhotoValues> old;
    if (mode() == Mode::Editing)
        old = m_rows[size_t(m_current)];
    const int16_t routeNr = route()->routeNr();
    // The storing step copies its values, so it does not depend on the boxes or on m_rows and can
    // be run again if the change has to be planned anew.
    RouteChange change{old ? RouteChangeKind::TargetMoved : RouteChangeKind::TargetAdded, routeNr,
                       old ? QStringLiteral("Changing photo %1").arg(old->photoNr) : QStringLiteral("Adding photo %1").arg(v.photoNr),
                       [routeNr, v, old] { storePhoto(routeNr, v, old); },
                       {}};
    // A photo given another number takes the answers given to it along.
    if (old && old->photoNr != v.photoNr) {
        // The new number turns the move into a renumbering. Photo 4 changed to 7 is entered as 4
        // to 7 in photoNumbers, from which the plan can carry the answers over.
        change.kind = RouteChangeKind::TargetRenumbered;
        change.words = QStringLiteral("Renumbering photo %1 to %2").arg(old->photoNr).arg(v.photoNr);
        change.photoNumbers.insert(old->photoNr, v.photoNr);
    }
    if (!routeChangeStored(change, QStringLiteral("Store the photo?"), QStringLiteral("Update Photo")))
        return false;
    Get_Data();
    return true;
}

void frmPhoto::removeCurrent()
{
    guard(this, QStringLiteral("PhotoDelete"), [&] {
        if (m_rows.empty() || m_current < 0)
            return;
        // Copied, because Get_Data replaces m_rows. The row to delete is named by route, photo
        // number and distance together.
        const PhotoValues p = m_rows[size_t(m_current)];
        const int16_t routeNr = route()->routeNr();
        const RouteChange change{RouteChangeKind::TargetDeleted, routeNr,
                                 QStringLiteral("Deleting photo %1 on leg %2").arg(p.photoNr).arg(p.legNr),
                                 [routeNr, p] { deletePhoto(routeNr, p.photoNr, p.legDistMap); },
                                 {}};
        if (!routeChangeStored(change, QStringLiteral("Delete the photo?"), QStringLiteral("Delete Photo")))
            return;
        // A later cancel returns to the photo before the one that followed.
        m_bookmark = std::min(m_current, rowCount() - 2);
        Get_Data();
    });
}

void frmPhoto::printRecords() { frmRoute::openRegistered(QStringLiteral("PrintRouteObs")); }

void frmPhoto::extraKey(const QString& key)
{
    if (key == QLatin1String("Import"))
        frmRoute::openRegistered(QStringLiteral("ImportPhoto"));
}

} // namespace orvane
