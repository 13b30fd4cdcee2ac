/*
 * Supplies the fixed texts of a penalty form and draws the landing strip that its box letters
 * refer to. The page list, the page titles and the field list share PenaltyPage as their key, so a
 * form can walk the pages, title each one and pick out the fields that carry the same page. Both
 * lists are built on first use and then handed out by const reference. The drawing function keeps
 * no state and uses the same letters, A to H, as the box captions.
 */
#include "shell/PenaltyLabels.h"

#include <QList>
#include <QPainter>
#include <QRectF>

namespace orvane {

const QList<PenaltyPage>& penaltyPages()
{
    static const QList<PenaltyPage> pages = {PenaltyPage::Planning, PenaltyPage::Flight, PenaltyPage::Observations,
                                             PenaltyPage::Landings};
    return pages;
}

// The switch has no default, so a compiler can warn when a page is added without a title; a value
// outside the four cases gives a null string.
QString penaltyPageTitle(PenaltyPage page)
{
    switch (page) {
    case PenaltyPage::Planning: return QStringLiteral("Flight Planning");
    case PenaltyPage::Flight: return QStringLiteral("Flight");
    case PenaltyPage::Observations: return QStringLiteral("Observations");
    case PenaltyPage::Landings: return QStringLiteral("Landings");
    }
    return QString();
}

// Index and place in the list are different things: entries are grouped by page, so index 77
// stands at place 9, right after index 8. Look a field up by its index member, not by its
// position. The indices run from 0 to 81, each used once; a new entry must not reuse one.
const QList<PenaltyField>& penaltyFields()
{
    // The lambda is called on the spot, so the list is filled once, at the first call, and the
    // returned reference stays valid between calls.
    static const QList<PenaltyField> fields = [] {
        QList<PenaltyField> f;
        auto add = [&](int index, PenaltyPage page, const QString& caption) { f.append({index, page, caption}); };
        using P = PenaltyPage;
        add(0, P::Planning, QStringLiteral("Heading error without penalty, degrees"));
        add(1, P::Planning, QStringLiteral("Penalty per degree beyond it"));
        add(2, P::Planning, QStringLiteral("Time error without penalty, seconds"));
        add(3, P::Planning, QStringLiteral("Penalty per second beyond it"));
        add(4, P::Planning, QStringLiteral("Maximum of all heading and time penalties"));
        add(5, P::Planning, QStringLiteral("Late flight plan"));
        add(6, P::Planning, QStringLiteral("Late flight plan, maximum"));
        add(7, P::Planning, QStringLiteral("Leaving the planning room late"));
        add(8, P::Planning, QStringLiteral("Leaving the planning room late, maximum"));
        add(77, P::Planning, QStringLiteral("Minutes before the flight plan is late"));
        add(78, P::Planning, QStringLiteral("Minutes in the planning room"));
        add(79, P::Planning, QStringLiteral("Aircraft preparation, minutes"));

        add(9, P::Flight, QStringLiteral("Take-off allowance, seconds"));
        add(12, P::Flight, QStringLiteral("Time tolerance, seconds"));
        add(13, P::Flight, QStringLiteral("Penalty per second beyond it"));
        add(14, P::Flight, QStringLiteral("Maximum per timed point"));
        add(15, P::Flight, QStringLiteral("Gate passed outside the corridor"));
        add(80, P::Flight, QStringLiteral("Map submission, minutes"));
        add(81, P::Flight, QStringLiteral("Total gate width, NM"));
        // Index pairs of value and maximum. They are written out because the first pair, 10 and
        // 11, is cut off from the rest by 12 to 15; i = 1 gives 16 and 17 for "Other observation
        // 2".
        const int others[7][2] = {{10, 11}, {16, 17}, {18, 19}, {20, 21}, {22, 23}, {24, 25}, {26, 27}};
        for (int i = 0; i < 7; ++i) {
            add(others[i][0], P::Flight, QStringLiteral("Other observation %1").arg(i + 1));
            add(others[i][1], P::Flight, QStringLiteral("Other observation %1, maximum").arg(i + 1));
        }

        add(28, P::Observations, QStringLiteral("- Correct photo or target within 5 mm of   correct position "));
        // The group heading is the first line of this caption, not an entry of its own. The
        // entries up to 32 belong under it only through their order, and 33 starts the next group
        // in the same way.
        add(29, P::Observations, QStringLiteral("Photo and enroute canvas targets:") + QLatin1Char('\n') + QStringLiteral("- Not observed"));
        add(30, P::Observations, QStringLiteral("  maximum"));
        add(31, P::Observations, QStringLiteral("- Incorrect photo, target or position"));
        add(32, P::Observations, QStringLiteral("  maximum"));
        add(33, P::Observations,
            QStringLiteral("Canvas targets at start, turning and finish points:") + QLatin1Char('\n') + QStringLiteral("- Not observed"));
        add(34, P::Observations, QStringLiteral("  maximum"));
        add(35, P::Observations, QStringLiteral("- Incorrect"));
        add(36, P::Observations, QStringLiteral("  maximum"));

        // Landings: per landing type 1 to 4, then the boxes, whose
        // allowances types 1 and 4 share, and types 2 and 3.
        const char* types[4] = {"normal landing", "forced landing", "forced landing without flaps",
                                "landing over an obstacle"};
        // Each block of four adds the type's offset to its base, so "forced landing without flaps"
        // (t = 2) is 39 here and 43, 47, 51 and 55 in the blocks below.
        for (int t = 0; t < 4; ++t)
            add(37 + t, P::Landings, QStringLiteral("Maximum, ") + QString::fromLatin1(types[t]));
        for (int t = 0; t < 4; ++t)
            add(41 + t, P::Landings, QStringLiteral("Outside the strip, ") + QString::fromLatin1(types[t]));
        for (int t = 0; t < 4; ++t)
            add(45 + t, P::Landings, QStringLiteral("Abnormal landing, ") + QString::fromLatin1(types[t]));
        for (int t = 0; t < 4; ++t)
            add(49 + t, P::Landings, QStringLiteral("Side of the strip, ") + QString::fromLatin1(types[t]));
        for (int t = 0; t < 4; ++t)
            add(53 + t, P::Landings, QStringLiteral("Power inside the strip, ") + QString::fromLatin1(types[t]));
        add(57, P::Landings, QStringLiteral("Power in the air, forced landing"));
        add(58, P::Landings, QStringLiteral("Power in the air, forced landing without flaps"));
        add(59, P::Landings, QStringLiteral("Flaps out, forced landing without flaps"));
        add(60, P::Landings, QStringLiteral("Obstacle, landing over an obstacle"));
        // Runs from H down to A, against the left-to-right order of the drawing, because the
        // indices do: H has 61 and 62, C (b = 5) has 71 and 72, A has 75 and 76.
        const char* boxes[8] = {"H", "G", "F", "E", "D", "C, per metre", "B, per metre", "A"};
        for (int b = 0; b < 8; ++b) {
            add(61 + 2 * b, P::Landings, QStringLiteral("Box ") + QString::fromLatin1(boxes[b]) + QStringLiteral(", types 1 and 4"));
            add(62 + 2 * b, P::Landings, QStringLiteral("Box ") + QString::fromLatin1(boxes[b]) + QStringLiteral(", types 2 and 3"));
        }
        return f;
    }();
    return fields;
}

void DrawLandingStrip(QPainter& painter, const QRectF& rect)
{
    // Metres from -25 (start of box A) to 45 (end of box H).
    constexpr double from = -25.0;
    constexpr double to = 45.0;
    // Maps metres linearly onto the width: in a rect 700 wide, 0 m lies 25/70 of the way, 250 from
    // the left edge.
    const auto x = [&](double m) { return rect.left() + (m - from) / (to - from) * rect.width(); };
    const double top = rect.top() + rect.height() * 0.25;
    const double bottom = rect.bottom() - rect.height() * 0.25;
    painter.save();
    // Width 0 is a cosmetic pen, one pixel wide at any painter scale.
    painter.setPen(QPen(Qt::black, 0));
    const struct {
        double a;
        double b;
        const char* letter;
    } boxes[] = {{-25, -20, "A"}, {-20, 0, "B"}, {0, 20, "C"}, {20, 25, "D"},
                 {25, 30, "E"},  {30, 35, "F"}, {35, 40, "G"}, {40, 45, "H"}};
    for (const auto& b : boxes) {
        const QRectF box(QPointF(x(b.a), top), QPointF(x(b.b), bottom));
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, QString::fromLatin1(b.letter));
    }
    // The zero line, drawn heavier.
    painter.setPen(QPen(Qt::red, 2));
    painter.drawLine(QPointF(x(0), rect.top()), QPointF(x(0), rect.bottom()));
    // Text takes the pen's colour, so without this the numbers would come out red.
    painter.setPen(QPen(Qt::black, 0));
    // Each number is centred in a field 40 wide under its mark. Those for -25 and 45 are centred
    // on the rect's edges and reach beyond them, so the caller needs some margin at both sides.
    for (double m : {-25.0, -20.0, 0.0, 20.0, 45.0})
        painter.drawText(QRectF(x(m) - 20, bottom, 40, rect.bottom() - bottom), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(m));
    painter.restore();
}

} // namespace orvane
