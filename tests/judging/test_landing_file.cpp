/*
 * Tests how a landing text file is read into rows and how those rows are stored in the
 * competition's Landing table. Bytes go through readLandingData, or readLandingFile for a file on
 * disk, which hands back the rows, the competitor of the last block and an optional error;
 * importLandingRows then stores the rows or throws LandingImportRefused. A reading failure is thus
 * a value and a storing refusal an exception, and both are all or nothing: no rows come back, or
 * the table stays as it was. The inputs are largely built from block, one crew's heading with its
 * landings, and group, one landing, so the expected rows, line numbers and byte positions depend
 * on the layout these helpers give. The tests that use a database share one fixture among their
 * cases and empty Landing before each case.
 */
#include "judging/LandingFile.h"
#include "judging/LandingPenalty.h"
#include "database/Penalty.h"
#include "support/CompetitionFixture.h"
#include "support/LandingFileText.h"
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace orvane;
using testsupport::block;
using testsupport::group;

namespace {

// Maps "no error" to 0, so the case tables can hold the expected outcome as one plain number and a
// failing comparison prints both numbers.
long errorOf(const LandingFileRead& r) { return r.error ? r.error->number() : 0; }

// Packs each row into one number so a whole read compares as a list, in file order: competitor 12
// with landing 3 becomes 12 * 10 + 3 = 123. The code stays unambiguous because landing is a single
// digit, 1 Normal, 2 Idle, 3 Idle no flaps, 4 Obstacle.
std::vector<int> types(const LandingFileRead& r)
{
    std::vector<int> t;
    for (const auto& row : r.rows)
        t.push_back(row.compNr * 10 + row.landing);
    return t;
}

// One input of the grammar test with its outcome. When error is not 0 the rows are not compared,
// so such cases leave the list empty.
struct Case {
    const char* name;
    std::string data;
    std::vector<int> rows; // CompNr * 10 + Landing
    long error;
};

} // namespace

TEST(LandingFile, TheScenarioBlock)
{
    // block(12) is one heading for competitor 12 and its four landings; the checks below pin the
    // values the helper writes, which other tests in this file build on.
    const LandingFileRead r = readLandingData(QByteArray::fromStdString(block(12)));
    ASSERT_FALSE(r.error);
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.lastCompNr, 12);
    EXPECT_EQ(r.rows[0].box, BoxC);
    EXPECT_EQ(r.rows[0].landingDist, 7);
    // The flags array is indexed by the fault constants, so the test names a fault rather than a
    // position in the line.
    EXPECT_EQ(r.rows[1].flags[NoseWheel], 1);
    EXPECT_EQ(r.rows[2].flags[FlapsOut], 1);
    EXPECT_EQ(r.rows[3].box, BoxH);

    // The same rows score the same total as entered landings.
    PenaltyTable t;
    // Only column 0 is filled with the default penalties, and landingTotal is given the same
    // column 0 below; the two have to agree.
    t.resize(0);
    for (int i = 0; i < PenaltyTable::IndexCount; ++i)
        t.set(i, 0, defaultPenalties()[size_t(i)]);
    // landingTotal takes LandingRow, not ImportedLanding, so the scoring fields are copied one by
    // one. The competitor number is left behind because all rows here belong to one crew. A new
    // field that counts in the score must be added to this copy, or the total is computed without
    // it.
    std::vector<LandingRow> rows;
    for (const ImportedLanding& in : r.rows) {
        LandingRow row;
        row.landing = in.landing;
        row.box = in.box;
        row.landingDist = in.landingDist;
        for (int f = 0; f < LandingFlagCount; ++f)
            row.flags[size_t(f)] = in.flags[size_t(f)];
        rows.push_back(row);
    }
    // The total depends on the default penalties as well as on the helper's block, so a change to
    // either one moves this number.
    EXPECT_EQ(landingTotal(rows, t, 0), 835);
}

