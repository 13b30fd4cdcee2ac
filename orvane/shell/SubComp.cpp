/*
 * Brings a master's navigation tests and start list into the open competition, and clears the link
 * stored in the other files when sharing ends. Two connections of the module serve these jobs:
 * Connect_MasterDB opens one for ImpNavTest, which closes it when done, and Connect_SubDB reopens
 * the other for each file that RemoveShared passes to it. The steps run inside guard, and the two
 * connect functions hand its result on as success or failure. The registered paths live in the
 * settings section "Share", so RemoveShared has to read them before it deletes that section.
 */
#include "shell/SubComp.h"

#include "common/Paths.h"
#include "database/Connect.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "navtests/frmNavTest_Dll.h"
#include "navtests/frmNavTest_Dll_New.h"
#include "shell/SharedCopies.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace orvane {

namespace {
// The sub connection; it stays open until the next Connect_SubDB.
Database gcnnSubDb;
// The master connection of the start-list import; closed when it ends.
Database gcnnMasterDb;
// The numbers 3, 7 and 12 give "3, 7, 12"; an empty list gives an empty text.
QString numberList(const QList<int>& numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(QStringLiteral(", "));
}

} // namespace

bool Connect_MasterDB()
{
    // The master that cannot be read (locked, moved, damaged) is named in
    // words with the reason, under the import's title.
    return guard(QStringLiteral("modSubComp"), QStringLiteral("Connect_MasterDB"),
                 ErrorStyle::fileFault(QStringLiteral("Sub Competition")), [&] {
        // Closed before the path is checked, so a refusal for an empty path does not leave an
        // earlier master connected.
        gcnnMasterDb.close();
        if (gstrMasterFile.isEmpty())
            throw Error(err::DatabaseError, QStringLiteral("No master database is set for this competition."),
                        ErrorKind::CannotOpen);
        openOtherCompetition(gcnnMasterDb, gstrMasterFile);
    });
}

