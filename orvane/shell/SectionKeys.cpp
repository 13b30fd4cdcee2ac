/*
 * Reads one settings section into key and value pairs, sorted by key. The group opened for reading
 * is closed again before the entries are returned.
 */
#include "shell/SectionKeys.h"

#include "common/Settings.h"

#include <QSettings>

namespace orvane {

QList<SectionEntry> sectionEntries(QSettings& settings, const QString& section)
{
    settings.beginGroup(section);
    QStringList keys = settings.childKeys();
    sortSettingKeys(keys);
    QList<SectionEntry> entries;
    entries.reserve(keys.size());
    for (const QString& key : keys)
        entries.append({key, settings.value(key).toString()});
    settings.endGroup();
    return entries;
}

} // namespace orvane
