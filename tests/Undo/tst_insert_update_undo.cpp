// An insert page's update of a system undone and redone through the Edit
// menu, as a new user meets it: in a fresh home with the default install of
// loudspeaker data, the real main window, each page of the Insert
// Loudspeaker window driven by clicks and keys: Apply, one edit (a splay, a
// cabinet less, a quantity, the toe), Apply again, the window closed; then
// Undo, Undo, Redo, Redo. After every step the project's systems (maps,
// names, cabinets, splays, position and angles, scene objects) and the
// inventory's rows are those of the state the step leads back to: the
// update undoes to the first Apply's system, never to none, and every
// system is listed once under its current name. No box is shown on the
// way, a rename by Apply included. Apply of every page drops the pressure
// map shown. The Express Settings tab's edits of a system (a splay, the
// centre lines, a key held in a field or a closed splay list) are one step
// each, a held key's repeats one.
#include "tests/SharedSpeakerData.h"
#include "tests/Insert/SystemUpdateUndo.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Workflow/HeldKeys.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelConstants.h"
#include "Insert/QelAutoSplay.h"
#include "Project/LSIntersectionData.h"
#include "Project/QelLoudspeakerXMLParser.h"
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCellFrame.h"
#include "Prediction/QelPrediction.h"
#include "Processor/Window/QelExpressSettingsTab.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "ui_QelExpressSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace {

const QString kDegree = QString(QChar(0x00B0));

QString Degrees(const QString &number)
{
    return number + kDegree;
}

// The combo box in a cell of the shown page's element table (model in
// column 1, splay in column 2 on the array pages).
QComboBox *CellCombo(QWidget *insert, int row, int column)
{
    auto *table = WorkflowWindow::In<QTableWidget>(insert, "systemElements_tableWidget");
    return table ? QelCellFrame::ChildAt<QComboBox>(table, row, column) : nullptr;
}

// The first combo box of the shown page's element table whose entry is
// from and that offers to: a splay as the grid of the N-point-source page
// shows it.
QComboBox *ComboShowing(QWidget *insert, const QString &from, const QString &to)
{
    auto *table = WorkflowWindow::In<QTableWidget>(insert, "systemElements_tableWidget");
    for (int row = 0; table && row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            QFrame *frame = QelCellFrame::FrameAt(table, row, column);
            for (QComboBox *combo : frame ? frame->findChildren<QComboBox *>() : QList<QComboBox *>()) {
                if (combo->isVisible() && combo->currentText() == from && combo->findText(to) >= 0)
                    return combo;
            }
        }
    }
    return nullptr;
}

// What the project holds of its loudspeaker systems, one line per fact:
// each map's entries (the key, then what SystemUpdateUndo::Describe tells
// of the record: name, kind, position, angles, every cabinet's model,
// splay and routing, the scene object and its layer), the loudspeaker
// objects by name, and every loudspeaker scene object on a layer.
QStringList ProjectSystems(QelProject *project)
{
    QStringList lines;
    const auto maps = qAsConst(*project).SystemRecordMaps();
    for (int kind = 0; kind < maps.size(); ++kind) {
        for (auto entry = maps[kind]->cbegin(); entry != maps[kind]->cend(); ++entry) {
            lines << QStringLiteral("map %1 key %2").arg(kind).arg(entry.key());
            lines << SystemUpdateUndo::Describe(entry.value());
        }
    }
    lines << QStringLiteral("loudspeaker objects: ") + QStringList(project->loudspeakerObjects.keys()).join(", ");
    // A column array's own processor bears its name and lives as long as it.
    lines << QStringLiteral("processors: ") + QStringList(project->processors.keys()).join(", ");
    // The order the project keeps its systems in, which the saved file follows.
    QStringList order;
    for (const QelObject *object : project->layerManager->GetInsertionList()) {
        const auto *system = dynamic_cast<const QelSystemObject *>(object);
        if (system && system->IsLoudspeaker())
            order << object->GetName();
    }
    lines << QStringLiteral("insertion order: ") + order.join(", ");
    for (QelLayer *layer : project->layerManager->GetLayerList()) {
        for (QelObject *object : layer->GetObjectList()) {
            const auto *system = dynamic_cast<QelSystemObject *>(object);
            if (system && system->IsLoudspeaker())
                lines << QStringLiteral("scene object %1 on %2")
                             .arg(object->GetName(), QString::fromStdString(layer->GetLayerName()));
        }
    }
    return lines;
}

// The rows of an inventory table: name and type.
QStringList InventoryRows(const QTableWidget *table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *name = table->item(row, 0);
        const QTableWidgetItem *type = table->item(row, 1);
        rows << QStringLiteral("row %1 | %2").arg(name ? name->text() : QString(), type ? type->text() : QString());
    }
    return rows;
}

