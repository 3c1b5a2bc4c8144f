// The N-point-source page in the Insert Loudspeaker window, opened from the
// main window's Insert menu and picked in the window's page switch as a user
// picks it: the grid walked into element records and factory lists in both
// layouts (splay texts and signs, processors carried to the loudspeakers and
// none on frames and plates, counts), the default
// name from the project's counter past taken names, the snapshot and the
// preview made once per opening and dropped on close and Cancel, the preview
// record following grid edits and the reference point, the processor lists,
// and the Tab rule of the toe-angle field.
#include "tests/Insert/InsertWindowFocus.h"
#include "tests/Insert/LoudspeakerInsertState.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Panels/NPointSourceNotComputed.h"
#include "tests/Systems/SpeakerDataFixture.h"
#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "MainWindow/QelMessageBox.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelNPointSourceGridWalk.h"
#include "Insert/QelNPointSourceLSInsert.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Panels/QelNPointSourceGrid.h"
#include "Panels/QelNPointSourceRules.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelActionTypes.h"

#include <vtkActor.h>
#include <vtkMatrix4x4.h>
#include <vtkRenderWindow.h>
#include <vtkTransform.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

#include <memory>

#ifndef KELD_TEST_METATYPE_STD_STRING
#define KELD_TEST_METATYPE_STD_STRING
Q_DECLARE_METATYPE(std::string)
#endif
#ifndef KELD_TEST_METATYPE_QEL_INVENTORY_TYPE
#define KELD_TEST_METATYPE_QEL_INVENTORY_TYPE
Q_DECLARE_METATYPE(QEL_INVENTORY_TYPE)
#endif

