#pragma once
// A save dialog of the prompt service (ui/Prompts.h) whose accept button has
// a text of its own, the request's acceptLabel:
//
//   const QString file = GetSaveFileName("Export track to QGIS file", proposed,
//                                        "QGIS File (.gpx) (*.gpx)", "gpx", "Export");

#include <QString>

namespace orvane {

QString GetSaveFileName(const QString& title, const QString& directory, const QString& filter,
                        const QString& defaultSuffix, const QString& acceptLabel);
// The same without the question before an existing file is replaced: the
// name is taken as chosen and the caller replaces the file.
QString GetSaveFileName(const QString& title, const QString& directory, const QString& filter,
                        const QString& defaultSuffix, const QString& acceptLabel, bool askReplace);

} // namespace orvane
