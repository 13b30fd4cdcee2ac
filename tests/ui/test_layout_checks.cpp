// The window layout checks themselves: each finds the fault a user would see
// in a small window built to show it, and finds nothing once it is mended.
#include "support/WindowLayoutChecks.h"

#include "ui/CommonWidgets.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace orvane;

namespace {

using Check = std::function<QStringList(QWidget*)>;

// Text wider than the room a widget gives it, by the widget's font.
int textWidth(const QWidget* w, const QString& text) { return w->fontMetrics().horizontalAdvance(text); }

// A grid of three columns, the first of them narrow, holding these texts.
FlexGrid* gridWith(QWidget* parent, const QString& heading, const QStringList& values, int firstWidthPx)
{
    auto* grid = new FlexGrid(parent);
    grid->setObjectName(QStringLiteral("flxTest"));
    grid->setCols(3);
    grid->setRows(int(values.size()) + 1);
    grid->setTextMatrix(0, 0, heading);
    grid->setTextMatrix(0, 1, QStringLiteral("Name"));
    for (int r = 0; r < values.size(); ++r) {
        grid->setTextMatrix(r + 1, 0, values[r]);
        grid->setTextMatrix(r + 1, 1, QStringLiteral("Oberhollenzer-Wagner Maximiliane"));
    }
    grid->setColumnWidth(0, firstWidthPx);
    grid->setColumnWidth(1, textWidth(grid, QStringLiteral("Oberhollenzer-Wagner Maximiliane")) + 30);
    grid->setGeometry(0, 0, 400, 200);
    return grid;
}

// Draws an entry's text broken into lines within a column of its own,
// apart from the size it asks for, as a delegate that lays out its own
// columns does. Measured: it asks for the lines' height; unmeasured: for one
// line, and the lines stand above and below its row.
class ColumnDrawingDelegate : public QStyledItemDelegate {
public:
    ColumnDrawingDelegate(QObject* parent, bool measured) : QStyledItemDelegate(parent), m_measured(measured) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->setFont(option.font);
        painter->drawText(column(option), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int lines = m_measured ? option.fontMetrics
                                           .boundingRect(QRect(0, 0, kColumn, 10000), Qt::TextWordWrap,
                                                         index.data(Qt::DisplayRole).toString())
                                           .height()
                                     : option.fontMetrics.height();
        return QSize(kColumn + 8, lines + 4);
    }

private:
    static constexpr int kColumn = 90;
    static QRect column(const QStyleOptionViewItem& option)
    {
        return QRect(option.rect.left() + 4, option.rect.top() + 2, kColumn, option.rect.height() - 4);
    }
    bool m_measured;
};

} // namespace

class TestLayoutChecks : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window;

    void show()
    {
        window->resize(600, 400);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
    }

