#include "judging/LandingFile.h"
#include "common/FileText.h"
#include "common/ImportFile.h"
#include "common/VbNumber.h"
#include "database/Database.h"

#include <QFile>

#include <cmath>
#include <set>

namespace orvane {

namespace {

// A refused item: the sentence names the line and what is wrong there.
[[noreturn]] void refuseAt(long number, int line, const QString& what)
{
    throw Error(number, QStringLiteral("Line %1 of the file cannot be imported: %2. Nothing is imported.").arg(line).arg(what));
}

// An item as the file's text shows it: its letters in the code page the file
// is written in, in quotes.
QString quoted(const QByteArray& item)
{
    return QLatin1Char('"') + decodeFileText(item.trimmed()).text + QLatin1Char('"');
}

// Item by item over the bytes, as the judges' app writes them.
class ItemReader {
public:
    // A byte-order mark in front of the first item is no part of it.
    explicit ItemReader(const QByteArray& data) : m_data(data), m_pos(data.startsWith("\xEF\xBB\xBF") ? 3 : 0) {}

    bool atEnd() const { return m_pos >= m_data.size(); }
    // Only blanks and line ends are left: no item with text follows.
    bool onlyBlankLinesLeft() const
    {
        for (qsizetype i = m_pos; i < m_data.size(); ++i)
            if (const char c = m_data.at(i); c != ' ' && c != '\t' && c != '\r' && c != '\n')
                return false;
        return true;
    }

    // The line (from 1) the last item read started on, and the line the
    // reading stands on now.
    int itemLine() const { return m_itemLine; }
    int line() const { return m_line; }

    // The next item; error 62 at the end of the data. A quoted item that the
    // file ends inside, or that text follows before its delimiter, refuses
    // the file naming its line: the rest of a cut or garbled item is never
    // taken for a whole one.
    QByteArray next()
    {
        if (atEnd())
            throw Error(err::InputPastEndOfFile);
        while (!atEnd() && (cur() == ' ' || cur() == '\t'))
            ++m_pos;
        m_itemLine = m_line;
        QByteArray item;
        if (!atEnd() && cur() == '"') {
            ++m_pos;
            // Inside the quotes a doubled quote stands for one.
            while (true) {
                const qsizetype quote = m_data.indexOf('"', m_pos);
                if (quote < 0) {
                    item += m_data.mid(m_pos);
                    m_line += lineEndsIn(m_data.mid(m_pos));
                    m_pos = m_data.size();
                    refuseAt(err::InputPastEndOfFile, m_itemLine,
                             QStringLiteral("the file ends inside the quoted item %1, before its closing quote")
                                 .arg(quoted(item)));
                }
                item += m_data.mid(m_pos, quote - m_pos);
                m_line += lineEndsIn(m_data.mid(m_pos, quote - m_pos));
                m_pos = quote + 1;
                if (atEnd() || cur() != '"')
                    break;
                item += '"';
                ++m_pos;
            }
            const qsizetype after = m_pos;
            while (!atEnd() && (cur() == ' ' || cur() == '\t'))
                ++m_pos;
            if (!atEnd() && !isDelimiter(cur())) {
                qsizetype end = m_pos;
                while (end < m_data.size() && !isDelimiter(m_data.at(end)))
                    ++end;
                refuseAt(err::TypeMismatch, m_line,
                         QStringLiteral("the quoted item %1 is followed by %2 before the next comma; a quote inside an "
                                        "item is written twice (\"\")")
                             .arg(quoted(item), quoted(m_data.mid(after, end - after))));
            }
        } else {
            const qsizetype start = m_pos;
            while (!atEnd() && !isDelimiter(cur()))
                ++m_pos;
            item = m_data.mid(start, m_pos - start);
            while (!item.isEmpty() && (item.back() == ' ' || item.back() == '\t'))
                item.chop(1);
        }
        skipDelimiter();
        return item;
    }

private:
    static bool isDelimiter(char c) { return c == ',' || c == '\r' || c == '\n'; }
    // Line ends inside a quoted item: CR, LF and CR LF count one each.
    static int lineEndsIn(const QByteArray& text)
    {
        int ends = 0;
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text.at(i) == '\n' || (text.at(i) == '\r' && (i + 1 == text.size() || text.at(i + 1) != '\n')))
                ++ends;
        return ends;
    }
    char cur() const { return m_data.at(m_pos); }
    void skipDelimiter()
    {
        if (atEnd())
            return;
        const char c = cur();
        ++m_pos;
        if (c == '\r' && !atEnd() && cur() == '\n')
            ++m_pos;
        if (c != ',')
            ++m_line;
    }

