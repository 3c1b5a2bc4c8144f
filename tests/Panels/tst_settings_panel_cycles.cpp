// The settings panel of each array kind through one whole cycle in the main
// window, as a user runs it: two systems of the kind inserted with the
// page's defaults from the Insert Loudspeaker window, the first picked in the
// inventory and its panel opened on the Object Settings tab, its name and X
// position typed, a row (a quantity for a gradient array) added and taken
// away again, the second system picked (the panel bound to it), that one
// deleted with Delete, and the first picked again. Every step reaches the
// system's record and no message is shown. Built under AddressSanitizer too,
// with the five panels' code instrumented: every row, preview copy and
// record a panel builds on the way is freed once, and nothing leaks.
#include "tests/Insert/LoudspeakerInsertState.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Panels/PanelWindowDriving.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Panels/QelFlownLSObjectSettings.h"
#include "Panels/QelGradientLSObjectSettings.h"
#include "Panels/QelGroundStackedLSObjectSettings.h"
#include "Panels/QelNPointSourceLSObjectSettings.h"
#include "Panels/QelPointSourceLSObjectSettings.h"
#include "Project/QelProject.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <memory>

#ifndef KELD_TEST_METATYPE_SYSTEMKIND
#define KELD_TEST_METATYPE_SYSTEMKIND
Q_DECLARE_METATYPE(SystemKind)
#endif

namespace {

// How the panel of a kind is found and grown: the insert page's title, the
// panel's buttons that add and take away a row (the N-point source panel's: a
// column of its grid; none: the gradient panel's quantity list grows it).
struct PanelCycleKind
{
    SystemKind kind;
    QString page;
    const char *addRow;
    const char *removeRow;
};

PanelCycleKind PanelCycleOf(SystemKind kind)
{
    switch (kind) {
    case SystemKind::Flown:
        return {kind, QelConst::INSERT_PAGE_FLOWN, "insertElementFlownLSOS", "deleteElementFlownLSOS"};
    case SystemKind::GroundStacked:
        return {kind, QelConst::INSERT_PAGE_GROUND_STACKED, "insertElementGroundStackLS", "deleteElementGroundStackLS"};
    case SystemKind::PointSource:
        return {kind, QelConst::INSERT_PAGE_POINT_SOURCE, "insertElementPointSourceArrayOS",
                "deleteElementPointSourceArrayOS"};
    case SystemKind::NPointSource:
        return {kind, QelConst::INSERT_PAGE_N_POINT_SOURCE, "addColumnButton", "removeColumnButton"};
    default:
        return {kind, QelConst::INSERT_PAGE_GRADIENT, nullptr, nullptr};
    }
}

} // namespace

class TestSettingsPanelCycles : public QObject
{
    Q_OBJECT
    std::unique_ptr<InventoryWindow> f;
    // What a case could see of the insert window as it was built.
    LoudspeakerInsertState::AsBuilt insertAsBuilt;
    // The loaded models' physical data as loaded.
    LoudspeakerInsertState::LoadedModels loaded;

