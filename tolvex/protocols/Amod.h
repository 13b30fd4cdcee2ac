#pragma once
// Amod: NMEA track files on a USB disk.

#include "tolvex/Export.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tolvex {

// Parser state: the texts of the last position, kept between lines.
struct AmodParser {
    QString latitude;
    QString longitude;
    QString dateTime;
    QString altitude = QStringLiteral("99999");
    QString speed = QStringLiteral("9999");
    QString course = QStringLiteral("999");
    QString ninth = QStringLiteral("9999");
    QString lastGgaTime;
    bool ggaSeen = false;
    // Handles one line; returns the row it gives, or an empty text. A
    // "$ADVER" line sets product.
    QString line(const QString& text, QString* product);
};

// Items of a sentence split at commas, empty items kept in place.
TOLVEX_EXPORT QStringList AmodItems(const QString& line);
// The lines of a text file: CR, CR LF and LF end a line.
TOLVEX_EXPORT QStringList AmodLines(const QByteArray& bytes);
// "yyyy-mm-dd" from the part of a file name between its first two "_".
TOLVEX_EXPORT QString AmodFileDate(const QString& fileName);
// The rows of a whole file's text.
TOLVEX_EXPORT QStringList AmodRows(const QByteArray& bytes);

} // namespace tolvex