void ImpNavTest(bool refreshWindows)
{
    // Connect_MasterDB has already reported the reason, so the import ends here without a second
    // box.
    if (!Connect_MasterDB())
        return;
    // A refusal names every value of the master it refuses, in words.
    guard(QStringLiteral("modSubComp"), QStringLiteral("ImpNavTest"), ErrorStyle::fileFault(QStringLiteral("Sub Competition")), [&] {
        // A start list that would leave competitors out says so first.
        const auto takeWithout = [](const QList<int>& lacking) {
            // True lets the import go on without the listed competitors. The second button, No, is
            // the default, so confirming the box without choosing takes nothing.
            return MsgBox(QStringLiteral("The start list of the master holds competitors this competition does not "
                                         "have: ")
                              + numberList(lacking)
                              + QStringLiteral(".\nTheir rows cannot be taken. Take the competitors from the master "
                                               "first (File > Import Data > From Master > Competitors).\n\n"
                                               "Take the start list without them?"),
                          vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Sub Competition"))
                   == vbYes;
        };
        // The result is examined in a fixed order: a missing route, then a refusal by the user,
        // and only then the counts, which describe an import that was carried out.
        const NavTestImport result = importNavTests(gcnnMasterDb, gstrMasterFile, takeWithout);
        if (result.noRoute) {
            MsgBox(QStringLiteral("You have to import a Route before you import Nav. Test"), vbOKOnly | vbExclamation,
                   QStringLiteral("Sub Competition"));
            // Leaves only the lambda; the master connection is still closed below.
            return;
        }
        // The user has just answered No, so no further box follows.
        if (result.declined)
            return;
        // An open navigation-test window shows what was taken.
        if (refreshWindows && (result.tests > 0 || result.startList > 0 || result.updatedRows > 0 || result.updatedTests > 0)) {
            // The two window classes are checked separately, since either may be loaded, and a
            // null result means there is nothing to refresh.
            if (auto* w = frmNavTest_Dll::loaded())
                w->showTestsAfterImport();
            if (auto* w = frmNavTest_Dll_New::loaded())
                w->showTestsAfterImport();
        }
        // The information icon needs start-list rows or updates. With 2 new tests and the other
        // three counts at 0 the windows are refreshed, but the summary appears with the warning
        // icon.
        MsgBox(navTestImportSummary(result),
               vbOKOnly
                   | (result.startList > 0 || result.updatedRows > 0 || result.updatedTests > 0 ? vbInformation
                                                                                               : vbExclamation),
               QStringLiteral("Sub Competition"));
    });
    // Stands outside the guarded lambda so that the early returns and a caught error reach it as
    // well.
    gcnnMasterDb.close();
}

QString copiedMasterPath()
{
    // Only a shared competition that is not flagged as master here can be a copied master; the
    // flag and path checks come first and spare the database read.
    if (!gbolSharedComp || gbolMaster || gstrDbPath.isEmpty())
        return QString();
    // A filled MasterFile marks the open file as a sub, which has a master of its own and is no
    // copy of one.
    const auto row = competition();
    if (!row || !row->value(QStringLiteral("MasterFile")).toString().isEmpty())
        return QString();
    // The open file counts as a copy when it carries the registered master's name but is a
    // different file. If the registered path leads to the open file itself, that file is the
    // registered master and the result is empty.
    const QSettings settings;
    const QString path = settings.value(QStringLiteral("Share/MasterPath")).toString();
    if (path.isEmpty() || sameFile(path, gstrDbPath)
        || settings.value(QStringLiteral("Share/Master")).toString() != row->text(QStringLiteral("CompName")))
        return QString();
    return path;
}

// The window that asks reads the tests itself after the import.
void installSubCompHooks() { frmNavTest_Dll::importFromMaster = [] { ImpNavTest(false); }; }

bool Connect_SubDB(const QString& path)
{
    return guard(QStringLiteral("modSubComp"), QStringLiteral("Connect_SubDB"), [&] {
        // Releases the file of the previous call first, even if the checks below refuse the new
        // one.
        gcnnSubDb.close();
        // A missing file is never created and a file that is not a
        // competition database is never written.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            throw Error(err::DatabaseError, QStringLiteral("The file ") + path + QStringLiteral(" was not found."),
                        ErrorKind::CannotOpen);
        gcnnSubDb.open(path);
        // Both columns are checked before the update, so a file without them is refused before
        // anything is written to it.
        if (!FieldExists(QStringLiteral("Competition"), QStringLiteral("Sub"), gcnnSubDb)
            || !FieldExists(QStringLiteral("Competition"), QStringLiteral("MasterFile"), gcnnSubDb))
            throw Error(err::DatabaseError,
                        QStringLiteral("The file ") + path + QStringLiteral(" has no shared-competition columns."),
                        ErrorKind::NotCompetitionFile);
        // Only the row with the lowest rowid is changed. The values are bound by position, the
        // first to Sub and the second to MasterFile.
        const int changed = gcnnSubDb.execute(
            QStringLiteral("UPDATE Competition SET Sub = ?, MasterFile = ? "
                           "WHERE rowid = (SELECT min(rowid) FROM Competition)"),
            {false, QString()});
        // In an empty table min(rowid) is null and matches no row, so a count of 0 means there is
        // no competition to clear.
        if (changed == 0)
            throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
    });
}

void RemoveShared(const QString& masterFile)
{
    guard(QStringLiteral("modSubComp"), QStringLiteral("RemoveShared"), [&] {
        QSettings settings;
        // Both paths are copied out now because the section holding them is removed at the end.
        const QString sub1 = settings.value(QStringLiteral("Share/Sub1")).toString();
        const QString sub2 = settings.value(QStringLiteral("Share/Sub2")).toString();
        // The results of Connect_SubDB are not used: it handles its own errors, so one file that
        // cannot be opened does not keep the next from being cleared.
        if (gbolMaster) {
            if (!sub1.isEmpty())
                Connect_SubDB(sub1);
            if (!sub2.isEmpty())
                Connect_SubDB(sub2);
        } else if (sameFile(sub1, gstrDbPath)) {
            // The open file is Sub1, so the others are the master and Sub2. The open file is never
            // passed to Connect_SubDB here.
            Connect_SubDB(masterFile);
            if (!sub2.isEmpty())
                Connect_SubDB(sub2);
        } else if (sameFile(sub2, gstrDbPath)) {
            Connect_SubDB(masterFile);
            if (!sub1.isEmpty())
                Connect_SubDB(sub1);
        }
        // Reached also when the open file is neither the master nor a registered sub; then no file
        // is written, but the flags and the section still go.
        gbolSharedComp = false;
        gbolMaster = false;
        settings.remove(QStringLiteral("Share"));
        settings.sync();
    });
}

} // namespace orvane
