// Undo and redo of the settings panels' edits, as a user meets them in the
// main window: a system of each of the seven kinds inserted with the page's
// defaults, picked in the inventory, one edit made in Object Settings with
// keys and clicks (a splay, a model, a count, a name, a typed angle), then Edit >
// Undo twice and Edit > Redo twice. After each step the project (every system of every
// kind with its placement, cabinets, splays, names, scene object and layer)
// and the inventory's rows are what they were at that point: one undo gives
// the system as it was before the edit, the second takes the insertion
// back, and the redos bring the insertion and then the edit again. A value
// typed with several keys is one step, not one per key; so is a stepping key
// held down (all its auto-repeats) and a spin of the wheel.
#include "tests/Insert/LoudspeakerInsertState.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Panels/PanelDriving.h"
#include "tests/Panels/PanelWindowDriving.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"
#include "tests/Systems/SystemObjectFixture.h"
#include "tests/Workflow/HeldKeys.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelObject.h"
#include "Insert/QelFlownLSInsert.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelHomePage.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "ui_QelHomePage.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// The edit a case makes in the panel.
enum class PanelEdit {
    // A different entry picked in a combo of the elements table: the first
    // row from firstRow with a combo in column that offers more than one.
    TableCombo,
    // A button of the panel clicked (a column of the N-point source grid).
    Button,
    // A different entry of a combo of the panel (the gradient quantity).
    PanelCombo,
    // A value typed into a spin box of the panel and committed with Return.
    Typed,
    // A name typed over the panel's name and committed with Return.
    Named,
};

struct PanelUndoCase
{
    QString page;
    PanelEdit edit;
    const char *widget;
    int firstRow = 0;
    int column = 0;
    QString typed;
};

// A system as a user and the project file can tell it: name, kind,
// placement, each cabinet's model, splay, centre line and routing, the scene
// object and its layer. A rigging frame or plate carries no centre line (the
// panels and the rebuild store it off, the N-point source page on): its flag
// is left out.
QStringList Describe(const QelSystemLoudSpeakerArray *array)
{
    if (!array || !array->getAnchor())
        return {QStringLiteral("no system")};
    const QelSystemLoudSpeakerAnchor *anchor = array->getAnchor();
    QStringList lines;
    lines << QStringLiteral("name %1 type %2").arg(anchor->getName(), anchor->getType());
    lines << QStringLiteral("at %1 %2 %3 angles %4 %5 %6")
                 .arg(anchor->getX(), 0, 'f', 6)
                 .arg(anchor->getY(), 0, 'f', 6)
                 .arg(anchor->getZ(), 0, 'f', 6)
                 .arg(anchor->getRollAngle())
                 .arg(anchor->getTiltAngle())
                 .arg(anchor->getToeAngle());
    for (const QelSystemLoudSpeakerElement *cabinet : array->getLsSystemelement()) {
        if (!cabinet)
            continue;
        const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(cabinet->getModel());
        const bool frame = rig && rig->isGridModel();
        lines << QStringLiteral("cabinet %1 splay %2 centre %3 routed %4 / %5")
                     .arg(cabinet->getModel(), cabinet->getSplayAngle(),
                          frame ? QStringLiteral("-") : QString::number(cabinet->getIsCenterLine()),
                          cabinet->getProcessorName(), cabinet->getOutputChannel());
    }
    const QelSystemObject *object = array->GetModelObject();
    const QelLayer *layer = object ? object->GetLayer() : nullptr;
    lines << (object ? QStringLiteral("object %1 on %2")
                           .arg(object->GetName(), layer ? QString::fromStdString(layer->GetLayerName())
                                                         : QStringLiteral("no layer"))
                     : QStringLiteral("no object"));
    return lines;
}

// Every system of every kind as a user and the project file can tell it,
// the kind's map named first.
QStringList ProjectState(QelProject *project)
{
    QStringList lines;
    const QList<QPair<QString, const QMap<QString, QelSystemLoudSpeakerArray *> *>> maps{
        {QStringLiteral("single"), &project->singleArrays},
        {QStringLiteral("column"), &project->kolArrays},
        {QStringLiteral("flown"), &project->flownArrays},
        {QStringLiteral("ground"), &project->groundStackedArrays},
        {QStringLiteral("gradient"), &project->gradientArrays},
        {QStringLiteral("point source"), &project->pointSourceArrays},
        {QStringLiteral("N-point source"), &project->nPointSourceArrays}};
    for (const auto &map : maps) {
        for (auto at = map.second->cbegin(); at != map.second->cend(); ++at) {
            lines << map.first + QStringLiteral(" filed as ") + at.key();
            lines << Describe(at.value());
        }
    }
    QStringList objects = project->loudspeakerObjects.keys();
    objects.sort();
    lines << QStringLiteral("scene objects: ") + objects.join(QStringLiteral(", "));
    // A column array brings its own processor.
    lines << QStringLiteral("processors: ") + project->processorNames.join(QStringLiteral(", "));
    return lines;
}

