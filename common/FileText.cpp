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

QString windows1252(const QByteArray& bytes)
{
    QStringDecoder cp1252("windows-1252");
    return cp1252.isValid() ? cp1252.decode(bytes) : QString::fromLatin1(bytes);
}

} // namespace

FileText decodeFileText(const QByteArray& bytes)
{
    const bool mark = bytes.startsWith("\xEF\xBB\xBF");
    bool multiByte = false;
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
            ++i;
            continue;
        }
        multiByte = multiByte || n > 1;
        i += n;
    }
    FileText out;
    if (firstBad && !mark && !multiByte) {
        out.text = windows1252(bytes);
        return out;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out.text = utf8.decode(mark ? bytes.mid(3) : bytes);
    out.badLine = firstBad;
    return out;
}

} // namespace orvane
