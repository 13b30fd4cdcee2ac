/*
 * Builds the About dialog in code and offers a second box with facts about the system. The
 * constructor creates the labels and buttons, connects the buttons and stacks everything in one
 * column. showAbout creates and opens the dialog without waiting for it to close, while the system
 * button shows the text that systemInfo puts together.
 */
#include "shell/frmAbout.h"

#include "database/Globals.h"
#include "database/AppInfo.h"
#include "tolvex/Vexlink.h"
#include "ui/Prompts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include <sqlite3.h>

namespace orvane {

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + appTitle());
    // The download library is asked for its version only.
    const QString dllVer = Vexlink().DllVer();
    // The global version text wins; appVersion is the fallback while the global is still empty.
    const QString version = gstrAppVersion.isEmpty() ? appVersion() : gstrAppVersion;

    auto* title = new QLabel(appTitle(), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = title->font();
    // The size is relative to the label's own font, so a 9 point font gives a 15 point title.
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    title->setFont(f);
    auto* lblVersion = new QLabel(QStringLiteral("Version ") + version, this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    auto* lblDll = new QLabel(QStringLiteral("Tolvex version ") + dllVer, this);
    lblDll->setObjectName(QStringLiteral("lblDllVersion"));
    auto* lblText = new QLabel(QStringLiteral("Precision flying competitions for light aircraft."), this);
    lblText->setObjectName(QStringLiteral("lblDescription"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // A button with the action role neither accepts nor rejects the dialog, so it needs its own
    // connection below and the dialog stays open after a click.
    QPushButton* sys = buttons->addButton(QStringLiteral("System Info..."), QDialogButtonBox::ActionRole);
    sys->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(sys, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(lblVersion);
    layout->addWidget(lblDll);
    layout->addWidget(lblText);
    // The stretch takes up spare height and keeps the buttons at the bottom edge.
    layout->addStretch();
    layout->addWidget(buttons);
}

frmAbout* frmAbout::showAbout(QWidget* parent)
{
    auto* box = new frmAbout(parent);
    // Qt deletes the dialog once it closes, so the caller must not delete it afterwards or use the
    // returned pointer beyond that. open returns at once, which is why the dialog cannot live on
    // the stack.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

QString frmAbout::systemInfo()
{
    // qVersion and sqlite3_libversion report the libraries loaded at run time, which can differ
    // from the headers the program was built with.
    return QStringLiteral("Operating system: ") + QSysInfo::prettyProductName() + QStringLiteral(" (")
           + QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion() + QStringLiteral(", ")
           + QSysInfo::currentCpuArchitecture() + QStringLiteral(")\nQt version: ") + QString::fromLatin1(qVersion())
           + QStringLiteral("\nDatabase engine: SQLite ") + QString::fromLatin1(sqlite3_libversion());
}

void frmAbout::cmdSysInfo_Click()
{
    MsgBox(systemInfo(), vbInformation, QStringLiteral("System Info"));
}

} // namespace orvane