TEST(LandingFile, Grammar)
{
    // This landing carries its trailing separator item, which takes the last four characters;
    // cases below cut them off with size() - 4 to end the text right where a separator is due.
    const std::string normal = group("Normal", "BoxC", "7");
    // The final false leaves the separator off, since an Obstacle landing closes its block and is
    // followed by the next heading, a line end or the end of the file.
    const std::string obstacle = group("Obstacle", "BoxH", "0", {}, false);
    // The order of checks shows in the error number. "x;abc" as the last item gives TypeMismatch
    // because the number is refused before the missing landings are noticed, while "x;5" in the
    // same place gives InputPastEndOfFile. In the last case BoxQ is no box key, but the file ends
    // inside that landing, so the end of the file is what is reported. That case also shows that
    // two good blocks before a failure bring no rows. Competitor 40000 overflows because the
    // number must fit 16 signed bits, up to 32767.
    const Case cases[] = {
        {"items without a header: nothing, no error", "a,b,c\r\nd", {}, 0},
        {"empty file", "", {}, err::InputPastEndOfFile},
        {"a header as the last item: the file was cut off", "junk,\"x;5\"", {}, err::InputPastEndOfFile},
        {"a header as the last item, its number refused first", "junk,\"x;abc\"\r\n", {}, err::TypeMismatch},
        {"normal and obstacle only", "\"x;5\"," + normal + "," + obstacle, {51, 54}, 0},
        {"items skipped before the header", "junk,more\n\"x;5\"," + obstacle, {54}, 0},
        {"block without obstacle, then a separator, then the next block",
         "\"x;5\"," + normal + ",sep2,\"x;6\"," + obstacle, {51, 64}, 0},
        {"block without obstacle: next header as separator", "\"x;5\"," + normal.substr(0, normal.size() - 4) +
                                                                  ",\"x;6\"," + obstacle,
         {51, 64}, 0},
        {"the end of the file after a separator, before the obstacle landing", "\"x;5\"," + normal, {},
         err::InputPastEndOfFile},
        {"the end of the file where a separator is expected",
         "\"x;5\"," + normal.substr(0, normal.size() - 4), {}, err::InputPastEndOfFile},
        {"an unknown type key with items after it refuses the file",
         "\"x;5\",Landing," + normal + ",\"x;6\"," + obstacle, {}, err::TypeMismatch},
        {"an unknown type key just before the next header ends the block",
         "\"x;5\"," + normal + ",Landing,\"x;6\"," + obstacle, {51, 64}, 0},
        {"an unknown type key as the last item: the file was cut off", "\"x;5\"," + normal + ",Landing\r\n", {},
         err::InputPastEndOfFile},
        {"items after the last obstacle landing are skipped", "\"x;5\"," + obstacle + ",junk\r\nmore", {54}, 0},
        {"an empty distance ends no block: its landing and the later ones are read",
         "\"x;5\"," + group("Normal", "BoxC", "") + "," + obstacle + ",\"x;6\"," + obstacle, {51, 54, 64}, 0},
        {"a negative distance loses its sign", "\"x;5\"," + group("Obstacle", "BoxB", "-12", {}, false), {54}, 0},
        {"the end of the file inside a landing", "\"x;5\",Normal,BoxC,7,False,False", {}, err::InputPastEndOfFile},
        {"the end of the file before the unused item",
         "\"x;5\"," + obstacle.substr(0, obstacle.size() - 2), {}, err::InputPastEndOfFile},
        {"a competitor number that is no number", "\"x;abc\"," + obstacle, {}, err::TypeMismatch},
        {"a competitor number beyond 16 bits", "\"x;40000\"," + obstacle, {}, err::Overflow},
        {"a distance that is no number", "\"x;5\"," + group("Obstacle", "BoxB", "ten", {}, false), {},
         err::TypeMismatch},
        {"a flag that is no boolean", "\"x;5\",Obstacle,BoxA,0,False,maybe,False",
         {}, err::TypeMismatch},
        {"an unknown box key", "\"x;5\"," + group("Obstacle", "BoxZ", "0", {}, false), {}, err::TypeMismatch},
        {"an unknown box key outside the strip",
         "\"x;5\"," + group("Obstacle", "BoxZ", "0", {OutsideStrip}, false), {54}, 0},
        {"keys are exact", "\"x;5\",normal," + obstacle, {}, err::TypeMismatch},
        // A blank or blank-only line where a type key stands is no item.
        {"a blank line after the header", "hdr;5\r\n\r\n" + normal + "," + obstacle, {51, 54}, 0},
        {"blank-only lines after the header", "\"x;5\"\r\n  \r\n\t\n" + obstacle, {54}, 0},
        {"a blank line between two landings", "\"x;5\"," + normal + "\r\n\r\n" + obstacle, {51, 54}, 0},
        {"blank lines before the next header", block(1) + "\r\n\r\n \r\n" + block(2),
         {11, 12, 13, 14, 21, 22, 23, 24}, 0},
        {"a failure in the third block", block(1) + "\n" + block(2) + "\n\"x;3\",Normal,BoxQ", {},
         err::InputPastEndOfFile},
    };
    // Each case is read on its own from memory. The trace puts the case's name into any failure
    // message, since all cases share the same two check lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LandingFileRead r = readLandingData(QByteArray::fromStdString(c.data));
        EXPECT_EQ(errorOf(r), c.error);
        if (!c.error) {
            // Comparing the packed list checks number, order and crew together: {51, 64} means
            // competitor 5 kept its Normal landing and the Obstacle landing went to competitor 6,
            // not to 5.
            EXPECT_EQ(types(r), c.rows);
        }
    }
}

