// Record sets: snapshot navigation, Find, bookmarks, write-back by rowid,
// and the in-memory record sets of the reports.
#include "support/LocaleText.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/MemRecordset.h"
#include "database/Recordset.h"
#include "support/CompetitionFixture.h"

#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

// Drives the database-backed Recordset and the in-memory MemRecordset through navigation, Find and
// edits, and checks the helpers that deal with null values. The database tests fill a
// CompetitionFixture, read rows through a Recordset, then mostly confirm a write with a separate
// scalar query, so that the check does not rest on the snapshot itself. An edit starts with AddNew
// or setValue and reaches the table at Update; CancelUpdate drops it. The in-memory tests declare
// their fields with AppendField before adding rows. Many expected values depend on the fixture's
// three competitors: 1 Berg, 2 Lund and 3 Ek.
TEST(Recordset, NavigatesASnapshot)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition();
    Recordset rs(fx.db(), QStringLiteral("SELECT CompNr, Surname FROM Competitor ORDER BY CompNr"));
    // An assertion, because the steps below read rows by position and mean nothing with another
    // row count.
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(rs.value(0).toInt(), 1);
    rs.MoveLast();
    // The column is selected as Surname, so lookup by name ignores letter case.
    EXPECT_EQ(rs.value(QStringLiteral("surname")).toString(), QStringLiteral("Ek"));
    rs.MoveNext();
    EXPECT_TRUE(rs.isEOF());
    // One step past the last row is a valid state, but it has no current row: reading there or
    // moving further throws instead of giving a null value.
    EXPECT_THROW(rs.value(0), Error);
    EXPECT_THROW(rs.MoveNext(), Error);
    rs.MovePrevious();
    // Going back from EOF lands on the last row, 3, and not on the one before it.
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    const auto mark = rs.bookmark();
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    // The bookmark was taken on row 3 and must work from BOF too, where there is no current row to
    // start from.
    EXPECT_TRUE(rs.setBookmark(mark));
    EXPECT_EQ(rs.value(0).toInt(), 3);
    // Positions count from 1, so 2 is the second row of the ORDER BY, competitor 2.
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.value(0).toInt(), 2);
    // Another writer does not change the snapshot.
    fx.db().execute(QStringLiteral("UPDATE Competitor SET Surname = 'Changed'"));
    EXPECT_EQ(rs.value(1).toString(), QStringLiteral("Lund"));
    // The declared type TEXT(30) is split: the bare type name here, the length in definedSize.
    EXPECT_EQ(rs.field(1).type, QStringLiteral("TEXT"));
    EXPECT_EQ(rs.field(1).definedSize, 30);
}

TEST(Recordset, FindByColumnValue)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition();
    Recordset rs(fx.db(), QStringLiteral("SELECT * FROM Competitor"));
    EXPECT_TRUE(rs.Find(QStringLiteral("CompNr"), 3));
    EXPECT_EQ(rs.text(QStringLiteral("FirstName")), QStringLiteral("Cecilia"));
    // The current row is competitor 3 and the match is competitor 1, so this search must not
    // depend on the match lying ahead of the row it starts from.
    EXPECT_TRUE(rs.Find(QStringLiteral("Surname"), QStringLiteral("BERG"), true));
    EXPECT_EQ(rs.value(QStringLiteral("CompNr")).toInt(), 1);
    EXPECT_FALSE(rs.Find(QStringLiteral("CompNr"), 9));
    // A failed Find gives up the old position and leaves the set at EOF. A caller that wants to
    // stay on its row has to take a bookmark first.
    EXPECT_TRUE(rs.isEOF());
    EXPECT_THROW(rs.Find(QStringLiteral("NoSuchField"), 1), Error);
}

TEST(Recordset, WritesBackThroughRowidEvenWithoutKey)
{
    CompetitionFixture fx;
    fx.addCompetition(QStringLiteral("First"));
    // Competition has no primary key and the query selects none of its own, yet Update must still
    // find the row it read.
    Recordset rs(fx.db(), QStringLiteral("SELECT CompName, Runway FROM Competition"));
    rs.setValue(QStringLiteral("CompName"), QStringLiteral("Renamed"));
    rs.Update();
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT CompName FROM Competition")).toString(), QStringLiteral("Renamed"));

    Recordset pent(fx.db(), QStringLiteral("SELECT * FROM Pentathlon"));
    pent.AddNew();
    pent.setValue(QStringLiteral("CompNr"), 4);
    // This text is seven characters long and exactly fills the TEXT(7) column.
    pent.setValue(QStringLiteral("SimTid"), QStringLiteral("1:05,37"));
    pent.Update();
    pent.AddNew();
    pent.setValue(QStringLiteral("CompNr"), 4); // no key: a second row for the same competitor is kept
    pent.Update();
    EXPECT_EQ(pent.RecordCount(), 2);
    pent.MoveFirst();
    pent.Delete();
    // Delete leaves a gap instead of stepping on by itself; the MoveNext below brings the
    // surviving row into place.
    EXPECT_FALSE(pent.hasCurrent());
    pent.MoveNext();
    EXPECT_EQ(pent.value(QStringLiteral("CompNr")).toInt(), 4);
    // Both rows have CompNr 4, so the null SimTid is what shows that the first row was deleted and
    // the second kept.
    EXPECT_TRUE(pent.value(QStringLiteral("SimTid")).isNull());
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT count(*) FROM Pentathlon")).toInt(), 1);
}