    QelHomePage *Window() const { return f->window.get(); }
    QelFlownLSInsert *InsertWindow() const { return Window()->loudspeakerInsert; }
    // The record the kind's panel is bound to; null when none.
    QelSystemLoudSpeakerArray *Bound(SystemKind kind) const
    {
        switch (kind) {
        case SystemKind::Flown: return Window()->flownSettings->GetBoundSystem();
        case SystemKind::GroundStacked: return Window()->groundStackedSettings->GetBoundSystem();
        case SystemKind::PointSource: return Window()->pointSourceSettings->GetBoundSystem();
        case SystemKind::NPointSource: return Window()->nPointSourceSettings->GetBoundArray();
        case SystemKind::Gradient: return Window()->gradientSettings->GetBoundSystem();
        default: return nullptr;
        }
    }
    QStringList Shown() const
    {
        QStringList texts;
        for (const QelShownMessage &m : f->shown)
            texts << m.title + QStringLiteral(": ") + m.text;
        return texts;
    }
    static void Click(QWidget *root, const char *name)
    {
        auto *button = PanelWindowDriving::Visible<QPushButton>(root, name);
        QVERIFY2(button && button->isVisible() && button->isEnabled(), name);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Text typed over the panel's field and committed with Return.
    static void Type(QWidget *panel, const char *name, const QString &text)
    {
        QWidget *field = PanelWindowDriving::Visible<QWidget>(panel, name);
        QVERIFY2(field && field->isVisible(), name);
        field->setFocus(Qt::OtherFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
            spin->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The gradient panel's quantity list: the entry of that index picked.
    static void PickQuantity(QWidget *panel, int index)
    {
        auto *box = PanelWindowDriving::Visible<QComboBox>(panel, "quantityComboBox");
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

private slots:
    // One main window serves every case, as a user's window serves project
    // after project: built once with every model loaded, and each case
    // starts on a new project with the window and its insert window as
    // built (LoudspeakerInsertState::StartNextCase fails the case, naming
    // what differs, otherwise) and the models' data as loaded.
    void initTestCase()
    {
        qRegisterMetaType<SystemKind>();
        LoadChainRegistry();
        // Every model of the product line with its data and a mesh, so that
        // whatever a page offers can be inserted and shown; loaded before the
        // window lists them.
        QStringList names;
        for (const QelProductModel &model : def().models) {
            QVERIFY2(LoadModel(model.name), qPrintable(model.name));
            names << model.name;
        }
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        f.reset(new InventoryWindow);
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
        LoudspeakerInsertState::StartNextCase(*f, insertAsBuilt);
    }
    void cleanup()
    {
        if (InsertWindow() && InsertWindow()->isVisible())
            InsertWindow()->close();
    }

    void bindEditRebindDelete_data()
    {
        QTest::addColumn<SystemKind>("kind");
        QTest::newRow("flown") << SystemKind::Flown;
        QTest::newRow("ground-stacked") << SystemKind::GroundStacked;
        QTest::newRow("point source") << SystemKind::PointSource;
        QTest::newRow("N-point source") << SystemKind::NPointSource;
        QTest::newRow("gradient") << SystemKind::Gradient;
    }
    void bindEditRebindDelete()
    {
        QFETCH(SystemKind, kind);
        const PanelCycleKind cycle = PanelCycleOf(kind);
        QMap<QString, QelSystemLoudSpeakerArray *> &records = MapOf(f->project, kind);

        // Two systems of the kind from the page's defaults.
        const QString first = PanelWindowDriving::InsertDefault(Window(), cycle.page);
        QVERIFY2(!first.isEmpty(), qPrintable(Shown().join(QLatin1Char('\n'))));
        const QString second = PanelWindowDriving::InsertDefault(Window(), cycle.page);
        QVERIFY2(!second.isEmpty(), qPrintable(Shown().join(QLatin1Char('\n'))));
        QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join(QLatin1Char('\n'))));
        QelSystemLoudSpeakerArray *firstRecord = records.value(first);
        QelSystemLoudSpeakerArray *secondRecord = records.value(second);
        QVERIFY(firstRecord && secondRecord && firstRecord != secondRecord);

        // The first picked: its panel shown and bound to it.
        QVERIFY(PanelWindowDriving::Pick(Window(), first));
        QWidget *panel = PanelWindowDriving::Panel(Window(), cycle.page);
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(Bound(kind), firstRecord);
        QCOMPARE(PanelWindowDriving::Visible<QLineEdit>(panel, "insertObjectName")->text(), first);

        // Its name and X position typed.
        const QString renamed = first + QStringLiteral(" Cycled");
        Type(panel, "insertObjectName", renamed);
        QTRY_VERIFY(records.contains(renamed));
        QVERIFY(!records.contains(first));
        QCOMPARE(records.value(renamed), firstRecord);
        QCOMPARE(Bound(kind), firstRecord);
        Type(panel, "xRefPos", QStringLiteral("4.5"));
        QTRY_COMPARE(firstRecord->getAnchor()->getX(), 4.5);

        // A row added and taken away again.
        const int cabinets = firstRecord->getLsSystemelement().size();
        if (cycle.addRow) {
            Click(panel, cycle.addRow);
            QTRY_VERIFY2(firstRecord->getLsSystemelement().size() > cabinets,
                         qPrintable(QString::number(firstRecord->getLsSystemelement().size())));
            Click(panel, cycle.removeRow);
            QTRY_COMPARE(firstRecord->getLsSystemelement().size(), cabinets);
        } else {
            auto *quantity = PanelWindowDriving::Visible<QComboBox>(panel, "quantityComboBox");
            QVERIFY(quantity && quantity->count() > 1);
            const int kept = quantity->currentIndex();
            PickQuantity(panel, kept == quantity->count() - 1 ? 0 : kept + 1);
            QTRY_VERIFY(firstRecord->getLsSystemelement().size() != cabinets);
            PickQuantity(panel, kept);
            QTRY_COMPARE(firstRecord->getLsSystemelement().size(), cabinets);
        }
        QCOMPARE(Bound(kind), firstRecord);
        QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join(QLatin1Char('\n'))));

        // The second picked: the same panel bound to it.
        QVERIFY(PanelWindowDriving::Pick(Window(), second));
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(Bound(kind), secondRecord);
        QCOMPARE(PanelWindowDriving::Visible<QLineEdit>(panel, "insertObjectName")->text(), second);

        // Deleted: the record and the system go, the panel lets go of it.
        QVERIFY(PanelWindowDriving::ShowCentralTab(Window(), QStringLiteral("Model View")));
        QAction *remove = Window()->findChild<QAction *>(QStringLiteral("actionDelete"));
        QVERIFY(remove && remove->isEnabled());
        remove->trigger();
        QApplication::processEvents();
        QTRY_VERIFY(!records.contains(second));
        QVERIFY(!f->project->loudspeakerObjects.contains(second));
        QVERIFY(!Bound(kind));
        QCOMPARE(InventoryWindow::RowOf(Window()->ui->LoudSpeakerTable, second), -1);

        // The first, renamed and moved, is shown again as it was left.
        QVERIFY(PanelWindowDriving::Pick(Window(), renamed));
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(Bound(kind), firstRecord);
        QCOMPARE(PanelWindowDriving::Visible<QLineEdit>(panel, "insertObjectName")->text(), renamed);
        QCOMPARE(firstRecord->getLsSystemelement().size(), cabinets);
        QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestSettingsPanelCycles)
#include "tst_settings_panel_cycles.moc"