// An item the file cannot give is named with its line, competitor and item
// in a sentence that says nothing is imported; no row comes back.
TEST(LandingFile, BadItemsAreNamedWithTheirLine)
{
    const std::string normal = group("Normal", "BoxC", "7");
    const struct {
        const char* what;
        std::string data;
        long error;
        const char* sentence;
    } cases[] = {
        {"a distance that is no number", block(12) + "\r\n\"x;7\"\r\n" + normal + "\r\n" + group("Obstacle", "BoxH", "1x", {}, false),
         err::TypeMismatch,
         "Line 4 of the file cannot be imported: the Obstacle distance \"1x\" of competitor 7 is no number. Nothing is "
         "imported."},
        {"a distance beyond 16 bits", "\"x;7\"\n" + group("Obstacle", "BoxH", "40000", {}, false), err::Overflow,
         "Line 2 of the file cannot be imported: the Obstacle distance \"40000\" of competitor 7 is beyond 32767. "
         "Nothing is imported."},
        {"a fault flag", "\"x;7\"\rObstacle,BoxA,0,False,maybe,False", err::TypeMismatch,
         "Line 2 of the file cannot be imported: the Obstacle fault TailWheel \"maybe\" of competitor 7 is neither True "
         "nor False. Nothing is imported."},
        {"a landing type in the wrong case, landings after it",
         "\"x;7\"\r\n" + normal + "\r\n" + group("Idle no Flaps", "BoxA", "0") + "\r\n" +
             group("Obstacle", "BoxH", "0", {}, false),
         err::TypeMismatch,
         "Line 3 of the file cannot be imported: \"Idle no Flaps\" stands where a landing of competitor 7 begins and "
         "is no landing type (Normal, Idle, Idle no flaps, Obstacle). Nothing is imported."},
        {"a box key", "\"x;7\"," + group("Idle", "BoxZ", "0"), err::TypeMismatch,
         "Line 1 of the file cannot be imported: the box \"BoxZ\" of the Idle landing of competitor 7 is no box key "
         "(BoxA, BoxB, Box0, BoxC to BoxH). Nothing is imported."},
        {"a competitor number", "\"Berg;7a\"," + normal, err::TypeMismatch,
         "Line 1 of the file cannot be imported: the competitor number \"7a\" of the heading \"Berg;7a\" is no number. "
         "Nothing is imported."},
        {"a quoted header over two lines", "\"Berg,\nAnna;7\"\r\nNormal,BoxC,7,False", err::InputPastEndOfFile,
         "Line 3 of the file cannot be imported: the file ends inside the Normal landing of competitor 7. Nothing is "
         "imported."},
        {"an empty file", "", err::InputPastEndOfFile,
         "Line 1 of the file cannot be imported: the file is empty. Nothing is imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LandingFileRead r = readLandingData(QByteArray::fromStdString(c.data));
        // Has to be an ASSERT, because the next lines reach through r.error; an EXPECT would go on
        // and read an error that is not there.
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->number(), c.error);
        EXPECT_EQ(r.error->description(), QString::fromLatin1(c.sentence));
        EXPECT_TRUE(r.rows.empty());
    }
}

