#pragma once
// What the track export window writes and shows: a competitor's stored Track
// rows as the track writers read them, the file type's dialog texts and the
// window's header line.

#include "tolvex/TrackSource.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace orvane {

class Database;

// The Track rows of one competitor in one test, in time order.
class StoredTrack : public tolvex::TrackSource {
public:
    StoredTrack(Database& db, int navTestNr, int compNr);
    int count() const { return int(m_points.size()); }
    bool first() override;
    bool next() override;
    tolvex::TrackPoint current() const override;

private:
    std::vector<tolvex::TrackPoint> m_points;
    size_t m_at = 0;
};

// The save dialog of a file type text: "QGIS" a GPX file (type 0), "Google
// Earth" a KML file (type 1); none for any other text.
struct ExportFileType {
    int type = 0;
    QString title;
    QString filter; // in the dialog's form, "Description (*.ext)"
    QString suffix; // "gpx" or "kml"
};
std::optional<ExportFileType> exportFileType(const QString& fileTypeText);

// Why the track cannot be written under the competitor's text, "" when it
// can: a KML file names the track by it, and a sign XML cannot hold (a
// control character taken from another file) is named before the save
// dialog (kmlNameRefusal). A GPX file holds no name.
QString trackExportRefusal(const ExportFileType& type, const QString& competitorText);

// The file the save dialog proposes: the folder, the competitor's text with
// each run of blanks as one ("12  Anna Berg" -> "12 Anna Berg") as a name
// the file system keeps (fileNameOf: "/", '"' ... as "-"), then "." and the
// suffix.
QString proposedExportFile(const QString& folder, const QString& competitorText, const QString& suffix);

// "Navigation Test Nr:  " + number + ",  " + the date in the user's date format.
QString exportHeaderText(int navTestNr, const QDate& date);

// The test's date and UTC offset in hours; error 3021 when there is no such
// test, 94 when its offset is empty.
struct ExportTest {
    QDate date;
    double utcLocalDiff = 0;
};
ExportTest readExportTest(Database& db, int navTestNr);

// n + " track points successfully exported to " + the file written.
QString exportedText(int points, const QString& path);

} // namespace orvane
