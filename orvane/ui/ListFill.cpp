/*
 * Turns the rows of a record set into the items of a combo box or list widget, and finds or reads
 * items by their data. A fill first reads the rows into memory through forEachRow, then notes the
 * current item, clears and refills the widget with its signals blocked, and selects the item that
 * findKept matches. Combo boxes hold the data in their default item data, lists under
 * Qt::UserRole.
 */
#include "ui/ListFill.h"

#include "database/Recordset.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace orvane {

namespace {

RowText fieldText(const QString& field)
{
    return [field](const RowSet& r) { return r.value(field).toString(); };
}

// The item kept across a fill: its data, or its text where it has none.
struct Kept {
    QVariant data;
    QString text;
    bool any = false;
};

// The items a fill makes, in row order.
struct Items {
    QStringList texts;
    QVariantList data;
};

Items readItems(RowSet& rows, const RowText& text, const QString& dataField)
{
    Items items;
    forEachRow(rows, [&](const RowSet& r) {
        items.texts << text(r);
        items.data << (dataField.isEmpty() ? QVariant() : r.value(dataField));
    });
    return items;
}

// The first match wins, so duplicates resolve to the topmost row. With valid kept data the text is
// ignored: kept data 12 against items 7, 12, 15 gives 1, even if that row's text has changed. The
// result is -1 when there is nothing to select.
int findKept(const Items& items, const Kept& kept)
{
    if (!kept.any)
        return -1;
    for (int i = 0; i < items.texts.size(); ++i) {
        const bool same = kept.data.isValid() ? (items.data[i].isValid() && compareValues(items.data[i], kept.data) == 0)
                                              : items.texts[i] == kept.text;
        if (same)
            return i;
    }
    return -1;
}

template <class Box>
int findData(const Box* box, int count, const QVariant& data, QVariant (*dataAt)(const Box*, int))
{
    for (int i = 0; i < count; ++i) {
        const QVariant d = dataAt(box, i);
        // An item without data must not match, whatever compareValues makes of an invalid value.
        if (d.isValid() && compareValues(d, data) == 0)
            return i;
    }
    return -1;
}

QVariant comboDataAt(const QComboBox* box, int i) { return box->itemData(i); }
QVariant listDataAt(const QListWidget* list, int i) { return list->item(i)->data(Qt::UserRole); }

} // namespace

void forEachRow(RowSet& rows, const std::function<void(const RowSet&)>& fn)
{
    const bool hadCurrent = rows.hasCurrent();
    const RowSet::Bookmark mark = hadCurrent ? rows.bookmark() : 0;
    if (rows.RecordCount() > 0)
        for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext())
            fn(rows);
    // The loop runs the set past its last row, so the saved position is put back; a set without a
    // current row has none to return to.
    if (hadCurrent)
        rows.setBookmark(mark);
}

int fillCombo(QComboBox* box, RowSet& rows, const RowText& text, const QString& dataField)
{
    // The rows are read before the box is touched, so an exception from text leaves the old items
    // in place.
    const Items items = readItems(rows, text, dataField);
    Kept kept;
    if (const int i = box->currentIndex(); i >= 0)
        kept = {box->itemData(i), box->itemText(i), true};
    const QSignalBlocker block(box);
    box->clear();
    for (int i = 0; i < items.texts.size(); ++i)
        box->addItem(items.texts[i], items.data[i]);
    // Needed even for -1, because adding the first item to an empty combo box makes that item
    // current.
    box->setCurrentIndex(findKept(items, kept));
    return int(items.texts.size());
}

int fillCombo(QComboBox* box, RowSet& rows, const QString& textField, const QString& dataField)
{
    return fillCombo(box, rows, fieldText(textField), dataField);
}

int fillList(QListWidget* list, RowSet& rows, const RowText& text, const QString& dataField)
{
    const Items items = readItems(rows, text, dataField);
    Kept kept;
    if (const QListWidgetItem* cur = list->currentItem())
        kept = {cur->data(Qt::UserRole), cur->text(), true};
    const QSignalBlocker block(list);
    list->clear();
    for (int i = 0; i < items.texts.size(); ++i) {
        auto* item = new QListWidgetItem(items.texts[i], list);
        item->setData(Qt::UserRole, items.data[i]);
    }
    const int again = findKept(items, kept);
    list->setCurrentRow(again);
    // Current row and selection are separate states in a list widget, so the selection is cleared
    // explicitly.
    if (again < 0)
        list->clearSelection();
    return int(items.texts.size());
}

int fillList(QListWidget* list, RowSet& rows, const QString& textField, const QString& dataField)
{
    return fillList(list, rows, fieldText(textField), dataField);
}

bool selectByData(QComboBox* box, const QVariant& data)
{
    const int i = findData(box, box->count(), data, comboDataAt);
    // Signals are not blocked here, unlike in a fill, so a changed index reaches connected slots.
    box->setCurrentIndex(i);
    return i >= 0;
}

bool selectByData(QListWidget* list, const QVariant& data)
{
    const int i = findData(list, list->count(), data, listDataAt);
    list->setCurrentRow(i);
    if (i < 0)
        list->clearSelection();
    return i >= 0;
}

QVariant selectedData(const QComboBox* box)
{
    const int i = box->currentIndex();
    return i >= 0 ? box->itemData(i) : QVariant();
}

QVariant selectedData(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    // A list item can be current without being selected; such an item counts as no choice.
    return item && item->isSelected() ? item->data(Qt::UserRole) : QVariant();
}

} // namespace orvane