TEST(Recordset, AddNewReadsDefaultsAndRefusalKeepsTheEdit)
{
    CompetitionFixture fx;
    fx.addRouteRow(1, QStringLiteral("R"));
    Recordset rs(fx.db(), QStringLiteral("SELECT * FROM Waypoint WHERE RouteNr = ?"), {1});
    // An empty result still knows its table and columns, so AddNew works on it.
    EXPECT_EQ(rs.RecordCount(), 0);
    rs.AddNew();
    rs.setValue(QStringLiteral("RouteNr"), 1);
    rs.setValue(QStringLiteral("WpSortKey"), 1);
    rs.setValue(QStringLiteral("Canvas"), QStringLiteral(" "));
    rs.setValue(QStringLiteral("Description"), QString(""));
    try {
        rs.Update();
        ADD_FAILURE() << "empty description accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::DatabaseError);
        EXPECT_TRUE(e.description().contains(QStringLiteral("Waypoint")));
    }
    // The refused Update keeps the edit open with the other values in place, so correcting
    // Description alone is enough for the second try.
    EXPECT_TRUE(rs.isEditing());
    rs.setValue(QStringLiteral("Description"), QStringLiteral("-"));
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 1);
    // Altitude was not set above; 500 is the column's default, read back into the record set after
    // the insert.
    EXPECT_EQ(rs.value(QStringLiteral("Altitude")).toInt(), 500);
}

TEST(Recordset, JoinedQueryWritesItsFirstTableAndGroupedQueryIsReadOnly)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition();
    Recordset rs(fx.db(), QStringLiteral("SELECT o.StartNr, c.Surname FROM \"Order\" AS o INNER JOIN Competitor AS c "
                                         "ON c.CompNr = o.CompNr WHERE o.NavTestNr = ? ORDER BY o.StartNr"),
                 {1});
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.updatableTable(), QString()); // aliased: read only
    Recordset plain(fx.db(), QStringLiteral("SELECT \"Order\".StartNr, Competitor.Surname FROM \"Order\" INNER JOIN "
                                            "Competitor ON Competitor.CompNr = \"Order\".CompNr ORDER BY StartNr"));
    // The first selected column decides which table is written, and the name comes back without
    // its quotes.
    EXPECT_EQ(plain.updatableTable(), QStringLiteral("Order"));
    plain.MoveLast();
    // Column 0 is StartNr, which belongs to the writable table and is not part of its key. The
    // last row is competitor 3, who gets start number 9.
    plain.setValue(0, 9);
    plain.Update();
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT CompNr FROM \"Order\" WHERE StartNr = 9")).toInt(), 3);
    Recordset grouped(fx.db(), QStringLiteral("SELECT CompNr, count(*) AS N FROM Track GROUP BY CompNr"));
    EXPECT_EQ(grouped.value(QStringLiteral("N")).toInt(), 300);
    // One grouped row stands for 300 Track rows, so there is no single row to write; the refusal
    // comes at AddNew and does not wait for Update.
    EXPECT_THROW(grouped.AddNew(), Error);

    // The first column from the second table after FROM: its rows are the
    // ones written, through their own rowids.
    Recordset second(fx.db(), QStringLiteral("SELECT Competitor.Surname, \"Order\".StartNr FROM \"Order\" INNER JOIN "
                                             "Competitor ON Competitor.CompNr = \"Order\".CompNr WHERE \"Order\".CompNr = ?"),
                     {2});
    EXPECT_EQ(second.updatableTable(), QStringLiteral("Competitor"));
    second.setValue(QStringLiteral("surname"), QStringLiteral("Renamed"));
    second.Update();
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT Surname FROM Competitor WHERE CompNr = 2")).toString(),
              QStringLiteral("Renamed"));
    // Exactly one renamed row shows that the update was limited to the rowid of the joined row and
    // did not touch the other competitors.
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT count(*) FROM Competitor WHERE Surname = 'Renamed'")).toInt(), 1);
}

