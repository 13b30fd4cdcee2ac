#include "shell/SectionKeys.h"

#include <QSettings>

#include <algorithm>

namespace orvane {

QList<SectionEntry> sectionEntries(QSettings& settings, const QString& section)
{
    settings.beginGroup(section);
    QStringList keys = settings.childKeys();
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        bool okA = false;
        bool okB = false;
        const qlonglong na = a.toLongLong(&okA);
        const qlonglong nb = b.toLongLong(&okB);
        if (okA && okB)
            return na < nb;
        if (okA != okB)
            return okA;
        return a < b;
    });
    QList<SectionEntry> entries;
    entries.reserve(keys.size());
    for (const QString& key : keys)
        entries.append({key, settings.value(key).toString()});
    settings.endGroup();
    return entries;
}

} // namespace orvane