    const QByteArray& m_data;
    qsizetype m_pos;
    int m_line = 1;
    int m_itemLine = 1;
};

// A whole number of 16 bits written in ASCII ("." as the decimal point, an
// exponent allowed: 12.0 and 1.2e1 are 12): error 13 for no number and for a
// fraction, which is never rounded to another competitor or distance, 6
// beyond 16 bits, each in a sentence naming the item (name, the value,
// owner) and its line.
int16_t number16(const QByteArray& item, int line, const QString& name, const QString& owner)
{
    const QString what = name + QLatin1Char(' ') + quoted(item) + QLatin1Char(' ') + owner;
    const QByteArray t = item.trimmed();
    bool ok = false;
    const double v = t.isEmpty() ? 0.0 : t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        refuseAt(err::TypeMismatch, line, QStringLiteral("the %1 is no number").arg(what));
    if (v != std::floor(v))
        refuseAt(err::TypeMismatch, line, QStringLiteral("the %1 is no whole number").arg(what));
    if (v < -32768 || v > 32767)
        refuseAt(err::Overflow, line, QStringLiteral("the %1 is beyond 32767").arg(what));
    return int16_t(v);
}

bool flag(const QByteArray& item, int line, const QString& name, const QString& owner)
{
    const QByteArray t = item.trimmed();
    if (t.compare("True", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare("False", Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double v = t.isEmpty() ? 0.0 : t.toDouble(&ok);
    if (!ok || std::isnan(v))
        refuseAt(err::TypeMismatch, line,
                 QStringLiteral("the %1 %2 %3 is neither True nor False").arg(name, quoted(item), owner));
    return v != 0.0;
}

int typeOf(const QByteArray& item)
{
    if (item == "Normal")
        return 1;
    if (item == "Idle")
        return 2;
    if (item == "Idle no flaps")
        return 3;
    if (item == "Obstacle")
        return 4;
    return 0;
}

std::optional<int> boxOf(const QByteArray& item)
{
    static const char* const keys[] = {"BoxA", "BoxB", "Box0", "BoxC", "BoxD", "BoxE", "BoxF", "BoxG", "BoxH"};
    for (int i = 0; i < 9; ++i)
        if (item == keys[i])
            return i;
    return std::nullopt;
}

bool isHeader(const QByteArray& item) { return item.contains(';'); }

// What stands next after the reading position, blank items passed over: an
// item with text, a heading, or the end of the data; reads nothing.
enum class Ahead { Text, Heading, End };
Ahead whatFollows(const ItemReader& at)
{
    ItemReader look = at;
    while (!look.atEnd()) {
        const QByteArray item = look.next();
        if (isHeader(item))
            return Ahead::Heading;
        if (!item.trimmed().isEmpty())
            return Ahead::Text;
    }
    return Ahead::End;
}

void readItems(const QByteArray& data, LandingFileRead& out)
{
    if (data.isEmpty())
        refuseAt(err::InputPastEndOfFile, 1, QStringLiteral("the file is empty"));
    ItemReader in(data);
    std::optional<QByteArray> header;
    int headerLine = 1;
    while (true) {
        // Header search: skip up to an item holding ";". A landing type
        // passed over on the way is a landing outside any block (after a
        // heading without ";", a block's Obstacle landing or before the
        // first heading): the file is refused rather than lose it.
        while (!header) {
            if (in.atEnd())
                return;
            QByteArray item = in.next();
            if (isHeader(item)) {
                header = std::move(item);
                headerLine = in.itemLine();
            } else if (typeOf(item.trimmed()) != 0) {
                const QString where = out.lastCompNr
                                          ? QStringLiteral("after the Obstacle landing of competitor %1")
                                                .arg(*out.lastCompNr)
                                          : QStringLiteral("before the first heading");
                refuseAt(err::TypeMismatch, in.itemLine(),
                         QStringLiteral("the %1 landing stands %2, outside any competitor's block; a block begins "
                                        "with a heading holding \";\" and the competitor number (\"Judge;2\") and "
                                        "ends with its Obstacle landing")
                             .arg(QString::fromLatin1(item.trimmed()), where));
            }
        }
        const QString heading = quoted(*header);
        const int16_t compNr = number16(header->mid(header->indexOf(';') + 1), headerLine,
                                        QStringLiteral("competitor number"),
                                        QStringLiteral("of the heading %1").arg(heading));
        header.reset();
        out.lastCompNr = compNr;
        // A block's landings end with its Obstacle landing. A file that ends
        // before it, after a heading or any landing before it or inside a
        // type key, was cut off: it is refused naming where it ends, so the
        // crew's later landings are never lost without a word.
        const auto endsHere = [&](int line, const QString& after) {
            refuseAt(err::InputPastEndOfFile, line,
                     QStringLiteral("the file ends %1, before the Obstacle landing of competitor %2").arg(after).arg(compNr));
        };
        QString readUpTo = QStringLiteral("after the heading %1").arg(heading);
        if (in.onlyBlankLinesLeft())
            endsHere(headerLine, readUpTo);
        bool obstacleRead = false;

        // Where a type key or a separator stands, the end of the file ends
        // the block and a header starts the next one. Where a type key
        // stands, an empty item (a blank line) is no item: it is passed over.
        auto blockItem = [&in, &header, &headerLine](QByteArray& item, bool typeKey) {
            do {
                if (in.atEnd())
                    return false;
                item = in.next();
            } while (typeKey && item.trimmed().isEmpty());
            if (!isHeader(item))
                return true;
            header = std::move(item);
            headerLine = in.itemLine();
            return false;
        };

        // Landings of the block.
        QByteArray key;
        while (blockItem(key, true)) {
            const int type = typeOf(key);
            if (type == 0) {
                // A text that is no type key ends the block. Where items with
                // text follow it before the next heading, they would be
                // passed over unread: the file is refused instead, so no
                // landing of it goes without a word.
                const Ahead next = whatFollows(in);
                if (next == Ahead::Text)
                    refuseAt(err::TypeMismatch, in.itemLine(),
                             QStringLiteral("%1 stands where a landing of competitor %2 begins and is no landing "
                                            "type (Normal, Idle, Idle no flaps, Obstacle)")
                                 .arg(quoted(key))
                                 .arg(compNr));
                if (next == Ahead::End)
                    endsHere(in.itemLine(), QStringLiteral("with %1 where a landing begins").arg(quoted(key)));
                break;
            }
            const int keyLine = in.itemLine();
            const QString keyText = QString::fromLatin1(key);
            const QString owner = QStringLiteral("of competitor %1").arg(compNr);
            const QString landing = keyText + QStringLiteral(" landing ") + owner;
            // The file ends inside this landing.
            auto item = [&]() -> QByteArray {
                if (in.atEnd())
                    refuseAt(err::InputPastEndOfFile, in.line(), QStringLiteral("the file ends inside the %1").arg(landing));
                return in.next();
            };
            const QByteArray boxKey = item();
            const int boxLine = in.itemLine();
            const std::optional<int> box = boxOf(boxKey);
            const QByteArray dist = item();
            ImportedLanding row;
            row.compNr = compNr;
            row.landing = int16_t(type);
            row.line = keyLine;
            // An empty distance reads as the window reads an empty box: no
            // metres. The landing is read whole; the import refuses it where
            // its box needs a distance.
            row.emptyDistance = dist.trimmed().isEmpty();
            if (!row.emptyDistance)
                row.landingDist = CInt(
                    std::fabs(double(number16(dist, in.itemLine(), keyText + QStringLiteral(" distance"), owner))));
            for (int f = 0; f < LandingFlagCount; ++f) {
                const QByteArray value = item();
                const QString name = keyText + QStringLiteral(" fault ") + QLatin1String(landingFlagColumns()[size_t(f)]);
                row.flags[size_t(f)] = flag(value, in.itemLine(), name, owner) ? 1 : 0;
            }
            item(); // not used
            if (row.flags[OutsideStrip])
                row.box.reset();
            else if (!box)
                refuseAt(err::TypeMismatch, boxLine,
                         QStringLiteral("the box %1 of the %2 is no box key (BoxA, BoxB, Box0, BoxC to BoxH)")
                             .arg(quoted(boxKey), landing));
            else
                row.box = box;
            out.rows.push_back(row);
            readUpTo = QStringLiteral("after the ") + landing;
            obstacleRead = type == 4;
            QByteArray separator;
            if (obstacleRead || !blockItem(separator, false))
                break;
        }
        if (!obstacleRead && !header && in.atEnd())
            endsHere(in.itemLine(), readUpTo);
    }
}

} // namespace

LandingFileRead readLandingData(const QByteArray& data)
{
    LandingFileRead out;
    try {
        if (isUtf16File(data)) {
            // Saved as "Unicode": the same items, walked in UTF-8.
            const FileText t = decodeFileText(data);
            if (t.badLine)
                throw Error(err::TypeMismatch, fileTextRefusal(t) + QStringLiteral(" Nothing is imported."));
            readItems(QByteArray("\xEF\xBB\xBF") + t.text.toUtf8(), out);
        } else {
            readItems(data, out);
        }
    } catch (const Error& e) {
        out.rows.clear();
        out.error = e;
    }
    return out;
}

LandingFileRead readLandingFile(const QString& path)
{
    QFile file(path);
    if (!openImportFile(file)) {
        LandingFileRead out;
        out.error = Error(file.exists() ? err::PathFileAccess : err::FileNotFound);
        return out;
    }
    return readLandingData(readImportFile(file));
}

namespace {

// The first row the database would refuse, in words: a landing the
// competition holds already, one the file holds twice, a competitor the
// competition does not hold, or a distance the landing rule refuses.
std::optional<QString> refusalOf(Database& db, const std::vector<ImportedLanding>& rows)
{
    const QString nothing = QStringLiteral(": nothing of the file was stored.");
    std::set<std::pair<int, int>> seen;
    for (const ImportedLanding& r : rows) {
        Statement who(db, QStringLiteral("SELECT Surname, FirstName FROM Competitor WHERE CompNr = ?"));
        who.bind({int(r.compNr)});
        if (!who.step())
            return QStringLiteral("The file holds landings of competitor %1, who is not in this competition")
                       .arg(r.compNr)
                   + nothing;
        const QString name = (who.value(0).toString() + QLatin1Char(' ') + who.value(1).toString()).trimmed();
        if (landingDistanceRefusal(r.box, r.landingDist))
            return QStringLiteral("Line %1 of the file gives competitor %2 (%3) %4 in box %5 %6, where %7")
                       .arg(r.line)
                       .arg(r.compNr)
                       .arg(name, landingName(r.landing), *r.box == BoxB ? QStringLiteral("B") : QStringLiteral("C"),
                            r.emptyDistance ? QStringLiteral("with an empty distance")
                                            : QStringLiteral("at %1 m").arg(r.landingDist),
                            landingDistanceRange())
                   + nothing;
        if (!seen.insert({r.compNr, r.landing}).second)
            return QStringLiteral("The file holds %1 of competitor %2 (%3) twice")
                       .arg(landingName(r.landing))
                       .arg(r.compNr)
                       .arg(name)
                   + nothing;
        Statement stored(db, QStringLiteral("SELECT 1 FROM Landing WHERE CompNr = ? AND Landing = ?"));
        stored.bind({int(r.compNr), int(r.landing)});
        if (stored.step())
            return QStringLiteral("Competitor %1 (%2) has %3 stored already")
                       .arg(r.compNr)
                       .arg(name, landingName(r.landing))
                   + nothing
                   + QStringLiteral(" Delete the crew's landings in the landing window before importing them again.");
    }
    return std::nullopt;
}

} // namespace

void importLandingRows(Database& db, const std::vector<ImportedLanding>& rows)
{
    QString columns = QStringLiteral("CompNr, Landing, Box, LandingDist");
    QString marks = QStringLiteral("?, ?, ?, ?");
    for (const char* name : landingFlagColumns()) {
        columns += QStringLiteral(", ") + QLatin1String(name);
        marks += QStringLiteral(", ?");
    }
    db.transaction([&] {
        if (const std::optional<QString> refusal = refusalOf(db, rows))
            throw LandingImportRefused(*refusal);
        Statement st(db, QStringLiteral("INSERT INTO Landing (%1) VALUES (%2)").arg(columns, marks));
        for (const ImportedLanding& r : rows) {
            QVariantList values = {r.compNr, r.landing, r.box ? QVariant(*r.box) : QVariant(), r.landingDist};
            for (uint8_t f : r.flags)
                values << int(f);
            st.execute(values);
        }
    });
}

} // namespace orvane