private slots:
    void init() { window = std::make_unique<QWidget>(); window->setObjectName(QStringLiteral("frmTest")); }
    void cleanup() { window.reset(); }

    // Each case builds the fault (cut = true) or its mend, and names the
    // check that must find it and a word of what it reports.
    void findsWhatAUserSeesCut_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("reported");
        const char* names[] = {"caption",       "button",       "tab",          "header",      "four-digit number",
                               "12-hour time",  "wind",         "note",         "combo",       "tree label",
                               "box over label", "combo entry", "grid across",  "main frame",  "grid name",
                               "list entry painted", "tree label painted"};
        const char* reported[] = {"Competitors in each team.", "Print", "Navigation (planning", "T off time",
                                  "1042",          "10:05:00 AM", "160\u00b0/18 kt", "sec to short",
                                  "Route Equator", "Route Equator, 10 Jun 2023", "overlap",
                                  "Route Nordic Championship Route Gold", "Locked", "outside the screen",
                                  "Echeverria-Oberhuber Lindqvist Maximiliano", "Maximiliano Alejandro Wolfgang",
                               "Maximiliano Alejandro Wolfgang"};
        for (int kind = 0; kind < int(std::size(names)); ++kind)
            for (bool cut : {true, false})
                QTest::addRow("%s %s", names[kind], cut ? "cut" : "whole")
                    << kind << cut << QString::fromUtf8(reported[kind]);
    }
    void findsWhatAUserSeesCut()
    {
        QFETCH(int, kind);
        QFETCH(bool, cut);
        QFETCH(QString, reported);
        Check check;
        std::function<void()> afterShow = [] {};
        switch (kind) {
        case 0: {
            auto* l = new QLabel(reported, window.get());
            l->setGeometry(10, 10, cut ? textWidth(l, reported) - 20 : l->sizeHint().width(), l->sizeHint().height());
            check = clippedCaptions;
            break;
        }
        case 1: {
            // A button narrower than the style likes is still whole while its text fits.
            auto* b = new QPushButton(reported, window.get());
            b->setGeometry(10, 10, cut ? textWidth(b, reported) - 4 : textWidth(b, reported) + 16, b->sizeHint().height());
            check = clippedCaptions;
            break;
        }
        case 2: {
            auto* bar = new QTabBar(window.get());
            bar->setExpanding(false);
            bar->addTab(QStringLiteral("Flight"));
            bar->addTab(reported + QStringLiteral(" and flight)"));
            bar->setGeometry(10, 10, cut ? bar->sizeHint().width() / 2 : bar->sizeHint().width(), bar->sizeHint().height());
            check = clippedTabs;
            break;
        }
        case 3: {
            auto* table = new QTableWidget(3, 2, window.get());
            table->setHorizontalHeaderLabels({reported, QStringLiteral("Nr")});
            table->setGeometry(10, 10, 400, 200);
            table->setColumnWidth(0, cut ? textWidth(table, reported) / 2 : textWidth(table, reported) + 40);
            check = clippedGridTexts;
            break;
        }
        case 4:
        case 5:
        case 6: {
            auto* grid = gridWith(window.get(), QStringLiteral("Nr"), {QStringLiteral("7"), reported}, 10);
            grid->setColumnWidth(0, cut ? textWidth(grid, reported) : textWidth(grid, reported) + 40);
            check = clippedGridTexts;
            break;
        }
        case 7: {
            // The note box, scrolled to its end where it is narrow.
            auto* note = new QLineEdit(QStringLiteral("TO time is 10 min 0 sec to short"), window.get());
            note->setReadOnly(true);
            note->setGeometry(10, 10, cut ? 120 : textWidth(note, note->text()) + 30, note->sizeHint().height());
            reported = note->text();
            check = clippedBoxes;
            break;
        }
        case 8: {
            auto* combo = new QComboBox(window.get());
            combo->addItem(reported);
            combo->setGeometry(10, 10, cut ? textWidth(combo, reported) : combo->sizeHint().width(),
                               combo->sizeHint().height());
            check = clippedBoxes;
            break;
        }
        case 9: {
            auto* tree = new QTreeWidget(window.get());
            tree->setHeaderHidden(true);
            auto* item = new QTreeWidgetItem(tree, {reported});
            new QTreeWidgetItem(item, {QStringLiteral("Adams Anna")});
            tree->setGeometry(10, 10, 120, 200);
            if (!cut)
                showLabelsWhole(tree);
            check = clippedGridTexts;
            break;
        }
        case 10: {
            auto* l = new QLabel(QStringLiteral("Competitors in each team."), window.get());
            l->setObjectName(QStringLiteral("lblTeam"));
            l->setGeometry(80, 10, l->sizeHint().width(), l->sizeHint().height());
            auto* box = new QComboBox(window.get());
            box->setObjectName(QStringLiteral("cboTeam"));
            box->setEditable(true);
            box->setGeometry(10, 10, cut ? 95 : 60, box->sizeHint().height());
            check = overlappingControls;
            break;
        }
        case 11: {
            // The entry shown fits; another the user may choose does not.
            auto* combo = new QComboBox(window.get());
            combo->addItems({QStringLiteral("Route Equator"), reported});
            if (!cut)
                showEntriesWhole(combo);
            combo->setGeometry(10, 10, cut ? textWidth(combo, QStringLiteral("Route Equator")) + 40 : combo->sizeHint().width(),
                               combo->sizeHint().height());
            check = clippedBoxes;
            break;
        }
        case 12: {
            auto* table = new QTableWidget(3, 3, window.get());
            table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Time at FP"), reported});
            for (int c = 0; c < 3; ++c)
                table->setColumnWidth(c, 100);
            table->setGeometry(10, 10, cut ? 250 : 400, 200);
            check = gridsScrolledAcross;
            break;
        }
        case 13:
            // A top-level window whose lower edge runs below the screen.
            afterShow = [&] {
                const QRect room = window->screen()->availableGeometry();
                window->move(room.left(), cut ? room.bottom() - 100 : room.top());
                QApplication::processEvents();
            };
            check = frameOutsideScreen;
            break;
        case 14: {
            // A name in a column narrower than it: cut on one line, whole on
            // the lines of a row high enough for them.
            auto* table = new QTableWidget(1, 2, window.get());
            table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1042")));
            table->setItem(0, 1, new QTableWidgetItem(reported));
            table->setColumnWidth(1, textWidth(table, reported) / 3 + 10);
            table->setGeometry(10, 10, 400, 200);
            if (!cut)
                table->resizeRowsToContents();
            check = clippedGridTexts;
            break;
        }
        case 15:
        case 16: {
            // Entries of a list and labels of a tree that break into lines,
            // drawn by a delegate apart from the size it asks for: the lines
            // stand over the rows beside it, seen only by their pixels.
            QAbstractItemView* view = nullptr;
            if (kind == 15) {
                auto* list = new QListWidget(window.get());
                list->setWordWrap(true);
                list->addItems({QStringLiteral("Adams Anna"), reported, QStringLiteral("Berg Bo")});
                view = list;
            } else {
                auto* tree = new QTreeWidget(window.get());
                tree->setHeaderHidden(true);
                tree->setWordWrap(true);
                tree->setUniformRowHeights(false);
                tree->setRootIsDecorated(false);
                for (const QString& text : {QStringLiteral("Adams Anna"), reported, QStringLiteral("Berg Bo")})
                    new QTreeWidgetItem(tree, {text});
                view = tree;
            }
            view->setItemDelegate(new ColumnDrawingDelegate(view, !cut));
            view->setGeometry(10, 10, 300, 200);
            check = clippedGridTexts;
            break;
        }
        }
        show();
        afterShow();
        const QStringList found = check(window.get());
        if (cut) {
            QCOMPARE(found.size(), 1);
            QVERIFY2(found.first().contains(reported), qPrintable(found.first()));
        } else {
            QCOMPARE(found.join('\n'), QString());
        }
    }

    // What is laid over another on purpose is no fault: an editor over a
    // grid's cell, the parts of a compound control.
    void editorsOverCellsAreNoOverlap()
    {
        auto* grid = gridWith(window.get(), QStringLiteral("Nr"), {QStringLiteral("7")}, 60);
        auto* editor = new QLineEdit(window.get());
        auto* combo = new QComboBox(window.get());
        combo->setEditable(true);
        combo->setGeometry(420, 10, 100, combo->sizeHint().height());
        show();
        grid->placeEditor(editor, 1, 0);
        QApplication::processEvents();
        QCOMPARE(overlappingControls(window.get()).join('\n'), QString());
    }

    // A child window narrower than its caption needs: its title bar shows
    // the caption cut; as wide as the check asks, it shows it whole.
    void captionCutByItsTitleBar()
    {
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("frmPrintJudgingChartMarkUp"));
        QMdiSubWindow* sub = area.addSubWindow(w);
        sub->setWindowTitle(QStringLiteral("Print Juding Form for Chart Mark Up"));
        sub->resize(200, 150);
        sub->show();
        QApplication::processEvents();
        const QStringList cut = cutWindowTitle(w);
        QCOMPARE(cut.size(), 1);
        QVERIFY2(cut.first().contains(QStringLiteral("Chart Mark Up")), qPrintable(cut.first()));
        sub->resize(500, 150);
        QApplication::processEvents();
        QCOMPARE(cutWindowTitle(w).join('\n'), QString());
    }

    // A window in the MDI area whose options scroll out of sight while the
    // area has the room to show them.
    void optionsScrolledAwayWhereThereIsRoom()
    {
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("frmOptions"));
        auto* scroll = new QScrollArea(w);
        scroll->setObjectName(QStringLiteral("scrOptions"));
        auto* options = new QWidget;
        options->setMinimumSize(200, 400);
        scroll->setWidget(options);
        scroll->setWidgetResizable(true);
        auto* box = new QVBoxLayout(w);
        box->addWidget(scroll);
        QMdiSubWindow* sub = area.addSubWindow(w);
        sub->resize(300, 200);
        sub->show();
        QApplication::processEvents();
        const QStringList hidden = scrolledAway(w);
        QCOMPARE(hidden.size(), 1);
        QVERIFY2(hidden.first().startsWith(QStringLiteral("scrOptions")), qPrintable(hidden.first()));
        sub->resize(300, 500);
        QApplication::processEvents();
        QCOMPARE(scrolledAway(w).join('\n'), QString());
    }
};

QTEST_MAIN(TestLayoutChecks)
#include "test_layout_checks.moc"