// The system filed under that name in any of the seven maps; null when none is.
const QelSystemLoudSpeakerArray *RecordNamed(const QelProject *project, const QString &name)
{
    for (const QMap<QString, QelSystemLoudSpeakerArray *> *map :
         {&project->singleArrays, &project->kolArrays, &project->flownArrays, &project->groundStackedArrays,
          &project->gradientArrays, &project->pointSourceArrays, &project->nPointSourceArrays}) {
        if (map->value(name))
            return map->value(name);
    }
    return nullptr;
}

// A pick in the combo's list, as a user clicks it.
void PickEntry(QComboBox *box, int index)
{
    QVERIFY(box && index >= 0 && index < box->count());
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentIndex(), index);
    QApplication::processEvents();
}

} // namespace

Q_DECLARE_METATYPE(PanelEdit)

class TestSettingsPanelUndo : public QObject
{
    Q_OBJECT
    std::unique_ptr<InventoryWindow> f;
    // What a case could see of the insert window as it was built.
    LoudspeakerInsertState::AsBuilt insertAsBuilt;
    // The loaded models' physical data as loaded.
    LoudspeakerInsertState::LoadedModels loaded;

    QelHomePage *Window() const { return f->window.get(); }
    QelFlownLSInsert *InsertWindow() const { return Window()->loudspeakerInsert; }

    QStringList Shown() const
    {
        QStringList texts;
        for (const QelShownMessage &m : f->shown)
            texts << m.title + QStringLiteral(": ") + m.text;
        return texts;
    }
    QStringList Inventory() const { return InventoryWindow::Names(Window()->ui->LoudSpeakerTable); }
    int UndoSteps() const
    {
        const QelActionExecution *undo = f->project->getActionExe();
        return undo && undo->GetActionHistory() ? int(undo->GetActionHistory()->UndoList().size()) : -1;
    }

    // Edit > Undo or Edit > Redo, and the loop run as after a click.
    void Step(bool redo)
    {
        (redo ? Window()->ui->actionRedo : Window()->ui->actionUndo)->trigger();
        QApplication::processEvents();
    }

    // The row of the table combo the last edit picked in, and what the
    // edited widget showed before (see PanelShows).
    int editedRow = -1;
    QString editedFrom;

    // What the widget the case edits shows: the table combo's or the
    // panel's combo's text, the grid's choices shown (a column more),
    // the typed field's text.
    QString PanelShows(QWidget *panel, const PanelUndoCase &edit) const
    {
        switch (edit.edit) {
        case PanelEdit::TableCombo: {
            auto *table = PanelWindowDriving::Visible<QTableWidget>(panel, edit.widget);
            auto *box = table ? QelCellFrame::ChildAt<QComboBox>(table, editedRow, edit.column) : nullptr;
            return box ? box->currentText() : QStringLiteral("no combo");
        }
        case PanelEdit::Button: {
            auto *grid = PanelWindowDriving::Visible<QTableWidget>(panel, "systemElements_tableWidget");
            int shown = 0;
            for (const QComboBox *cell : grid ? grid->findChildren<QComboBox *>() : QList<QComboBox *>())
                shown += cell->isVisible() ? 1 : 0;
            return QStringLiteral("%1 choices in the grid").arg(shown);
        }
        case PanelEdit::PanelCombo: {
            auto *box = PanelWindowDriving::Visible<QComboBox>(panel, edit.widget);
            return box ? box->currentText() : QStringLiteral("no combo");
        }
        case PanelEdit::Typed: {
            auto *field = PanelWindowDriving::Visible<QAbstractSpinBox>(panel, edit.widget);
            return field ? field->text() : QStringLiteral("no field");
        }
        case PanelEdit::Named: {
            auto *field = PanelWindowDriving::Visible<QLineEdit>(panel, edit.widget);
            return field ? field->text() : QStringLiteral("no field");
        }
        }
        return QString();
    }

