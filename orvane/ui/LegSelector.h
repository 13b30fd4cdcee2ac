#pragma once
// LegSelector: the leg choice of the route target windows. A caption
// "Leg No:", a combo listing the legs 1 .. n - 1 of a route's points (leg k
// runs from point k to point k + 1; its length is that of point k + 1), and
// the leg-length label beside it. The combo takes only its list's entries:
// a digit typed into it (or into its open list) goes to that leg, so no
// text can name a leg the route lacks.
//
//   legs = new LegSelector(QStringLiteral("cboCanvas"), QStringLiteral("lblCanvas5"), frame);
//   legs->setLegs(loadLegRows(routeNr, true), route->options().legsFromMap, route->mapScale());
//   connect(legs, &LegSelector::legChosen, this, [this](int leg) { ... });   // chosen from the list
//   connect(legs, &LegSelector::left, this, [this] { if (!legs->chosenLeg()) ... });
//   int leg = legs->chosenLeg();            // 0 when no leg is chosen
//
// The length label shows the stored leg, the end point's LegDist, which
// follows the points wherever they moved (a map measurement taken before a
// point moved does not); a row without it shows its MapLegDist at the map
// scale. "##0.00" and " NM"; an empty value leaves the label as it was.

#include "navigation/RouteValues.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;

namespace orvane {

class LegSelector : public QWidget {
    Q_OBJECT
public:
    LegSelector(const QString& comboName, const QString& lengthName, QWidget* parent = nullptr);

    QLabel* caption = nullptr;
    QComboBox* combo = nullptr;
    QLabel* length = nullptr;

    // The legs of the route's points; leg 1 chosen. No points: the combo's
    // text and the length label are emptied.
    void setLegs(const std::vector<LegRow>& points, bool legsFromMap, double scale);
    // Drops the legs and empties the text and the label.
    void clear();
    // Keeps the legs, chooses none and empties the label.
    void clearChoice();
    int legCount() const;
    // The leg chosen, or 0 when none is.
    int chosenLeg() const;
    bool hasText() const;
    // Shows a leg (its number as the text, its length in the label).
    void showLeg(int leg);
    // The leg's length (NM) as the label shows it, empty when not known.
    std::optional<double> legLength(int leg) const;
    // The end point of a leg (nullptr for no such leg).
    const LegRow* endPoint(int leg) const;

signals:
    // A leg was chosen from the list.
    void legChosen(int leg);
    // The combo lost the focus.
    void left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLength(int leg);

    std::vector<LegRow> m_points;
    bool m_fromMap = true;
    double m_scale = 0;
};

} // namespace orvane
