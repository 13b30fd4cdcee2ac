// Combo boxes and lists filled from a record set: display texts, item data
// from a column, the selection kept where its item is still there, no
// signals while filling, and the set's current row left as it was.
#include "ui/ListFill.h"

#include "database/MemRecordset.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace orvane;

namespace {

MemRecordset aircraft(const QStringList& regs)
{
    MemRecordset rs;
    rs.AppendField("Nr", MemRecordset::FieldType::SmallInt);
    rs.AppendField("Reg", MemRecordset::FieldType::Text, 12);
    int nr = 1;
    for (const QString& r : regs)
        rs.AddRow({nr++ * 10, r});
    return rs;
}

} // namespace

TEST(ListFill, ComboKeepsTheSelectionByItsData)
{
    MemRecordset rs = aircraft({"SE-ABC", "SE-DEF", "SE-GHI"});
    rs.MoveLast();
    QComboBox box;
    QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
    EXPECT_EQ(fillCombo(&box, rs, [](const RowSet& r) { return r.text("Reg") + " (" + r.text("Nr") + ")"; }, "Nr"), 3);
    EXPECT_EQ(rs.text("Reg"), "SE-GHI");
    EXPECT_EQ(box.itemText(1), "SE-DEF (20)");
    EXPECT_EQ(box.currentIndex(), -1);                   // nothing chosen before: nothing now
    EXPECT_TRUE(selectByData(&box, 20));
    EXPECT_EQ(selectedData(&box).toInt(), 20);

    MemRecordset fewer = aircraft({"SE-XYZ", "SE-DEF"});  // 20 is now the second row
    changed.clear();
    fillCombo(&box, fewer, "Reg", "Nr");
    EXPECT_EQ(box.currentText(), "SE-DEF");
    EXPECT_EQ(changed.size(), 0);

    MemRecordset gone = aircraft({"SE-XYZ"});
    fillCombo(&box, gone, "Reg", "Nr");
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_FALSE(selectByData(&box, 99));
    EXPECT_FALSE(selectedData(&box).isValid());
}

TEST(ListFill, ListKeepsTheSelectionByTextWithoutData)
{
    MemRecordset rs = aircraft({"SE-ABC", "SE-DEF"});
    QListWidget list;
    EXPECT_EQ(fillList(&list, rs, "Reg"), 2);
    list.setCurrentRow(1);
    MemRecordset more = aircraft({"SE-AAA", "SE-ABC", "SE-DEF"});
    fillList(&list, more, "Reg");
    EXPECT_EQ(list.currentItem()->text(), "SE-DEF");
    EXPECT_FALSE(selectedData(&list).isValid());

    fillList(&list, more, "Reg", "Nr");
    EXPECT_TRUE(selectByData(&list, 10));
    EXPECT_EQ(list.currentItem()->text(), "SE-AAA");
    EXPECT_FALSE(selectByData(&list, 5));
    EXPECT_EQ(list.selectedItems().size(), 0);

    MemRecordset none = aircraft({});
    EXPECT_EQ(fillList(&list, none, "Reg"), 0);
    EXPECT_EQ(list.count(), 0);
}