    // The panel's edit of the case, as a user makes it.
    void Edit(QWidget *panel, const PanelUndoCase &edit)
    {
        editedFrom = PanelShows(panel, edit);
        switch (edit.edit) {
        case PanelEdit::TableCombo: {
            auto *table = PanelWindowDriving::Visible<QTableWidget>(panel, edit.widget);
            QVERIFY2(table && table->isVisible(), edit.widget);
            QComboBox *box = nullptr;
            for (int row = edit.firstRow; row < table->rowCount() && !box; ++row) {
                auto *cell = QelCellFrame::ChildAt<QComboBox>(table, row, edit.column);
                if (cell && cell->isVisible() && cell->isEnabled() && cell->count() > 1) {
                    box = cell;
                    editedRow = row;
                }
            }
            QVERIFY2(box, "no combo with a choice in the table");
            editedFrom = box->currentText();
            PickEntry(box, (box->currentIndex() + 1) % box->count());
            break;
        }
        case PanelEdit::Button: {
            auto *button = PanelWindowDriving::Visible<QPushButton>(panel, edit.widget);
            QVERIFY2(button && button->isVisible() && button->isEnabled(), edit.widget);
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
            break;
        }
        case PanelEdit::PanelCombo: {
            auto *box = PanelWindowDriving::Visible<QComboBox>(panel, edit.widget);
            QVERIFY2(box && box->isVisible() && box->count() > 1, edit.widget);
            PickEntry(box, box->currentIndex() == box->count() - 1 ? 0 : box->currentIndex() + 1);
            break;
        }
        case PanelEdit::Typed: {
            auto *field = PanelWindowDriving::Visible<QAbstractSpinBox>(panel, edit.widget);
            QVERIFY2(field && field->isVisible(), edit.widget);
            CommitTyped(field, edit.typed);
            QApplication::processEvents();
            break;
        }
        case PanelEdit::Named: {
            auto *field = PanelWindowDriving::Visible<QLineEdit>(panel, edit.widget);
            QVERIFY2(field && field->isVisible(), edit.widget);
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
            QTest::keyClicks(field, edit.typed);
            QTest::keyClick(field, Qt::Key_Return);
            QApplication::processEvents();
            break;
        }
        }
    }

    // Inserted and picked: the system's name, its panel shown.
    QString InsertAndPick(const QString &page, QWidget **panel)
    {
        const QString name = PanelWindowDriving::InsertDefault(Window(), page);
        if (name.isEmpty() || !PanelWindowDriving::Pick(Window(), name))
            return QString();
        *panel = PanelWindowDriving::Panel(Window(), page);
        if (!*panel || !QTest::qWaitFor([panel] { return (*panel)->isVisible(); }))
            return QString();
        return name;
    }

    // A system of the page inserted and picked (its name), the X field of
    // its shown panel; null when a step fails or the field is not in use.
    QDoubleSpinBox *InsertedXField(const QString &page, QString &name)
    {
        QWidget *panel = nullptr;
        name = InsertAndPick(page, &panel);
        auto *field = name.isEmpty() ? nullptr : PanelWindowDriving::Visible<QDoubleSpinBox>(panel, "xRefPos");
        return field && field->isVisible() && field->isEnabled() ? field : nullptr;
    }

    static void AddKinds()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<PanelEdit>("edit");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
    }

