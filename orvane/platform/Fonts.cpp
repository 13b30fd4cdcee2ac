#include "platform/Fonts.h"

namespace orvane {

void installFontSubstitutions()
{
    // The static runs the insertions once, however often this is called.
    static const bool done = [] {
        const QString liberation = QStringLiteral("Liberation Sans");
        QFont::insertSubstitution(QStringLiteral("Arial"), liberation);
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), liberation);
        QFont::insertSubstitution(QStringLiteral("Microsoft Sans Serif"), liberation);
        return true;
    }();
    (void)done;
}

QFont reportFont(const QString& family, double pointSize, bool bold, bool italic)
{
    installFontSubstitutions();
    const bool mapped = family == QLatin1String("Arial") || family.contains(QLatin1String("Sans Serif"));
    QFont f(mapped ? QStringLiteral("Liberation Sans") : family);
    // Qt needs a size above 0.
    f.setPointSizeF(pointSize > 0 ? pointSize : 8);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace orvane
