#pragma once
// The navigation-test window as the track windows see it: a start-list grid
// of (start number, take-off, finish) rows and the date box.
#include "navtests/NavTestGlobals.h"
#include "navtests/NavTestView.h"

#include <QStringList>
#include <vector>

class FakeNavTest : public orvane::NavTestView {
public:
    struct Row {
        int startNr;
        QString takeOff;
        QString finish;
    };
    FakeNavTest() { orvane::gNavTestView = this; }
    ~FakeNavTest() override { orvane::gNavTestView = nullptr; }

    int orderRowSel() const override { return rowSel; }
    int orderRows() const override { return int(rows.size()) + 1; }
    QString orderText(int row, int col) const override
    {
        if (row < 1 || row > int(rows.size()))
            return {};
        const Row& r = rows[row - 1];
        return col == 0 ? QString::number(r.startNr) : col == 7 ? r.takeOff : col == 9 ? r.finish : QString();
    }
    void setOrderCell(int row, int col) override
    {
        currentRow = row;
        currentCol = col;
    }
    QDate flightDate() const override { return date; }

    std::vector<Row> rows;
    int rowSel = 1;
    int currentRow = 0;
    int currentCol = 0;
    QDate date;
};
