#pragma once
// Paths and lists both programs share: the folder part of a path, the
// per-user folders, and comma lists split into their items. Paths use "/".

#include <QString>
#include <QStringList>

namespace orvane {

// The path up to and including its last "/"; "" when it has none. A "\" is an
// ordinary character. Cannot fail.
QString FolderOfPath(const QString& path);

// Whether two paths name the same file: a path through a linked folder, or
// with "." and ".." in it, is the file it leads to. Paths of files that do
// not exist compare as absolute paths. An empty path is no file.
bool sameFile(const QString& a, const QString& b);

// A file name made from a text (a route's name, a competitor's) that the
// file systems a competition's files travel on (a memory stick's too) keep
// as it is, and that a file dialog takes as one name: each of / \ : * ? " < >
// | becomes "-", each control character (a tab, a line end) a blank; the
// format signs that only steer how a text is drawn (the direction marks and
// isolates a right-to-left name is shown with, an override U+202E, a soft
// hyphen; not the joiners U+200C, U+200D a word is spelt with) are left out;
// blanks and dots at either end are dropped. A name Windows keeps for a
// device ("CON", "nul", "LPT1", also before a dot: "Com1.gpx") gets a "_"
// after that word ("CON_"). "" when nothing is left.
QString fileNameOf(const QString& text);

// The special folder with that number (5: the user's documents folder)
// followed by "/"; with a subfolder name that is not blank (trimmed) that
// name and "/" are appended and the folder is created when missing. On a
// failure it returns "" and, when errorText is given, puts the box text there
// ("number description"); the caller shows it titled "GetMakeFolder".
QString GetMakeFolder(int folderNumber, const QString& subfolder, QString* errorText = nullptr);
// The number of the documents folder.
constexpr int DocumentsFolder = 5;

// The items of a comma list: each item is the exact text between two commas
// (not trimmed, an empty item stays empty); an empty text gives one empty
// item. With fillEmpty, every ",," in text is first replaced by ",@," until
// none is left, and text itself is changed.
QStringList SplitList(QString& text, bool fillEmpty);

} // namespace orvane
