#pragma once
// Where the parts of a shown text stand when it is drawn: a path must read
// from the root to the file, left to right, whatever script its folders'
// names are written in.
//
//   QVERIFY2(testsupport::drawnInOrder(label->text(), {"home", "טיסות", "101.gpx"}, label->font()), ...);

#include <QFont>
#include <QGlyphRun>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <limits>

namespace orvane::testsupport {

// True when each part, found in text one after the other, is drawn wholly
// right of the part before it, the text laid out as one left-to-right line.
inline bool drawnInOrder(const QString& text, const QStringList& parts, const QFont& font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    qreal lastRight = -std::numeric_limits<qreal>::max();
    qsizetype from = 0;
    for (const QString& part : parts) {
        const qsizetype at = text.indexOf(part, from);
        if (at < 0)
            return false;
        from = at + part.size();
        qreal left = std::numeric_limits<qreal>::max();
        qreal right = -std::numeric_limits<qreal>::max();
        for (const QGlyphRun& run : layout.glyphRuns(int(at), int(part.size()))) {
            const QRectF r = run.boundingRect();
            left = qMin(left, r.left());
            right = qMax(right, r.right());
        }
        if (left < lastRight - 0.5)
            return false;
        lastRight = right;
    }
    return true;
}

} // namespace orvane::testsupport
