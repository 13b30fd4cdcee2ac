#pragma once
// The recent-files list of the File menu (module modRegistry): the table
// gstrFiles, its copy in the settings section "Files" (keys "0".."3"), and the
// shortened captions of its four menu items.

#include <QString>

namespace orvane {

// Reads the section "Files" into gstrFiles, in the numeric order of the keys.
// Only the first four values are taken.
void FilesLoad();

// Puts the path at the top of the list (a path already listed moves up, a new
// one pushes the oldest off) and writes all four keys of the section.
void FilesAdd(const QString& dbPath);

// Deletes the whole section "Files".
void FilesDelete();

// The caption of a recent-file menu item: the file's clean path (without
// "." and ".." steps), its tail from the furthest "/" among its last four
// whose following text is at most 34 characters long (the file name alone
// when even that is longer) after "…" for the folders left out, or the whole
// path when that tail is all of it. Every "&" is doubled so that the menu
// shows it.
QString FilesMenuCaption(const QString& path);

} // namespace orvane
