#pragma once
// Filling combo boxes and lists from a record set, the way every window does:
// one item per row with a display text and, optionally, item data from a
// column; the selection stays where its item is still present.
//
//   Recordset rst(gcnnDatabase, "SELECT CompNr, FirstName, Surname FROM Competitor ORDER BY Surname");
//   fillCombo(cboCompetitor, rst, [](const RowSet& r) { return r.text("FirstName") + " " + r.text("Surname"); },
//             "CompNr");                                  // item data: CompNr
//   fillList(lstAircraft, rstAircraft, "AircraftReg");    // text of one column, no item data
//   selectByData(cboCompetitor, 12);                      // false (and no selection) when absent
//   int nr = selectedData(cboCompetitor).toInt();
//
// A fill emits no signal of the box; it keeps the record set's current row.
// The item kept is found by its data (by its text where items have no data).

#include <QString>
#include <QVariant>

#include <functional>

class QComboBox;
class QListWidget;

namespace orvane {

class RowSet;

// The text of the current row of a record set.
using RowText = std::function<QString(const RowSet&)>;

// Runs fn once per row of the set in its order; the current row stays current.
void forEachRow(RowSet& rows, const std::function<void(const RowSet&)>& fn);

// Fills the box with one item per row; returns the number of items.
int fillCombo(QComboBox* box, RowSet& rows, const RowText& text, const QString& dataField = QString());
int fillCombo(QComboBox* box, RowSet& rows, const QString& textField, const QString& dataField = QString());
int fillList(QListWidget* list, RowSet& rows, const RowText& text, const QString& dataField = QString());
int fillList(QListWidget* list, RowSet& rows, const QString& textField, const QString& dataField = QString());

// Selects the item whose data equals the value; false, and nothing
// selected, when there is none.
bool selectByData(QComboBox* box, const QVariant& data);
bool selectByData(QListWidget* list, const QVariant& data);
// The item data of the selected item (invalid when none is selected).
QVariant selectedData(const QComboBox* box);
QVariant selectedData(const QListWidget* list);

} // namespace orvane
