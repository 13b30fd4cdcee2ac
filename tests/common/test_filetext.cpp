// How a file's bytes become the text every file reader takes: UTF-8 where
// the bytes say so, UTF-16 behind its mark, Windows-1252 otherwise; a bad
// line named only where the file's form is known or clearly outweighs it.
#include "common/FileText.h"

#include <gtest/gtest.h>

using namespace orvane;

namespace {

// Writes the byte order mark, then each 16-bit unit in the chosen order: 北 (U+5317) becomes 17 53
// little-endian and 53 17 big-endian. A character beyond U+FFFF is already two surrogate units in
// a QString, and each is written in turn.
QByteArray utf16(const QString& text, bool little)
{
    QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        bytes.append(little ? lo : hi).append(little ? hi : lo);
    }
    return bytes;
}

// Gives the form as text, so a failed comparison prints "UTF-8" against "Windows-1252" instead of
// bare enum values.
const char* formName(FileText::Form f)
{
    switch (f) {
    case FileText::Form::Utf8: return "UTF-8";
    case FileText::Form::Windows1252: return "Windows-1252";
    case FileText::Form::Utf16: return "UTF-16";
    }
    return "?";
}

} // namespace

TEST(FileText, EachFormIsReadWhole)
{
    // Holds characters of two, three and four UTF-8 bytes (ë, –, U+1F600); the last one also needs
    // a surrogate pair in UTF-16.
    const QString mixed = QString::fromUtf8("Zoë Körkarlsbrån – „Fuß“ «É» Straß… 北京 \U0001F600");
    const struct {
        const char* what;
        // Literals are split after an escape when a hex digit follows, since "\x84Fu" would be
        // read as the single escape \x84F. The bytes C9 BB are valid UTF-8 for ɻ, yet alone they
        // are expected as É»; the ɻ case passes as UTF-8 with ë beside it.
        QByteArray bytes;
        QString text;
        FileText::Form form;
    } cases[] = {
        // Windows-1252 letters that UTF-8 could read as a pair of bytes.
        {"German quotes around a word ending in ß", "Der \x84" "Fu\xDF\x93 ist lang", QString::fromUtf8("Der „Fuß“ ist lang"),
         FileText::Form::Windows1252},
        {"French quotes around É", "Caf\xE9 \xAB\xC9\xBB", QString::fromUtf8("Café «É»"), FileText::Form::Windows1252},
        {"É» and nothing else", "\xC9\xBB", QString::fromUtf8("É»"), FileText::Form::Windows1252},
        {"ß… and nothing else", "Stra\xDF\x85", QString::fromUtf8("Straß…"), FileText::Form::Windows1252},
        {"„Fuß“ with many of them", "\x84" "Fu\xDF\x93 \x84" "Fu\xDF\x93 \x84" "Fu\xDF\x93",
         QString::fromUtf8("„Fuß“ „Fuß“ „Fuß“"), FileText::Form::Windows1252},
        {"dashes and quotes", "a \x96 b\x92s", QString::fromUtf8("a – b’s"), FileText::Form::Windows1252},
        {"a byte the code page leaves undefined", "a\x81" "b", QStringLiteral("a\u0081b"), FileText::Form::Windows1252},
        {"UTF-8", mixed.toUtf8(), mixed, FileText::Form::Utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + mixed.toUtf8(), mixed, FileText::Form::Utf8},
        {"UTF-8 phonetic signs beside other letters", QString::fromUtf8("ɻ Zoë").toUtf8(), QString::fromUtf8("ɻ Zoë"),
         FileText::Form::Utf8},
        {"ASCII", "SP 59 18\r\n", QStringLiteral("SP 59 18\r\n"), FileText::Form::Utf8},
        {"UTF-16 little-endian", utf16(mixed, true), mixed, FileText::Form::Utf16},
        {"UTF-16 big-endian", utf16(mixed, false), mixed, FileText::Form::Utf16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FileText t = decodeFileText(c.bytes);
        EXPECT_EQ(t.text, c.text);
        EXPECT_STREQ(formName(t.form), formName(c.form));
        // 0 stands for no bad line, and the refusal is then empty.
        EXPECT_EQ(t.badLine, 0);
        EXPECT_TRUE(fileTextRefusal(t).isEmpty());
    }
}

// A bad line is named only where the form of the rest is known (a mark) or
// its characters of several bytes are at least twice the bad sequences; the
// sentence says which.
TEST(FileText, ABadLineIsNamedWhereTheFormIsKnown)
{
    const QByteArray utf8 = QString::fromUtf8("<name>Zoë</name>\r\n<d>Åsa 北京</d>\r\n").toUtf8();
    // The three sentences differ in how the form is known: from the rest of the text, from a UTF-8
    // mark or from a UTF-16 mark.
    const QString guessed = QStringLiteral("Line 3 of the file holds bytes that are no UTF-8 text, though the rest of the "
                                           "file is written in UTF-8. Correct that line (or save the file as UTF-8 "
                                           "again) and import it again.");
    const QString marked = QStringLiteral("Line 3 of the file holds bytes that are no UTF-8 text, though the file begins "
                                          "with the mark of UTF-8. Correct that line (or save the file as UTF-8 again) "
                                          "and import it again.");
    const QString unicode = QStringLiteral("Line 3 of the file holds bytes that are no UTF-16 text, though the file "
                                           "begins with the mark of UTF-16 (\"Unicode\"). Correct that line, or save "
                                           "the file as UTF-8, and import it again.");
    QByteArray loneSurrogate = utf16(QStringLiteral("a\r\nb\r\n"), true);
    // The length 4 is needed because the data starts with a zero byte, at which a plain C string
    // would end and add nothing. Little-endian 00 D8 is U+D800, a high surrogate, and the "c"
    // after it is no low surrogate to complete the pair.
    loneSurrogate += QByteArray("\x00\xD8" "c\x00", 4);
    const struct {
        const char* what;
        QByteArray bytes;
        QString refusal;
    } cases[] = {
        {"a Windows-1252 letter in a UTF-8 file", utf8 + "Pl\xE4in", guessed},
        {"a character cut short", utf8 + "Pl\xE5\x8C", guessed},
        {"a lone continuation byte", utf8 + "\x80lain", guessed},
        {"a surrogate", utf8 + "\xED\xA0\x80", guessed},
        {"one bad byte behind the mark", "\xEF\xBB\xBF" "a\r\nb\n\xFF", marked},
        {"a lone CR ends a line", "\xEF\xBB\xBF" "a\rb\r\n\xFF", marked},
        {"UTF-16 with a lone surrogate", loneSurrogate, unicode},
        {"UTF-16 cut inside a character", utf16(QStringLiteral("a\r\nb\nc"), false).chopped(1), unicode},
        {"one UTF-8 letter beside one bad byte: Windows-1252", "Zo\xC3\xAB\r\n\r\n\xFF", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FileText t = decodeFileText(c.bytes);
        EXPECT_EQ(fileTextRefusal(t), c.refusal);
        EXPECT_EQ(t.badLine, c.refusal.isEmpty() ? 0 : 3);
    }
}