// The competitor the window shows after an import is that of the last block
// read; a header that ends the file starts no block.
TEST(LandingFile, TheLastBlockReadChoosesTheCompetitor)
{
    const std::string obstacle = group("Obstacle", "BoxH", "0", {}, false);
    // The expected competitor is optional because a file without a heading has none, which has to
    // differ from any real number. Blank lines after the last block must neither count as an item
    // nor change the choice.
    const struct {
        const char* name;
        std::string data;
        std::optional<int16_t> last;
    } cases[] = {
        {"one block", block(12), 12},
        {"two blocks", block(1) + "\r\n" + block(2) + "\r\n", 2},
        {"blank lines after the last block", block(1) + "\r\n\r\n  \r\n\t\n\r", 1},
        {"a block that ends at once still chooses its competitor", block(1) + ",\"x;12\",Landing,\"x;13\"," + obstacle,
         13},
        {"a blank line between a header and its block", block(1) + ",\"x;12\"\r\n\r\n" + obstacle, 12},
        {"no header", "a,b,c", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LandingFileRead r = readLandingData(QByteArray::fromStdString(c.data));
        EXPECT_EQ(errorOf(r), 0);
        EXPECT_EQ(r.lastCompNr, c.last);
    }
}

TEST(LandingFile, LineEndsBlanksQuotesAndCodePages)
{
    // The scenario's block with its commas turned into every kind of line
    // end and blanks, and a header holding a comma and Latin-1 letters.
    std::string data = block(7);
    // The five endings are taken in turn through n++ % 5: the first comma found becomes CR, the
    // second LF, the third CR LF, the fourth a comma with blanks, the fifth a comma with a tab,
    // the sixth CR again.
    const char* ends[] = {"\r", "\n", "\r\n", ",   ", ",\t"};
    int n = 0;
    for (size_t i = data.find(',', 10); i != std::string::npos; i = data.find(',', i + 1)) {
        const std::string end = ends[n++ % 5];
        data.replace(i, 1, end);
        // Moves to the last character just written, so the search goes on behind the replacement
        // even when it is longer than the comma it replaced.
        i += end.size() - 1;
    }
    // Puts a new heading in place of the old one, whose closing quote is found by searching from
    // 1, past the opening quote. The comma inside the new quotes must not split the item. The
    // bytes C5 and F6 are single-byte letters and do not form valid UTF-8 here, so the reader has
    // to fall back to a one-byte code page.
    data = "\"Berg, \xC5sa \xF6;7\"" + data.substr(data.find('"', 1) + 1) + "\r\n";
    const LandingFileRead r = readLandingData(QByteArray::fromStdString(data));
    EXPECT_EQ(errorOf(r), 0);
    EXPECT_EQ(types(r), (std::vector<int>{71, 72, 73, 74}));
    EXPECT_EQ(r.rows[0].landingDist, 7);
    EXPECT_EQ(r.rows[3].flags[Obstacle], 1);
}

// A landing the search for the next heading would pass over (after a
// heading written without ";", after a block's Obstacle landing, before the
// first heading) refuses the file naming its line and the crew before it:
// no landing is dropped without a word.
TEST(LandingFile, LandingsOutsideABlockRefuseTheFile)
{
    const std::string normal = group("Normal", "BoxC", "7");
    const std::string obstacle = group("Obstacle", "BoxH", "0", {}, false);
    // Competitor 2's landings with the heading and its comma cut off, so a case can put a faulty
    // heading in front of them.
    const std::string landingsOf2 = block(2).substr(block(2).find(',') + 1);
    // The common end of all expected sentences; each case holds only the part that names the line,
    // the landing and where it stands. It is appended in the final check of the loop.
    const QString rule = QStringLiteral(", outside any competitor's block; a block begins with a heading holding \";\" "
                                        "and the competitor number (\"Judge;2\") and ends with its Obstacle landing. "
                                        "Nothing is imported.");
    // With a faulty heading the crew named is the last one read before it, competitor 1, not the
    // crew the heading was meant for. When no heading has come yet there is no crew to name and
    // the sentence says "before the first heading". A quoted type key counts as a landing just as
    // an unquoted one does.
    const struct {
        const char* what;
        std::string data;
        const char* sentence;
    } cases[] = {
        {"a heading without \";\"", block(1) + "\r\n\"Judge:2\"," + landingsOf2 + "\r\n",
         "Line 2 of the file cannot be imported: the Normal landing stands after the Obstacle landing of competitor 1"},
        {"a heading without \";\" on a line of its own", block(1) + "\r\nJudge 2\r\n" + landingsOf2 + "\r\n",
         "Line 3 of the file cannot be imported: the Normal landing stands after the Obstacle landing of competitor 1"},
        {"the Obstacle landing first", "\"x;1\"," + obstacle + "\r\n" + normal + "," + obstacle,
         "Line 2 of the file cannot be imported: the Normal landing stands after the Obstacle landing of competitor 1"},
        {"a fifth landing after the Obstacle", block(1) + ",\r\n" + group("Idle", "BoxB", "3", {}, false) + "\r\n" + block(2),
         "Line 2 of the file cannot be imported: the Idle landing stands after the Obstacle landing of competitor 1"},
        {"a quoted type key", block(7) + "\r\n\"Idle no flaps\",BoxA,0",
         "Line 2 of the file cannot be imported: the Idle no flaps landing stands after the Obstacle landing of "
         "competitor 7"},
        {"a landing before the first heading", "Judge\r\n" + normal + "," + obstacle,
         "Line 2 of the file cannot be imported: the Normal landing stands before the first heading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LandingFileRead r = readLandingData(QByteArray::fromStdString(c.data));
        EXPECT_EQ(errorOf(r), err::TypeMismatch);
        EXPECT_TRUE(r.rows.empty());
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->description(), QString::fromLatin1(c.sentence) + rule);
    }
    // Other items between blocks stay skipped.
    const LandingFileRead judged = readLandingData(QByteArray::fromStdString(block(1) + ",Judge 2\r\nsigned\r\n" + block(2)));
    EXPECT_EQ(errorOf(judged), 0);
    EXPECT_EQ(types(judged), (std::vector<int>{11, 12, 13, 14, 21, 22, 23, 24}));
}

// A file saved as UTF-16 ("Unicode" in Windows editors), either byte order,
// reads as its UTF-8 form does; one cut inside a character is refused saying
// it is UTF-16 and how to save it.
TEST(LandingFile, UnicodeFilesReadAsTheirText)
{
    // The second heading holds letters beyond ASCII, so its UTF-8 and UTF-16 bytes differ by more
    // than added zero bytes. It keeps the comma and landings of block(2).
    const QString text = QString::fromStdString(block(1) + "\r\n") + QString::fromUtf8("\"Åsa Öberg;2\"")
                         + QString::fromStdString(block(2).substr(block(2).find(',')) + "\r\n");
    // The UTF-8 reading serves as the reference for both byte orders below, so it must succeed
    // before they are compared with it.
    const LandingFileRead utf8 = readLandingData(text.toUtf8());
    ASSERT_EQ(errorOf(utf8), 0);
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "FF FE" : "FE FF");
        // The two leading bytes are the byte-order mark: FF FE announces the low byte first, FE FF
        // the high byte first.
        QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        // A QChar is one UTF-16 code unit, so splitting each into two bytes gives the exact
        // encoding. The letter Å, U+00C5, becomes C5 00 in little-endian order and 00 C5 in
        // big-endian order. The bytes are appended as single chars, which keeps the zero bytes.
        for (const QChar c : text) {
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            bytes.append(little ? lo : hi).append(little ? hi : lo);
        }
        const LandingFileRead r = readLandingData(bytes);
        EXPECT_EQ(errorOf(r), 0);
        EXPECT_EQ(types(r), types(utf8));
        EXPECT_EQ(r.lastCompNr, 2);
        bytes.chop(3); // the line end and half of the CR before it
        const LandingFileRead cut = readLandingData(bytes);
        ASSERT_TRUE(cut.error);
        EXPECT_TRUE(cut.rows.empty());
        EXPECT_EQ(cut.error->description(),
                  "Line 2 of the file holds bytes that are no UTF-16 text, though the file begins with the mark of "
                  "UTF-16 (\"Unicode\"). Correct that line, or save the file as UTF-8, and import it again. Nothing is "
                  "imported.");
    }
}

