#pragma once
// CoordinateEntry: the position boxes of a point window. A hemisphere letter
// and degree, minute and second boxes for latitude and longitude, laid out
// for the chosen format, with the typing aids users know: any key in a
// letter box turns N/S or E/W over (not a modifier alone, not Tab), leaving a
// letter box checks it, leaving a number box writes the locale's decimal sign.
//
//   coords = new CoordinateEntry(QStringLiteral("txtWaypoint"), CoordinateLimits::waypoint(), frame);
//   coords->addDecimalBox(txtWaypoint[9]);       // DecimalSign rewrites it too
//   coords->setFormat(CoordFormat::DegMin);
//   coords->showPosition(lat, lon);
//   if (auto refusal = coords->check()) { ... }  // the box to refocus is refusal->box
//   auto [lat, lon] = coords->position();
//
// The boxes are named prefix0 .. prefix7 (0 latitude letter, 1-3 its degrees,
// minutes, seconds; 4 longitude letter, 5-7 likewise).

#include "navigation/CoordinateEntry.h"

#include <QList>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;

namespace orvane {

class CoordinateEntry : public QWidget {
    Q_OBJECT
public:
    CoordinateEntry(const QString& boxPrefix, const CoordinateLimits& limits, QWidget* parent = nullptr);

    std::array<QLineEdit*, 8> boxes{};
    QLabel* lblMin = nullptr;
    QLabel* lblSec = nullptr;

    // The typing aids (on by default): a key in a letter box turns it over,
    // leaving a letter box checks it, leaving a number box runs DecimalSign.
    // Off, the letters are taken as typed and DecimalSign runs when the
    // window calls it.
    void setTypingAids(bool on) { m_aids = on; }
    void setFormat(CoordFormat format);
    CoordFormat format() const { return m_format; }
    // The boxes of a stored position (latitude north, longitude west positive).
    void showPosition(double lat, double lon);
    // Every box empty, then "N" and "E".
    void clear();
    void setBoxesEnabled(bool enabled);
    // A further box whose decimal sign DecimalSign rewrites.
    void addDecimalBox(QLineEdit* box);
    // The number boxes (and the added ones) with the user's decimal sign
    // where the other mark was typed as one (eitherMarkText): a text the
    // locale reads otherwise ("1.200" under de_DE) stays as typed, for the
    // check to refuse naming both readings.
    void DecimalSign();
    // The first refused box, with its message.
    std::optional<EntryRefusal> check() const;
    // The signed position of checked boxes. A latitude or longitude whose
    // boxes still hold what showPosition wrote (in the same format) is the
    // value shown, not the rounded text: editing only a point's description
    // keeps its stored position to the last digit.
    std::pair<double, double> position() const;
    // Refocuses a box with its text selected.
    void focusBox(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PositionBoxes values() const;
    void letterLeft(int index);

    // The boxes of one row (letter, degrees, minutes, seconds) as texts.
    std::array<QString, 4> rowTexts(int row) const;

    // What showPosition wrote, per row (0 latitude, 1 longitude).
    struct Shown {
        double value = 0;
        CoordFormat format = CoordFormat::DegMin;
        std::array<QString, 4> texts;
    };
    std::array<std::optional<Shown>, 2> m_shown;
    CoordinateLimits m_limits;
    CoordFormat m_format = CoordFormat::DegMin;
    QList<QLineEdit*> m_decimalBoxes;
    bool m_aids = true;
};

} // namespace orvane
