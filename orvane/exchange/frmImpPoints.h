#pragma once
// PointImportWindow: what the small KML import windows of the route's
// targets, departure/arrival points and gates share. Each is opened by the
// "Import" key of its target window, keeps no open-window slot, places itself
// from the main window's size, has one "Close" key at the right end of its
// toolbar, and works for its whole life on the route the route window showed
// when it loaded.
//
//   class frmImpCanvas : public Form<frmImpCanvas, PointImportWindow> {
//       frmImpCanvas() : Form(QStringLiteral("frmImpCanvas"), QStringLiteral("tbrImpCanvas")) { ... body() ... }
//   };
//   if (chooseFile("Select Canvass")) Test_File();   // file() holds the path, its folder is remembered

#include "ui/FormRegistry.h"

#include <QString>

#include <cstdint>

class QLabel;
class QToolBar;
class QVBoxLayout;

namespace orvane {

class RouteContext;

// The route context of the window that opened the route's windows (the route
// window), or nullptr.
RouteContext* callingRouteContext();

// A path that can wrap after every "/" (a zero-width space after it, no
// blank), and a label showing it.
QString wrappedPath(const QString& path);
void showWrappedPath(QLabel* label, const QString& path);

class PointImportWindow : public MdiForm {
    Q_OBJECT
public:
    PointImportWindow(const QString& name, const QString& toolbarName);

    QToolBar* toolbar = nullptr;

    int16_t routeNr() const { return m_routeNr; }
    QString routeName() const { return m_routeName; }
    QString file() const { return m_file; }

protected:
    // Places the window and reads the route (error 91 without a route window).
    void Form_Load() override;
    QVBoxLayout* body() const { return m_body; }
    // The open-file dialog for KML files; true when a file was chosen (a
    // cancelled choice keeps the earlier path).
    bool chooseFile(const QString& title);
    // The chosen file's text (errors 53 and 62 from the reader).
    QString fileText() const;
    // A label (light grey, blue text) that shows a path (showWrappedPath).
    QLabel* pathLabel(const QString& name);

private:
    QVBoxLayout* m_body = nullptr;
    int16_t m_routeNr = 0;
    QString m_routeName;
    QString m_file;
};

} // namespace orvane
