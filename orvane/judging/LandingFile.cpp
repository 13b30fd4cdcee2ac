#include "judging/LandingFile.h"
#include "common/ImportFile.h"
#include "common/VbNumber.h"
#include "database/Database.h"

#include <QFile>

#include <cmath>
#include <set>

namespace orvane {

namespace {

// Item by item over the bytes, as the judges' app writes them.
class ItemReader {
public:
    explicit ItemReader(const QByteArray& data) : m_data(data) {}

    bool atEnd() const { return m_pos >= m_data.size(); }
    // Only blanks and line ends are left: no item with text follows.
    bool onlyBlankLinesLeft() const
    {
        for (qsizetype i = m_pos; i < m_data.size(); ++i)
            if (const char c = m_data.at(i); c != ' ' && c != '\t' && c != '\r' && c != '\n')
                return false;
        return true;
    }

    // The next item; error 62 at the end of the data.
    QByteArray next()
    {
        if (atEnd())
            throw Error(err::InputPastEndOfFile);
        while (!atEnd() && (cur() == ' ' || cur() == '\t'))
            ++m_pos;
        QByteArray item;
        if (!atEnd() && cur() == '"') {
            ++m_pos;
            const qsizetype close = m_data.indexOf('"', m_pos);
            const qsizetype end = close < 0 ? m_data.size() : close;
            item = m_data.mid(m_pos, end - m_pos);
            m_pos = close < 0 ? end : close + 1;
            // Whatever stands between the closing quote and the delimiter is
            // not part of the item.
            while (!atEnd() && !isDelimiter(cur()))
                ++m_pos;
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
    char cur() const { return m_data.at(m_pos); }
    void skipDelimiter()
    {
        if (atEnd())
            return;
        const char c = cur();
        ++m_pos;
        if (c == '\r' && !atEnd() && cur() == '\n')
            ++m_pos;
    }

    const QByteArray& m_data;
    qsizetype m_pos = 0;
};

// A whole number written in ASCII ("." as the decimal point), rounded half
// to even to 16 bits: error 13 for no number, 6 beyond 16 bits.
int16_t number16(const QByteArray& item)
{
    const QByteArray t = item.trimmed();
    bool ok = false;
    const double v = t.isEmpty() ? 0.0 : t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw Error(err::TypeMismatch);
    return CInt(v);
}

bool flag(const QByteArray& item)
{
    const QByteArray t = item.trimmed();
    if (t.compare("True", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare("False", Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double v = t.isEmpty() ? 0.0 : t.toDouble(&ok);
    if (!ok || std::isnan(v))
        throw Error(err::TypeMismatch);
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

void readItems(const QByteArray& data, LandingFileRead& out)
{
    if (data.isEmpty())
        throw Error(err::InputPastEndOfFile);
    ItemReader in(data);
    std::optional<QByteArray> header;
    while (true) {
        // Header search: skip up to an item holding ";".
        while (!header) {
            if (in.atEnd())
                return;
            QByteArray item = in.next();
            if (isHeader(item))
                header = std::move(item);
        }
        // A header as the last item, or followed by blank lines only,
        // starts no block: the import ends there.
        if (in.onlyBlankLinesLeft())
            return;
        const int16_t compNr = number16(header->mid(header->indexOf(';') + 1));
        header.reset();
        out.lastCompNr = compNr;

        // Where a type key or a separator stands, the end of the file ends
        // the block and a header starts the next one. Where a type key
        // stands, an empty item (a blank line) is no item: it is passed over.
        auto blockItem = [&in, &header](QByteArray& item, bool typeKey) {
            do {
                if (in.atEnd())
                    return false;
                item = in.next();
            } while (typeKey && item.trimmed().isEmpty());
            if (!isHeader(item))
                return true;
            header = std::move(item);
            return false;
        };

        // Landings of the block.
        QByteArray key;
        while (blockItem(key, true)) {
            const int type = typeOf(key);
            if (type == 0)
                break;
            const std::optional<int> box = boxOf(in.next());
            const QByteArray dist = in.next();
            if (dist.trimmed().isEmpty())
                break;
            ImportedLanding row;
            row.compNr = compNr;
            row.landing = int16_t(type);
            row.landingDist = CInt(std::fabs(double(number16(dist))));
            for (auto& f : row.flags)
                f = flag(in.next()) ? 1 : 0;
            in.next(); // not used
            if (row.flags[OutsideStrip])
                row.box.reset();
            else if (!box)
                throw Error(err::TypeMismatch); // an unknown box key
            else
                row.box = box;
            out.rows.push_back(row);
            QByteArray separator;
            if (type == 4 || !blockItem(separator, false))
                break;
        }
    }
}

} // namespace

LandingFileRead readLandingData(const QByteArray& data)
{
    LandingFileRead out;
    try {
        readItems(data, out);
    } catch (const Error& e) {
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
// competition holds already, one the file holds twice, or a competitor the
// competition does not hold.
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
                   + QStringLiteral(" Delete his landings in the landing window before importing them again.");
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