TEST(LandingFile, AnyInputGivesRowsOrAnError)
{
    // Cuts and byte changes of a good file never crash the reader.
    const QByteArray good = QByteArray::fromStdString(block(3) + "\n" + block(4));
    // The bytes that steer the parser, namely comma, quote, semicolon, line ends and blank,
    // together with a zero byte, FF, which is never valid in UTF-8, a letter and a minus sign.
    const char bytes[] = {',', '"', ';', '\r', '\n', ' ', '\0', '\xFF', 'x', '-'};
    // Runs up to and including good.size() where the step lands on it, and starts from an empty
    // file. The steps of 3 here and 2 below keep the number of reads down.
    for (int cut = 0; cut <= good.size(); cut += 3) {
        const LandingFileRead r = readLandingData(good.left(cut));
        // Only the outcome's shape is checked: two blocks of four landings can give at most 8
        // rows, and damage may lose rows or refuse the file but must not create any.
        EXPECT_TRUE(r.error || r.rows.size() <= 8);
    }
    for (int pos = 0; pos < good.size(); pos += 2)
        for (char b : bytes) {
            // A fresh copy for each byte, so one change is tested at a time; writing into the copy
            // detaches it and leaves good as it was.
            QByteArray bad = good;
            bad[pos] = b;
            const LandingFileRead r = readLandingData(bad);
            EXPECT_TRUE(r.error || r.rows.size() <= 8);
        }
    // An opening quote without its closing one runs to the end of the file, so both texts count as
    // cut off, even where a heading could already be recognized.
    EXPECT_EQ(errorOf(readLandingData("\"x;1")), err::InputPastEndOfFile);
    EXPECT_EQ(errorOf(readLandingData("\"")), err::InputPastEndOfFile);
}

// A file cut off anywhere, as a transfer or a full disk leaves it, is
// refused, or it holds whole crews and they are read whole: no crew is read
// in part, and none is given the landings of another.
TEST(LandingFile, EveryCutPointIsRefusedOrReadWhole)
{
    // Gives the crew's block a longer heading, with a comma inside the quotes and a two-byte UTF-8
    // letter, so the cuts below also fall inside a quoted item and inside a character.
    const auto crew = [](int compNr) {
        const std::string b = block(compNr);
        return "\"Judge Berg, \xC3\x85sa;" + std::to_string(compNr) + "\"" + b.substr(b.find(','));
    };
    const std::string first = crew(12) + "\r\n";
    const std::string file = first + crew(13) + "\r\n";
    const std::vector<int> crew12 = {121, 122, 123, 124};
    std::vector<int> both = crew12;
    for (int t : {131, 132, 133, 134})
        both.push_back(t);
    int refused = 0;
    // Tries each length from 0 to the full size, so the loop makes file.size() + 1 reads. The
    // trace shows up to 30 bytes before the cut, enough to see where it fell.
    for (size_t cut = 0; cut <= file.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes: ..." + file.substr(cut < 30 ? 0 : cut - 30, std::min<size_t>(cut, 30)));
        const LandingFileRead r = readLandingData(QByteArray::fromStdString(file.substr(0, cut)));
        // Whole crews: crew 12 with or without its line end, or both.
        const bool wholeCrews = (cut >= first.size() - 2 && cut <= first.size()) || cut >= file.size() - 2;
        // A cut is whole at six lengths: just after a crew's last item, after its CR and after its
        // LF, for each of the two crews. A cut in between would leave crew 13 in part and has to
        // refuse crew 12 along with it.
        if (wholeCrews) {
            EXPECT_EQ(errorOf(r), 0) << (r.error ? r.error->description().toStdString() : "");
            // Among the whole cuts, those up to first.size() hold crew 12 alone, and the remaining
            // three hold both crews.
            EXPECT_EQ(types(r), cut < first.size() + 1 ? crew12 : both);
            continue;
        }
        ++refused;
        EXPECT_TRUE(r.error);
        EXPECT_TRUE(r.rows.empty());
    }
    // Guards the test itself: of the file.size() + 1 lengths, all but the six whole ones must have
    // taken the refusing branch.
    EXPECT_EQ(refused, int(file.size()) + 1 - 6);

    // Where it ends is named.
    const size_t heading13 = first.size() + crew(13).find("\",") + 1;
    // The offset at which crew 13's Obstacle landing begins, counted back from the end: 2 bytes of
    // line end, then the landing itself. It must be built with the same flags as in block, or the
    // length is wrong. Keeping 6 bytes more leaves "Obstac".
    const size_t obstacle13 = file.size() - 2 - group("Obstacle", "BoxH", "0", {Obstacle}, false).size();
    const struct {
        const char* where;
        size_t kept; // bytes of the file kept
        const char* sentence;
    } ends[] = {
        {"inside the heading", heading13 - 2,
         "Line 2 of the file cannot be imported: the file ends inside the quoted item \"Judge Berg, \xC3\x85sa;1\", "
         "before its closing quote. Nothing is imported."},
        {"right after the heading", heading13 + 1,
         "Line 2 of the file cannot be imported: the file ends after the heading \"Judge Berg, \xC3\x85sa;13\", "
         "before the Obstacle landing of competitor 13. Nothing is imported."},
        {"inside the obstacle type key", obstacle13 + 6,
         "Line 2 of the file cannot be imported: the file ends with \"Obstac\" where a landing begins, before the "
         "Obstacle landing of competitor 13. Nothing is imported."},
        {"after the separator of the third landing", obstacle13,
         "Line 2 of the file cannot be imported: the file ends after the Idle no flaps landing of competitor 13, "
         "before the Obstacle landing of competitor 13. Nothing is imported."},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.where);
        const LandingFileRead r = readLandingData(QByteArray::fromStdString(file.substr(0, e.kept)));
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->number(), err::InputPastEndOfFile);
        EXPECT_EQ(r.error->description().toStdString(), e.sentence);
    }
}

