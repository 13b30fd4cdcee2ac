/*
 * Loads one competitor's stored track into memory and supplies the checks and texts around
 * exporting it as GPX or KML. The StoredTrack constructor reads every row at once, so first, next
 * and current walk a copy without going back to the database. The free functions share no state;
 * the suffix chosen by exportFileType decides whether the name is checked.
 */
#include "tracks/TrackExport.h"

#include "common/DateText.h"

#include "common/Error.h"
#include "common/OleDate.h"
#include "common/Paths.h"
#include "common/TextDirection.h"
#include "common/VbFormat.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Recordset.h"

#include <QDir>

namespace orvane {

StoredTrack::StoredTrack(Database& db, int navTestNr, int compNr)
{
    Statement s(db, QStringLiteral("SELECT Latitude, Longitude, \"Time\", Altitude FROM Track WHERE NavTestNr = ? "
                                   "AND CompNr = ? ORDER BY \"Time\""));
    s.bind({navTestNr, compNr});
    // A null altitude becomes the NoAltitude marker, so it is not taken for a measured height.
    while (s.step())
        m_points.push_back({s.value(0).toDouble(), s.value(1).toDouble(), s.value(2).toDouble(),
                            s.value(3).isNull() ? tolvex::NoAltitude : s.value(3).toDouble()});
}

bool StoredTrack::first()
{
    m_at = 0;
    return !m_points.empty();
}

bool StoredTrack::next()
{
    // The index stops one past the last point, so further calls stay false: with two points, next
    // after first gives true, then false, leaving m_at at 2.
    if (m_at < m_points.size())
        ++m_at;
    return m_at < m_points.size();
}

tolvex::TrackPoint StoredTrack::current() const
{
    if (m_at >= m_points.size())
        throw Error(err::NoCurrentRecord);
    return m_points[m_at];
}

std::optional<ExportFileType> exportFileType(const QString& fileTypeText)
{
    if (fileTypeText == QLatin1String("QGIS"))
        return ExportFileType{0, QStringLiteral("Export track to QGIS file"), QStringLiteral("QGIS File (.gpx) (*.gpx)"),
                              QStringLiteral("gpx")};
    if (fileTypeText == QLatin1String("Google Earth"))
        return ExportFileType{1, QStringLiteral("Export track to GAC file"),
                              QStringLiteral("Google Earth File (.kml) (*.kml)"), QStringLiteral("kml")};
    return std::nullopt;
}

QString trackExportRefusal(const ExportFileType& type, const QString& competitorText)
{
    return type.suffix == QLatin1String("kml")
               ? kmlNameRefusal(QStringLiteral("the competitor"), competitorText, QStringLiteral("the competitor window"))
               : QString();
}

QString proposedExportFile(const QString& folder, const QString& competitorText, const QString& suffix)
{
    // The folder is joined as given, so it must already end with a separator.
    return folder + fileNameOf(competitorText.simplified()) + QLatin1Char('.') + suffix;
}

QString exportHeaderText(int navTestNr, const QDate& date)
{
    return QStringLiteral("Navigation Test Nr:  %1,  %2").arg(navTestNr).arg(shownDate(date));
}

ExportTest readExportTest(Database& db, int navTestNr)
{
    Statement s(db, QStringLiteral("SELECT \"Date\", UTCLocalDiff FROM NavTest WHERE NavTestNr = ?"));
    s.bind({navTestNr});
    if (!s.step())
        throw Error(err::NoCurrentRecord);
    // A null offset must not pass as a number, since zero hours is a valid offset.
    if (s.value(1).isNull())
        throw Error(err::InvalidUseOfNull);
    ExportTest t;
    t.date = oleToDate(s.value(0).toDouble());
    t.utcLocalDiff = s.value(1).toDouble();
    return t;
}

QString exportedText(int points, const QString& path)
{
    // The path goes in last, so a "%1" inside it is not replaced by the count.
    return QStringLiteral("%1 track points successfully exported to %2").arg(points).arg(shownPath(QDir::toNativeSeparators(path)));
}

} // namespace orvane
