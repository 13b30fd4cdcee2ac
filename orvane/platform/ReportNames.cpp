#include "platform/ReportNames.h"

#include <algorithm>

namespace orvane {

ReportControl& wrapName(ReportControl& field, const Report& rpt, double minPointSize)
{
    field.wordWrap = true;
    field.height = std::max(field.height, rpt.section(QStringLiteral("Section1")).height - field.top);
    field.minPointSize = minPointSize;
    return field;
}

} // namespace orvane
