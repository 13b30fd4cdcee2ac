// The line and field walk every line reader of a file uses: where lines end,
// which empty lines and fields count, and that nothing is kept of them.
#include "common/TextLines.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace orvane;

namespace {

QStringList linesOf(const QString& text)
{
    QStringList out;
    for (const QStringView line : TextLines(text))
        out << line.toString();
    return out;
}

QStringList fieldsOf(const QString& line, QChar separator)
{
    const TextFields f(line, separator);
    QStringList out;
    for (qsizetype i = 0; i < f.size(); ++i)
        out << f[i];
    return out;
}

} // namespace

TEST(TextLines, LinesEndAtCrLfLfOrALoneCr)
{
    struct Case {
        const char* text;
        QStringList lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\rb\r\nc\nd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb\n", {"a", "", "b"}},
        {"a\n", {"a"}},            // a final line end starts no line
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
        {"\r\r\n\n", {"", "", ""}},
        {"a\n\r", {"a", ""}},      // LF then a lone CR: two line ends
        {"  \t ", {"  \t "}},      // blanks are a line's text
    };
    for (const Case& c : cases)
        EXPECT_EQ(linesOf(QString::fromLatin1(c.text)), c.lines) << c.text;
}

TEST(TextFields, EverySeparatorEndsAFieldAndEmptyFieldsCount)
{
    struct Case {
        const char* line;
        char separator;
        QStringList fields;
    };
    const Case cases[] = {
        {"", ' ', {""}},
        {"T", ' ', {"T"}},
        {"T N59 E018", ' ', {"T", "N59", "E018"}},
        {"T  N59", ' ', {"T", "", "N59"}},  // two blanks: one empty field between
        {" T ", ' ', {"", "T", ""}},
        {"$GPRMC,,A,", ',', {"$GPRMC", "", "A", ""}},
        {"Trackpoint\tN59 E018\t", '\t', {"Trackpoint", "N59 E018", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fieldsOf(QString::fromLatin1(c.line), QLatin1Char(c.separator)), c.fields) << c.line;
        EXPECT_EQ(TextFields(QString::fromLatin1(c.line), QLatin1Char(c.separator)).size(), c.fields.size()) << c.line;
    }
}

// Fields asked for in any order, and past the last one, read the same as in
// order: the walk goes back to the start when it must.
TEST(TextFields, AnyOrderAndPastTheEnd)
{
    const QString line = QStringLiteral("U  LAT LON DM");
    const TextFields f(line, QLatin1Char(' '));
    EXPECT_EQ(f[4], QStringLiteral("DM"));
    EXPECT_EQ(f[0], QStringLiteral("U"));
    EXPECT_EQ(f[1], QString());
    EXPECT_EQ(f[3], QStringLiteral("LON"));
    EXPECT_EQ(f[2], QStringLiteral("LAT"));
    EXPECT_TRUE(f[5].isEmpty());
    EXPECT_TRUE(f[99].isEmpty());
    EXPECT_TRUE(f[-1].isEmpty());
    EXPECT_EQ(f.view(4), QStringLiteral("DM"));
    EXPECT_EQ(f.size(), 5);
}
