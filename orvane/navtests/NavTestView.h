#pragma once
// What the logger download and track import windows read from the
// navigation-test window: its start-list grid flxOrder and its date box
// mskDate(0). The navigation-test window implements it and registers itself
// as gNavTestView (navtests/NavTestGlobals.h) while it is loaded; tests give
// the windows a fake.
//
// Grid rows and columns are those of flxOrder: row 0 is the header, data
// rows 1 .. orderRows() - 1 in start-number order; column 0 the start number,
// column 7 the take-off time and column 9 the finish-point time ("hh:mm:ss").

#include <QDate>
#include <QString>

namespace orvane {

class NavTestView {
public:
    virtual ~NavTestView() = default;

    // flxOrder.RowSel: the selected row (a data row from 1, or 0).
    virtual int orderRowSel() const = 0;
    // flxOrder.Rows: rows including the header row.
    virtual int orderRows() const = 0;
    // The text of a cell; "" outside the grid.
    virtual QString orderText(int row, int col) const = 0;
    // Makes (row, col) the grid's current cell (flxOrder.Row / .Col).
    virtual void setOrderCell(int row, int col) = 0;
    // The date mskDate(0) holds, as a date; invalid when the box holds none.
    virtual QDate flightDate() const = 0;
};

} // namespace orvane
