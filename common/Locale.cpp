#include "common/Locale.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace orvane {

namespace {
std::optional<QLocale>& overrideLocale()
{
    static std::optional<QLocale> locale;
    return locale;
}
}

QLocale userLocale()
{
    const auto& o = overrideLocale();
    return o ? *o : QLocale();
}

void setUserLocale(const QLocale& locale) { overrideLocale() = locale; }

void resetUserLocale() { overrideLocale().reset(); }

QChar decimalSeparator()
{
    const QString s = userLocale().decimalPoint();
    return s.isEmpty() ? QChar('.') : s.at(0);
}

QString shortDateFormat()
{
    return userLocale().dateFormat(QLocale::ShortFormat);
}

namespace {
// What sets a time zone off from the time: blanks, brackets and a comma.
bool zoneFrame(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F) || c == QLatin1Char('(')
           || c == QLatin1Char(')') || c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char(',');
}
} // namespace

QString timeFormatWithoutZone(const QString& qtFormat)
{
    // The pattern as pieces: quoted text, runs of one letter, other characters.
    struct Piece {
        QString text;
        bool field = false;
        bool zone = false;
    };
    std::vector<Piece> pieces;
    const qsizetype n = qtFormat.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = qtFormat.at(i);
        qsizetype j = i + 1;
        if (c == QLatin1Char('\'')) {
            while (j < n && qtFormat.at(j) != QLatin1Char('\''))
                ++j;
            j = std::min(j + 1, n);
        } else if (c.isLetter() && c.unicode() < 128) {
            while (j < n && qtFormat.at(j) == c)
                ++j;
        }
        pieces.push_back({qtFormat.mid(i, j - i), c.isLetter() && c.unicode() < 128, c == QLatin1Char('t')});
        i = j;
    }
    QString out;
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (!pieces[k].zone) {
            out += pieces[k].text;
            continue;
        }
        // The frame before the zone goes, and the one after it up to the next piece.
        while (!out.isEmpty() && zoneFrame(out.back()))
            out.chop(1);
        bool fieldBefore = !out.isEmpty();
        while (k + 1 < pieces.size() && !pieces[k + 1].field && !pieces[k + 1].zone) {
            QString& next = pieces[k + 1].text;
            qsizetype skip = 0;
            while (skip < next.size() && next.at(skip) != QLatin1Char('\'') && zoneFrame(next.at(skip)))
                ++skip;
            next.remove(0, skip);
            if (!next.isEmpty())
                break;
            ++k;
        }
        // Between two parts of the time one blank stays.
        if (fieldBefore && k + 1 < pieces.size())
            out += QLatin1Char(' ');
    }
    return out.trimmed();
}

QString userTimeFormat(QLocale::FormatType type)
{
    return timeFormatWithoutZone(userLocale().timeFormat(type));
}

bool otherDecimalSign()
{
    const QChar sign = decimalSeparator();
    return sign != QChar('.') && sign != QChar(',');
}

QString decimalSign(const QString& text)
{
    QString out = text;
    const QChar sign = decimalSeparator();
    if (sign == QChar(',')) {
        out.replace(QChar('.'), QChar(','));
    } else if (sign == QChar('.')) {
        out.replace(QChar(','), QChar('.'));
    } else {
        out.replace(QChar('.'), sign);
        out.replace(QChar(','), sign);
    }
    return out;
}

} // namespace orvane
