#pragma once
// frmPhoto: the photo targets of the shown route: photo and image numbers of
// the photos the crews are to find, each on a leg at a distance from the leg
// start measured on the map. A photo number above 20 is refused; a photo is
// not deleted while observations exist for the route.
//
//   frmPhoto::open();                  // shows the route window first when it is not open
//   w->Get_Data();                     // the photo import's reload

#include "routes/RouteTargetStore.h"
#include "routes/frmLegTargets.h"
#include "ui/FormRegistry.h"

#include <array>

namespace orvane {

class frmPhoto : public Form<frmPhoto, LegTargetWindow> {
    Q_OBJECT
public:
    frmPhoto();

    // 0 photo number, 1 distance on the leg (map mm), 2 image number.
    std::array<QLineEdit*, 3> txtPhoto{};

    void Get_Data() override;
    void Fill_TextBox();

protected:
    int rowCount() const override { return int(m_rows.size()); }
    int currentRow() const override { return m_rows.empty() ? -1 : m_current; }
    void moveTo(int row) override { m_current = row; }
    void showCurrent() override { Fill_TextBox(); }
    void clearFields() override;
    bool beginAdd() override;
    bool beginEdit() override { return !m_rows.empty(); }
    QWidget* focusField() const override;
    void SetFields(bool editable) override;
    bool save() override;
    void cancelEntry() override;
    void removeCurrent() override;
    void printRecords() override;
    void extraKey(const QString& key) override;
    void clearTargets() override { m_rows.clear(); }
    void itemClicked(QTreeWidgetItem* item) override;

private:
    bool PhotoUpdate();

    std::vector<PhotoValues> m_rows;
    int m_bookmark = -1;  // set by adding and deleting
};

} // namespace orvane
