#include "shell/Startup.h"

#include "common/Paths.h"
#include "database/CallTrace.h"
#include "database/Globals.h"
#include "database/AppInfo.h"
#include "shell/MainOrvane.h"
#include "shell/PropertiesKeys.h"
#include "ui/WindowGlobals.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QSettings>

namespace orvane {

bool isDevelopmentFolder(const QString& programFolder)
{
    return programFolder.contains(QLatin1String("VB_Program"), Qt::CaseSensitive);
}

MainOrvane* Main()
{
    MainOrvane* main = nullptr;
    bool logFailed = false;
    guard(QStringLiteral("modRegistry"), QStringLiteral("Main"), [&] {
        QString folderError;
        gstrUserFolder = GetMakeFolder(DocumentsFolder, appTitle(), &folderError);
        if (gstrUserFolder.isEmpty() && !folderError.isEmpty())
            MsgBox(folderError, vbCritical, QStringLiteral("GetMakeFolder"));

        // A LogOn text that is no Boolean counts as off; a log that cannot be
        // opened leaves logging off and the start goes on.
        if (logOnSetting(QSettings().value(QStringLiteral("Properties/LogOn"), QStringLiteral("False")))) {
            logFailed = !guard(QStringLiteral("modRegistry"), QStringLiteral("OpenDayLog"), [] { OpenDayLog(); });
            if (logFailed)
                gobjLog.reset();
        }

        gbolDevMode = isDevelopmentFolder(QCoreApplication::applicationDirPath());

        main = new MainOrvane();
        // Its load took LogOn as it is stored; without a log, logging is off.
        if (logFailed) {
            gbolLogOn = false;
            main->sbMainRedraw();
        }
        main->fitToScreen();
        main->show();
    });
    return main;
}

} // namespace orvane