// Where two states part, for a failure's message: the step, then each line
// that differs as expected and as found.
QString Differences(const QString &step, const QStringList &found, const QStringList &expected)
{
    QStringList lines{step};
    for (int i = 0; i < qMax(found.size(), expected.size()); ++i) {
        if (found.value(i) != expected.value(i))
            lines << QStringLiteral("line %1 expected \"%2\" found \"%3\"").arg(i).arg(expected.value(i), found.value(i));
    }
    return lines.join('\n');
}

// A step of a page's case, done in the insert window; false when a widget
// it needs is not there.
using PageStep = std::function<bool(QWidget *)>;

bool TypeToe(QWidget *insert, const QString &degrees)
{
    return WorkflowWindow::TypeInto(WorkflowWindow::In<QWidget>(insert, "toeAngle"), degrees);
}

bool PickIn(QComboBox *combo, const QString &text)
{
    return combo && WorkflowWindow::Pick(combo, text);
}

// The flown page with the KV9 grid and twelve KV9 cabinets, the second
// cabinet's splay (row 2) at 0.5 degrees.
bool FlownKV9Twelve(QWidget *insert)
{
    if (!PickIn(CellCombo(insert, 0, 1), QStringLiteral("KV9 Grid (Forward)")))
        return false;
    auto *table = WorkflowWindow::In<QTableWidget>(insert, "systemElements_tableWidget");
    auto *add = WorkflowWindow::In<QPushButton>(insert, "insertElementFlownLS");
    for (int guard = 0; table && add && table->rowCount() < 13 && guard < 20; ++guard)
        QTest::mouseClick(add, Qt::LeftButton);
    while (table && table->rowCount() > 13)
        QTest::mouseClick(WorkflowWindow::In<QPushButton>(insert, "deleteElementFlownLS"), Qt::LeftButton);
    for (int row = 1; table && row < table->rowCount(); ++row) {
        QComboBox *model = CellCombo(insert, row, 1);
        if (!model || (model->currentText() != QLatin1String("KV9") && !PickIn(model, QStringLiteral("KV9"))))
            return false;
    }
    return table && table->rowCount() == 13 && PickIn(CellCombo(insert, 2, 2), Degrees("0.5"));
}

// The first visible, enabled centre-line button of the shown page's element
// table: a checkable button in a cell.
QPushButton *CentreButton(QWidget *insert)
{
    auto *table = WorkflowWindow::In<QTableWidget>(insert, "systemElements_tableWidget");
    for (int row = 0; table && row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            auto *button = QelCellFrame::ChildAt<QPushButton>(table, row, column);
            if (button && button->isCheckable() && button->isVisible() && button->isEnabled())
                return button;
        }
    }
    return nullptr;
}

// Two states that differ only in cabinets' centre-line flags (at least one).
bool OnlyCentreLinesDiffer(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    static const QRegularExpression centre(QStringLiteral(" centre [01] "));
    int differing = 0;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        ++differing;
        if (!a[i].startsWith(QLatin1String("cabinet ")) || QString(a[i]).replace(centre, " centre ? ")
                                                              != QString(b[i]).replace(centre, " centre ? "))
            return false;
    }
    return differing > 0;
}

// A cut straight down the plane of a system standing at the origin.
LSIntersectionData StraightCut(const QString &surface, double top, double length)
{
    LSIntersectionData cut;
    cut.firstPoint[0] = cut.secondPoint[0] = 10.0;
    cut.firstPoint[2] = top;
    cut.secondPoint[2] = top - length;
    cut.name = surface + QStringLiteral(" - Face 1");
    return cut;
}

} // namespace

Q_DECLARE_METATYPE(PageStep)

class TestInsertUpdateUndo : public QObject
{
    Q_OBJECT

    WorkflowWindow w;
    QelProject *P() const { return w.Project(); }
    QelFlownLSInsert *Insert() const { return w.window->loudspeakerInsert; }
    QTableWidget *Systems() const { return w.ui()->LoudSpeakerTable; }
    int UndoCount() const { return P()->getActionExe()->GetActionHistory()->UndoList().size(); }
    // The project's systems, the inventory's loudspeaker and processor rows
    // and the express settings' list of what it can show.
    QStringList State() const
    {
        QStringList express;
        for (int entry = 0; entry < w.ui()->comboBoxSwitch->count(); ++entry)
            express << QStringLiteral("express entry ") + w.ui()->comboBoxSwitch->itemText(entry);
        return ProjectSystems(P()) + InventoryRows(Systems()) + InventoryRows(w.ui()->SignalProcessorTable) + express;
    }

