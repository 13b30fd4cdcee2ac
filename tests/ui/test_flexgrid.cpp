// The grid as a user drives it: filled from a record set with a header row,
// read by its grid terms, moved through with the keys, edited in place by
// typing, and an editor of the window laid over a cell.
#include "ui/FlexGrid.h"
#include "ui/FormRegistry.h"

#include "database/MemRecordset.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace orvane;

namespace {

// Fills a shown FlexGrid from a small record set, then reads it, moves through it with keys, types
// into it and lays an editor over a cell. Qt Test calls init() before and cleanup() after each
// test function, so every test has a new grid, and pilots() hands each one its own set, so a row
// added in one test never reaches another. The tests call fillPilots() before anything else,
// because the rows and columns they check come from its column list.
MemRecordset pilots()
{
    MemRecordset rs;
    rs.AppendField("CompNr", MemRecordset::FieldType::SmallInt);
    rs.AppendField("Surname", MemRecordset::FieldType::Text, 30);
    rs.AppendField("Speed", MemRecordset::FieldType::Double);
    rs.AddRow({3, "Berg", 95.25});
    rs.AddRow({7, "Aho", 110.0});
    rs.AddRow({9, "Lind", 88.5});
    return rs;
}

} // namespace

class TestFlexGrid : public QObject {
    Q_OBJECT
    FlexGrid* grid = nullptr;

    void fillPilots(MemRecordset& rs)
    {
        // The third column names no record set field as its source: the lambda builds its text
        // from the row it is given, so Lind's 88.5 becomes "88.5 kt".
        grid->fill(rs, {FlexColumn::field("Nr", "CompNr", "0", 600, Qt::AlignRight),
                        FlexColumn::field("Competitor", "Surname", {}, 2000),
                        {"Speed", [](const RowSet& r) { return r.text("Speed") + " kt"; }, 1200}});
    }

private slots:
    void init()
    {
        grid = new FlexGrid;
        grid->setObjectName("flxPilots");
        grid->resize(500, 300);
        grid->show();
        // The key and focus checks rely on QApplication::focusWidget(), which is set only while a
        // window of the program is active.
        QVERIFY(QTest::qWaitForWindowActive(grid));
    }
    void cleanup() { delete grid; }

    void fillsFromARecordSetWithAHeaderRow()
    {
        MemRecordset rs = pilots();
        // Leaves the set on Lind, so the check after the fill can tell whether reading all the
        // rows moved its current row.
        rs.MoveLast();
        fillPilots(rs);
        QCOMPARE(rs.text("Surname"), QString("Lind"));   // the set's current row stays
        QCOMPARE(grid->Rows(), 4);
        QCOMPARE(grid->Cols(), 3);
        QCOMPARE(grid->FixedRows(), 1);
        QCOMPARE(grid->TextMatrix(0, 1), QString("Competitor"));
        QCOMPARE(grid->TextMatrix(1, 0), QString("3"));
        QCOMPARE(grid->TextMatrix(2, 1), QString("Aho"));
        QCOMPARE(grid->TextMatrix(3, 2), QString("88.5 kt"));
        QVERIFY(grid->item(0, 0)->font().bold());
        QVERIFY(!(grid->item(0, 1)->flags() & Qt::ItemIsEditable));
        // Asked for 2000, the column may answer anything from 1985 to 2015.
        QVERIFY(std::abs(grid->ColWidth(1) - 2000) <= 15);
        QVERIFY(grid->item(1, 0)->textAlignment() & Qt::AlignRight);

        // Row 2 is Aho, as the header takes row 0. The refill below has four pilots, so Rows()
        // becomes 5 while the current row stays 2.
        grid->setRow(2);
        rs.AddRow({12, "Norr", 70.0});
        fillPilots(rs);                                    // a refill keeps the current row
        QCOMPARE(grid->Row(), 2);
        QCOMPARE(grid->Rows(), 5);

        grid->setCellBackColor(2, 1, Qt::yellow);
        grid->setCellForeColor(2, 1, Qt::blue);
        QCOMPARE(grid->CellBackColor(2, 1), QColor(Qt::yellow));
        QCOMPARE(grid->CellForeColor(2, 1), QColor(Qt::blue));
        grid->setTextMatrix(4, 2, "x");
        QCOMPARE(grid->TextMatrix(4, 2), QString("x"));
    }

    void keysMoveAndTypingEditsACell()
    {
        MemRecordset rs = pilots();
        fillPilots(rs);
        grid->setEditable(true);
        // The spy is attached before the first edit, so its count covers the committed edit, the
        // dropped one and the attempt on the header.
        QSignalSpy edited(grid, &FlexGrid::cellEdited);
        grid->setCurrentCell(1, 0);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->Row(), 2);
        QTest::keyClick(grid, Qt::Key_End);
        QCOMPARE(grid->Col(), 2);
        QTest::keyClick(grid, Qt::Key_Home);
        QCOMPARE(grid->Col(), 0);
        // From row 2, column 0, this goes to the last cell, row 3 and column 2. Left then gives
        // column 1, so the edit below works on the cell holding "Lind".
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid->Row(), 3);
        QCOMPARE(grid->Col(), 2);
        QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(grid->Col(), 1);
        QCOMPARE(grid->RowSel(), 3);

        // Typing starts an edit of the current cell; Return commits it.
        QTest::keyClick(grid, Qt::Key_E);
        // The first key goes to the grid and opens an editor that takes the focus, so the
        // following keys must be sent to that editor. The "e" replaces "Lind" and the "k" follows
        // it, which gives "ek".
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClicks(editor, "k");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(grid->TextMatrix(3, 1), QString("ek"));   // the commit is queued
        QCOMPARE(edited.size(), 1);
        QCOMPARE(edited.at(0).at(0).toInt(), 3);

        // Esc drops an edit; the header row is never edited.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Z);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // A commit arrives through the event queue, so the queue is emptied before the text is
        // checked; otherwise a wrongly kept "z" could still be waiting.
        QCoreApplication::processEvents();
        QCOMPARE(grid->TextMatrix(3, 1), QString("ek"));
        grid->setCurrentCell(0, 1);
        grid->setFocus();
        QTest::keyClicks(grid, "Q");
        QCOMPARE(grid->TextMatrix(0, 1), QString("Competitor"));
        QCOMPARE(edited.size(), 1);
    }

    void aWindowsEditorIsLaidOverACell()
    {
        MemRecordset rs = pilots();
        fillPilots(rs);
        auto* txt = new QLineEdit(grid);
        txt->setText("Berg");
        grid->placeEditor(txt, 1, 1, 300);
        // The line edit was made a child of the grid itself. As a child of the viewport its
        // geometry uses the same coordinates as visualRect(), which the next comparison needs.
        QCOMPARE(txt->parentWidget(), grid->viewport());
        const QRect cell = grid->visualRect(grid->model()->index(1, 1));
        QCOMPARE(txt->geometry().topLeft(), cell.topLeft());
        QVERIFY(txt->width() >= 300);
        QVERIFY(txt->isVisible() && txt->hasFocus());
        QCOMPARE(txt->selectedText(), QString("Berg"));
        grid->hideEditors();
        QVERIFY(!txt->isVisible());
    }
};

QTEST_MAIN(TestFlexGrid)
#include "test_flexgrid.moc"
