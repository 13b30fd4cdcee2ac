#include "common/FileText.h"

#include <QStringDecoder>

namespace orvane {

namespace {

// The length of the UTF-8 sequence at i, 0 when the bytes there are no
// UTF-8 (a lone continuation byte, a sequence cut short, an overlong form,
// a surrogate, a value beyond U+10FFFF).
int sequenceAt(const QByteArray& b, qsizetype i)
{
    const auto byte = [&](qsizetype k) { return k < b.size() ? uchar(b.at(k)) : uchar(0); };
    const auto cont = [&](qsizetype k) { return (byte(k) & 0xC0) == 0x80; };
    const uchar c = byte(i);
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const uchar c1 = byte(i + 1);
        if (!cont(i + 1) || !cont(i + 2) || (c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const uchar c1 = byte(i + 1);
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3) || (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

// A pair of bytes that is valid UTF-8 but what a Windows-1252 text holds by
// chance: "É", "Ê", "Ë" or "Ü" to "ß" followed by a punctuation mark or a
// sign of 0x80-0xBF ("É»", "ß…", "ß“"). As UTF-8 it is a phonetic sign
// (U+0240-U+02FF) or a Syriac, Thaana or N'Ko letter (U+0700-U+07FF), which
// no file of this program holds.
bool chancePair(const QByteArray& b, qsizetype i)
{
    const uchar c = uchar(b.at(i));
    return (c >= 0xC9 && c <= 0xCB) || (c >= 0xDC && c <= 0xDF);
}

// Windows-1252: Latin-1 but for 0x80-0x9F. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control
// characters of their number, as Windows reads them, so a reader can name
// them rather than lose them.
QString windows1252(const QByteArray& bytes)
{
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (const char c : bytes) {
        const uchar b = uchar(c);
        *d++ = b >= 0x80 && b < 0xA0 ? QChar(high[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

// The line (from 1) of position at in a text.
int lineOf(const QString& text, qsizetype at)
{
    int line = 1;
    for (qsizetype i = 0; i < at && i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('\n')
            || (text.at(i) == QLatin1Char('\r') && (i + 1 == text.size() || text.at(i + 1) != QLatin1Char('\n'))))
            ++line;
    return line;
}

FileText utf16(const QByteArray& bytes)
{
    FileText out;
    out.form = FileText::Form::Utf16;
    out.marked = true;
    const bool little = uchar(bytes.at(0)) == 0xFF;
    QStringDecoder decoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
    out.text = decoder.decode(QByteArrayView(bytes).sliced(2));
    // A byte left over at the end is a character cut short.
    if (bytes.size() % 2 != 0 && !out.text.endsWith(QChar::ReplacementCharacter))
        out.text += QChar::ReplacementCharacter;
    // Half of a surrogate pair without its other half is no character:
    // the decoder passes it on as it stands.
    const QString& t = out.text;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        const bool pair = c.isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate();
        if (pair) {
            ++i;
            continue;
        }
        if (c.isSurrogate() || (decoder.hasError() && c == QChar::ReplacementCharacter)
            || (bytes.size() % 2 != 0 && i + 1 == t.size())) {
            out.badLine = lineOf(t, i);
            break;
        }
    }
    return out;
}

} // namespace

bool isUtf16File(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

FileText decodeFileText(const QByteArray& bytes)
{
    if (isUtf16File(bytes))
        return utf16(bytes);
    const bool mark = bytes.startsWith("\xEF\xBB\xBF");
    // Characters of several bytes: the signs of UTF-8, and those a
    // Windows-1252 text gives by chance; runs of bytes that are no UTF-8.
    int signs = 0;
    int chance = 0;
    int bad = 0;
    bool inBad = false;
    int line = 1;
    int firstBad = 0;
    for (qsizetype i = mark ? 3 : 0; i < bytes.size();) {
        const char c = bytes.at(i);
        if (c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes.at(i + 1) != '\n')))
            ++line;
        const int n = sequenceAt(bytes, i);
        if (n == 0) {
            if (!firstBad)
                firstBad = line;
            if (!inBad)
                ++bad;
            inBad = true;
            ++i;
            continue;
        }
        inBad = false;
        if (n == 2 && chancePair(bytes, i))
            ++chance;
        else if (n > 1)
            ++signs;
        i += n;
    }
    const bool utf8 = mark || (bad == 0 ? signs > 0 || chance == 0 : signs >= 2 * bad);
    FileText out;
    out.marked = mark;
    if (!utf8) {
        out.form = FileText::Form::Windows1252;
        out.text = windows1252(bytes);
        return out;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out.text = decoder.decode(mark ? bytes.mid(3) : bytes);
    out.badLine = firstBad;
    return out;
}

QString fileTextRefusal(const FileText& t)
{
    if (!t.badLine)
        return QString();
    if (t.form == FileText::Form::Utf16)
        return QStringLiteral("Line %1 of the file holds bytes that are no UTF-16 text, though the file begins with the "
                              "mark of UTF-16 (\"Unicode\"). Correct that line, or save the file as UTF-8, and import "
                              "it again.")
            .arg(t.badLine);
    if (t.marked)
        return QStringLiteral("Line %1 of the file holds bytes that are no UTF-8 text, though the file begins with the "
                              "mark of UTF-8. Correct that line (or save the file as UTF-8 again) and import it again.")
            .arg(t.badLine);
    return QStringLiteral("Line %1 of the file holds bytes that are no UTF-8 text, though the rest of the file is "
                          "written in UTF-8. Correct that line (or save the file as UTF-8 again) and import it again.")
        .arg(t.badLine);
}

} // namespace orvane