TEST(MemRecordset, SortsByFieldListStably)
{
    MemRecordset rs;
    rs.AppendField(QStringLiteral("Competitor"), MemRecordset::FieldType::Text, 50);
    rs.AppendField(QStringLiteral("PenTot"), MemRecordset::FieldType::Integer);
    rs.AppendField(QStringLiteral("Order"), MemRecordset::FieldType::SmallInt);
    rs.AddRow({QStringLiteral("berg"), 120, 1});
    rs.AddRow({QStringLiteral("Ek"), 20, 2});
    rs.AddRow({QStringLiteral("Andersson"), 120, 3});
    rs.AddRow({QStringLiteral("ek"), 20, 4});
    rs.AddRow({QStringLiteral("Zorn"), 1000, 5});
    rs.Sort(QStringLiteral("PenTot, Competitor"));
    QList<int> order;
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        order << rs.value(QStringLiteral("Order")).toInt();
    // The 20s come first as rows 2 and 4, then the 120s by name, Andersson (3) before berg (1),
    // and Zorn (5) last.
    EXPECT_EQ(order, (QList<int>{2, 4, 3, 1, 5})); // 1000 after 120: numbers as numbers; "ek" == "Ek" keeps order
    rs.Sort(QStringLiteral("PenTot DESC"));
    rs.MoveFirst();
    EXPECT_EQ(rs.value(QStringLiteral("Order")).toInt(), 5);
    rs.MoveNext();
    // Stability is measured against the current order, not the order of AddRow, which would put
    // berg (1) here.
    EXPECT_EQ(rs.value(QStringLiteral("Order")).toInt(), 3) << "equal totals keep the order of the last sort";
    EXPECT_THROW(rs.Sort(QStringLiteral("Nope")), Error);
    EXPECT_EQ(rs.field(QStringLiteral("Competitor")).definedSize, 50);
    EXPECT_EQ(rs.field(2).type, QStringLiteral("SMALLINT"));
}

TEST(MemRecordset, FilterFindAndEdit)
{
    MemRecordset rs;
    rs.AppendField(QStringLiteral("CompNr"), MemRecordset::FieldType::SmallInt);
    rs.AppendField(QStringLiteral("Country"), MemRecordset::FieldType::Text, 8);
    for (int i = 1; i <= 6; ++i)
        rs.AddRow({i, i % 2 ? QStringLiteral("SWE") : QStringLiteral("NOR")});
    // Even numbers are NOR, so rows 2, 4 and 6 stay visible. The match ignores letter case, and
    // setting the filter makes the first visible row current.
    rs.setFilter(QStringLiteral("Country"), QStringLiteral("nor"));
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.value(0).toInt(), 2);
    EXPECT_TRUE(rs.Find(QStringLiteral("CompNr"), 6));
    // The new value no longer matches the active filter, but Update must still store it in the
    // underlying row.
    rs.setValue(QStringLiteral("Country"), QStringLiteral("DEN"));
    rs.Update();
    rs.clearFilter();
    EXPECT_EQ(rs.RecordCount(), 6);
    EXPECT_TRUE(rs.Find(QStringLiteral("Country"), QStringLiteral("DEN"), true));
    // Without the filter, positions count all rows again: the row that was third among the visible
    // ones is now sixth.
    EXPECT_EQ(rs.AbsolutePosition(), 6);
}

TEST(Recordset, FindByCriterionText)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition();
    Recordset rs(fx.db(), QStringLiteral("SELECT * FROM Competitor"));
    EXPECT_TRUE(rs.Find(QStringLiteral("CompNr = 2")));
    EXPECT_EQ(rs.text(QStringLiteral("Surname")), QStringLiteral("Lund"));
    rs.MoveFirst();
    EXPECT_TRUE(rs.Find(QStringLiteral("Country = 'swe/1'")));
    EXPECT_EQ(rs.value(QStringLiteral("CompNr")).toInt(), 3);
    // A comparison with > is refused with an error, not treated as a search that found nothing.
    EXPECT_THROW(rs.Find(QStringLiteral("CompNr > 2")), Error);

    // A quoted value may span lines.
    MemRecordset notes;
    notes.AppendField(QStringLiteral("Notes"), MemRecordset::FieldType::Text, 60);
    notes.AddRow({QStringLiteral("one line")});
    notes.AddRow({QStringLiteral("first line\r\nsecond line")});
    notes.MoveFirst();
    EXPECT_TRUE(notes.Find(QStringLiteral("Notes = 'first line\r\nsecond line'")));
    EXPECT_EQ(notes.AbsolutePosition(), 2);
}