    // Insert > Loudspeaker System, the page of that title picked in the
    // window's page switch. The column page is offered in the development
    // workspace only: a case of it works there.
    bool OpenPage(const QString &title)
    {
        P()->projectSettings->applicationMode = title == QelConst::INSERT_PAGE_KOL ? 0 : startingMode;
        if (!w.Open("actionLoudspeaker_System", Insert()))
            return false;
        auto *pages = WorkflowWindow::In<QComboBox>(Insert(), "pageSwitch");
        if (!WorkflowWindow::Pick(pages, title))
            return false;
        return QTest::qWaitFor([&] { return Insert()->CurrentPageTitle() == title; }, 5000);
    }
    bool Apply() { return WorkflowWindow::ClickIn(Insert(), "apply"); }
    bool TypeName(const QString &name)
    {
        return WorkflowWindow::TypeInto(WorkflowWindow::In<QWidget>(Insert(), "insertObjectName"), name);
    }

    int startingMode = 0;

    // The names the inventory lists, each once, and the next default flown
    // name neither below 1 nor one that exists.
    void CheckNames()
    {
        QStringList names;
        for (int row = 0; row < Systems()->rowCount(); ++row)
            names << Systems()->item(row, 0)->text();
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        const QString next = P()->GetDefaultFlownLSName();
        QVERIFY2(!P()->IsLoudspeakerNameTaken(next), qPrintable(next));
        const int number = next.section(QLatin1Char(' '), -1).toInt();
        QVERIFY2(number >= 1, qPrintable(next));
    }

    // A system of the page's defaults applied and the window closed: its name.
    QString InsertDefault(const QString &title, const PageStep &setUp = {})
    {
        if (!OpenPage(title) || (setUp && !setUp(Insert())) || !Apply())
            return QString();
        const QString name = WorkflowWindow::In<QLineEdit>(Insert(), "insertObjectName")->text();
        Insert()->close();
        return name;
    }

    // Undo then Redo from the Edit menu, each compared with the state it
    // leads back to, the names checked after each.
    void UndoRedoBetween(const QStringList &before, const QStringList &after, const QString &what)
    {
        QVERIFY(w.Trigger("actionUndo"));
        QStringList found = State();
        QVERIFY2(found == before, qPrintable(Differences(what + QStringLiteral(" undone"), found, before)));
        CheckNames();
        QVERIFY(w.Trigger("actionRedo"));
        found = State();
        QVERIFY2(found == after, qPrintable(Differences(what + QStringLiteral(" redone"), found, after)));
        CheckNames();
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    // Two flown systems of twelve cabinets inserted, the Express Settings
    // tab shown with the first picked in its selector and its splay table
    // filled: the first one's name (empty when a step fails). The tab goes
    // back to the inventory at the case's end.
    QString ShowFirstOfTwoInExpress()
    {
        const QString first = InsertDefault(QelConst::INSERT_PAGE_FLOWN, FlownKV9Twelve);
        if (first.isEmpty() || InsertDefault(QelConst::INSERT_PAGE_FLOWN, FlownKV9Twelve).isEmpty())
            return QString();
        QTabWidget *tabs = w.ui()->InventoryExpressTab;
        const int express = tabs->indexOf(w.ui()->tab_2);
        if (express < 0)
            return QString();
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(express).center());
        if (!QTest::qWaitFor([&] { return tabs->currentIndex() == express; })
            || !WorkflowWindow::Pick(w.ui()->comboBoxSwitch, first))
            return QString();
        QTableWidget *splays = w.window->expressSettingsUi->splayTable;
        const bool shown = QTest::qWaitFor([&] {
            return w.window->expressSettingsTab->CurrentSystem() == P()->flownArrays.value(first)
                   && splays->isVisible() && splays->rowCount() == 13;
        });
        return shown ? first : QString();
    }

private slots:
    void initTestCase()
    {
        // The default install of loudspeaker data into this fresh home,
        // before the program starts and reads it.
        const QString speakerData = QelUISettings::GetInstance()->getAppSpeakerDataDir();
        QVERIFY(QDir(speakerData).entryList(QDir::Files).isEmpty());
        QelSpeakerDataGenerator generator(QelProductDefinition::BuiltIn(), QelInstallation::FilePassword());
        QelSpeakerDataGenerator::Report report;
        QString error;
        QVERIFY2(KeldSharedSpeakerData::Install(generator, speakerData, QelSpeakerDataGenerator::Directivity::Defaults, &report, &error),
                 qPrintable(error));
        QVERIFY(w.Start());
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        startingMode = P()->projectSettings->applicationMode;
    }

    // Every case begins without a system: each case undoes what it did,
    // and one that failed on the way leaves a new, empty project behind it
    // (its processors then those of File > New's project, not the start's).
    void init()
    {
        if (Systems()->rowCount() > 0 || !P()->loudspeakerObjects.isEmpty()) {
            WindowStartingState::FreshProject(w.window.get());
            Insert()->UpdateProcessorList();
        }
        w.TakeShown();
    }

    void cleanup()
    {
        if (Insert()->isVisible())
            Insert()->close();
        w.ui()->InventoryExpressTab->setCurrentIndex(w.ui()->InventoryExpressTab->indexOf(w.ui()->tab));
        P()->projectSettings->applicationMode = startingMode;
    }

