#pragma once
// The about box: the program's version, the download library's version and a
// "System Info..." key that lists the operating system, the Qt version and
// the database engine's version.

#include <QDialog>

namespace orvane {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    // Opens the box, window-modal over the parent, without waiting for it.
    static frmAbout* showAbout(QWidget* parent);
    // The text "System Info..." shows.
    static QString systemInfo();
    void cmdSysInfo_Click();
};

} // namespace orvane
