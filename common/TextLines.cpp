/*
 * Walks lines and fields as views into the caller's text, keeping only positions. The iterator
 * finds a line's end as soon as it has its start, while TextFields searches on request and
 * remembers where it stopped.
 */
#include "common/TextLines.h"

#include <charconv>
#include <string>

namespace orvane {

std::optional<double> digitsNumber(QStringView field, bool fraction)
{
    std::string ascii;
    ascii.reserve(std::size_t(field.size()));
    bool point = false;
    for (const QChar c : field) {
        // A point needs a digit before it and may come once, so ".5" and "1.2.3" are refused.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ascii += char(c.unicode());
        else if (c == QLatin1Char('.') && fraction && !point && !ascii.empty())
            point = true, ascii += '.';
        else
            return std::nullopt;
    }
    if (ascii.empty())
        return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (ec != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    return v;
}

void TextLines::iterator::findEnd()
{
    if (m_start < 0)
        return;
    m_end = m_start;
    const qsizetype n = m_text.size();
    while (m_end < n && m_text[m_end] != QLatin1Char('\r') && m_text[m_end] != QLatin1Char('\n'))
        ++m_end;
}

void TextLines::iterator::advance()
{
    const qsizetype n = m_text.size();
    qsizetype next = m_end;
    if (next < n) {
        if (m_text[next] == QLatin1Char('\r') && next + 1 < n && m_text[next + 1] == QLatin1Char('\n'))
            ++next;
        ++next;
    }
    // With "a\n" the position after the line end equals the length, so the walk ends without an
    // extra empty line.
    m_start = next < n ? next : -1;
    findEnd();
}

qsizetype TextFields::size() const
{
    if (m_size < 0)
        m_size = m_line.count(m_separator) + 1;
    return m_size;
}

QStringView TextFields::view(qsizetype i) const
{
    if (i < 0)
        return {};
    // The search only runs forward; asking for an earlier field starts again at the beginning of
    // the line.
    if (i < m_index) {
        m_index = 0;
        m_pos = 0;
    }
    while (m_index < i) {
        const qsizetype next = m_line.indexOf(m_separator, m_pos);
        // The position stays on the last field, so later requests still start from a valid place.
        if (next < 0)
            return {};
        m_pos = next + 1;
        ++m_index;
    }
    const qsizetype end = m_line.indexOf(m_separator, m_pos);
    return m_line.mid(m_pos, end < 0 ? -1 : end - m_pos);
}

} // namespace orvane
