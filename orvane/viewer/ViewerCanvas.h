#pragma once
// What the viewer's drawing functions share: the pictures' font, a twip
// canvas over the painter and the error guard of one drawing.
#include "common/Error.h"
#include "platform/Fonts.h"
#include "platform/TwipCanvas.h"
#include "viewer/ViewerDraw.h"

#include <QPaintDevice>
#include <QPainter>

namespace orvane::viewer {

// The pictures' font, drawn without antialiasing like every line.
inline QFont pictureFont(double points, bool bold = false)
{
    QFont f = reportFont(QStringLiteral("MS Sans Serif"), points, bold);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// A canvas in twips over the painter's device, drawn without antialiasing,
// lines 15 twips a pixel of width.
struct Canvas {
    Canvas(QPainter& p, QSizeF twips) : c(p, twipsToPixels(p, twips), p.device() ? p.device()->logicalDpiX() : 96)
    {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        c.LineTwips = 15;
        c.setFont(pictureFont(8));
    }
    TwipCanvas c;
};

// Runs one drawing: an error ends it with its box "frmResult/name".
template <typename F>
inline bool guarded(const char* name, DrawOutcome& out, F&& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        out.boxes.push_back(loggedErrorDiagnostic(QStringLiteral("frmResult"), QLatin1String(name), e));
        out.completed = false;
        return false;
    }
}

} // namespace orvane::viewer