// The competitor number of a heading as the judges' app may write it: a
// whole number in any form of it, a fraction refused, never rounded to
// another crew; the judge's name before ";" as the file's quoting gives it,
// in its own letters; a byte-order mark in front of the file.
TEST(LandingFile, HeadingsAreReadAsWritten)
{
    // Starts at the comma behind the old heading, so any heading can be put directly in front. The
    // rows must then carry the number of the new heading, not the 1 of block(1).
    const std::string landings = block(1).substr(block(1).find(','));
    // The number is what follows the first ";" with blanks around it dropped. That is why "Åsa;
    // Bo;2" is refused with "Bo;2" as its number instead of being read as competitor 2. The same
    // name in UTF-8 and in Windows-1252 must give the same sentence, as the message shows the
    // decoded letters.
    const struct {
        const char* what;
        std::string heading;
        int compNr;             // 0: refused
        const char* refusal;
    } cases[] = {
        {"a whole number", "\"Judge;12\"", 12, nullptr},
        {"12.0", "\"Judge;12.0\"", 12, nullptr},
        {"1.2e1", "\"Judge;1.2e1\"", 12, nullptr},
        {"blanks around the number", "\"Judge; 12 \"", 12, nullptr},
        {"a doubled quote in the judge's name", "\"Judge \"\"\xC3\x85sa\"\" O'Brien;2\"", 2, nullptr},
        {"a lone quote in the judge's name", "\"Judge \"\xC3\x85sa\" O'Brien;2\"", 0,
         "Line 1 of the file cannot be imported: the quoted item \"Judge\" is followed by \"\xC3\x85sa\" O'Brien;2\"\" "
         "before the next comma; a quote inside an item is written twice (\"\"). Nothing is imported."},
        {"a byte-order mark before a quoted heading", "\xEF\xBB\xBF\"Judge;12\"", 12, nullptr},
        {"a byte-order mark before a heading", "\xEF\xBB\xBFJudge;12", 12, nullptr},
        {"a UTF-8 heading refused", "\"\xC3\x85sa; Bo;2\"", 0,
         "Line 1 of the file cannot be imported: the competitor number \"Bo;2\" of the heading \"\xC3\x85sa; Bo;2\" is "
         "no number. Nothing is imported."},
        {"a Windows-1252 heading refused", "\"\xC5sa; Bo;2\"", 0,
         "Line 1 of the file cannot be imported: the competitor number \"Bo;2\" of the heading \"\xC3\x85sa; Bo;2\" is "
         "no number. Nothing is imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LandingFileRead r = readLandingData(QByteArray::fromStdString(c.heading + landings));
        if (c.compNr) {
            // The message reaches through r.error, which is fine because the streamed part is
            // evaluated only when the assertion fails, and then an error is present.
            ASSERT_FALSE(r.error) << r.error->description().toStdString();
            EXPECT_EQ(types(r), (std::vector<int>{c.compNr * 10 + 1, c.compNr * 10 + 2, c.compNr * 10 + 3,
                                                  c.compNr * 10 + 4}));
        } else {
            ASSERT_TRUE(r.error);
            EXPECT_EQ(r.error->number(), err::TypeMismatch);
            EXPECT_EQ(r.error->description(), QString::fromUtf8(c.refusal));
            EXPECT_TRUE(r.rows.empty());
        }
    }
    // A fraction is never rounded to another crew.
    for (const char* number : {"12.5", "12.6", "13.4", "1.6"}) {
        // Fractions on both sides of a half are tried: rounding would turn 12.6 and 13.4 both into
        // 13 and 1.6 into 2, giving the landings to another crew. The sentence holds %1 twice, and
        // one arg call fills both places.
        const LandingFileRead r = readLandingData(QByteArray::fromStdString("\"Judge;" + std::string(number) + "\"" + landings));
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->description(),
                  QStringLiteral("Line 1 of the file cannot be imported: the competitor number \"%1\" of the heading "
                                 "\"Judge;%1\" is no whole number. Nothing is imported.")
                      .arg(QLatin1String(number)));
        EXPECT_TRUE(r.rows.empty());
    }
    // A distance is whole too.
    EXPECT_EQ(readLandingData(QByteArray::fromStdString("\"x;5\"," + group("Obstacle", "BoxC", "7.0", {}, false)))
                  .rows.at(0)
                  .landingDist,
              7);
    // The same rule as for the heading's number: 7.0 is the whole number 7 and accepted, 7.5 is
    // refused rather than rounded.
    const LandingFileRead half = readLandingData(QByteArray::fromStdString("\"x;5\"," + group("Obstacle", "BoxC", "7.5", {}, false)));
    ASSERT_TRUE(half.error);
    EXPECT_EQ(half.error->description(), QStringLiteral("Line 1 of the file cannot be imported: the Obstacle distance "
                                                        "\"7.5\" of competitor 5 is no whole number. Nothing is imported."));
}