TEST(NullHelpers, EmptyFieldsAndMissingValues)
{
    // A QVariant with a type but no value; it has to count as null just like the invalid
    // QVariant() does.
    const QVariant null = QVariant(QMetaType::fromType<double>());
    EXPECT_TRUE(IsNull(QVariant()));
    EXPECT_TRUE(IsNull(null));
    EXPECT_FALSE(IsNull(0));
    // Zero and an empty, non-null text are real values and must not be mistaken for missing ones.
    EXPECT_FALSE(IsNull(QString("")));

    EXPECT_EQ(Nz(QVariant(), 5).toInt(), 5);
    // Without a replacement argument the result reads as an empty text or as 0, depending on the
    // conversion the caller asks for.
    EXPECT_EQ(Nz(null).toString(), QString(""));
    EXPECT_EQ(Nz(null).toInt(), 0);
    EXPECT_EQ(Nz(7, 5).toInt(), 7);

    EXPECT_EQ(optionalDouble(null), std::nullopt);
    EXPECT_EQ(optionalDouble(QStringLiteral("2.5")), 2.5);
    EXPECT_EQ(optionalInt(QVariant()), std::nullopt);
    EXPECT_EQ(optionalInt(qlonglong(0)), 0);
}

TEST(Recordset, RefusesToWriteIntoAFileOpenedAfterIt)
{
    CompetitionFixture fx;
    fx.addCompetition(QStringLiteral("First"));
    Recordset rs(gcnnDatabase, QStringLiteral("SELECT * FROM Competition"));
    fx.reconnect(); // the program's database is opened again
    // The edit itself is accepted on the stale record set; the refusal comes at Update, when it
    // would reach the database.
    rs.setValue(QStringLiteral("CompName"), QStringLiteral("Changed"));
    try {
        rs.Update();
        ADD_FAILURE() << "a stale record set wrote";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::DatabaseError);
    }
    EXPECT_EQ(competition()->text(QStringLiteral("CompName")), QStringLiteral("First"));
}

TEST(MemRecordset, ValuesTakeTheirFieldsType)
{
    MemRecordset rs;
    rs.AppendField(QStringLiteral("Pos"), MemRecordset::FieldType::SmallInt);
    rs.AppendField(QStringLiteral("PenTot"), MemRecordset::FieldType::Double);
    rs.AppendField(QStringLiteral("Star"), MemRecordset::FieldType::Text, 1);
    rs.AppendField(QStringLiteral("Deb"), MemRecordset::FieldType::Boolean);
    rs.AddRow({QStringLiteral("10"), QStringLiteral("120"), 5, -1});
    rs.AddRow({QStringLiteral("2"), 1000, QVariant(), 0});
    rs.AddRow({2.5, orvane::testsupport::localDecimal(QStringLiteral("95.5")), QStringLiteral("*"), true});
    rs.Sort(QStringLiteral("Pos"));
    QList<int> pos;
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        pos << rs.value(0).toInt();
    // Compared as texts, "10" would come before "2".
    EXPECT_EQ(pos, (QList<int>{2, 2, 10})); // numbers, not texts; 2.5 rounds half to even
    rs.Sort(QStringLiteral("PenTot DESC"));
    rs.MoveFirst();
    // PenTot runs 1000, 120, 95.5 in descending order, so the second added row is first and the
    // third is last.
    EXPECT_EQ(rs.value(1).toDouble(), 1000.0);
    EXPECT_FALSE(rs.value(QStringLiteral("Deb")).toBool());
    EXPECT_TRUE(rs.value(QStringLiteral("Star")).isNull());
    rs.MoveLast();
    EXPECT_EQ(rs.value(QStringLiteral("Star")).toString(), QStringLiteral("*"));
    EXPECT_TRUE(rs.value(QStringLiteral("Deb")).toBool());
    rs.AddNew();
    rs.setValue(0, QStringLiteral("abc"));
    EXPECT_THROW(rs.Update(), Error);
    // The refused edit is still open, so the same new row can take another value; 40000 is beyond
    // the 16-bit maximum of 32767.
    rs.setValue(0, 40000);
    EXPECT_THROW(rs.Update(), Error);
    rs.CancelUpdate();
    // CancelUpdate discards the new row, so neither refused try leaves anything behind.
    EXPECT_EQ(rs.RecordCount(), 3);
}
