#include "shell/RecentFiles.h"

#include "shell/SectionKeys.h"
#include "shell/ShellGlobals.h"

#include <QDir>
#include <QSettings>

namespace orvane {

namespace {
const QString kFiles = QStringLiteral("Files");
}

void FilesLoad()
{
    QSettings settings;
    const QList<SectionEntry> entries = sectionEntries(settings, kFiles);
    // A section with more than four values fills the four rows and ignores
    // the rest, so the menu is always built.
    for (int row = 0; row < int(gstrFiles.size()) && row < entries.size(); ++row) {
        gstrFiles[std::size_t(row)][0] = entries[row].key;
        gstrFiles[std::size_t(row)][1] = entries[row].value;
    }
}

void FilesAdd(const QString& dbPath)
{
    int position = 3;
    for (int row = 0; row < 4; ++row) {
        if (gstrFiles[std::size_t(row)][1] == dbPath) {
            position = row;
            break;
        }
    }
    for (int row = position - 1; row >= 0; --row) {
        gstrFiles[std::size_t(row + 1)][0] = QString::number(row + 1);
        gstrFiles[std::size_t(row + 1)][1] = gstrFiles[std::size_t(row)][1];
    }
    gstrFiles[0][0] = QStringLiteral("0");
    gstrFiles[0][1] = dbPath;

    QSettings settings;
    // The section is rewritten whole; QSettings keeps the change in memory
    // and writes the file once, so no half-written list is ever stored.
    if (!gstrFiles[1][1].isEmpty())
        settings.remove(kFiles);
    settings.beginGroup(kFiles);
    for (int row = 0; row < 4; ++row) {
        gstrFiles[std::size_t(row)][0] = QString::number(row);
        settings.setValue(gstrFiles[std::size_t(row)][0], gstrFiles[std::size_t(row)][1]);
    }
    settings.endGroup();
    settings.sync();
}

void FilesDelete()
{
    QSettings settings;
    settings.remove(kFiles);
}

QString FilesMenuCaption(const QString& storedPath)
{
    constexpr int kMaxTail = 34;
    constexpr int kMaxSteps = 4;
    // The file's own path, without "." or ".." steps a relative name left in it.
    const QString path = QDir::cleanPath(storedPath);
    const qsizetype length = path.size();
    qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        return QString(path).replace(QLatin1Char('&'), QLatin1String("&&"));
    qsizetype found = cut;
    for (int step = 1; step < kMaxSteps && found > 0; ++step) {
        found = path.lastIndexOf(QLatin1Char('/'), found - 1);
        if (found < 0 || length - found - 1 > kMaxTail)
            break;
        cut = found;
    }
    // The folders left out are an ellipsis, which no path holds as a folder;
    // a path short enough is shown whole.
    QString caption = cut == 0 ? path : QChar(0x2026) + path.mid(cut);
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace orvane