    // The cases of every page, each also with a new name typed before the
    // second Apply: the rename is part of the one step, and no page warns
    // that the system's own new name "already exists".
    void updateUndoesToTheFirstApply_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<PageStep>("setUp");
        QTest::addColumn<PageStep>("edit");
        QTest::addColumn<QString>("newName");
        const PageStep asOpened = [](QWidget *) { return true; };
        struct Case {
            QString title;
            PageStep setUp;
            PageStep edit;
        };
        const QList<Case> cases{
            {QelConst::INSERT_PAGE_FLOWN, FlownKV9Twelve,
             [](QWidget *insert) { return PickIn(CellCombo(insert, 2, 2), Degrees("5")); }},
            {QelConst::INSERT_PAGE_GROUND_STACKED, asOpened,
             [](QWidget *insert) { return WorkflowWindow::ClickIn(insert, "deleteElementGroundStackLS"); }},
            {QelConst::INSERT_PAGE_POINT_SOURCE,
             [](QWidget *insert) { return PickIn(CellCombo(insert, 1, 2), Degrees("5")); },
             [](QWidget *insert) { return PickIn(CellCombo(insert, 1, 2), Degrees("30")); }},
            {QelConst::INSERT_PAGE_N_POINT_SOURCE,
             // The page keeps its grid between openings: the splay the
             // edit changes starts at 10 degrees.
             [](QWidget *insert) {
                 QComboBox *edited = ComboShowing(insert, Degrees("30"), Degrees("10"));
                 return !edited || PickIn(edited, Degrees("10"));
             },
             [](QWidget *insert) { return PickIn(ComboShowing(insert, Degrees("10"), Degrees("30")), Degrees("30")); }},
            {QelConst::INSERT_PAGE_GRADIENT, asOpened,
             [](QWidget *insert) {
                 auto *quantity = WorkflowWindow::In<QComboBox>(insert, "quantityComboBox");
                 return quantity && quantity->count() > 1
                        && PickIn(quantity, quantity->itemText((quantity->currentIndex() + 1) % quantity->count()));
             }},
            {QelConst::INSERT_PAGE_INDIVIDUAL, asOpened, [](QWidget *insert) { return TypeToe(insert, "45"); }},
            {QelConst::INSERT_PAGE_KOL, asOpened, [](QWidget *insert) { return TypeToe(insert, "30"); }},
        };
        for (const Case &c : cases) {
            QTest::newRow(qPrintable(c.title)) << c.title << c.setUp << c.edit << QString();
            QTest::newRow(qPrintable(c.title + QStringLiteral(", renamed"))) << c.title << c.setUp << c.edit
                                                                              << QStringLiteral("Renamed System");
        }
    }

    // Apply, the edit (with a new name where the row gives one), Apply,
    // the window closed; then Undo, Undo, Redo, Redo from the Edit menu.
    void updateUndoesToTheFirstApply()
    {
        QFETCH(QString, title);
        QFETCH(PageStep, setUp);
        QFETCH(PageStep, edit);
        QFETCH(QString, newName);
        const QStringList empty = State();
        const int undoBefore = UndoCount();
        QVERIFY(OpenPage(title));
        QVERIFY(setUp(Insert()));
        QVERIFY(Apply());
        const QStringList applied = State();
        QCOMPARE(UndoCount(), undoBefore + 1);
        QCOMPARE(InventoryRows(Systems()).size(), 1);
        const QString firstName = Systems()->item(0, 0)->text();

        QVERIFY(edit(Insert()));
        if (!newName.isEmpty()) {
            QVERIFY(TypeName(newName));
            QCOMPARE(WorkflowWindow::In<QLineEdit>(Insert(), "insertObjectName")->text(), newName);
        }
        QVERIFY(Apply());
        const QStringList updated = State();
        QCOMPARE(UndoCount(), undoBefore + 2);
        QVERIFY2(updated != applied, qPrintable(updated.join('\n')));
        QCOMPARE(InventoryRows(Systems()).size(), 1);
        QCOMPARE(Systems()->item(0, 0)->text(), newName.isEmpty() ? firstName : newName);
        Insert()->close();
        QTRY_VERIFY(!Insert()->isVisible());
        QCOMPARE(State(), updated);
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());

        // Each step, and what the project and the inventory then show.
        const QList<QPair<bool, QStringList>> steps{{true, applied}, {true, empty}, {false, applied}, {false, updated}};
        const QStringList names{"Undo", "Undo", "Redo", "Redo"};
        for (int index = 0; index < steps.size(); ++index) {
            QVERIFY(w.Trigger(steps[index].first ? "actionUndo" : "actionRedo"));
            const QStringList found = State();
            const QString step = QStringLiteral("step %1 (%2)").arg(index + 1).arg(names[index]);
            QVERIFY2(found == steps[index].second, qPrintable(Differences(step, found, steps[index].second)));
            QVERIFY2(w.TakeShown().isEmpty(), qPrintable(step));
        }
        // The window after the last Redo, for a reviewer (the test's home
        // keeps its pictures).
        w.Screenshot(QDir::tempPath(), QStringLiteral("redone-%1.png").arg(QTest::currentDataTag()));
        // Back to where the case began, for the next one.
        QVERIFY(w.Trigger("actionUndo"));
        QVERIFY(w.Trigger("actionUndo"));
        QCOMPARE(State(), empty);
    }

    void applyDropsThePressureMap_data()
    {
        QTest::addColumn<QString>("title");
        for (const QString &title : QelConst::INSERT_PAGE_TITLES) {
            if (title != QelConst::INSERT_PAGE_UNCOUPLED)
                QTest::newRow(qPrintable(title)) << title;
        }
    }

    // A map predicted before the design changed is not the design's: the
    // Apply that inserts and the one that updates both take it down.
    void applyDropsThePressureMap()
    {
        QFETCH(QString, title);
        QVERIFY(P()->prediction);
        QVERIFY(OpenPage(title));
        for (int apply = 0; apply < 2; ++apply) {
            P()->prediction->isPressureMapShown = true;
            QVERIFY(TypeToe(Insert(), QString::number(10 * apply)));
            QVERIFY(Apply());
            QVERIFY2(!P()->prediction->isPressureMapShown, apply == 0 ? "insert" : "update");
        }
        QCOMPARE(InventoryRows(Systems()).size(), 1);
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        Insert()->close();
        QTRY_VERIFY(!Insert()->isVisible());
        QVERIFY(w.Trigger("actionUndo"));
        QVERIFY(w.Trigger("actionUndo"));
        QCOMPARE(InventoryRows(Systems()), QStringList());
    }

    void centreLineClickChangesOnlyThatCabinet_data()
    {
        QTest::addColumn<QString>("title");
        for (const QString &title : {QelConst::INSERT_PAGE_FLOWN, QelConst::INSERT_PAGE_GROUND_STACKED,
                                     QelConst::INSERT_PAGE_POINT_SOURCE, QelConst::INSERT_PAGE_GRADIENT})
            QTest::newRow(qPrintable(title)) << title;
    }

    // With a first system inserted and a second applied, the first one's
    // name and another X typed into the page (not applied), a cabinet's
    // centre-line button clicked: only the second system's centre-line
    // flags change, as one step that Undo and Redo take back and again.
    void centreLineClickChangesOnlyThatCabinet()
    {
        QFETCH(QString, title);
        const QString first = InsertDefault(title);
        QVERIFY(!first.isEmpty());
        QVERIFY(OpenPage(title));
        QVERIFY(Apply());
        const QString second = WorkflowWindow::In<QLineEdit>(Insert(), "insertObjectName")->text();
        QVERIFY(second != first);
        const QStringList applied = State();
        const int undoBefore = UndoCount();
        QVERIFY(TypeName(first));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In<QWidget>(Insert(), "xRefPos"), QStringLiteral("7")));
        QPushButton *centre = CentreButton(Insert());
        QVERIFY(centre);
        QTest::mouseClick(centre, Qt::LeftButton);
        QApplication::processEvents();
        const QStringList clicked = State();
        QCOMPARE(UndoCount(), undoBefore + 1);
        QVERIFY2(OnlyCentreLinesDiffer(applied, clicked), qPrintable(Differences("click", clicked, applied)));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        Insert()->close();
        QTRY_VERIFY(!Insert()->isVisible());
        CheckNames();
        UndoRedoBetween(applied, clicked, QStringLiteral("centre-line click"));
        if (QTest::currentTestFailed())
            return;
        // A saved project reads both systems back.
        const QString file = QDir::temp().filePath(QStringLiteral("centre-line.xml"));
        QString error;
        QVERIFY2(QelLoudspeakerXMLParser().SaveXMLFile(*P(), file, &error), qPrintable(error));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        QVERIFY(text.indexOf(first) >= 0 && text.indexOf(first) < text.indexOf(second));
    }

    // Two flown systems; the second's insertion undone and redone three
    // times: each step leads back to the state before or after it, and the
    // next default name is free and never below 1.
    void insertionUndoneAndRedoneThrice()
    {
        QVERIFY(!InsertDefault(QelConst::INSERT_PAGE_FLOWN).isEmpty());
        const QStringList one = State();
        QVERIFY(!InsertDefault(QelConst::INSERT_PAGE_FLOWN).isEmpty());
        const QStringList two = State();
        for (int round = 0; round < 3; ++round)
            UndoRedoBetween(one, two, QStringLiteral("insertion, round %1").arg(round + 1));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(w.Trigger("actionUndo"));
        QVERIFY(w.Trigger("actionUndo"));
        CheckNames();
        QCOMPARE(P()->GetDefaultFlownLSName(), QStringLiteral("Flown Loudspeaker System 1"));
        // The insert page offers the free name too.
        QVERIFY(OpenPage(QelConst::INSERT_PAGE_FLOWN));
        QCOMPARE(WorkflowWindow::In<QLineEdit>(Insert(), "insertObjectName")->text(),
                 QStringLiteral("Flown Loudspeaker System 1"));
    }

    // Two flown systems of twelve cabinets; the first auto-splayed, then
    // moved from the auto-splay window (X, then the rotation): each is one
    // step that one Undo takes back whole, and the first system stays first
    // in the inventory, the express selector and the project's order.
    void autoSplayAndItsMoveAreOneStepEach()
    {
        const QString first = InsertDefault(QelConst::INSERT_PAGE_FLOWN, FlownKV9Twelve);
        QVERIFY(!first.isEmpty());
        QVERIFY(!InsertDefault(QelConst::INSERT_PAGE_FLOWN, FlownKV9Twelve).isEmpty());
        QelSystemObject *system = QelSystemObject::FromObject(P()->loudspeakerObjects.value(first));
        QVERIFY(system);
        QelAutoSplay *dialog = w.window->autoSplayDialog;
        const QStringList inserted = State();
        int undoBefore = UndoCount();

        // Auto-Splay: one plane, all twelve cabinets on it.
        SpeakerSysLSIntersectionDataMap cuts{{first, {StraightCut(QStringLiteral("Seats"), 6.0, 30.0)}}};
        dialog->PopulateData({system}, cuts);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto *planes = dialog->findChild<QTableWidget *>(QStringLiteral("predictionPlaneTable"));
        QVERIFY(planes);
        auto rowCombo = [planes](int column) {
            QWidget *frame = planes->cellWidget(0, column);
            return frame ? frame->findChild<QComboBox *>() : nullptr;
        };
        QVERIFY(WorkflowWindow::Pick(rowCombo(0), QStringLiteral("Seats - Face 1")));
        QComboBox *count = rowCombo(1);
        QVERIFY(count && count->count() > 1);
        QVERIFY(WorkflowWindow::Pick(count, count->itemText(count->count() - 1)));
        QVERIFY(WorkflowWindow::ClickIn(dialog, "applyBtn"));
        const QStringList splayed = State();
        QCOMPARE(UndoCount(), undoBefore + 1);
        QVERIFY2(splayed != inserted, "auto-splay changed nothing");
        // The splays move this rig's centre of gravity off its pickups: that
        // warning is the one box shown.
        const QStringList told = w.TakeShown();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(QStringLiteral("WARNING: The rig Auto-Splay wrote for %1 is outside").arg(first)),
                 qPrintable(told.first()));
        UndoRedoBetween(inserted, splayed, QStringLiteral("auto-splay"));
        if (QTest::currentTestFailed())
            return;

        // The move: X and then the rotation typed into the window.
        undoBefore = UndoCount();
        auto *x = dialog->findChild<QAbstractSpinBox *>(QStringLiteral("xPos"));
        auto *rotation = dialog->findChild<QAbstractSpinBox *>(QStringLiteral("zRot"));
        QVERIFY(x && rotation);
        QVERIFY(WorkflowWindow::TypeInto(x, QStringLiteral("2")));
        const QStringList moved = State();
        QCOMPARE(UndoCount(), undoBefore + 1);
        QVERIFY(WorkflowWindow::TypeInto(rotation, QStringLiteral("15")));
        const QStringList turned = State();
        QCOMPARE(UndoCount(), undoBefore + 2);
        dialog->hide();
        QVERIFY(w.Trigger("actionUndo"));
        QCOMPARE(State(), moved);
        UndoRedoBetween(splayed, moved, QStringLiteral("move"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(w.Trigger("actionRedo"));
        QCOMPARE(State(), turned);

        QCOMPARE(Systems()->item(0, 0)->text(), first);
    }

    // Two flown systems of twelve cabinets; the first picked in the Express
    // Settings tab's selector and a splay of its splay table changed: one
    // step that one Undo takes back whole (the array stays, its splays as
    // before) and Redo brings again, the systems in their order.
    void expressSplayEditIsOneStep()
    {
        const QString first = ShowFirstOfTwoInExpress();
        QVERIFY(!first.isEmpty());
        QTableWidget *splays = w.window->expressSettingsUi->splayTable;
        auto *splay = QelCellFrame::ChildAt<QComboBox>(splays, 5, 1);
        QVERIFY(splay && splay->isVisible() && splay->isEnabled());
        QCOMPARE(splay->currentText(), P()->flownArrays.value(first)->getLsSystemelement().at(5)->getSplayAngle());
        QVERIFY(splay->currentText() != Degrees("2"));
        const QStringList before = State();
        const int undoBefore = UndoCount();

        QVERIFY(WorkflowWindow::Pick(splay, Degrees("2")));
        QApplication::processEvents();
        const QStringList edited = State();
        QCOMPARE(UndoCount(), undoBefore + 1);
        QCOMPARE(P()->flownArrays.value(first)->getLsSystemelement().at(5)->getSplayAngle(), Degrees("2"));
        QVERIFY2(edited != before, "the splay changed nothing");
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        for (int round = 0; round < 2; ++round)
            UndoRedoBetween(before, edited, QStringLiteral("express splay, round %1").arg(round + 1));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Systems()->item(0, 0)->text(), first);
        QCOMPARE(UndoCount(), undoBefore + 1);
    }

    // Two flown systems, the first shown in the Express Settings tab; its
    // centre-lines button clicked: the system's centre-line flag changes as
    // one step that Undo takes back and Redo brings again.
    void expressCentreLinesClickIsOneStep()
    {
        const QString first = ShowFirstOfTwoInExpress();
        QVERIFY(!first.isEmpty());
        QPushButton *toggle = w.window->expressSettingsUi->centerLinesToggle;
        QVERIFY(toggle->isVisible() && toggle->isEnabled());
        const bool was = P()->flownArrays.value(first)->getAnchor()->getIsCenterLine();
        QCOMPARE(toggle->isChecked(), was);
        const QStringList before = State();
        const int undoBefore = UndoCount();
        QTest::mouseClick(toggle, Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(P()->flownArrays.value(first)->getAnchor()->getIsCenterLine(), !was);
        QCOMPARE(UndoCount(), undoBefore + 1);
        const QStringList clicked = State();
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        // The flag is the system's own, beside what State describes.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(w.Trigger("actionUndo"));
            QCOMPARE(State(), before);
            QCOMPARE(P()->flownArrays.value(first)->getAnchor()->getIsCenterLine(), was);
            QVERIFY(w.Trigger("actionRedo"));
            QCOMPARE(State(), clicked);
            QCOMPARE(P()->flownArrays.value(first)->getAnchor()->getIsCenterLine(), !was);
        }
        QCOMPARE(UndoCount(), undoBefore + 1);
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    // The loudspeaker page's fields and a closed splay list, each driven by
    // a key the user holds.
    void expressHeldKeyIsOneStep_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("key");
        QTest::newRow("X") << QStringLiteral("XPos") << int(Qt::Key_Up);
        QTest::newRow("toe") << QStringLiteral("XYRot") << int(Qt::Key_Up);
        QTest::newRow("closed splay list") << QStringLiteral("splay") << int(Qt::Key_Down);
    }

    // Two flown systems of twelve cabinets, the first shown in the Express
    // Settings tab. The key held in the widget for 43 auto-repeats moves the
    // system at every repeat and records nothing until it is let go; its
    // release records one step that Undo takes back exactly and Redo brings
    // again. A spin of the wheel over the widget changes nothing and records
    // nothing (the fields and lists leave the wheel to the page), and two
    // separate presses of the other key that follow are two steps, each
    // taken back by its own Undo.
    void expressHeldKeyIsOneStep()
    {
        QFETCH(QString, widget);
        QFETCH(int, key);
        const QString first = ShowFirstOfTwoInExpress();
        QVERIFY(!first.isEmpty());
        Ui_QelExpressSettings *form = w.window->expressSettingsUi;
        QVERIFY(P()->flownArrays.value(first) && P()->flownArrays.value(first)->getAnchor());
        const bool isSplay = widget == QLatin1String("splay");
        QPointer<QWidget> target = isSplay ? static_cast<QWidget *>(QelCellFrame::ChildAt<QComboBox>(form->splayTable, 5, 1))
                                           : form->LoudspeakerWidget->findChild<QDoubleSpinBox *>(widget);
        QVERIFY(target && target->isVisible() && target->isEnabled());
        // What the widget shows and what the system holds of it, as texts.
        const auto shown = [&] {
            if (auto *combo = qobject_cast<QComboBox *>(target.data()))
                return combo->currentText();
            return QString::number(qobject_cast<QDoubleSpinBox *>(target.data())->value(), 'f', 3);
        };
        // The record as the project holds it now (an Undo replaces it).
        const auto held = [&] {
            const QelSystemLoudSpeakerArray *record = P()->flownArrays.value(first);
            const QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
            if (isSplay)
                return record->getLsSystemelement().at(5)->getSplayAngle();
            const double toDisplay = QelUnitManager::GetUnitFactor(
                2, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
            return QString::number(widget == QLatin1String("XPos") ? anchor->getX() * toDisplay
                                                                   : anchor->getToeAngle(),
                                   'f', 3);
        };
        QCOMPARE(held(), shown());
        const QString start = shown();
        const QStringList before = State();
        const int undoBefore = UndoCount();
        target->setFocus(Qt::OtherFocusReason);

        // The held key: the system follows every repeat, nothing recorded yet.
        QStringList during;
        HeldKeys::Hold(target, Qt::Key(key), 43, [&] {
            QVERIFY(target);
            QCOMPARE(held(), shown());
            QCOMPARE(UndoCount(), undoBefore);
            during << shown();
        });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(target);
        QTRY_COMPARE(UndoCount(), undoBefore + 1);
        const QStringList afterHold = State();
        QVERIFY2(shown() != start, qPrintable(shown()));
        QCOMPARE(held(), shown());
        QVERIFY(afterHold != before);
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        UndoRedoBetween(before, afterHold, QStringLiteral("held ") + widget);
        if (QTest::currentTestFailed())
            return;

        // The wheel, then two separate presses of the other key.
        QVERIFY(target);
        const QString heldShown = shown();
        HeldKeys::Spin(target, 5);
        QCOMPARE(shown(), heldShown);
        QCOMPARE(UndoCount(), undoBefore + 1);
        const Qt::Key other = key == Qt::Key_Up ? Qt::Key_Down : Qt::Key_Up;
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, other);
        QApplication::processEvents();
        QCOMPARE(UndoCount(), undoBefore + 2);
        const QStringList once = State();
        QVERIFY(target);
        QTest::keyClick(target, other);
        QApplication::processEvents();
        QCOMPARE(UndoCount(), undoBefore + 3);
        const QStringList twice = State();
        QVERIFY(once != afterHold && twice != once);
        QCOMPARE(held(), shown());
        // Once the wheel would have rested, nothing more is recorded.
        QTest::qWait(500);
        QCOMPARE(UndoCount(), undoBefore + 3);
        QVERIFY(w.Trigger("actionUndo"));
        QVERIFY2(State() == once, qPrintable(Differences("second press undone", State(), once)));
        QVERIFY(w.Trigger("actionUndo"));
        QVERIFY2(State() == afterHold, qPrintable(Differences("first press undone", State(), afterHold)));
        QVERIFY(w.Trigger("actionUndo"));
        QVERIFY2(State() == before, qPrintable(Differences("hold undone", State(), before)));
        QCOMPARE(Systems()->item(0, 0)->text(), first);
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    // Every page with the three position fields.
    void heldKeyInThePageIsOneStep_data() { applyDropsThePressureMap_data(); }

    // With a first system inserted and a second applied, Up held in the
    // page's X field (43 auto-repeats) changes nothing of the project
    // while the page is not applied; the Apply that follows is one step
    // that Undo takes back to the applied system and Redo brings again.
    void heldKeyInThePageIsOneStep()
    {
        QFETCH(QString, title);
        QVERIFY(!InsertDefault(title).isEmpty());
        QVERIFY(OpenPage(title));
        QVERIFY(Apply());
        const QStringList applied = State();
        const int undoBefore = UndoCount();
        auto *x = WorkflowWindow::In<QDoubleSpinBox>(Insert(), "xRefPos");
        QVERIFY(x && x->isVisible() && x->isEnabled());
        const double startX = x->value();
        x->setFocus(Qt::OtherFocusReason);
        HeldKeys::Hold(x, Qt::Key_Up, 43);
        QApplication::processEvents();
        QVERIFY2(x->value() >= startX + 2 * x->singleStep(), qPrintable(QString::number(x->value())));
        QCOMPARE(UndoCount(), undoBefore);
        QVERIFY2(State() == applied, qPrintable(Differences("held", State(), applied)));
        QVERIFY(Apply());
        const QStringList moved = State();
        QCOMPARE(UndoCount(), undoBefore + 1);
        QVERIFY(moved != applied);
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        Insert()->close();
        QTRY_VERIFY(!Insert()->isVisible());
        UndoRedoBetween(applied, moved, QStringLiteral("held X applied"));
    }

    // A step that cannot be taken (its system's layer locked) is told.
    void undoThatCannotActSaysSo()
    {
        QVERIFY(!InsertDefault(QelConst::INSERT_PAGE_FLOWN).isEmpty());
        QVERIFY(!P()->loudspeakerObjects.isEmpty());
        QelLayer *layer = P()->loudspeakerObjects.first()->GetLayer();
        QVERIFY(layer);
        layer->SetLockLayer(true);
        const QStringList locked = State();
        QVERIFY(w.Trigger("actionUndo"));
        QCOMPARE(State(), locked);
        const QStringList shown = w.TakeShown();
        layer->SetLockLayer(false);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().endsWith(QLatin1String(": The last change could not be undone.")), qPrintable(shown.first()));
        QVERIFY(w.Trigger("actionUndo"));
        QCOMPARE(InventoryRows(Systems()), QStringList());
    }
};

KELD_WORKFLOW_TEST_MAIN(TestInsertUpdateUndo)
#include "tst_insert_update_undo.moc"
