#pragma once
// Fonts of reports and drawings: "Arial" and "MS Sans Serif" are mapped to
// Liberation Sans, so text measures and prints the same on every machine.
//
//   QFont f = reportFont("Arial", 10, true);   // bold 10 pt

#include <QFont>
#include <QString>

namespace orvane {

// Installs the font substitutions (once; called by reportFont itself).
void installFontSubstitutions();
// A font of the given family, point size and weight, after the substitutions.
QFont reportFont(const QString& family, double pointSize, bool bold = false, bool italic = false);

} // namespace orvane
