#pragma once
// The one way an import reads a file whole (track, route, landing and
// pentathlon files): a file far larger than any real one is refused before a
// byte of it is read, so a wrong choice in the file dialog (a disk image, a
// video) cannot exhaust the memory. A day's 1 Hz log is a few MB in any of
// the formats (an NMEA log with every sentence about 35 MB), a route or a
// judges' file a few kB.
//
//   QFile file(path);
//   if (!openImportFile(file)) throw Error(err::FileNotFound);   // throws the refusal of a folder, a pipe ...
//   const QByteArray bytes = readImportFile(file);                // throws the refusal of a huge file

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

// The refusal of the user's choice of a file to import: error 75 whose
// description is the whole sentence. The windows show it alone, unlogged
// (ui/ErrorGuard.h).
class ImportFileRefused : public Error {
public:
    explicit ImportFileRefused(const QString& sentence) : Error(err::PathFileAccess, sentence) {}
};

// A file too large to import.
class ImportFileTooLarge : public ImportFileRefused {
public:
    using ImportFileRefused::ImportFileRefused;
};

// The refusal of a path that is no plain file ("" for a plain file, or a path
// that does not exist, which opening then reports): a folder, a named pipe,
// a device or a socket, each named in one sentence. A pipe or a device is
// never opened: opening a pipe without a writer, or reading one whose writer
// went silent, would wait for ever.
QString importKindRefusal(const QString& path);

// Opens file read-only for an import; ImportFileRefused for what is not a
// plain file, before it is opened. False when opening fails.
bool openImportFile(QFile& file);

// The bytes of an opened file; a file larger than kImportFileLimit throws
// ImportFileTooLarge: a file whose size says so before a byte is read, any
// other (a pipe, a device, a file that grows) when more than that many bytes
// come; no more than kImportFileLimit + 1 bytes are ever read.
QByteArray readImportFile(QFile& file);

} // namespace orvane
