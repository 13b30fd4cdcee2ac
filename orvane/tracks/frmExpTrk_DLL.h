#pragma once
// The track export window: one competitor's stored Track rows of the current
// navigation test written as a GPX file ("QGIS") or a KML file ("Google
// Earth") through the download library's Vexlink object Ultimate.
//
//   frmExpTrk_DLL::open();                         // the navigation-test window's "Exp."
//   frmExpTrk_DLL::open()->setFileType("Google Earth");
//   if (auto* w = frmExpTrk_DLL::loaded()) w->Get_Data();   // the shown test changed
//
// Every Get_Data takes the test from gintNavTestNr and the preselected start
// list position from the navigation-test window (gNavTestView), and keeps the
// test for the export.

#include "tolvex/Vexlink.h"
#include "tracks/TrackWindows.h"
#include "tracks/frmTrackParts.h"

#include <QPointer>

#include <array>

class QAction;

namespace orvane {

class frmExpTrk_DLL : public Form<frmExpTrk_DLL> {
    Q_OBJECT
public:
    frmExpTrk_DLL();
    ~frmExpTrk_DLL() override;

    void Get_Data();
    // Sets the file type as a menu item of the caller would: "QGIS" or "Google Earth".
    void setFileType(const QString& fileTypeText);
    int navTestNr() const { return m_testNr; }
    int compNr() const { return m_compNr; }
    Vexlink* ultimate() const { return Ultimate; }

    std::array<QLabel*, 4> lblExpTrk{};
    std::array<QComboBox*, 2> cboExpTrk{};
    QPushButton* cmdExpTrk = nullptr;
    QProgressBar* pgrExpTrk = nullptr;
    QToolBar* tbrExpTrk = nullptr;

protected:
    void Form_Load() override;

private:
    void cboExpTrk_Click(int index);
    void cmdExpTrk_Click();
    void Ultimate_LogerCount(int logs);
    void Ultimate_TrkExp(bool expOk, const QString& file);
    QString exportFolder() const;

    QPointer<Vexlink> Ultimate;
    QAction* m_help = nullptr;
    int m_testNr = 0;
    int m_compNr = 0;
    double m_utcOffset = 0;
    std::vector<StartListEntry> m_list;
    // The dialog keeps its last title, filter and proposed name for a file
    // type text that is neither of the two.
    QString m_title;
    QString m_filter;
    QString m_proposed;
    QString m_suffix;
    int m_exported = 0; // the rows handed to the writer
    // The bar while the writer runs: its steps are paced.
    PacedProgressBar* m_exportBar = nullptr;
};

} // namespace orvane
