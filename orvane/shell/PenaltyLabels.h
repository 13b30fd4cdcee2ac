#pragma once
// What the penalty-allowance window shows for each of the 82 allowances:
// its page, its caption, and the landing strip it draws.

#include <QList>
#include <QString>

class QPainter;
class QRectF;

namespace orvane {

enum class PenaltyPage { Planning, Flight, Observations, Landings };

// The four pages in the window's order, and the caption of each.
const QList<PenaltyPage>& penaltyPages();
QString penaltyPageTitle(PenaltyPage page);

struct PenaltyField {
    int index;
    PenaltyPage page;
    QString caption;
};

// The 82 allowances in the order the window lists them (each index once).
const QList<PenaltyField>& penaltyFields();

// Draws the landing strip into rect: box A from 25 to 20 m short of the zero
// line, B the 20 m before it, C the 20 m after it, D to H of 5 m each up to
// 45 m past it, with their letters and the metre marks.
void DrawLandingStrip(QPainter& painter, const QRectF& rect);

} // namespace orvane