private slots:
    // One main window serves every case, as a user's window serves project
    // after project: built once with every model loaded, and each case
    // starts on a new project with the window and its insert window as
    // built (LoudspeakerInsertState::StartNextCase fails the case, naming
    // what differs, otherwise) and the models' data as loaded.
    void initTestCase()
    {
        qRegisterMetaType<PanelEdit>();
        LoadChainRegistry();
        // Every model of the product line with its data and a mesh, so that
        // whatever a page offers can be inserted and shown; loaded before the
        // window lists them (the single page lists the models with data).
        QStringList names;
        for (const QelProductModel &model : def().models) {
            QVERIFY2(LoadModel(model.name), qPrintable(model.name));
            names << model.name;
        }
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        f.reset(new InventoryWindow);
        // The development mode offers every page, the column page among them.
        f->project->projectSettings->applicationMode = 0;
        loaded.Keep(names);
        LoudspeakerInsertState::TakeAsBuilt(*f, insertAsBuilt);
    }
    void cleanupTestCase()
    {
        LoudspeakerInsertState::Release(f);
        QelUnitManager::ResetToDefaults();
        ReleaseChainRegistry();
    }
    void init()
    {
        loaded.Restore();
        LoudspeakerInsertState::StartNextCase(*f, insertAsBuilt, [](QelProject *project) {
            project->projectSettings->applicationMode = 0;
        });
    }
    void cleanup()
    {
        if (InsertWindow() && InsertWindow()->isVisible())
            InsertWindow()->close();
    }

    void editUndoneThenRedone_data()
    {
        AddKinds();
        const QString table = QStringLiteral("systemElements_tableWidget");
        // A splay below the top cabinet.
        QTest::newRow("flown splay") << QelConst::INSERT_PAGE_FLOWN << PanelEdit::TableCombo << table << 1 << 2
                                     << QString();
        QTest::newRow("ground-stacked splay") << QelConst::INSERT_PAGE_GROUND_STACKED << PanelEdit::TableCombo << table
                                              << 0 << 2 << QString();
        QTest::newRow("point-source splay") << QelConst::INSERT_PAGE_POINT_SOURCE << PanelEdit::TableCombo << table
                                            << 1 << 2 << QString();
        // A column more in the grid: the count of cabinets.
        QTest::newRow("N-point source column") << QelConst::INSERT_PAGE_N_POINT_SOURCE << PanelEdit::Button
                                               << QStringLiteral("addColumnButton") << 0 << 0 << QString();
        QTest::newRow("gradient quantity") << QelConst::INSERT_PAGE_GRADIENT << PanelEdit::PanelCombo
                                           << QStringLiteral("quantityComboBox") << 0 << 0 << QString();
        // The one cabinet's model.
        QTest::newRow("single model") << QelConst::INSERT_PAGE_INDIVIDUAL << PanelEdit::TableCombo << table << 0 << 0
                                      << QString();
        // A new name typed: the inventory and the maps follow it back and forth.
        QTest::newRow("flown name") << QelConst::INSERT_PAGE_FLOWN << PanelEdit::Named
                                    << QStringLiteral("insertObjectName") << 0 << 0 << QStringLiteral("Main Left");
        // A turn typed: the toe angle.
        QTest::newRow("column toe") << QelConst::INSERT_PAGE_KOL << PanelEdit::Typed << QStringLiteral("toeAngle")
                                    << 0 << 0 << QStringLiteral("35");
    }
    void editUndoneThenRedone()
    {
        QFETCH(QString, page);
        QFETCH(PanelEdit, edit);
        QFETCH(QString, widget);
        QFETCH(int, firstRow);
        QFETCH(int, column);
        QFETCH(QString, typed);
        const QByteArray widgetName = widget.toLatin1();

        const QStringList empty = ProjectState(f->project);
        const QStringList emptyRows = Inventory();
        QWidget *panel = nullptr;
        const QString name = InsertAndPick(page, &panel);
        QVERIFY2(!name.isEmpty(), qPrintable(Shown().join(QLatin1Char('\n'))));
        const QStringList inserted = ProjectState(f->project);
        const QStringList insertedRows = Inventory();

        QCOMPARE(insertedRows, emptyRows + QStringList{name});
        const int stepsBefore = UndoSteps();

        const PanelUndoCase made{page, edit, widgetName.constData(), firstRow, column, typed};
        Edit(panel, made);
        if (QTest::currentTestFailed())
            return;
        const QString shownBefore = editedFrom;
        const QString shownEdited = PanelShows(panel, made);
        QVERIFY2(shownEdited != shownBefore, qPrintable(shownEdited));
        const QStringList edited = ProjectState(f->project);
        const QStringList editedRows = Inventory();
        QVERIFY2(edited != inserted, "the edit changed nothing");
        QCOMPARE(editedRows.size(), insertedRows.size());
        if (edit != PanelEdit::Named)
            QCOMPARE(editedRows, insertedRows);
        QCOMPARE(UndoSteps(), stepsBefore + 1);
        QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join(QLatin1Char('\n'))));

        // Back to the system as it was before the edit; the panel, still
        // shown, shows it so.
        Step(false);
        QCOMPARE(ProjectState(f->project), inserted);
        QCOMPARE(Inventory(), insertedRows);
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(PanelShows(panel, made), shownBefore);
        // For a person to look at: the panel after the undo.
        SaveWidgetPicture(Window(), QStringLiteral("undone %1").arg(QString::fromLatin1(QTest::currentDataTag())));
        // The insertion taken back.
        Step(false);
        QCOMPARE(ProjectState(f->project), empty);
        QCOMPARE(Inventory(), emptyRows);
        // Inserted again, then edited again (the panel showing the edit).
        Step(true);
        QCOMPARE(ProjectState(f->project), inserted);
        QCOMPARE(Inventory(), insertedRows);
        Step(true);
        QCOMPARE(ProjectState(f->project), edited);
        QCOMPARE(Inventory(), editedRows);
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(PanelShows(panel, made), shownEdited);
        QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join(QLatin1Char('\n'))));
    }

    void typedValueIsOneStep_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("flown") << QelConst::INSERT_PAGE_FLOWN;
        QTest::newRow("ground-stacked") << QelConst::INSERT_PAGE_GROUND_STACKED;
        QTest::newRow("point source") << QelConst::INSERT_PAGE_POINT_SOURCE;
        QTest::newRow("N-point source") << QelConst::INSERT_PAGE_N_POINT_SOURCE;
        QTest::newRow("gradient") << QelConst::INSERT_PAGE_GRADIENT;
        QTest::newRow("single") << QelConst::INSERT_PAGE_INDIVIDUAL;
        QTest::newRow("column") << QelConst::INSERT_PAGE_KOL;
    }
    void typedValueIsOneStep()
    {
        QFETCH(QString, page);
        QString name;
        QDoubleSpinBox *field = InsertedXField(page, name);
        QVERIFY2(field, qPrintable(Shown().join(QLatin1Char('\n'))));
        const QStringList inserted = ProjectState(f->project);
        const int stepsBefore = UndoSteps();

        // Six keys, each handled before the next as a user types them,
        // record nothing; Return commits the value: one step.
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        for (const QChar key : QStringLiteral("12.375")) {
            QTest::keyClicks(field, QString(key));
            QApplication::processEvents();
            QCOMPARE(UndoSteps(), stepsBefore);
        }
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        const QelSystemLoudSpeakerArray *record = RecordNamed(f->project, name);
        QVERIFY(record && record->getAnchor());
        QCOMPARE(record->getAnchor()->getX(), 12.375);
        QCOMPARE(UndoSteps(), stepsBefore + 1);

        // One undo: the system where it was; the next takes the insertion back.
        Step(false);
        QCOMPARE(ProjectState(f->project), inserted);
        QCOMPARE(Inventory(), QStringList{name});
        Step(false);
        QVERIFY(f->project->loudspeakerObjects.isEmpty());
        QVERIFY(Inventory().isEmpty());
        QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join(QLatin1Char('\n'))));
    }

    // A name typed in the panel's name field and committed with Return, the
    // field keeping the focus: the first Ctrl+Z pressed in the field, or the
    // first Edit > Undo picked from the menu bar, gives the system its old
    // name back (the panel showing it), and the next takes the insertion back.
    void renameUndoneFromTheField_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("menu");
        const QList<QPair<const char *, QString>> pages{{"flown", QelConst::INSERT_PAGE_FLOWN},
                                                        {"ground-stacked", QelConst::INSERT_PAGE_GROUND_STACKED},
                                                        {"point source", QelConst::INSERT_PAGE_POINT_SOURCE},
                                                        {"N-point source", QelConst::INSERT_PAGE_N_POINT_SOURCE},
                                                        {"gradient", QelConst::INSERT_PAGE_GRADIENT},
                                                        {"single", QelConst::INSERT_PAGE_INDIVIDUAL},
                                                        {"column", QelConst::INSERT_PAGE_KOL}};
        for (const auto &entry : pages) {
            QTest::addRow("%s, Ctrl+Z", entry.first) << entry.second << false;
            QTest::addRow("%s, Edit menu", entry.first) << entry.second << true;
        }
    }
    void renameUndoneFromTheField()
    {
        QFETCH(QString, page);
        QFETCH(bool, menu);
        QWidget *panel = nullptr;
        const QString name = InsertAndPick(page, &panel);
        QVERIFY2(!name.isEmpty(), qPrintable(Shown().join(QLatin1Char('\n'))));
        const QStringList inserted = ProjectState(f->project);
        const int stepsBefore = UndoSteps();
        auto *field = PanelWindowDriving::Visible<QLineEdit>(panel, "insertObjectName");
        QVERIFY(field && field->isVisible());
        QCOMPARE(field->text(), name);

        // The keys go where the focus is: the main window active, as after
        // the user's click on the row.
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(field));
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Stack A"));
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        QVERIFY(RecordNamed(f->project, QStringLiteral("Stack A")));
        QCOMPARE(UndoSteps(), stepsBefore + 1);
        QCOMPARE(Inventory(), QStringList{QStringLiteral("Stack A")});
        QVERIFY(field->hasFocus());

        const auto undoOnce = [&] {
            if (!menu) {
                QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
                QApplication::processEvents();
                return;
            }
            QMenuBar *bar = Window()->menuBar();
            QMenu *edit = Window()->ui->menuEdit;
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(edit->menuAction()).center());
            QTRY_VERIFY(edit->isVisible());
            QAction *undo = Window()->ui->actionUndo;
            QVERIFY(undo->isEnabled());
            QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->actionGeometry(undo).center());
            QTRY_VERIFY(!edit->isVisible());
            QApplication::processEvents();
        };

        // The first press: the old name back, in the project, the
        // inventory and the panel, which still shows the system.
        undoOnce();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ProjectState(f->project), inserted);
        QCOMPARE(Inventory(), QStringList{name});
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(PanelWindowDriving::Visible<QLineEdit>(panel, "insertObjectName")->text(), name);
        // The next: the insertion taken back.
        undoOnce();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(f->project->loudspeakerObjects.isEmpty());
        QVERIFY(Inventory().isEmpty());
        QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join(QLatin1Char('\n'))));
    }

    void heldKeyIsOneStep_data() { typedValueIsOneStep_data(); }
    // Up held in the X field for 43 auto-repeats: X goes up step by step
    // (by the keys, and once the hold lasts, by the field's own repeat),
    // nothing is recorded while the key is down, and its release records
    // one step that one Undo takes back whole. A spin of the wheel over the
    // field then changes nothing (the fields leave the wheel to the
    // scrolling panel) and records nothing, and a click of Down that follows
    // the spin before the wheel rests is a step of its own.
    void heldKeyIsOneStep()
    {
        QFETCH(QString, page);
        QString name;
        QDoubleSpinBox *field = InsertedXField(page, name);
        QVERIFY2(field, qPrintable(Shown().join(QLatin1Char('\n'))));
        const QStringList inserted = ProjectState(f->project);
        const int stepsBefore = UndoSteps();
        field->setFocus(Qt::OtherFocusReason);
        const QelSystemLoudSpeakerArray *record = RecordNamed(f->project, name);
        QVERIFY(record && record->getAnchor());
        const double startX = record->getAnchor()->getX();
        QCOMPARE(field->value(), startX);
        const double step = field->singleStep();
        QVERIFY(step > 0.0);
        // The system follows the field (metres shown) at every repeat.
        const auto followed = [&] {
            const QelSystemLoudSpeakerArray *now = RecordNamed(f->project, name);
            return now && now->getAnchor() && qFuzzyCompare(now->getAnchor()->getX(), field->value());
        };

        HeldKeys::Hold(field, Qt::Key_Up, 43, [&] {
            QVERIFY(followed());
            QVERIFY2(field->value() >= startX + 2 * step, qPrintable(QString::number(field->value())));
            QCOMPARE(UndoSteps(), stepsBefore);
        });
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(UndoSteps(), stepsBefore + 1);
        QVERIFY(followed());
        const double heldX = field->value();
        const QStringList held = ProjectState(f->project);
        QVERIFY(held != inserted);

        HeldKeys::Spin(field, 5);
        QCOMPARE(field->value(), heldX);
        QCOMPARE(UndoSteps(), stepsBefore + 1);
        QTest::keyClick(field, Qt::Key_Down);
        QApplication::processEvents();
        QCOMPARE(UndoSteps(), stepsBefore + 2);
        QCOMPARE(field->value(), heldX - step);
        QVERIFY(followed());
        // Once the wheel would have rested, nothing more is recorded.
        QTest::qWait(500);
        QCOMPARE(UndoSteps(), stepsBefore + 2);

        Step(false);
        QCOMPARE(ProjectState(f->project), held);
        Step(false);
        QCOMPARE(ProjectState(f->project), inserted);
        QCOMPARE(Inventory(), QStringList{name});
        Step(true);
        QCOMPARE(ProjectState(f->project), held);
        QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestSettingsPanelUndo)
#include "tst_settings_panel_undo.moc"