class TestNPointSourceInsertPage : public QObject
{
    Q_OBJECT
    std::unique_ptr<InventoryWindow> f;
    // What a case could see of the shared window's insert window as built,
    // and the models' data as loaded (cases change a model's depth).
    LoudspeakerInsertState::AsBuilt insertAsBuilt;
    LoudspeakerInsertState::LoadedModels loaded;
    QelFlownLSInsert *insertWindow() const { return f->window->loudspeakerInsert; }
    QelProject *project() const { return f->project; }
    QelNPointSourceLSInsert *page() const { return insertWindow()->findChild<QelNPointSourceLSInsert *>(); }
    template <typename T>
    T *part(const char *name) const
    {
        return insertWindow()->findChild<T *>(QLatin1String(name));
    }
    // The page's own widgets: the flown page has widgets of the same names.
    template <typename T>
    T *own(const char *name) const
    {
        QWidget *content = insertWindow()->findChild<QWidget *>(QStringLiteral("nPointSourceArrayWidget"));
        return content ? content->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    QTableWidget *table() const { return own<QTableWidget>("systemElements_tableWidget"); }
    QComboBox *combo(int row, int column) const { return QelCellFrame::ChildAt<QComboBox>(table(), row, column); }
    static QString Deg(const QString &number) { return number + QChar(0x00B0); }

    static void Pick(QComboBox *box, const QString &text)
    {
        QVERIFY2(box, qPrintable(text));
        const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QVERIFY2(index >= 0, qPrintable(text + QStringLiteral(" in ") + items.join(QLatin1Char(','))));
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(box->currentText(), text);
    }

    bool openFromMenu() { return InsertWindowFocus::OpenFromMenu(f->window.get()); }
    // Opens the window and picks the page in its page switch.
    void openPage()
    {
        QVERIFY(openFromMenu());
        Pick(part<QComboBox>("pageSwitch"), QelConst::INSERT_PAGE_N_POINT_SOURCE);
        QVERIFY(page());
        QTRY_VERIFY(part<QWidget>("nPointSourceArrayWidget")->isVisible());
    }
    QelSystemObject *preview() const { return project()->GetNPointObjectForPreview(); }
    // The preview view rendered, with the object's actors hidden when hidden is given.
    static QImage NPointPreviewRender(QelModelSpaceView *view, QelSystemObject *hidden)
    {
        if (hidden) {
            for (vtkActor *actor : hidden->GetViewPort1ActorList())
                actor->VisibilityOff();
        }
        view->renderWindow()->Render();
        const QImage image = view->grabFramebuffer();
        if (hidden) {
            for (vtkActor *actor : hidden->GetViewPort1ActorList())
                actor->VisibilityOn();
            view->renderWindow()->Render();
        }
        return image;
    }
    int undoCount() const { return project()->getActionExe()->GetActionHistory()->UndoList().size(); }
    void typeName(const QString &typed)
    {
        auto *name = part<QLineEdit>("insertObjectName");
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(name, Qt::MouseFocusReason));
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, typed);
    }
    // The grid as the page shows it, with the fields Revert puts back.
    struct PageState
    {
        QelNPointSourceArrayModel grid;
        double x = 0, y = 0, roll = 0, toe = 0;
        bool rear = false;
        QString name;
        int reference = 0;
    };
    PageState state() const
    {
        PageState out;
        out.grid = page()->Grid()->Model();
        out.x = own<QelCustomDoubleSpinBox>("xRefPos")->value();
        out.y = own<QelCustomDoubleSpinBox>("yRefPos")->value();
        out.roll = own<QelCustomDoubleSpinBox>("rollAngle")->value();
        out.toe = own<QelCustomDoubleSpinBox>("toeAngle")->value();
        out.rear = own<QRadioButton>("rearRefPt")->isChecked();
        out.name = part<QLineEdit>("insertObjectName")->text();
        out.reference = own<QComboBox>("referenceLS")->currentIndex();
        return out;
    }
    static void Same(const PageState &got, const PageState &want)
    {
        QVERIFY(got.grid == want.grid);
        QCOMPARE(got.x, want.x);
        QCOMPARE(got.y, want.y);
        QCOMPARE(got.roll, want.roll);
        QCOMPARE(got.toe, want.toe);
        QCOMPARE(got.rear, want.rear);
        QCOMPARE(got.name, want.name);
        QCOMPARE(got.reference, want.reference);
    }
    static QStringList Splays(const QList<QelSystemLoudSpeakerElement *> &elements)
    {
        QStringList out;
        for (const QelSystemLoudSpeakerElement *e : elements)
            out << e->getSplayAngle();
        return out;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QEL_INVENTORY_TYPE>();
        qRegisterMetaType<std::string>();
    }

    void cleanupTestCase()
    {
        if (insertWindow()->isVisible())
            insertWindow()->close();
        f.reset();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
    }

    void init()
    {
        loaded.Restore();
        if (f) {
            LoudspeakerInsertState::StartNextCase(*f, insertAsBuilt);
            return;
        }
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        f.reset(new InventoryWindow);
        // The page's models with meshes, so that the preview can be built.
        const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
        QStringList models = QelProductNames::GetNPointSourceLoudpeakerDefault();
        models << QelNPointSourceRules::ClusterPlates(definition) << QelNPointSourceRules::TopFrame(definition);
        for (const QString &model : models)
            QVERIFY2(LoadModel(model), qPrintable(model));
        loaded.Keep(models);
        LoudspeakerInsertState::TakeAsBuilt(*f, insertAsBuilt);
    }

    void cleanup()
    {
        if (insertWindow()->isVisible())
            insertWindow()->close();
    }

    // Side by side: three loudspeakers and two plates, the plates' splays
    // recorded negated and listed as read, the plates on no processor (a
    // plate drives no output). Stacked: the top frame's record first, on no
    // processor either, the first loudspeaker with the negated top splay.
    void walkReadsGrid_data()
    {
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<QStringList>("picked");
        QTest::addColumn<QStringList>("splayTexts");
        QTest::addColumn<QList<double>>("splays");
        QTest::addColumn<QList<bool>>("flags");
        QTest::addColumn<QStringList>("processors");

        QTest::newRow("side by side, 15 and 25") << false << QStringList{Deg("15"), Deg("25")}
                                                 << QStringList{Deg("0"), Deg("-15"), Deg("0"), Deg("-25"), Deg("0")}
                                                 << QList<double>{0, 15, 0, 25, 0}
                                                  << QList<bool>{true, false, true, false, true}
                                                  << QStringList{"Small", "", "Large", "", "Small"};
        QTest::newRow("stacked, top splay 5") << true << QStringList{Deg("5")}
                                              << QStringList{Deg("0"), Deg("-5"), Deg("-10"), Deg("0")}
                                              << QList<double>{0, 5, 10, 0}
                                              << QList<bool>{false, true, false, true}
                                              << QStringList{"", "Small", "", "Large"};
    }
    void walkReadsGrid()
    {
        QFETCH(bool, stacked);
        QFETCH(QStringList, picked);
        QFETCH(QStringList, splayTexts);
        QFETCH(QList<double>, splays);
        QFETCH(QList<bool>, flags);
        QFETCH(QStringList, processors);
        QVERIFY(project()->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Small")));
        QVERIFY(project()->CreateProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Large")));
        openPage();
        // The main window tells the insert window when processors change.
        insertWindow()->UpdateProcessorList();
        QelNPointSourceGrid *grid = page()->Grid();
        const QString topFrame = QelNPointSourceRules::TopFrame(QelProductDefinition::BuiltIn());
        if (!stacked) {
            QTest::mouseClick(own<QPushButton>("addColumnButton"), Qt::LeftButton);
            QTest::mouseClick(own<QPushButton>("addColumnButton"), Qt::LeftButton);
            QCOMPARE(grid->LoudspeakerCount(), 3);
            Pick(combo(2, 4), QStringLiteral("Large"));
            Pick(combo(2, 6), QStringLiteral("Small"));
            Pick(combo(1, 3), picked[0]);
            Pick(combo(1, 5), picked[1]);
        } else {
            Pick(grid->CellByKind(0, 2, QelNPointSourceGrid::kTopRiggingFrame), topFrame);
            QVERIFY(grid->IsStacked());
            while (grid->LoudspeakerCount() < 2)
                QTest::mouseClick(own<QPushButton>("addRowButton"), Qt::LeftButton);
            QCOMPARE(grid->ConnectionCount(), 1);
            Pick(grid->CellByKind(1, 2, QelNPointSourceGrid::kSplayAngleFrame), picked[0]);
            // The second loudspeaker's processor cell: row 6 * 1 + 3.
            Pick(grid->CellByKind(9, 2, QelNPointSourceGrid::kProcessorNameFrame), QStringLiteral("Large"));
        }
        QelNPointSourceWalkValues values;
        QelNPointSourceGridReading reading = QelNPointSourceWalkGrid(*grid, table(), values);
        QStringList readProcessors;
        for (const QelSystemLoudSpeakerElement *e : reading.elements)
            readProcessors << e->getProcessorName();
        QCOMPARE(Splays(reading.elements), splayTexts);
        QCOMPARE(reading.splays, splays);
        QCOMPARE(reading.loudspeakerFlags, flags);
        QCOMPARE(readProcessors, processors);
        QCOMPARE(reading.models.size(), reading.elements.size());
        QCOMPARE(reading.splayPrefixes.size(), reading.elements.size());
        QCOMPARE(reading.splayPrefixes.last(), splays);
        QCOMPARE(reading.splayPrefixes.first(), splays.mid(0, 1));
        // Centre lines: every loudspeaker and plate, never the top frame.
        for (int i = 0; i < reading.elements.size(); ++i)
            QCOMPARE(reading.elements[i]->getIsCenterLine(), !(stacked && i == 0));
        // Counts without the top frame; the same on a second reading.
        int counted = 0;
        for (int n : reading.counts)
            counted += n;
        QCOMPARE(counted, reading.elements.size() - (stacked ? 1 : 0));
        QVERIFY(!reading.counts.contains(topFrame));
        QelNPointSourceGridReading again = QelNPointSourceWalkGrid(*grid, table(), values);
        QCOMPARE(again.counts, reading.counts);
        if (stacked)
            QCOMPARE(reading.elements.first()->getModel(), topFrame);
        // The live preview followed the edits the same way.
        QVERIFY(page()->PreviewRecord());
        QCOMPARE(Splays(page()->PreviewRecord()->getLsSystemelement()), splayTexts);
        QCOMPARE(page()->PreviewRecord()->getCountModel(), reading.counts);
        qDeleteAll(reading.elements);
        qDeleteAll(again.elements);
    }

    void negatedSplayTexts_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("positive") << Deg("15") << Deg("-15");
        QTest::newRow("negative") << Deg("-25") << Deg("25");
        QTest::newRow("fraction") << Deg("2.5") << Deg("-2.5");
        QTest::newRow("zero") << Deg("0") << Deg("0");
        QTest::newRow("no number") << QStringLiteral("None") << Deg("0");
    }
    void negatedSplayTexts()
    {
        QFETCH(QString, shown);
        QFETCH(QString, recorded);
        QCOMPARE(QelNPointSourceNegatedSplay(shown), recorded);
    }

    // The page in the window: its name, one snapshot and one preview per
    // opening, the preview view inside the page, edits reaching the preview
    // and not the snapshot, the rear point written into the preview record,
    // everything dropped on close.
    void pageHostedWithSnapshotAndPreview()
    {
        openPage();
        QCOMPARE(part<QLineEdit>("insertObjectName")->text(), QStringLiteral("N-Point Source Array System 1"));
        QVERIFY(!part<QWidget>("flownInsertWidget")->isVisible());
        const QelNPointSourceLoudSpeakerArray *snapshot = page()->RevertSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->getAnchor()->getName(), QStringLiteral("N-Point Source Array System 1"));
        QCOMPARE(snapshot->getAnchor()->getType(), QStringLiteral("N-Point Source Array System"));
        QCOMPARE(snapshot->getLsSystemelement().size(), 3);
        QVERIFY(snapshot->getNPointSourceAnchor()->getIsFront());
        QCOMPARE(snapshot->getNPointSourceAnchor()->getReferenceLs(), QStringLiteral("1"));
        QelSystemObject *first = preview();
        QVERIFY(first);
        QCOMPARE(first->GetName(), QStringLiteral("NPOINT_PREVIEW"));
        // The mechanics the calculator does not work out say so.
        const QString faults = NPointSourceNotComputedFaults(part<QWidget>("nPointSourceArrayWidget"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        QelModelSpaceView *view = InventoryWindow::Canvases()->previewForFlownInsert;
        QVERIFY(part<QWidget>("nPointSourceArrayWidget")->isAncestorOf(view));
        // Picking the page again keeps both.
        insertWindow()->on_pageSwitch_currentIndexChanged(QelConst::INSERT_PAGE_N_POINT_SOURCE);
        QCOMPARE(page()->RevertSnapshot(), snapshot);
        QCOMPARE(preview(), first);
        // An edit reaches the preview, never the snapshot.
        const QString before = snapshot->getLsSystemelement().at(1)->getSplayAngle();
        QComboBox *splay = combo(1, 3);
        Pick(splay, splay->itemText(splay->count() - 1));
        QCOMPARE(snapshot->getLsSystemelement().at(1)->getSplayAngle(), before);
        QCOMPARE(page()->PreviewRecord()->getLsSystemelement().at(1)->getSplayAngle(),
                 QelNPointSourceNegatedSplay(splay->currentText()));
        // The rear reference point reaches the record at the next preview update.
        own<QRadioButton>("rearRefPt")->setChecked(true);
        QTest::mouseClick(own<QPushButton>("addColumnButton"), Qt::LeftButton);
        QCOMPARE(int(page()->PreviewRecord()->getAnchor()->getAnchorPoint()), 14);
        QCOMPARE(page()->PreviewRecord()->getLsSystemelement().size(), 4);
        // A picture of the page for a look, where the run asks for one.
        const QString shots = qEnvironmentVariable("KELD_INSERT_SHOTS");
        if (!shots.isEmpty())
            insertWindow()->grab().save(shots + QStringLiteral("/npoint_source_insert_page.png"));
        insertWindow()->close();
        QVERIFY(!page()->RevertSnapshot());
        QVERIFY(!preview());
        QVERIFY(openFromMenu());
        Pick(part<QComboBox>("pageSwitch"), QelConst::INSERT_PAGE_N_POINT_SOURCE);
        QVERIFY(page()->RevertSnapshot());
        QVERIFY(preview());
    }

    // Cancel on the page closes the window with nothing inserted and
    // nothing left of the opening.
    void cancelClosesAndDrops()
    {
        openPage();
        const int arrays = project()->nPointSourceArrays.size();
        QTest::mouseClick(own<QPushButton>("cancel"), Qt::LeftButton);
        QTRY_VERIFY(!insertWindow()->isVisible());
        QVERIFY(!page()->RevertSnapshot());
        QVERIFY(!preview());
        QCOMPARE(project()->nPointSourceArrays.size(), arrays);
        QVERIFY(!QelNPointSourceLSInsert::isAppliedButtonClicked);
    }

    // The default name: the counter plus one, raised past names taken.
    void defaultNames_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << 0 << QStringList{} << QStringLiteral("N-Point Source Array System 1");
        QTest::newRow("two made") << 2 << QStringList{} << QStringLiteral("N-Point Source Array System 3");
        QTest::newRow("first of two deleted")
            << 1 << QStringList{"N-Point Source Array System 2"} << QStringLiteral("N-Point Source Array System 3");
        QTest::newRow("two taken in a row")
            << 0 << QStringList{"N-Point Source Array System 1", "N-Point Source Array System 2"}
            << QStringLiteral("N-Point Source Array System 3");
    }
    void defaultNames()
    {
        QFETCH(int, counter);
        QFETCH(QStringList, taken);
        QFETCH(QString, name);
        std::vector<std::unique_ptr<QelSystemLoudSpeakerArray>> records;
        for (const QString &t : taken) {
            records.emplace_back(new QelSystemLoudSpeakerArray(
                new QelSystemLoudSpeakerAnchor(t, QStringLiteral("N-Point Source Array System"), 0, 0, 0, 0, 0, 0,
                                               false, true, QelFactorofSafetyStandard(0), QelPickupPoints(0)),
                {}, {}));
            project()->nPointSourceArrays.insert(t, records.back().get());
        }
        project()->nPointSourceCount = counter;
        openPage();
        QCOMPARE(part<QLineEdit>("insertObjectName")->text(), name);
        QCOMPARE(page()->RevertSnapshot()->getAnchor()->getName(), name);
        insertWindow()->close();
        for (const QString &t : taken)
            project()->nPointSourceArrays.remove(t);
        project()->nPointSourceCount = 0;
    }

    // The processor lists: column-array processors left out, the first
    // processor chosen when it was offered.
    void processorLists_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("current");
        QTest::newRow("none") << QStringList{} << QStringList{"Select Processor"} << QStringLiteral("Select Processor");
        QTest::newRow("column array first")
            << QStringList{QelConst::PROCESSOR_KOL_64, QelConst::PROCESSOR_CIRROX_408}
            << QStringList{"Select Processor", "P2"} << QStringLiteral("Select Processor");
        QTest::newRow("ordinary first")
            << QStringList{QelConst::PROCESSOR_CIRROX_408, QelConst::PROCESSOR_KOL_64}
            << QStringList{"Select Processor", "P1"} << QStringLiteral("P1");
    }
    void processorLists()
    {
        QFETCH(QStringList, types);
        QFETCH(QStringList, items);
        QFETCH(QString, current);
        openPage();
        for (int i = 0; i < types.size(); ++i)
            QVERIFY(project()->CreateProcessor(types[i], QStringLiteral("P%1").arg(i + 1)));
        insertWindow()->UpdateProcessorList();
        for (int column : {2, 4}) {
            QComboBox *box = combo(2, column);
            QStringList shown;
            for (int i = 0; i < box->count(); ++i)
                shown << box->itemText(i);
            QCOMPARE(shown, items);
            QCOMPARE(box->currentText(), current);
            QCOMPARE(box->toolTip(), current);
            QCOMPARE(combo(3, column)->itemText(0), QStringLiteral("Select Channel"));
        }
    }

    // OK's refusals: the messages in their order, the snapshot's name put
    // back, nothing inserted, the window still open.
    void okRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("empty") << QString() << QStringList{"Loudspeaker name cannot be empty"};
        QTest::newRow("type text") << QStringLiteral("N-Point Source Array System")
                                   << QStringList{"Loudspeaker name cannot be the same as loudspeaker type"};
        QTest::newRow("type text with blanks") << QStringLiteral("  N-Point Source Array System ")
                                               << QStringList{"Loudspeaker name cannot be the same as loudspeaker type"};
        QTest::newRow("taken by another kind")
            << QStringLiteral("Main Hang") << QStringList{"Loudspeaker with name Main Hang already exists"};
    }
    void okRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        QelSystemLoudSpeakerArray flown(new QelSystemLoudSpeakerAnchor(QStringLiteral("Main Hang"),
                                                                       QStringLiteral("Flown Loudspeaker System"), 0,
                                                                       0, 0, 0, 0, 0, false, true,
                                                                       QelFactorofSafetyStandard(0), QelPickupPoints(0)),
                                        {}, {});
        project()->flownArrays.insert(QStringLiteral("Main Hang"), &flown);
        openPage();
        QSignalSpy inserted(insertWindow(), &QelFlownLSInsert::nPointSourceLoudspeakerInserted);
        auto *name = part<QLineEdit>("insertObjectName");
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(name, Qt::MouseFocusReason));
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, typed);
        f->shown.clear();
        QTest::mouseClick(own<QPushButton>("okBtn"), Qt::LeftButton);
        QStringList texts;
        for (const QelShownMessage &m : f->shown)
            texts << m.text;
        QCOMPARE(texts, messages);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(project()->nPointSourceArrays.size(), 0);
        QCOMPARE(project()->nPointSourceCount, 0);
        QVERIFY(insertWindow()->isVisible());
        QCOMPARE(name->text(), QStringLiteral("N-Point Source Array System 1"));
        project()->flownArrays.remove(QStringLiteral("Main Hang"));
    }

    // OK inserts one array where the preview stands (rear: one cabinet depth
    // along the preview's local x), registered, counted, signalled with kind
    // 6, its object alone selected, the window closed.
    void okInserts_data()
    {
        QTest::addColumn<bool>("rear");
        QTest::addColumn<double>("toe");
        QTest::newRow("front") << false << 0.0;
        QTest::newRow("rear") << true << 0.0;
        QTest::newRow("rear, toed 90") << true << 90.0;
    }
    void okInserts()
    {
        QFETCH(bool, rear);
        QFETCH(double, toe);
        const QString model = QelProductNames::GetNPointSourceLoudpeakerDefault().value(0);
        PhysicalData(model)->depth = 400.0;
        openPage();
        if (rear)
            QTest::mouseClick(own<QRadioButton>("rearRefPt"), Qt::LeftButton);
        own<QelCustomDoubleSpinBox>("xRefPos")->setValue(1.5);
        own<QelCustomDoubleSpinBox>("yRefPos")->setValue(-2.0);
        own<QelCustomDoubleSpinBox>("toeAngle")->setValue(toe);
        // A grid edit, so that the preview carries the rear point.
        QTest::mouseClick(own<QPushButton>("addColumnButton"), Qt::LeftButton);
        QelSystemLoudSpeakerAnchor *previewAnchor = page()->PreviewRecord()->getAnchor();
        QCOMPARE(previewAnchor->getX(), 1.5);
        QCOMPARE(previewAnchor->getY(), -2.0);
        // Front: the preview's anchor. Rear: the point one cabinet depth
        // (0.4 m) along the preview's local x from its reference point,
        // carried into the model by the preview's transform.
        double expected[3] = {previewAnchor->getX(), previewAnchor->getY(), previewAnchor->getZ()};
        if (rear) {
            const double *r = preview()->GetReferencePoint(false);
            QVERIFY(r);
            const double local[4] = {r[0] + 0.4, r[1], r[2], 1.0};
            double world[4];
            preview()->GetTransform()->Update();
            preview()->GetTransform()->GetMatrix()->MultiplyPoint(local, world);
            for (int axis = 0; axis < 3; ++axis)
                expected[axis] = world[axis];
        }
        QSignalSpy inserted(insertWindow(), &QelFlownLSInsert::nPointSourceLoudspeakerInserted);
        QTest::mouseClick(own<QPushButton>("okBtn"), Qt::LeftButton);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(0).toString(), QStringLiteral("N-Point Source Array System 1"));
        QCOMPARE(inserted.at(0).at(1).toString(), QStringLiteral("N-Point Source Array System"));
        QCOMPARE(inserted.at(0).at(3).value<QEL_INVENTORY_TYPE>(), QEL_INVENTORY_TYPE_N_POINT_SOURCE);
        auto *array = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(
            project()->nPointSourceArrays.value(QStringLiteral("N-Point Source Array System 1")));
        QVERIFY(array);
        QCOMPARE(project()->nPointSourceCount, 1);
        QCOMPARE(array->getLsSystemelement().size(), 4);
        QCOMPARE(array->getNPointSourceAnchor()->getIsFront(), !rear);
        QCOMPARE(int(array->getAnchor()->getAnchorPoint()), rear ? 14 : 0);
        QVERIFY(array->GetModelObject());
        const double got[3] = {array->getAnchor()->getX(), array->getAnchor()->getY(), array->getAnchor()->getZ()};
        for (int axis = 0; axis < 3; ++axis)
            QVERIFY2(std::fabs(got[axis] - expected[axis]) < 1e-9,
                     qPrintable(QStringLiteral("axis %1: %2 against %3").arg(axis).arg(got[axis]).arg(expected[axis])));
        if (!rear)
            QCOMPARE(got[0], 1.5);
        // The new object alone is selected.
        QelObject *object = project()->loudspeakerObjects.value(QStringLiteral("N-Point Source Array System 1"));
        QVERIFY(object);
        QVERIFY(object == array->GetModelObject());
        QCOMPARE(project()->GetNumberOfHighlightedItems(), 1);
        QCOMPARE(project()->getPickedIdList().value(0), object->GetObjectGUID());
        QTRY_VERIFY(!insertWindow()->isVisible());
        QVERIFY(!preview());
        QVERIFY(!page()->RevertSnapshot());
        // The next opening offers the next name.
        QVERIFY(openFromMenu());
        Pick(part<QComboBox>("pageSwitch"), QelConst::INSERT_PAGE_N_POINT_SOURCE);
        QCOMPARE(part<QLineEdit>("insertObjectName")->text(), QStringLiteral("N-Point Source Array System 2"));
    }

    // The centre-line switch, on as the page opens: clicked, the preview's
    // flag follows at once; OK gives the array and every loudspeaker of the
    // grid the switch's state, whatever the clicks before.
    void centreLineSwitch_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::newRow("left on") << 0;
        QTest::newRow("switched off") << 1;
        QTest::newRow("off and on again") << 2;
    }
    void centreLineSwitch()
    {
        QFETCH(int, clicks);
        openPage();
        auto *centre = own<QPushButton>("centreLine");
        QVERIFY(centre && centre->isVisible() && centre->isCheckable());
        QVERIFY(centre->isChecked());
        QVERIFY(preview() && page()->PreviewRecord());
        QCOMPARE(page()->PreviewRecord()->getAnchor()->getIsCenterLine(), true);
        for (int click = 0; click < clicks; ++click) {
            QTest::mouseClick(centre, Qt::LeftButton);
            QCOMPARE(centre->isChecked(), click % 2 == 0 ? false : true);
            QCOMPARE(page()->PreviewRecord()->getAnchor()->getIsCenterLine(), centre->isChecked());
        }
        const bool on = clicks % 2 == 0;
        QTest::mouseClick(own<QPushButton>("okBtn"), Qt::LeftButton);
        const QelSystemLoudSpeakerArray *array =
            project()->nPointSourceArrays.value(QStringLiteral("N-Point Source Array System 1"));
        QVERIFY(array && array->getAnchor());
        QCOMPARE(array->getAnchor()->getIsCenterLine(), on);
        // The loudspeakers follow the switch; the plates between them carry none.
        const QStringList loudspeakers = QelProductNames::GetNPointSourceLoudpeakerDefault();
        int followed = 0;
        for (const QelSystemLoudSpeakerElement *cabinet : array->getLsSystemelement()) {
            const bool loudspeaker = loudspeakers.contains(cabinet->getModel());
            QVERIFY2(cabinet->getIsCenterLine() == (loudspeaker && on), qPrintable(cabinet->getModel()));
            followed += loudspeaker ? 1 : 0;
        }
        QVERIFY(followed >= 2);
        QTRY_VERIFY(!insertWindow()->isVisible());
    }

    // Apply inserts the array and keeps the window open; an unchanged OK
    // then leaves the anchor where Apply put it, for both reference points;
    // an edit of the grid and the position after Apply is kept by OK.
    void applyThenOk_data()
    {
        QTest::addColumn<bool>("rear");
        QTest::addColumn<bool>("edit");
        QTest::newRow("front, unchanged") << false << false;
        QTest::newRow("rear, unchanged") << true << false;
        QTest::newRow("front, edited") << false << true;
        QTest::newRow("rear, edited") << true << true;
    }
    void applyThenOk()
    {
        QFETCH(bool, rear);
        QFETCH(bool, edit);
        const QString model = QelProductNames::GetNPointSourceLoudpeakerDefault().value(0);
        PhysicalData(model)->depth = 400.0;
        openPage();
        if (rear)
            QTest::mouseClick(own<QRadioButton>("rearRefPt"), Qt::LeftButton);
        own<QelCustomDoubleSpinBox>("xRefPos")->setValue(1.0);
        QTest::mouseClick(own<QPushButton>("addColumnButton"), Qt::LeftButton);
        QSignalSpy inserted(insertWindow(), &QelFlownLSInsert::nPointSourceLoudspeakerInserted);
        QTest::mouseClick(own<QPushButton>("apply"), Qt::LeftButton);
        QCOMPARE(inserted.count(), 1);
        QVERIFY(QelNPointSourceLSInsert::isAppliedButtonClicked);
        QVERIFY(insertWindow()->isVisible());
        QelNPointSourceLoudSpeakerArray *array = page()->AppliedArray();
        QVERIFY(array);
        QCOMPARE(project()->nPointSourceArrays.value(QStringLiteral("N-Point Source Array System 1")),
                 static_cast<QelSystemLoudSpeakerArray *>(array));
        const double applied[3] = {array->getAnchor()->getX(), array->getAnchor()->getY(), array->getAnchor()->getZ()};
        if (edit) {
            QTest::mouseClick(own<QPushButton>("removeColumnButton"), Qt::LeftButton);
            own<QelCustomDoubleSpinBox>("xRefPos")->setValue(2.0);
        }
        QTest::mouseClick(own<QPushButton>("okBtn"), Qt::LeftButton);
        QTRY_VERIFY(!insertWindow()->isVisible());
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(project()->nPointSourceArrays.size(), 1);
        QVERIFY(!QelNPointSourceLSInsert::isAppliedButtonClicked);
        QCOMPARE(array->getLsSystemelement().size(), edit ? 3 : 4);
        const double dx = edit ? 1.0 : 0.0;
        // To the double: no placement of the object moves its anchor.
        QVERIFY2(std::fabs(array->getAnchor()->getX() - (applied[0] + dx)) < 1e-12,
                 qPrintable(QString::number(array->getAnchor()->getX() - applied[0], 'g', 17)));
        QVERIFY(std::fabs(array->getAnchor()->getY() - applied[1]) < 1e-12);
        QVERIFY(std::fabs(array->getAnchor()->getZ() - applied[2]) < 1e-12);
    }


    // Revert before Apply puts back the grid and fields as the page opened
    // (the snapshot), after Apply as the array was applied, in every
    // distance unit; an unchanged OK after a Revert that followed Apply
    // leaves the array where Apply put it.
    void revertRestores_data()
    {
        QTest::addColumn<bool>("applied");
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("typedX");
        QTest::newRow("snapshot, metres") << false << false << 2 << 1.5;
        QTest::newRow("snapshot, millimetres") << false << false << 0 << 1500.0;
        QTest::newRow("snapshot, feet") << false << false << 5 << 4.5;
        QTest::newRow("applied, metres") << true << false << 2 << 1.5;
        QTest::newRow("applied, centimetres") << true << false << 1 << 150.0;
        QTest::newRow("applied, inches") << true << false << 4 << 60.0;
        QTest::newRow("applied stacked, metres") << true << true << 2 << 1.5;
    }
    void revertRestores()
    {
        QFETCH(bool, applied);
        QFETCH(bool, stacked);
        QFETCH(int, unit);
        QFETCH(double, typedX);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        const QString model = QelProductNames::GetNPointSourceLoudpeakerDefault().value(0);
        PhysicalData(model)->depth = 400.0;
        // The grid stays with the page from one opening to the next: the
        // snapshot is taken of it as it is at the opening.
        openPage();
        QelNPointSourceGrid *grid = page()->Grid();
        if (stacked) {
            Pick(grid->CellByKind(0, 2, QelNPointSourceGrid::kTopRiggingFrame),
                 QelNPointSourceRules::TopFrame(QelProductDefinition::BuiltIn()));
            while (grid->LoudspeakerCount() < 2)
                QTest::mouseClick(own<QPushButton>("addRowButton"), Qt::LeftButton);
            Pick(grid->CellByKind(1, 2, QelNPointSourceGrid::kSplayAngleFrame), Deg("5"));
        }
        own<QelCustomDoubleSpinBox>("xRefPos")->setValue(typedX);
        own<QelCustomDoubleSpinBox>("toeAngle")->setValue(30.0);
        if (!applied) {
            // The snapshot is the page as it was opened with these values.
            insertWindow()->close();
            QVERIFY(openFromMenu());
            Pick(part<QComboBox>("pageSwitch"), QelConst::INSERT_PAGE_N_POINT_SOURCE);
            QVERIFY(page()->RevertSnapshot());
        } else {
            QTest::mouseClick(own<QRadioButton>("rearRefPt"), Qt::LeftButton);
            typeName(QStringLiteral("Hang"));
            QTest::mouseClick(own<QPushButton>("apply"), Qt::LeftButton);
            QVERIFY(page()->AppliedArray());
        }
        QCOMPARE(grid->IsStacked(), stacked);
        const PageState before = state();
        QelNPointSourceLoudSpeakerArray *array = page()->AppliedArray();
        double at[3] = {0, 0, 0};
        if (array)
            at[0] = array->getAnchor()->getX(), at[1] = array->getAnchor()->getY(), at[2] = array->getAnchor()->getZ();
        const int elements = array ? array->getLsSystemelement().size() : 0;

        // Edits of every kind: the grid, position, angle, reference point, name.
        if (stacked) {
            QTest::mouseClick(own<QPushButton>("addRowButton"), Qt::LeftButton);
        } else {
            QTest::mouseClick(own<QPushButton>("addColumnButton"), Qt::LeftButton);
            QComboBox *splay = combo(1, 3);
            Pick(splay, splay->itemText(splay->count() - 1));
        }
        own<QelCustomDoubleSpinBox>("xRefPos")->setValue(typedX * 2.0);
        own<QelCustomDoubleSpinBox>("yRefPos")->setValue(-typedX);
        own<QelCustomDoubleSpinBox>("toeAngle")->setValue(-45.0);
        QTest::mouseClick(own<QRadioButton>(applied ? "frontRefPt" : "rearRefPt"), Qt::LeftButton);
        typeName(QStringLiteral("Edited"));
        QVERIFY(!(page()->Grid()->Model() == before.grid));

        QTest::mouseClick(own<QPushButton>("revert"), Qt::LeftButton);
        Same(state(), before);
        // The preview follows the restored page.
        QCOMPARE(page()->PreviewRecord()->getLsSystemelement().size(),
                 grid->LoudspeakerCount() + grid->ConnectionCount() + (stacked ? 1 : 0));
        const double previewX = page()->PreviewRecord()->getAnchor()->getX();
        const double fieldX = typedX * QelUnitManager::GetUnitFactor(unit, 2, QEL_UNIT_DISTANCE);
        // The preview's anchor keeps the field's value to the double (the
        // object's property record holds floats, which never reach it).
        QVERIFY2(std::fabs(previewX - fieldX) < 1e-12, qPrintable(QString::number(previewX, 'g', 17) + QLatin1Char(' ')
                                                                 + QString::number(fieldX, 'g', 17)));
        QCOMPARE(part<QWidget>("nPointSourceArrayWidget")->property("InsertObjectName").toString(), before.name);
        if (!applied)
            return;
        // Nothing is written until OK, which then leaves the array as applied.
        QCOMPARE(array->getLsSystemelement().size(), elements);
        QTest::mouseClick(own<QPushButton>("okBtn"), Qt::LeftButton);
        QTRY_VERIFY(!insertWindow()->isVisible());
        QCOMPARE(array->getLsSystemelement().size(), elements);
        QCOMPARE(array->getAnchor()->getName(), QStringLiteral("Hang"));
        for (int axis = 0; axis < 3; ++axis)
            QVERIFY2(std::fabs((axis == 0 ? array->getAnchor()->getX()
                                          : axis == 1 ? array->getAnchor()->getY() : array->getAnchor()->getZ())
                               - at[axis]) < 1e-12,
                     qPrintable(QString::number(axis)));
    }

    // Revert with nothing to go back to changes nothing.
    void revertWithoutSnapshot()
    {
        openPage();
        page()->SetRevertPointerNull();
        QTest::mouseClick(own<QPushButton>("addColumnButton"), Qt::LeftButton);
        const PageState before = state();
        QTest::mouseClick(own<QPushButton>("revert"), Qt::LeftButton);
        Same(state(), before);
    }

    // OK after Apply moves the applied array to the layer the window's
    // combo names: the object changes layer, the signal names it, one undo
    // step is recorded, which puts it back. The array's own layer is no move.
    void appliedLayerMove_data()
    {
        QTest::addColumn<bool>("otherLayer");
        QTest::newRow("another layer") << true;
        QTest::newRow("its own layer") << false;
    }
    void appliedLayerMove()
    {
        QFETCH(bool, otherLayer);
        QelLayer *second = f->NewLayer();
        QVERIFY(second);
        QelLayer *first = f->FirstLayer();
        openPage();
        QComboBox *layers = page()->LayerCombo();
        QVERIFY(layers != own<QComboBox>("layersComboBox"));
        Pick(layers, QString::fromStdString(first->GetLayerName()));
        typeName(QStringLiteral("Hang"));
        QTest::mouseClick(own<QPushButton>("apply"), Qt::LeftButton);
        QelNPointSourceLoudSpeakerArray *array = page()->AppliedArray();
        QVERIFY(array);
        QelSystemObject *object = array->GetModelObject();
        QVERIFY(object);
        QCOMPARE(object->GetLayer(), first);
        QCOMPARE(array->getNPointSourceAnchor()->getCurrLayerGUID(), first->GetGUID());
        const int afterInsert = undoCount();
        QSignalSpy moved(page(), &QelNPointSourceLSInsert::LoudspeakerLayerChanged);
        QelLayer *target = otherLayer ? second : first;
        const QString targetName = QString::fromStdString(target->GetLayerName());
        if (otherLayer) {
            Pick(layers, targetName);
            // The preview follows at once, the array at OK.
            QCOMPARE(preview()->GetLayer(), second);
            QCOMPARE(object->GetLayer(), first);
        }
        QTest::mouseClick(own<QPushButton>("okBtn"), Qt::LeftButton);
        QTRY_VERIFY(!insertWindow()->isVisible());
        QCOMPARE(object->GetLayer(), target);
        QCOMPARE(array->getNPointSourceAnchor()->getCurrLayerGUID(), target->GetGUID());
        QCOMPARE(moved.count(), otherLayer ? 1 : 0);
        if (otherLayer)
            QCOMPARE(QString::fromStdString(moved.at(0).at(0).value<std::string>()), targetName);
        QCOMPARE(undoCount(), afterInsert + (otherLayer ? 1 : 0));
        if (!otherLayer)
            return;
        // The move is part of the update's one step, whose undo builds the
        // array as it was, on the first layer.
        QVERIFY(project()->getActionExe()->GetActionHistory()->PerfromLastAction(QEL_ACTION_STATE_UNDO));
        auto *undone = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(
            project()->nPointSourceArrays.value(QStringLiteral("Hang"), nullptr));
        QVERIFY(undone);
        QCOMPARE(undone->GetModelObject()->GetLayer(), first);
        QCOMPARE(undone->getNPointSourceAnchor()->getCurrLayerGUID(), first->GetGUID());
    }

    // A layer move whose layer is gone moves nothing and records nothing.
    void appliedLayerMoveWithoutLayer()
    {
        openPage();
        typeName(QStringLiteral("Hang"));
        QTest::mouseClick(own<QPushButton>("apply"), Qt::LeftButton);
        QelNPointSourceLoudSpeakerArray *array = page()->AppliedArray();
        QVERIFY(array);
        const QString id = array->getNPointSourceAnchor()->getCurrLayerGUID();
        QelLayer *layer = array->GetModelObject()->GetLayer();
        array->getNPointSourceAnchor()->setCurrLayerGUID(QStringLiteral("{gone}"));
        const int before = undoCount();
        QSignalSpy moved(page(), &QelNPointSourceLSInsert::LoudspeakerLayerChanged);
        page()->MoveLoudSpeakerTodifferentLayer();
        QCOMPARE(array->getNPointSourceAnchor()->getCurrLayerGUID(), QStringLiteral("{gone}"));
        QCOMPARE(array->GetModelObject()->GetLayer(), layer);
        QCOMPARE(moved.count(), 0);
        QCOMPARE(undoCount(), before);
        array->getNPointSourceAnchor()->setCurrLayerGUID(id);
    }

    // A rename after Apply files the array and its object under the new
    // name (the old keys gone) and tells the window new name first; a
    // refused one keeps every key and puts the old name back.
    void appliedRename_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("new name") << QStringLiteral("Side Fill") << QString();
        QTest::newRow("type text") << QStringLiteral("N-Point Source Array System")
                                   << QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type");
        QTest::newRow("taken by a flown array")
            << QStringLiteral("Main Hang") << QStringLiteral("Loudspeaker with name Main Hang already exists");
    }
    void appliedRename()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QelSystemLoudSpeakerArray flown(new QelSystemLoudSpeakerAnchor(QStringLiteral("Main Hang"),
                                                                       QStringLiteral("Flown Loudspeaker System"), 0,
                                                                       0, 0, 0, 0, 0, false, true,
                                                                       QelFactorofSafetyStandard(0), QelPickupPoints(0)),
                                        {}, {});
        project()->flownArrays.insert(QStringLiteral("Main Hang"), &flown);
        openPage();
        typeName(QStringLiteral("Hang"));
        QTest::mouseClick(own<QPushButton>("apply"), Qt::LeftButton);
        QelNPointSourceLoudSpeakerArray *array = page()->AppliedArray();
        QVERIFY(array);
        QelSystemObject *object = array->GetModelObject();
        QSignalSpy renamed(page(), &QelNPointSourceLSInsert::NPointSourceSpeakerNameChanged);
        typeName(typed);
        f->shown.clear();
        QTest::mouseClick(own<QPushButton>("okBtn"), Qt::LeftButton);
        const bool accepted = message.isEmpty();
        const QString name = accepted ? typed : QStringLiteral("Hang");
        QVERIFY2(f->shown.size() == (accepted ? 0 : 1), qPrintable(f->shown.value(0).text));
        if (!accepted) {
            QCOMPARE(f->shown.first().text, message);
            QVERIFY(insertWindow()->isVisible());
            QCOMPARE(part<QLineEdit>("insertObjectName")->text(), QStringLiteral("Hang"));
            QCOMPARE(renamed.count(), 0);
        } else {
            QTRY_VERIFY(!insertWindow()->isVisible());
            QCOMPARE(renamed.count(), 1);
            QCOMPARE(renamed.at(0).at(0).toString(), typed);
            QCOMPARE(renamed.at(0).at(1).toString(), QStringLiteral("Hang"));
            QVERIFY(!project()->nPointSourceArrays.contains(QStringLiteral("Hang")));
            QVERIFY(!project()->loudspeakerObjects.contains(QStringLiteral("Hang")));
        }
        // The inventory lists the array under the name it is filed under.
        QCOMPARE(f->ui()->LoudSpeakerTable->findItems(name, Qt::MatchExactly).size(), 1);
        QCOMPARE(array->getAnchor()->getName(), name);
        QCOMPARE(project()->nPointSourceArrays.value(name), static_cast<QelSystemLoudSpeakerArray *>(array));
        QCOMPARE(project()->nPointSourceArrays.size(), 1);
        QCOMPARE(project()->loudspeakerObjects.value(name), static_cast<QelObject *>(object));
        QCOMPARE(object->GetName(), name);
        if (insertWindow()->isVisible())
            insertWindow()->close();
        project()->flownArrays.remove(QStringLiteral("Main Hang"));
    }

    // Return in the window runs the page's OK; a position outside the
    // venue is refused with its message and the focus on x.
    void returnAndPositionCheck()
    {
        openPage();
        own<QelCustomDoubleSpinBox>("xRefPos")->setValue(99999.0);
        QVERIFY(!page()->ValidatePositions());
        f->shown.clear();
        QTest::keyClick(insertWindow(), Qt::Key_Return);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().text, QStringLiteral("Insert position is outside Model View Axis Limits"));
        QVERIFY(own<QelCustomDoubleSpinBox>("xRefPos")->hasFocus());
        QCOMPARE(project()->nPointSourceArrays.size(), 0);
        own<QelCustomDoubleSpinBox>("xRefPos")->setValue(0.0);
        QVERIFY(page()->ValidatePositions());
        QTest::keyClick(insertWindow(), Qt::Key_Return);
        QCOMPARE(project()->nPointSourceArrays.size(), 1);
        QTRY_VERIFY(!insertWindow()->isVisible());
    }

    // The preview fitted as the page opens, without a click on Refresh: the
    // loudspeakers cover a good part of the view, also while the canvas
    // manager lists no view of the project yet (as while a project is read).
    // The render is saved in the test's home for a look.
    void previewFittedOnOpening_data()
    {
        QTest::addColumn<bool>("viewsListed");
        QTest::newRow("views listed") << true;
        QTest::newRow("views not listed yet") << false;
    }
    void previewFittedOnOpening()
    {
        QFETCH(bool, viewsListed);
        // The listed views, put back however the test ends.
        struct ListedViews
        {
            QStringList kept;
            ~ListedViews() { InventoryWindow::Canvases()->viewIds = kept; }
        } listed{InventoryWindow::Canvases()->viewIds};
        if (!viewsListed)
            InventoryWindow::Canvases()->viewIds.clear();
        const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
        QStringList models = QelProductNames::GetNPointSourceLoudpeakerDefault();
        models << QelNPointSourceRules::ClusterPlates(definition) << QelNPointSourceRules::TopFrame(definition);
        // Cabinets of 400 by 600 by 300 mm.
        const double boxMin[3] = {-400.0, -300.0, -150.0}, boxMax[3] = {0.0, 300.0, 150.0};
        for (const QString &model : models)
            QVERIFY2(LoadModel(model, boxMin, boxMax), qPrintable(model));
        QelModelSpaceView *view = InventoryWindow::Canvases()->previewForFlownInsert;
        QVERIFY(view->InitializeCanvas(QEL_CANVAS_POSITION_FIRST));
        openPage();
        QVERIFY(preview());
        QApplication::processEvents();
        QTest::qWait(20);
        QVERIFY(part<QWidget>("nPointSourceArrayWidget")->isAncestorOf(view));
        const QImage withArray = NPointPreviewRender(view, nullptr);
        const QImage without = NPointPreviewRender(view, preview());
        QVERIFY(!withArray.isNull());
        QCOMPARE(without.size(), withArray.size());
        const QString shot = QDir(qEnvironmentVariable("KELD_TEST_HOME", QDir::tempPath()))
                                 .filePath(viewsListed ? QStringLiteral("npoint-preview.png")
                                                       : QStringLiteral("npoint-preview-unlisted.png"));
        QVERIFY(withArray.save(shot));
        qInfo("screenshot: %s", qPrintable(shot));
        int drawn = 0, left = withArray.width(), right = -1, top = withArray.height(), bottom = -1;
        for (int yy = 0; yy < withArray.height(); ++yy) {
            for (int xx = 0; xx < withArray.width(); ++xx) {
                const QColor a = withArray.pixelColor(xx, yy), b = without.pixelColor(xx, yy);
                if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 30)
                    continue;
                ++drawn;
                left = std::min(left, xx);
                right = std::max(right, xx);
                top = std::min(top, yy);
                bottom = std::max(bottom, yy);
            }
        }
        const int pixels = withArray.width() * withArray.height();
        QVERIFY2(drawn * 20 > pixels, qPrintable(QStringLiteral("%1 of %2").arg(drawn).arg(pixels)));
        QVERIFY2(right - left > withArray.width() / 4 || bottom - top > withArray.height() / 4,
                 qPrintable(QStringLiteral("%1..%2 x %3..%4").arg(left).arg(right).arg(top).arg(bottom)));
    }

    // Tab in the toe field goes to the position group; Tab elsewhere follows the order.
    void tabOutOfToe()
    {
        openPage();
        auto *toe = own<QelCustomDoubleSpinBox>("toeAngle");
        QWidget *positions = own<QWidget>("widget_2");
        toe->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(toe->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now == positions || positions->isAncestorOf(now));
        auto *x = own<QelCustomDoubleSpinBox>("xRefPos");
        x->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(own<QelCustomDoubleSpinBox>("yRefPos")->hasFocus());
    }
};

QTEST_MAIN(TestNPointSourceInsertPage)
#include "tst_npoint_source_insert_page.moc"
