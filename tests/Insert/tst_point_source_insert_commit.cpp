// OK, Apply and Revert of the point-source page in the Insert Loudspeaker
// window, driven as a user drives them: every refusal with its message,
// kind and order; insertions at the front and rear of a cabinet and of a
// mid-point with the anchor's position, point and speaker index and the
// per-row splay lists; a refusal by the project undoing the map entry and
// the counter; a layer the project no longer has; updates with each rename
// rule and the layer-move undo entries; Apply then an unchanged OK leaving
// the array where it stands; Revert before and after Apply, Cancel after
// Apply; the second showing; the preview's layer colour in its picture; the
// front and rear move. Boxes are answered by the hook. One main window
// serves every case; each starts from it put back as built.
#include "tests/Insert/SystemUpdateUndo.h"
#include "tests/Insert/InsertWindowFocus.h"
#include "tests/Insert/LoudspeakerInsertState.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelPointSourceLSInsert.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelPointSourceRules.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <vtkActor.h>
#include <vtkProperty.h>

#include <cmath>
#include <memory>
#include <vector>

#ifndef KELD_TEST_METATYPE_STD_STRING
#define KELD_TEST_METATYPE_STD_STRING
// QVariant can hold std::string only once it is declared as a metatype; the layer-move case reads
// one back from a recorded signal. The macro around it lets another header make the same
// declaration first, since declaring the type twice in one translation unit does not compile.
Q_DECLARE_METATYPE(std::string)
#endif
#ifndef KELD_TEST_METATYPE_QEL_INVENTORY_TYPE
#define KELD_TEST_METATYPE_QEL_INVENTORY_TYPE
Q_DECLARE_METATYPE(QEL_INVENTORY_TYPE)
#endif

namespace {

// Expected splay texts come from the same rules that turn texts back into numbers. Pick() matches
// texts exactly, so an angle spelled by hand in another format would not be found in a row's list.
QString PsCommitDeg(double a)
{
    return QelPointSourceRules::SplayText(a);
}

} // namespace

// Widgets are looked up by object name at each use, so no pointer to one is carried from case to
// case. The checks inside helpers such as Pick() and click() return from the helper only: when one
// fails, the case is marked as failed but its next lines still run, so the first failure in the
// log is the one to read.
class TestPointSourceInsertCommit : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // Owns the records that fileOther() puts into the project's maps, which hold plain pointers to
    // them. cleanup() must take the map entries out before this list is cleared, or the maps would
    // point at deleted arrays.
    std::vector<std::unique_ptr<QelSystemLoudSpeakerArray>> others;
    // What a case could see of the shared window's insert window as built,
    // and the models' data as loaded for the window (cases change nothing
    // of it, a reset gives it back all the same).
    LoudspeakerInsertState::AsBuilt insertAsBuilt;
    LoudspeakerInsertState::LoadedModels loaded;

    QelFlownLSInsert *insertWindow() const { return f->window->loudspeakerInsert; }
    QelProject *project() const { return f->project; }
    QelPointSourceLSInsert *page() const { return insertWindow()->findChild<QelPointSourceLSInsert *>(); }
    // Finds a widget of this page by object name, in three steps: the content widget itself,
    // because findChild() looks at descendants only, then the content's descendants, then the
    // page's. Null means that no widget has both the name and the type. If the content widget has
    // the name but not the type, the search ends there with null.
    template <typename T>
    T *own(const char *name) const
    {
        QWidget *content = page()->Content();
        if (content && content->objectName() == QLatin1String(name))
            return qobject_cast<T *>(content);
        T *widget = content ? content->findChild<T *>(QLatin1String(name)) : nullptr;
        return widget ? widget : page()->findChild<T *>(QLatin1String(name));
    }
    // Searches the whole insert window, for widgets that do not belong to one page, such as the
    // name field, the layer box and the page switch. A widget of the point-source page is better
    // reached through own(), because a name used on several pages would match here too.
    template <typename T>
    T *part(const char *name) const
    {
        return insertWindow()->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *nameField() const { return part<QLineEdit>("insertObjectName"); }
    QTableWidget *table() const { return own<QTableWidget>("systemElements_tableWidget"); }
    QComboBox *reference() const { return own<QComboBox>("referenceLS"); }
    // Columns of the table as the cases use them: 2 holds the splay box, 3 the centre-line button,
    // 4 the processor box and 5 the output box. Rows count from 0, so splayAt(1) is the second
    // cabinet.
    QComboBox *splayAt(int row) const { return QelCellFrame::ChildAt<QComboBox>(table(), row, 2); }
    // Null whenever no preview exists; the cases expect that after OK and after Cancel.
    QelSystemObject *preview() const { return project()->GetPointObjectForPreview(); }
    int undoCount() const { return project()->getActionExe()->GetActionHistory()->UndoList().size(); }
    // Null both for a name that the map does not have and for a record of another class, so a
    // plain QVERIFY on the result checks presence and type together.
    QelPointSourceLoudSpeakerArray *fan(const QString &name) const
    {
        return dynamic_cast<QelPointSourceLoudSpeakerArray *>(project()->pointSourceArrays.value(name, nullptr));
    }
    // Turns each recorded box into "kind|text", with the kind as its enum number, so one list
    // comparison covers kind, wording, order and count. Information boxes are left out: an empty
    // list does not mean that no box came up at all. The record keeps growing until a case clears
    // f->shown, which is why cases clear it just before the click they examine.
    QStringList shown() const
    {
        QStringList texts;
        for (const QelShownMessage &m : f->shown) {
            if (m.kind != QEL_MESSAGE_INFORMATION)
                texts << QString::number(int(m.kind)) + QLatin1Char('|') + m.text;
        }
        return texts;
    }
    QStringList shownSplays() const
    {
        QStringList splays;
        for (int row = 0; row < table()->rowCount(); ++row)
            splays << splayAt(row)->currentText();
        return splays;
    }

    // Chooses an entry through the popup with a real mouse click, so the box emits activated as
    // well as its change signals; setting the index from code would not emit activated. The text
    // must match in full and in case.
    static void Pick(QComboBox *box, const QString &text)
    {
        QVERIFY2(box, qPrintable(text));
        const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(index >= 0, qPrintable(text));
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
        // An entry further down a long list lies outside the viewport, and a click at its
        // rectangle would then hit nothing.
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        QTRY_VERIFY(!view->isVisible());
        // Checked after the click's handlers have run, so a handler that puts the box back to
        // another entry is noticed here.
        QCOMPARE(box->currentText(), text);
    }
    void click(const char *name)
    {
        QAbstractButton *button = own<QAbstractButton>(name);
        QVERIFY2(button, name);
        // A radio button reacts only on its indicator and label. When the layout stretches it, its
        // centre can be empty space, so the click goes 8 pixels in from the left edge at half
        // height. For other buttons the null QPoint makes QTest click the centre.
        const bool radio = qobject_cast<QRadioButton *>(button) != nullptr;
        QTest::mouseClick(button, Qt::LeftButton, {}, radio ? QPoint(8, button->height() / 2) : QPoint());
        QApplication::processEvents();
    }
    void typeName(const QString &text)
    {
        QLineEdit *field = nameField();
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(field));
        // Select-all and Backspace are what empty the field. With an empty text, keyClicks() types
        // nothing, and without these two lines the old name would stay in place.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QApplication::processEvents();
    }
    void typeValue(const char *name, double value)
    {
        QVERIFY(InsertWindowFocus::TypeValue(own<QelCustomDoubleSpinBox>(name), value));
    }
    bool openFromMenu() { return InsertWindowFocus::OpenFromMenu(f->window.get()); }
    // On return the page is visible and stands as a fresh showing leaves it, with two rows and a
    // default name in the name field. Cases that need a special project state, such as a second
    // layer or a taken name, set it up before calling this.
    void openPage()
    {
        QVERIFY(openFromMenu());
        Pick(part<QComboBox>("pageSwitch"), QelConst::INSERT_PAGE_POINT_SOURCE);
        QTRY_VERIFY(own<QWidget>("pointSourceArrayWidget")->isVisible());
    }
    // Three rows at 10 degrees on the first cabinet, placed at (2, -3, 6) m.
    void threeRows()
    {
        // The splay is picked before the row is added, and the order matters: the third row is
        // never picked, yet the insertion cases expect 10 degrees on it as well. Starting from two
        // rows, one insertion gives the three checked below.
        Pick(splayAt(1), PsCommitDeg(10));
        click("insertElementpoitSourceArray");
        QCOMPARE(table()->rowCount(), 3);
        typeValue("xRefPos", 2.0);
        typeValue("yRefPos", -3.0);
        typeValue("zRefPos", 6.0);
    }
    // Files a record with an anchor but no cabinets under a name in one of the project's maps,
    // which is enough to make that name taken. The vector may move its unique_ptrs as it grows,
    // but the arrays stay where they are, so the pointers in the maps stay valid.
    void fileOther(QMap<QString, QelSystemLoudSpeakerArray *> &map, const QString &name)
    {
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Other"), 0, 0, 0, 0, 0, 0, false, true,
                                                      QelFactorofSafetyStandard(0), QelPickupPoints(0));
        others.emplace_back(new QelSystemLoudSpeakerArray(anchor, {}, {}));
        map.insert(name, others.back().get());
    }

