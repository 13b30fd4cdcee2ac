/*
 * Offers a route's legs in a combo and shows the chosen leg's length beside it. The stored points
 * drive everything: the leg count, the range checks and the lengths are worked out from them on
 * demand, so replacing the points also means refilling the combo. Legs count from 1 while combo
 * indexes count from 0.
 */
#include "ui/LegSelector.h"

#include "common/VbFormat.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace orvane {

LegSelector::LegSelector(const QString& comboName, const QString& lengthName, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    caption = new QLabel(QStringLiteral("Leg No:"), this);
    combo = new QComboBox(this);
    combo->setObjectName(comboName);
    combo->installEventFilter(this);
    length = new QLabel(this);
    length->setObjectName(lengthName);
    length->setStyleSheet(QStringLiteral("font-weight: bold; color: blue; background: #e0e0e0"));
    length->setMinimumWidth(length->fontMetrics().horizontalAdvance(QStringLiteral("0000.00 NM")) + 8);
    row->addWidget(caption);
    row->addWidget(combo);
    row->addWidget(length, 1);
    // The activated signal comes only from the user's choice, so selecting a leg in code through
    // showLeg emits no legChosen.
    connect(combo, &QComboBox::activated, this, [this](int index) {
        const int leg = index + 1;
        showLength(leg);
        emit legChosen(leg);
    });
}

void LegSelector::setLegs(const std::vector<LegRow>& points, bool legsFromMap, double scale)
{
    m_points = points;
    m_fromMap = legsFromMap;
    m_scale = scale;
    combo->clear();
    if (legCount() == 0) {
        length->clear();
        return;
    }
    for (int leg = 1; leg <= legCount(); ++leg)
        combo->addItem(QString::number(leg));
    showLeg(1);
}

void LegSelector::clear() { setLegs({}, m_fromMap, m_scale); }

void LegSelector::clearChoice()
{
    combo->setCurrentIndex(-1);
    length->clear();
}

// The qualified name reaches the free function; unqualified, the call would find this member
// instead.
int LegSelector::legCount() const { return orvane::legCount(m_points); }

int LegSelector::chosenLeg() const
{
    const int leg = combo->currentIndex() + 1;
    return leg >= 1 && leg <= legCount() ? leg : 0;
}

bool LegSelector::hasText() const { return combo->currentIndex() >= 0; }

void LegSelector::showLeg(int leg)
{
    combo->setCurrentIndex(leg >= 1 && leg <= legCount() ? leg - 1 : -1);
    showLength(leg);
}

const LegRow* LegSelector::endPoint(int leg) const
{
    // Leg k ends at point k + 1, which is index k in the zero-based vector: leg 1 gives
    // m_points[1]. The pointer holds only until setLegs replaces the points.
    return leg >= 1 && leg <= legCount() ? &m_points[size_t(leg)] : nullptr;
}

std::optional<double> LegSelector::legLength(int leg) const
{
    const LegRow* end = endPoint(leg);
    if (!end)
        return std::nullopt;
    if (end->legDist)
        return end->legDist;
    const std::optional<double> mm = mapLengthMm(end->mapLegDist, end->legDist, m_scale);
    // Without a positive scale a map measurement cannot become a distance, so the length counts as
    // unknown.
    if (!mm || m_scale <= 0)
        return std::nullopt;
    return mmToNm(*mm, m_scale);
}

void LegSelector::showLength(int leg)
{
    if (const auto nm = legLength(leg))
        length->setText(vbFormat(*nm, QStringLiteral("##0.00")) + QStringLiteral(" NM"));
}

bool LegSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == combo && event->type() == QEvent::FocusOut)
        emit left();
    // The event is only observed; passing it on lets the combo handle its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

} // namespace orvane