// An empty distance is no metres, as the window reads an empty box: the
// landing and the block's later landings are read. In box B or C, which need
// a distance, the import refuses the file naming the line, the crew and the
// landing; elsewhere the landing is stored without one.
TEST(LandingFile, AnEmptyDistanceLosesNoLanding)
{
    testsupport::CompetitionFixture fx;
    fx.addCompetition();
    fx.addCompetitor(1, "Carl", "Carlsson");
    fx.addCompetitor(2, "Ola", "Lind");
    // Crew 1's second landing in box B without its distance, then crew 2.
    const std::string crew1 = "\"Judge;1\"," + group("Normal", "BoxC", "7") + "," + group("Idle", "BoxB", "") + "\r\n" +
                              group("Idle no flaps", "BoxA", "0") + "," + group("Obstacle", "BoxH", "0", {}, false);
    // The rows list is what the reader returns, also for the refused cases: reading succeeds, and
    // the import makes the decision. A distance holding only a blank counts as empty too. Rows
    // come in file order, so competitor 2's landings precede those of competitor 1 in the second
    // case.
    const struct {
        const char* what;
        std::string data;
        const char* refusal; // nullptr: stored
        std::vector<int> rows;
    } cases[] = {
        {"box B", crew1 + "\r\n" + block(2),
         "Line 1 of the file gives competitor 1 (Carlsson Carl) landing 2 (Forced landing) in box B with an empty "
         "distance, where box B and C take 1 to 20 m: nothing of the file was stored.",
         {11, 12, 13, 14, 21, 22, 23, 24}},
        {"box C on a later line", block(2) + "\r\n\"x;1\"\r\n" + group("Normal", "BoxC", " ", {NoseWheel}) + "," +
                                      group("Obstacle", "BoxH", "0", {}, false),
         "Line 3 of the file gives competitor 1 (Carlsson Carl) landing 1 (Normal landing) in box C with an empty "
         "distance, where box B and C take 1 to 20 m: nothing of the file was stored.",
         {21, 22, 23, 24, 11, 14}},
        {"box A and the zero line", "\"x;1\"," + group("Normal", "BoxA", "") + "," + group("Idle", "Box0", "") + "," +
                                        group("Obstacle", "BoxH", "", {Obstacle}, false),
         nullptr, {11, 12, 14}},
        {"box B outside the strip", "\"x;1\"," + group("Obstacle", "BoxB", "", {OutsideStrip}, false), nullptr, {14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database; landings left from a stored case would otherwise be
        // refused as stored already or spoil the counts.
        fx.db().execute(QStringLiteral("DELETE FROM Landing"));
        const LandingFileRead r = readLandingData(QByteArray::fromStdString(c.data));
        ASSERT_FALSE(r.error);
        EXPECT_EQ(types(r), c.rows);
        for (const ImportedLanding& row : r.rows) {
            // The flag keeps an empty distance apart from a written 0; the distance itself is 0 in
            // both, so without the flag the import could not word its refusal differently.
            if (row.emptyDistance) {
                EXPECT_EQ(row.landingDist, 0);
            }
        }
        if (c.refusal) {
            try {
                importLandingRows(fx.db(), r.rows);
                // Reached only if the import did not throw, which is the failure here. An
                // exception of another type is not caught and fails the test as well.
                ADD_FAILURE() << "stored";
            } catch (const LandingImportRefused& e) {
                EXPECT_EQ(e.description(), QString::fromLatin1(c.refusal));
            }
            EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Landing")).toInt(), 0);
        } else {
            importLandingRows(fx.db(), r.rows);
            // Counts only rows with distance 0, which in the stored cases are all of them, so the
            // check covers both the number of rows and the stored value.
            EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Landing WHERE LandingDist = 0")).toInt(),
                      int(c.rows.size()));
        }
    }
}

TEST(LandingFile, ReadsAndImportsAFile)
{
    testsupport::CompetitionFixture fx;
    fx.addCompetition();
    fx.addCompetitor(1, "Anna", "Berg");
    fx.addCompetitor(2, "Ola", "Lind");
    // Prepares a new statement on each call, so it gives the current count and can be called
    // before and after an import.
    auto count = [&] {
        Statement st(fx.db(), QStringLiteral("SELECT COUNT(*) FROM Landing"));
        st.step();
        return st.columnInt64(0);
    };
    // The QFile is closed when the lambda returns, so the data is written out before the caller
    // hands the name to the reader. The open is checked with EXPECT because an ASSERT may only
    // stand in a function returning void, and this one returns the name.
    auto write = [&](const QString& name, const std::string& data) {
        QFile f(fx.folder() + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(data));
        return f.fileName();
    };

    const LandingFileRead r = readLandingFile(write("landings.txt", block(1) + "\r\n" + block(2) + "\r\n"));
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.lastCompNr, 2);
    importLandingRows(fx.db(), r.rows);
    EXPECT_EQ(count(), 8);
    Statement st(fx.db(), QStringLiteral("SELECT Box, LandingDist FROM Landing WHERE CompNr = 2 AND Landing = 2"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columnInt64(0), BoxB);
    // The helper's second landing lies at 20 m in box B, the upper end of the 1 to 20 m range, so
    // this also shows that the limit itself is accepted.
    EXPECT_EQ(st.columnInt64(1), 20);

    // Rows the competition cannot take are refused as a whole, in words that
    // name the competitor and the landing.
    const std::string obstacleA = group("Obstacle", "BoxA", "0", {}, false);
    // Several cases put a good block of competitor 1 in front of the offending rows, so an import
    // that stored row by row until it failed would leave landings behind and be noticed. A written
    // 0 in box B is reported as "at 0 m", unlike the empty distance in the test above.
    const struct {
        const char* what;
        std::string data;
        bool stored; // competitor 2's landings stored before
        const char* sentence;
    } refused[] = {
        {"the same file again", block(1) + "\r\n" + block(2), true,
         "Competitor 2 (Lind Ola) has landing 1 (Normal landing) stored already: nothing of the file was stored. "
         "Delete the crew's landings in the landing window before importing them again."},
        {"one landing stored already",
         block(1) + "\r\n\"x;2\"," + group("Idle no flaps", "BoxA", "0") + "," + group("Obstacle", "BoxA", "0", {}, false),
         true,
         "Competitor 2 (Lind Ola) has landing 3 (Forced landing without flaps) stored already: nothing of the file "
         "was stored. Delete the crew's landings in the landing window before importing them again."},
        {"a landing the file holds twice", block(1) + "\r\n" + block(1), false,
         "The file holds landing 1 (Normal landing) of competitor 1 (Berg Anna) twice: nothing of the file was "
         "stored."},
        {"a competitor without a Competitor row", block(1) + "\n" + block(9), false,
         "The file holds landings of competitor 9, who is not in this competition: nothing of the file was stored."},
        {"box B on the line", block(1) + "\r\n\"x;2\"\r\n" + group("Idle", "BoxB", "0") + "," + obstacleA, false,
         "Line 3 of the file gives competitor 2 (Lind Ola) landing 2 (Forced landing) in box B at 0 m, where box B "
         "and C take 1 to 20 m: nothing of the file was stored."},
        {"box C beyond its 20 m", "\"x;2\"," + group("Normal", "BoxC", "45") + "," + obstacleA, false,
         "Line 1 of the file gives competitor 2 (Lind Ola) landing 1 (Normal landing) in box C at 45 m, where box B "
         "and C take 1 to 20 m: nothing of the file was stored."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        fx.db().execute(QStringLiteral("DELETE FROM Landing"));
        // Stores competitor 2's four landings first, so the file meets rows already in the table.
        // It must come after the DELETE and before the count is taken.
        if (c.stored)
            importLandingRows(fx.db(), readLandingData(QByteArray::fromStdString(block(2))).rows);
        const qint64 before = count();
        const LandingFileRead file = readLandingFile(write("again.txt", c.data));
        // These files are well formed; the refusal has to come from the import, which knows the
        // competitors and the stored landings, and not from the reader.
        ASSERT_FALSE(file.error);
        try {
            importLandingRows(fx.db(), file.rows);
            ADD_FAILURE() << "stored";
        } catch (const LandingImportRefused& e) {
            EXPECT_EQ(e.description(), QString::fromLatin1(c.sentence));
        }
        // The count is 4 where competitor 2 was stored before and 0 otherwise; the refused file
        // must leave it unchanged, including the rows that were acceptable by themselves.
        EXPECT_EQ(count(), before);
    }
    fx.db().execute(QStringLiteral("DELETE FROM Landing"));

    // Outside the strip stores Box Null.
    importLandingRows(fx.db(),
                      readLandingData(QByteArray::fromStdString(
                                          "\"x;1\"," + group("Obstacle", "BoxC", "3", {OutsideStrip}, false)))
                          .rows);
    Statement nullBox(fx.db(), QStringLiteral("SELECT Box IS NULL, OutsideStrip FROM Landing"));
    ASSERT_TRUE(nullBox.step());
    EXPECT_EQ(nullBox.columnInt64(0), 1);
    EXPECT_EQ(nullBox.columnInt64(1), 1);

    // A file that cannot be found is reported through the same error member as bad contents, so a
    // caller needs only one check after reading.
    EXPECT_EQ(errorOf(readLandingFile(fx.folder() + "missing.txt")), err::FileNotFound);
}