private slots:
    // The window shared by the cases, with the point-source models loaded
    // 420 mm deep, its insert window described after loading them.
    void initTestCase()
    {
        // Both types travel as signal arguments. They are registered before any QSignalSpy is
        // made, so that the spies can store them and value<>() can read them back.
        qRegisterMetaType<QEL_INVENTORY_TYPE>();
        qRegisterMetaType<std::string>();
        LoadChainRegistry();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        f.reset(new InventoryWindow);
        for (const QString &model : QelProductNames::GetPointSourceLoudpeakerDefault()) {
            QVERIFY2(LoadModel(model), qPrintable(model));
            FillPoints(PhysicalData(model));
            // The rear-point checks rest on this depth: 420 mm is the 0.42 m by which they expect
            // the point to move. Change one and the other must follow.
            PhysicalData(model)->depth = 420.0;
        }
        // Kept only after the points and the depth are filled in, because init() restores exactly
        // this state before each case. Taken earlier, every case would run with the depths from
        // the model files.
        loaded.Keep(QelProductNames::GetPointSourceLoudpeakerDefault());
        LoudspeakerInsertState::TakeAsBuilt(*f, insertAsBuilt);
    }
    void cleanupTestCase()
    {
        // The null test covers a set-up that ended before the window was made. The window is
        // destroyed before the registry is released, the reverse of the order in which they were
        // made.
        if (f && insertWindow()->isVisible())
            insertWindow()->close();
        f.reset();
        ReleaseChainRegistry();
    }

    void init()
    {
        loaded.Restore();
        // The page moves its rows with the reference only while shown.
        LoudspeakerInsertState::StartNextCase(*f, insertAsBuilt, {}, {QelConst::INSERT_PAGE_POINT_SOURCE});
    }

    void cleanup()
    {
        // This also runs after a failed case, which may have stopped with the window still open.
        if (insertWindow()->isVisible())
            insertWindow()->close();
        // The name is removed from every map, so fileOther() need not remember which one it used;
        // removing a name that a map does not have does nothing. The name is read from the
        // record's anchor, so this has to come before the records are deleted.
        for (const auto &record : others) {
            for (auto *map : project()->SystemRecordMaps())
                map->remove(record->getAnchor()->getName());
        }
        others.clear();
        // The limiter is a single shared instance. Without this, the axis limits set by one case
        // would still hold in the next and could refuse its positions.
        QelVenueLimiter::DeleteLimiterInstance();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
    }

    // ---- Refusals.

    void refusalsInTheirOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("noLayers");
        QTest::addColumn<QStringList>("messages");
        // Both messages come from one click: an empty name does not stop the layer check, and the
        // name is complained about first. The leading 0 is the message kind in the form that
        // shown() gives.
        QTest::newRow("empty name, no layers")
            << QString() << true
            << QStringList{"0|Loudspeaker name cannot be empty", "0|At least one layer should be unlocked"};
        QTest::newRow("no layers") << "Fan" << true << QStringList{"0|At least one layer should be unlocked"};
        QTest::newRow("type name") << "Point Source Array System" << false
                                   << QStringList{"0|Loudspeaker name cannot be the same as loudspeaker type"};
        // This name and the next are filed by the case in the flown and N-point maps, so the two
        // rows show that a name is compared with systems of other kinds and not just with point
        // sources.
        QTest::newRow("a flown system's name") << "Main" << false
                                               << QStringList{"0|Loudspeaker with name Main already exists"};
        QTest::newRow("an N-point system's name") << "Side" << false
                                                  << QStringList{"0|Loudspeaker with name Side already exists"};
    }
    void refusalsInTheirOrder()
    {
        QFETCH(QString, name);
        QFETCH(bool, noLayers);
        QFETCH(QStringList, messages);
        fileOther(project()->flownArrays, QStringLiteral("Main"));
        fileOther(project()->nPointSourceArrays, QStringLiteral("Side"));
        openPage();
        typeName(name);
        if (noLayers)
            part<QComboBox>("layersComboBox")->clear();
        // Made after the name has been typed, so that its first entry comes from Apply and not
        // from the typing. The counter is also read here and compared with itself later, so the
        // check does not depend on the number the window starts with.
        QSignalSpy names(page(), &QelPointSourceLSInsert::LoudSpeakerNameChanged);
        const int counter = project()->pointSourceCount;
        f->shown.clear();
        click("apply");
        QCOMPARE(shown(), messages);
        QVERIFY(project()->pointSourceArrays.isEmpty());
        QCOMPARE(project()->pointSourceCount, counter);
        QVERIFY(!QelPointSourceLSInsert::isAppliedButtonClicked);
        QVERIFY(insertWindow()->isVisible());
        // A refused name: the snapshot's name is shown again.
        if (messages.first().contains(QLatin1String("name")))
            QCOMPARE(names.first().first().toString(), QStringLiteral("Point Source Array System 1"));
    }

    // Uses OK rather than Apply, so the window staying open is itself part of the check: an
    // accepted OK would have closed it.
    void outsideTheLimitsNothingHappens()
    {
        openPage();
        // Pairs of minimum and maximum for x, y and z, each from -10 to 10. Only x is moved out,
        // to 50, which is also why the keyboard focus is expected in the x field.
        double limits[6] = {-10.0, 10.0, -10.0, 10.0, -10.0, 10.0};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        typeValue("xRefPos", 50.0);
        f->shown.clear();
        click("okBtn");
        QCOMPARE(shown(), QStringList{"0|Insert position is outside Model View Axis Limits"});
        QTRY_COMPARE(QApplication::focusWidget(), own<QWidget>("xRefPos"));
        QVERIFY(project()->pointSourceArrays.isEmpty());
        QVERIFY(insertWindow()->isVisible());
    }

    void refusalByTheProjectUndoesMapAndCounter()
    {
        // The layer locked behind the window's back: the project refuses the array.
        openPage();
        QelLayer *layer = project()->layerManager->GetLayerWithName(
            part<QComboBox>("layersComboBox")->currentText().toStdString());
        QVERIFY(layer);
        layer->SetLockLayer(true);
        const int counter = project()->pointSourceCount;
        click("apply");
        QVERIFY(project()->pointSourceArrays.isEmpty());
        QCOMPARE(project()->pointSourceCount, counter);
        QVERIFY(!QelPointSourceLSInsert::isAppliedButtonClicked);
        QVERIFY(!page()->AppliedArray());
        QVERIFY(insertWindow()->isVisible());
        // Retried rather than compared once, because the focus change may arrive only after
        // further events have been handled.
        QTRY_COMPARE(QApplication::focusWidget(), own<QWidget>("xRefPos"));
    }

    void aLayerTheProjectNoLongerHasRefuses()
    {
        openPage();
        QComboBox *layers = part<QComboBox>("layersComboBox");
        {
            // With its signals blocked the box changes silently, so the page first meets the name
            // "Gone" when Apply looks up the chosen layer. The entry is added before it is
            // selected because setCurrentText() on a box that cannot be edited selects existing
            // entries only. The blocker ends with this scope, before the click.
            const QSignalBlocker blocker(layers);
            layers->addItem(QStringLiteral("Gone"));
            layers->setCurrentText(QStringLiteral("Gone"));
        }
        const int counter = project()->pointSourceCount;
        f->shown.clear();
        click("apply");
        QCOMPARE(shown(), QStringList{"0|At least one layer should be unlocked"});
        QVERIFY(project()->pointSourceArrays.isEmpty());
        QCOMPARE(project()->pointSourceCount, counter);
        QVERIFY(!QelPointSourceLSInsert::isAppliedButtonClicked);
        QVERIFY(insertWindow()->isVisible());
    }

    // ---- Insertions.

    void insertionPlacesTheArray_data()
    {
        // The anchor points expected here are 0 for the front of a cabinet, 14 for its rear, 15
        // for the front of a mid-point and 16 for its rear. The speaker index counts from 0 and a
        // mid-point takes the cabinet before it: reference 2 gives 1, and 2.5 gives 1 as well.
        QTest::addColumn<QString>("referenceText");
        QTest::addColumn<bool>("rear");
        QTest::addColumn<int>("anchorPoint");
        QTest::addColumn<int>("speakerIndex");
        QTest::addColumn<QStringList>("splays");
        // The angles are gaps between neighbours, here 10 degrees twice. The reference cabinet
        // shows 0 and each later row shows the gap to the row before it.
        QTest::newRow("front of cabinet 1") << "1" << false << 0 << 0
                                            << QStringList{PsCommitDeg(0), PsCommitDeg(10), PsCommitDeg(10)};
        // With cabinet 2 as the reference, the gap between cabinets 1 and 2 moves to row 1 and
        // turns negative, row 2 becomes 0, and row 3 keeps its gap of 10.
        QTest::newRow("rear of cabinet 2") << "2" << true << 14 << 1
                                           << QStringList{PsCommitDeg(-10), PsCommitDeg(0), PsCommitDeg(10)};
        // A mid-point halves the gap it lies in: the 10 degrees between cabinets 1 and 2 become -5
        // and 5, while row 3 keeps its 10.
        QTest::newRow("front of mid-point 1.5") << "1.5" << false << 15 << 0
                                                << QStringList{PsCommitDeg(-5), PsCommitDeg(5), PsCommitDeg(10)};
        // Here the gap between cabinets 2 and 3 is halved into -5 and 5, and row 1 shows its full
        // gap to cabinet 2 as -10.
        QTest::newRow("rear of mid-point 2.5") << "2.5" << true << 16 << 1
                                               << QStringList{PsCommitDeg(-10), PsCommitDeg(-5), PsCommitDeg(5)};
    }
    void insertionPlacesTheArray()
    {
        QFETCH(QString, referenceText);
        QFETCH(bool, rear);
        QFETCH(int, anchorPoint);
        QFETCH(int, speakerIndex);
        QFETCH(QStringList, splays);
        openPage();
        threeRows();
        if (rear)
            click("rearRefPt");
        Pick(reference(), referenceText);
        QCOMPARE(shownSplays(), splays);
        // Where the project must put it, worked out from the preview as it stands.
        const QelSystemLoudSpeakerAnchor *previewAnchor = page()->PreviewRecord()->getAnchor();
        // Worked out before Apply, while the preview still stands as the user sees it. For the two
        // front rows this position is already the expected one, and neither branch below changes
        // it.
        double expected[3] = {previewAnchor->getX(), previewAnchor->getY(), previewAnchor->getZ()};
        // Tested before the rear flag because a rear mid-point has that flag set too and would
        // otherwise take the cabinet's branch. It shifts x alone by the preview's local reference
        // point, without the transform; a cabinet's rear point goes through the transform and can
        // change all three axes.
        if (anchorPoint == 16) {
            expected[0] -= preview()->GetReferencePoint(false)[0];
        } else if (rear) {
            // One depth (0.42 m) in front of the reference point, carried
            // through the preview's transform.
            const double *p = preview()->GetReferencePoint(false);
            const double local[3] = {p[0] + 0.42, p[1], p[2]};
            double world[3];
            vtkTransform *transform = preview()->GetTransform();
            transform->Update();
            QelObject::GetTransformedPoint(transform->GetMatrix(), local, world);
            for (int i = 0; i < 3; ++i)
                expected[i] = world[i];
        }
        QSignalSpy inserted(page(), &QelPointSourceLSInsert::pointSourceInserted);
        // The rows as inserted, before the main window selects the new array.
        QStringList recorded;
        QMetaObject::Connection taking = connect(page(), &QelPointSourceLSInsert::pointSourceInserted, this,
                                                 [&](QString name) {
                                                     for (const QelSystemLoudSpeakerElement *element :
                                                          fan(name)->getLsSystemelement())
                                                         recorded << element->getSplayAngle();
                                                 });
        QSignalSpy electrical(page(), &QelPointSourceLSInsert::ElectricalConsumptionValueChangedPS);
        typeName(QStringLiteral("Fan"));
        // The main window takes the new array up and binds its settings
        // panel to it; that binding must leave the array as inserted.
        click("apply");
        QVERIFY(shown().isEmpty());
        QelPointSourceLoudSpeakerArray *array = fan(QStringLiteral("Fan"));
        QVERIFY(array);
        QCOMPARE(page()->AppliedArray(), array);
        QVERIFY(QelPointSourceLSInsert::isAppliedButtonClicked);
        QCOMPARE(project()->pointSourceCount, 1);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.first().at(0).toString(), QStringLiteral("Fan"));
        QCOMPARE(inserted.first().at(1).toString(), QStringLiteral("Point Source Array System"));
        QCOMPARE(inserted.first().at(3).value<QEL_INVENTORY_TYPE>(), QEL_INVENTORY_TYPE_POINT_SOURCE);
        QCOMPARE(electrical.count(), 1);
        const QelSystemLoudSpeakerAnchor *anchor = array->getAnchor();
        QCOMPARE(int(anchor->getAnchorPoint()), anchorPoint);
        QCOMPARE(anchor->getSpeakerIndex(), speakerIndex);
        // The expected position has passed through matrix arithmetic, so it is compared to within
        // 1e-9 rather than exactly, and the message names the axis.
        for (int i = 0; i < 3; ++i) {
            const double got = i == 0 ? anchor->getX() : i == 1 ? anchor->getY() : anchor->getZ();
            QVERIFY2(std::abs(got - expected[i]) < 1e-9, qPrintable(QStringLiteral("axis %1: %2, expected %3")
                                                                        .arg(i)
                                                                        .arg(got, 0, 'g', 12)
                                                                        .arg(expected[i], 0, 'g', 12)));
        }
        QCOMPARE(array->getPointSourceAnchor()->getReferenceLs(), referenceText);
        QCOMPARE(array->getPointSourceAnchor()->getIsFront(), !rear);
        // The lambda writes to a local list of this case, while the page and this test object live
        // on. Left connected, an insertion in a later case would write to a list that no longer
        // exists.
        disconnect(taking);
        QCOMPARE(recorded, splays);
        QStringList kept;
        for (const QelSystemLoudSpeakerElement *element : array->getLsSystemelement())
            kept << element->getSplayAngle();
        QCOMPARE(kept, splays);
        // Every row's list handed over negated.
        QelSystemObject *object = array->GetModelObject();
        QVERIFY(object);
        const QList<QList<double>> lists = object->GetAllowedSplayLists();
        QCOMPARE(lists.size(), 3);
        for (int row = 0; row < 3; ++row) {
            // The box entries and the list are compared position by position: an entry of 10
            // degrees must stand in the list as -10. For an entry of 0 the expected value is a
            // negative zero, which compares equal to 0.
            QCOMPARE(lists.at(row).size(), splayAt(row)->count());
            for (int i = 0; i < splayAt(row)->count(); ++i)
                QCOMPARE(lists.at(row).at(i), -QelPointSourceRules::SplayNumber(splayAt(row)->itemText(i)));
        }
        // Apply, then an unchanged OK: the array stays exactly where it is.
        const double at[3] = {anchor->getX(), anchor->getY(), anchor->getZ()};
        // Taken after Apply, because the insertion is an undo step of its own; only what OK adds
        // is of interest here.
        const int undoBefore = undoCount();
        click("okBtn");
        QTRY_VERIFY(!insertWindow()->isVisible());
        QVERIFY(std::abs(anchor->getX() - at[0]) < 1e-9);
        QVERIFY(std::abs(anchor->getY() - at[1]) < 1e-9);
        QVERIFY(std::abs(anchor->getZ() - at[2]) < 1e-9);
        QCOMPARE(int(anchor->getAnchorPoint()), anchorPoint);
        QCOMPARE(anchor->getSpeakerIndex(), speakerIndex);
        // No layer change, no undo entry.
        QCOMPARE(undoCount(), undoBefore);
        QVERIFY(!QelPointSourceLSInsert::isAppliedButtonClicked);
        QVERIFY(!preview());
    }

    // At the third opening the name with number 2 is still free, since the second array was called
    // "Other Fan", yet number 3 is expected. The proposed number moves on with each insertion and
    // does not go back to the first free name.
    void secondInsertionTakesTheNextName()
    {
        openPage();
        click("okBtn");
        QTRY_VERIFY(!insertWindow()->isVisible());
        QVERIFY(fan(QStringLiteral("Point Source Array System 1")));
        openPage();
        QCOMPARE(nameField()->text(), QStringLiteral("Point Source Array System 2"));
        typeName(QStringLiteral("Other Fan"));
        click("okBtn");
        QTRY_VERIFY(!insertWindow()->isVisible());
        openPage();
        QCOMPARE(nameField()->text(), QStringLiteral("Point Source Array System 3"));
    }

    // Number 1 is taken by a flown system and number 2 by an N-point system, so reaching 3 takes a
    // search through both kinds. The second check asks again and gets the same name: asking does
    // not use a number up.
    void defaultNameSkipsTakenNames()
    {
        fileOther(project()->flownArrays, QStringLiteral("Point Source Array System 1"));
        fileOther(project()->nPointSourceArrays, QStringLiteral("Point Source Array System 2"));
        openPage();
        QCOMPARE(nameField()->text(), QStringLiteral("Point Source Array System 3"));
        QCOMPARE(page()->DefaultPointLsName(), QStringLiteral("Point Source Array System 3"));
    }

    void centreLinesFollowTheToggles()
    {
        openPage();
        const QelSystemLoudSpeakerAnchor *anchor = page()->PreviewRecord()->getAnchor();
        QVERIFY(anchor->getIsCenterLine());
        click("centreLine");
        QVERIFY(!own<QPushButton>("centreLine")->isChecked());
        // Read through the anchor pointer fetched before the click, so this checks that the toggle
        // writes into the existing record.
        QVERIFY(!anchor->getIsCenterLine());
        // A row's toggle reaches the preview's record.
        auto *row = QelCellFrame::ChildAt<QPushButton>(table(), 1, 3);
        QTest::mouseClick(row, Qt::LeftButton);
        QVERIFY(!page()->PreviewRecord()->getLsSystemelement().at(1)->getIsCenterLine());
        // Position edits move the preview without rebuilding its cabinets.
        const QList<QelSystemLoudSpeakerElement *> cabinets = page()->PreviewRecord()->getLsSystemelement();
        typeValue("yRefPos", 1.5);
        QCOMPARE(page()->PreviewRecord()->getAnchor()->getY(), 1.5);
        // The lists hold pointers, so they are equal only if the very same cabinet objects stand
        // in the same order; rebuilt cabinets with equal values would fail.
        QCOMPARE(page()->PreviewRecord()->getLsSystemelement(), cabinets);
    }

    // ---- Updates of an applied array.

    void updatesFollowTheRenameRules()
    {
        fileOther(project()->flownArrays, QStringLiteral("Main"));
        openPage();
        typeName(QStringLiteral("Fan"));
        click("apply");
        QelPointSourceLoudSpeakerArray *array = fan(QStringLiteral("Fan"));
        QVERIFY(array);
        // Another point source of the project.
        click("cancel");
        // Cancel has ended the first array's applied state. Without closing in between, the next
        // Apply would update and rename Fan instead of inserting Second beside it.
        QTRY_VERIFY(!insertWindow()->isVisible());
        openPage();
        typeName(QStringLiteral("Second"));
        click("apply");
        QVERIFY(fan(QStringLiteral("Second")));
        QSignalSpy names(page(), &QelPointSourceLSInsert::LoudSpeakerNameChanged);
        QSignalSpy renamed(page(), &QelPointSourceLSInsert::PointSourceSpeakerNameChanged);
        // Tries one refused name on the applied array. The recorded boxes and name signals are
        // cleared first, so each call judges its own click; the rename spy is not cleared, so its
        // zero covers all the refusals so far. After a refusal the field must show "Second" again,
        // which also gives the next call its starting point.
        const auto refusedWith = [&](const QString &name, const QStringList &messages) {
            f->shown.clear();
            names.clear();
            typeName(name);
            click("apply");
            QCOMPARE(shown(), messages);
            QCOMPARE(names.last().first().toString(), QStringLiteral("Second"));
            QCOMPARE(nameField()->text(), QStringLiteral("Second"));
            QVERIFY(fan(QStringLiteral("Second")));
            QCOMPARE(renamed.count(), 0);
        };
        // On an update an empty name is refused without any box, unlike on an insertion, where it
        // has a message.
        refusedWith(QString(), {});
        // The texts differ from those of an insertion: this one begins with a space, and the two
        // "already exists" messages below have kind 2 instead of 0. The comparison is exact, so
        // the space matters.
        refusedWith(QStringLiteral("Point Source Array System"),
                    {"0| Loudspeaker name cannot be the same as loudspeaker type"});
        refusedWith(QStringLiteral("Fan"), {"2|Loudspeaker with name Fan already exists"});
        // A name of another kind is taken too.
        refusedWith(QStringLiteral("Main"), {"2|Loudspeaker with name Main already exists"});
        // A free name: the map, the object and the inventory follow.
        f->shown.clear();
        typeName(QStringLiteral("Renamed"));
        click("apply");
        QVERIFY(shown().isEmpty());
        QCOMPARE(renamed.count(), 1);
        // The signal carries the new name first and the old name second.
        QCOMPARE(renamed.first().at(0).toString(), QStringLiteral("Renamed"));
        QCOMPARE(renamed.first().at(1).toString(), QStringLiteral("Second"));
        QVERIFY(fan(QStringLiteral("Renamed")));
        QVERIFY(!fan(QStringLiteral("Second")));
        QCOMPARE(page()->AppliedArray()->getAnchor()->getName(), QStringLiteral("Renamed"));
        QVERIFY(project()->loudspeakerObjects.contains(QStringLiteral("Renamed")));
    }

    void layerMovesAreRecordedOnlyWhenTheLayerChanges()
    {
        NewNamedLayer(project()->layerManager, "Stage");
        openPage();
        click("apply");
        QelPointSourceLoudSpeakerArray *array = page()->AppliedArray();
        QVERIFY(array);
        QSignalSpy moved(page(), &QelPointSourceLSInsert::LoudspeakerLayerChanged);
        // Counted after the first Apply, whose insertion is itself an undo step, so that the
        // numbers below belong to updates alone.
        const int before = undoCount();
        click("apply");
        QCOMPARE(undoCount(), before);
        QCOMPARE(moved.count(), 0);
        // The layer the array is not on.
        QComboBox *layers = part<QComboBox>("layersComboBox");
        const QString from = layers->currentText();
        QString other;
        // Finds an entry other than the current one instead of relying on the order of the box. If
        // there are several, the last one wins.
        for (int i = 0; i < layers->count(); ++i) {
            if (layers->itemText(i) != from)
                other = layers->itemText(i);
        }
        QVERIFY(!other.isEmpty());
        QelLayer *target = project()->layerManager->GetLayerWithName(other.toStdString());
        Pick(layers, other);
        click("apply");
        QCOMPARE(undoCount(), before + 1);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(QString::fromStdString(moved.first().first().value<std::string>()), other);
        QCOMPARE(array->GetModelObject()->GetLayer(), target);
        QCOMPARE(array->getPointSourceAnchor()->getCurrLayerGUID(), target->GetGUID());
        // Applying again on the new layer adds nothing, so the comparison must be with the layer
        // the array is on now, not the one it was inserted on. The OK that follows is held to the
        // same rule.
        click("apply");
        QCOMPARE(undoCount(), before + 1);
        click("okBtn");
        QTRY_VERIFY(!insertWindow()->isVisible());
        QCOMPARE(undoCount(), before + 1);
    }

    // An update is one undo step: after a second Apply that renames,
    // moves and refans the array, Undo gives back the first Apply's array
    // and Redo the second's; the array never disappears.
    void updateUndoesAsOneStep()
    {
        openPage();
        threeRows();
        typeName(QStringLiteral("Fan"));
        const int before = undoCount();
        click("apply");
        QCOMPARE(undoCount(), before + 1);
        // The array is kept as text, not as a pointer, so the later comparisons work whether Undo
        // brings back the same object or another one with the same content.
        const QStringList applied = SystemUpdateUndo::Describe(fan(QStringLiteral("Fan")));
        typeName(QStringLiteral("Fan Moved"));
        typeValue("xRefPos", 5.0);
        click("insertElementpoitSourceArray");
        Pick(splayAt(3), PsCommitDeg(5));
        click("apply");
        QCOMPARE(undoCount(), before + 2);
        QVERIFY(fan(QStringLiteral("Fan Moved")));
        const QStringList updated = SystemUpdateUndo::Describe(fan(QStringLiteral("Fan Moved")));
        // If both descriptions were equal, the Undo and Redo checks below would pass without
        // proving anything.
        QVERIFY2(updated != applied, qPrintable(updated.join('\n')));
        click("okBtn");
        QTRY_VERIFY(!insertWindow()->isVisible());
        QCOMPARE(undoCount(), before + 2);

        // Takes back the second Apply alone: the old name, position and rows return together, and
        // the object map must follow the name too.
        SystemUpdateUndo::Undo(f->window.get());
        QVERIFY(!fan(QStringLiteral("Fan Moved")));
        QCOMPARE(SystemUpdateUndo::Describe(fan(QStringLiteral("Fan"))), applied);
        QVERIFY(project()->loudspeakerObjects.contains(QStringLiteral("Fan")));
        QVERIFY(!project()->loudspeakerObjects.contains(QStringLiteral("Fan Moved")));
        SystemUpdateUndo::Redo(f->window.get());
        QVERIFY(!fan(QStringLiteral("Fan")));
        QCOMPARE(SystemUpdateUndo::Describe(fan(QStringLiteral("Fan Moved"))), updated);
        // The first Undo takes back the update that Redo had restored, the second the insertion,
        // so the project ends without a point source.
        SystemUpdateUndo::Undo(f->window.get());
        SystemUpdateUndo::Undo(f->window.get());
        QVERIFY(project()->pointSourceArrays.isEmpty());
        QVERIFY2(shown().isEmpty(), qPrintable(shown().join("; ")));
    }

    void updateWritesTheRowsAndKeepsCentreOfGravityAtZero()
    {
        openPage();
        click("apply");
        QelPointSourceLoudSpeakerArray *array = page()->AppliedArray();
        // The spies start after the insertion, so the single signal expected from each belongs to
        // the update. The third row and reference 2 give a speaker index of 1, counted from 0.
        QSignalSpy models(page(), &QelPointSourceLSInsert::ModelsChangedUpdatePS);
        QSignalSpy updated(page(), &QelPointSourceLSInsert::UpdateApplySettingsPS);
        click("insertElementpoitSourceArray");
        Pick(reference(), QStringLiteral("2"));
        click("apply");
        QCOMPARE(array->getLsSystemelement().size(), 3);
        QCOMPARE(array->getAnchor()->getSpeakerIndex(), 1);
        QCOMPARE(array->getPointSourceAnchor()->getReferenceLs(), QStringLiteral("2"));
        QCOMPARE(models.count(), 1);
        QCOMPARE(updated.count(), 1);
        const double *cog = array->GetModelObject()->GetCOGPosition();
        QVERIFY(cog && cog[0] == 0.0 && cog[1] == 0.0 && cog[2] == 0.0);
        // A row's centre line reaches the applied array at once.
        auto *centre = QelCellFrame::ChildAt<QPushButton>(table(), 2, 3);
        QTest::mouseClick(centre, Qt::LeftButton);
        QVERIFY(!array->getLsSystemelement().at(2)->getIsCenterLine());
    }

    // ---- Revert and Cancel.

    void revertBeforeAndAfterApply()
    {
        openPage();
        // Nothing to go back to without snapshot or applied array.
        page()->SetRevertPointerNull();
        click("revert");
        QCOMPARE(table()->rowCount(), 2);
        // The snapshot was thrown away above; closing and opening again makes a new one for the
        // next part to go back to.
        insertWindow()->close();
        openPage();
        const QStringList taken = shownSplays();
        click("insertElementpoitSourceArray");
        typeValue("zRefPos", 4.0);
        typeName(QStringLiteral("Changed"));
        click("revert");
        QCOMPARE(shownSplays(), taken);
        QCOMPARE(own<QelCustomDoubleSpinBox>("zRefPos")->value(), 0.0);
        QCOMPARE(nameField()->text(), QStringLiteral("Point Source Array System 1"));
        // After Apply: the last applied state.
        threeRows();
        // threeRows() has just checked for exactly three rows, which also relies on the Revert
        // before it having removed the added row. With reference 2 the applied rows show -10, 0
        // and 10, so a Revert that restored the splays but not the reference, or the other way
        // round, would be noticed.
        Pick(reference(), QStringLiteral("2"));
        typeName(QStringLiteral("Fan"));
        click("apply");
        const QStringList applied = shownSplays();
        click("insertElementpoitSourceArray");
        Pick(reference(), QStringLiteral("3"));
        typeValue("xRefPos", 7.0);
        typeName(QStringLiteral("Elsewhere"));
        click("revert");
        QCOMPARE(shownSplays(), applied);
        QCOMPARE(reference()->currentText(), QStringLiteral("2"));
        QCOMPARE(own<QelCustomDoubleSpinBox>("xRefPos")->value(), 2.0);
        QCOMPARE(nameField()->text(), QStringLiteral("Fan"));
        // Revert changed only the page: the array is as applied.
        QCOMPARE(fan(QStringLiteral("Fan"))->getLsSystemelement().size(), 3);
    }

    // Cancel does not take an earlier Apply back: the array stays in the project, and what goes is
    // the page's own state, namely the applied flag, the snapshot and the preview.
    void cancelAfterApplyKeepsTheArray()
    {
        openPage();
        typeName(QStringLiteral("Fan"));
        click("apply");
        QSignalSpy cancelled(page(), &QelPointSourceLSInsert::PointSourceLSCancel);
        click("cancel");
        QCOMPARE(cancelled.count(), 1);
        QTRY_VERIFY(!insertWindow()->isVisible());
        QVERIFY(fan(QStringLiteral("Fan")));
        QVERIFY(!QelPointSourceLSInsert::isAppliedButtonClicked);
        QVERIFY(!page()->RevertSnapshot());
        QVERIFY(!preview());
    }

    // ---- Processor lists.

    void processorListsFollowTheRoutingRule()
    {
        // The order of creation matters: the column processor comes first, so the rows already in
        // the table meet a first processor that they must leave out.
        QVERIFY(project()->CreateProcessor(QelConst::PROCESSOR_KOL_64, QStringLiteral("Column")));
        QVERIFY(project()->CreateProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Big")));
        openPage();
        insertWindow()->UpdateProcessorList();
        auto *processor = QelCellFrame::ChildAt<QComboBox>(table(), 0, 4);
        // Two entries are the "Select Processor" prompt and "Big". The new row further down has
        // three, because it lists the column processor as well.
        QCOMPARE(processor->count(), 2);
        QCOMPARE(processor->itemText(1), QStringLiteral("Big"));
        // The first processor is a column array's, left out: none chosen.
        QCOMPARE(processor->currentText(), QStringLiteral("Select Processor"));
        QCOMPARE(QelCellFrame::ChildAt<QComboBox>(table(), 0, 5)->count(), 1);
        // A new row lists every processor, whatever its type.
        click("insertElementpoitSourceArray");
        auto *added = QelCellFrame::ChildAt<QComboBox>(table(), 2, 4);
        auto *outputs = QelCellFrame::ChildAt<QComboBox>(table(), 2, 5);
        QCOMPARE(added->count(), 3);
        Pick(added, QStringLiteral("Column"));
        // A column processor offers this row no outputs, so only the prompt remains.
        QCOMPARE(outputs->count(), 1);
        QCOMPARE(outputs->currentText(), QStringLiteral("Select Channel"));
        Pick(added, QStringLiteral("Big"));
        // The prompt and 16 outputs. Index 1 shows that the first output is chosen at once instead
        // of leaving the prompt selected.
        QCOMPARE(outputs->count(), 17);
        QCOMPARE(outputs->currentIndex(), 1);
    }

    // ---- Preview.

    void secondShowingBuildsNothingNew()
    {
        openPage();
        QelSystemObject *first = preview();
        const QelPointSourceLoudSpeakerArray *snapshot = page()->RevertSnapshot();
        // Without this check, two null pointers would compare as equal below and the case would
        // pass with no preview at all.
        QVERIFY(first && snapshot);
        Pick(part<QComboBox>("pageSwitch"), QelConst::INSERT_PAGE_FLOWN);
        Pick(part<QComboBox>("pageSwitch"), QelConst::INSERT_PAGE_POINT_SOURCE);
        QCOMPARE(preview(), first);
        QCOMPARE(page()->RevertSnapshot(), snapshot);
        // The preview is an object under a reserved name and must not enter any record map, where
        // it would count as a system of the project.
        QCOMPARE(preview()->GetName(), QStringLiteral("POINT_PREVIEW"));
        for (const auto *map : project()->SystemRecordMaps())
            QVERIFY(!map->contains(QStringLiteral("POINT_PREVIEW")));
        // A name of blanks takes no snapshot and makes no preview.
        page()->SetRevertPointerNull();
        page()->ClearModelViewData();
        own<QWidget>("pointSourceArrayWidget")->setProperty("InsertObjectName", QStringLiteral("   "));
        // Snapshot and preview were both cleared before this call, so anything found afterwards
        // would have been made by it from the blank name.
        page()->UpdatePointSourceRevertData();
        QVERIFY(!page()->RevertSnapshot());
        QVERIFY(!preview());
    }

    void previewTakesTheLayerColour()
    {
        QelLayer *stage = NewNamedLayer(project()->layerManager, "Stage");
        stage->SetLayerColor(1.0, 0.0, 0.0, 1.0);
        openPage();
        Pick(part<QComboBox>("layersComboBox"), QStringLiteral("Stage"));
        QCOMPARE(preview()->GetLayer(), stage);
        int coloured = 0;
        for (vtkActor *actor : preview()->GetViewPort1ActorList()) {
            auto *own = dynamic_cast<QelActor *>(actor);
            if (!own || !own->GetProperty())
                continue;
            const QString name = own->GetName();
            // These helper lines are not held to the layer's colour; every other named actor of
            // the preview must have it.
            if (name == QLatin1String("centerLines") || name == QLatin1String("COGLine")
                || name == QLatin1String("CrossLines"))
                continue;
            double rgb[3];
            own->GetProperty()->GetColor(rgb);
            QVERIFY2(rgb[0] == 1.0 && rgb[1] == 0.0 && rgb[2] == 0.0, qPrintable(name));
            ++coloured;
        }
        // Guards against a preview whose actors were all skipped, for which the loop would have
        // checked nothing.
        QVERIFY(coloured > 0);
        // The picture shows the cabinets red.
        auto *view = own<QelModelSpaceView>("PreviewForFlownInsert");
        QWidget *shown = view ? static_cast<QWidget *>(view) : own<QWidget>("widget_5");
        page()->ApplyZoomToExtent();
        QApplication::processEvents();
        const QImage image = shown->grab().toImage();
        const QString file = QDir::temp().filePath(QStringLiteral("point-source-preview.png"));
        // Written to the temporary folder for looking at by eye. The case does not depend on the
        // file: the pixels are counted in the image in memory.
        image.save(file);
        qInfo("preview: %s", qPrintable(file));
        int red = 0;
        // Every second pixel in both directions, about a quarter of the picture, which is enough
        // for a count this low.
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                const QColor c = image.pixelColor(x, y);
                // Lighting darkens the cabinets, so red is judged by proportion and not by its
                // exact value. A pixel of (90, 20, 20) counts, as 90 is above 60 and above 3 x 20;
                // white does not, as 255 is not above 765. The floor of 60 keeps out nearly black
                // pixels, whose proportions mean little.
                if (c.red() > 60 && c.red() > 3 * c.green() && c.red() > 3 * c.blue())
                    ++red;
            }
        }
        QVERIFY2(red > 20, qPrintable(QString::number(red)));
    }

    void frontAndRearMoveByTheFirstDepth()
    {
        openPage();
        threeRows();
        const double *point = preview()->GetReferencePoint(false);
        const double r[3] = {point[0], point[1], point[2]};
        click("rearRefPt");
        QCOMPARE(page()->PreviewRecord()->getAnchor()->getAnchorPoint(), QelAnchorPoints(14));
        // The rear point of the first cabinet lies one depth behind its front: 0 - 0.42 = -0.42 in
        // the preview's own coordinates, with y still 0.
        QVERIFY(std::abs(preview()->GetReferencePoint(false)[0] - (-0.42)) < 1e-9);
        QVERIFY(std::abs(preview()->GetReferencePoint(false)[1]) < 1e-9);
        // Back to the front: one depth forward of the rear point.
        const double *back = preview()->GetReferencePoint(false);
        // The values are copied before the click, because the pointer may show the moved point
        // afterwards. Going back to the front must then give -0.42 + 0.42 = 0 in x and leave y and
        // z alone.
        const double rearPoint[3] = {back[0], back[1], back[2]};
        click("frontRefPt");
        QCOMPARE(page()->PreviewRecord()->getAnchor()->getAnchorPoint(), QelAnchorPoints(0));
        QVERIFY(std::abs(preview()->GetReferencePoint(false)[0] - (rearPoint[0] + 0.42)) < 1e-9);
        QVERIFY(std::abs(preview()->GetReferencePoint(false)[1] - rearPoint[1]) < 1e-9);
        QVERIFY(std::abs(preview()->GetReferencePoint(false)[2] - rearPoint[2]) < 1e-9);
        Q_UNUSED(r)
        // The checked button again changes nothing.
        const double x = own<QelCustomDoubleSpinBox>("xRefPos")->value();
        // A click on a radio button that is already checked still emits clicked, though not
        // toggled. A handler that moved the point on every click would shift the position here by
        // another depth.
        click("frontRefPt");
        QCOMPARE(own<QelCustomDoubleSpinBox>("xRefPos")->value(), x);
    }
};

QTEST_MAIN(TestPointSourceInsertCommit)
#include "tst_point_source_insert_commit.moc"
