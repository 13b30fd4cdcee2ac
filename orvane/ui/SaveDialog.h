#pragma once
// A save dialog whose accept button has a text of its own ("Export"), asked
// through the prompt service (ui/Prompts.h) like every other save dialog:
//
//   const QString file = GetSaveFileName("Export track to QGIS file", proposed,
//                                        "QGIS File (.gpx) (*.gpx)", "gpx", "Export");
//
// While the dialog is asked, promptAcceptText() gives the sink that text
// ("" for every other prompt).

#include <QString>

namespace orvane {

QString GetSaveFileName(const QString& title, const QString& directory, const QString& filter,
                        const QString& defaultSuffix, const QString& acceptText);
QString promptAcceptText();

} // namespace orvane
