#pragma once
// The one way an import reads a file whole (track, route, landing and
// pentathlon files): a file far larger than any real one is refused before a
// byte of it is read, so a wrong choice in the file dialog (a disk image, a
// video) cannot exhaust the memory. A day's 1 Hz log is a few MB in any of
// the formats (an NMEA log with every sentence about 35 MB), a route or a
// judges' file a few kB.
//
//   QFile file(path);
//   if (!file.open(QIODevice::ReadOnly)) throw Error(err::FileNotFound);
//   const QByteArray bytes = readImportFile(file);   // throws the refusal

#include "common/Error.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace orvane {

// The largest file an import reads: 100 MB (of 1 048 576 bytes).
inline constexpr qint64 kImportFileLimit = qint64(100) * 1024 * 1024;

// The refusal of a file of that many bytes ("" when it may be read): one
// sentence naming the file and its size in MB in the user's number format.
QString importSizeRefusal(const QString& path, qint64 bytes);

// The refusal of a file whose size its length did not say (a pipe, a
// device): more than kImportFileLimit bytes came from it.
QString importStreamRefusal(const QString& path);

// The refusal of a file too large to import: error 75 whose description is
// the whole sentence. The windows show it alone, unlogged (ui/ErrorGuard.h).
class ImportFileTooLarge : public Error {
public:
    explicit ImportFileTooLarge(const QString& sentence) : Error(err::PathFileAccess, sentence) {}
};

// The bytes of an opened file; a file larger than kImportFileLimit throws
// ImportFileTooLarge: a file whose size says so before a byte is read, any
// other (a pipe, a device, a file that grows) when more than that many bytes
// come; no more than kImportFileLimit + 1 bytes are ever read.
QByteArray readImportFile(QFile& file);

} // namespace orvane
