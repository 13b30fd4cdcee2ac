#include "ui/PrintWindow.h"

#include "database/Globals.h"
#include "database/Recordset.h"
#include "ui/MainWindow.h"
#include "ui/Prompts.h"

#include <QComboBox>

namespace orvane {

int fillPreparedTests(QComboBox* combo, const QStringList& extraColumns)
{
    const QList<PreparedTest> tests = preparedNavTests(extraColumns);
    combo->clear();
    for (const PreparedTest& t : tests)
        combo->addItem(QStringLiteral("Route ") + t.routeName, t.navTestNr);
    if (!tests.isEmpty())
        combo->setCurrentIndex(0);
    return int(tests.size());
}

bool checkCompetitionRecord(const QString& title, int icon, bool openWindow)
{
    Recordset rst(gcnnDatabase, QStringLiteral("SELECT * FROM Competition"));
    if (rst.RecordCount() > 0)
        return true;
    MsgBox(QStringLiteral("Name and Date of Competition is missing"), vbOKOnly | icon, title);
    if (openWindow)
        if (MainWindow* main = mainWindow())
            main->openCompetitionWindow();
    return false;
}

} // namespace orvane
