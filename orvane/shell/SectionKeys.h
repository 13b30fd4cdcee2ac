#pragma once
// The values of a settings section in the order the program wrote them:
// keys that are numbers ("0", "1", … "10") in numeric order, others after
// them in text order.

#include <QList>
#include <QString>

class QSettings;

namespace orvane {

struct SectionEntry {
    QString key;
    QString value;
};

QList<SectionEntry> sectionEntries(QSettings& settings, const QString& section);

} // namespace orvane
