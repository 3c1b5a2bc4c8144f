// Committing the flown page in the main window, opened from the Insert menu
// and driven by clicks and keys: OK inserts one array with one undo entry and
// closes; refused names, a missing layer and a position outside the venue
// limits leave the project as it was; Apply inserts and keeps the window
// open, a later Apply or OK updates the same array (rename refusals, the
// layer move with its undo entry only for another layer); an unchanged OK
// after Apply leaves the array where it is for both reference points; Revert
// goes back to the snapshot or to the last Apply.
#include "tests/Insert/LoudspeakerInsertState.h"
#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Insert/QelFlownLSInsert.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelActionTypes.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <vtkMatrix4x4.h>
#include <vtkTransform.h>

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

class TestFlownInsertCommit : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // Records of other systems filed by a case; the maps never own them.
    std::vector<std::unique_ptr<QelSystemLoudSpeakerArray>> others;
    // What a case could see of the insert window as built.
    LoudspeakerInsertState::AsBuilt insertAsBuilt;

    QelFlownLSInsert *insertWindow() const { return f->window->loudspeakerInsert; }
    QelProject *project() const { return f->project; }
    template <typename T>
    T *part(const char *name) const
    {
        return insertWindow()->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *nameField() const { return part<QLineEdit>("insertObjectName"); }
    int undoCount() const { return project()->getActionExe()->GetActionHistory()->UndoList().size(); }
    bool openFromMenu()
    {
        return LoudspeakerInsertState::OpenFromMenu(f->window.get());
    }
    void click(const char *button) { QTest::mouseClick(part<QPushButton>(button), Qt::LeftButton); }
    void typeName(const QString &text)
    {
        QLineEdit *field = nameField();
        QVERIFY(LoudspeakerInsertState::TakeKeyboardFocus(field));
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // Typed and left with Tab, which commits the value (keyboard tracking off).
    void typeValue(const char *fieldName, double value)
    {
        QVERIFY(InsertWindowFocus::TypeValue(part<QelCustomDoubleSpinBox>(fieldName), value));
    }
    static void Pick(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        QVERIFY(index >= 0);
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(box->currentIndex(), index);
    }
    // A record of another system filed in the map; the case's to delete.
    void fileOther(QMap<QString, QelSystemLoudSpeakerArray *> &map, const QString &name)
    {
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Other"), 0, 0, 0, 0, 0, 0, false, true,
                                                      QelFactorofSafetyStandard(0), QelPickupPoints(0));
        others.emplace_back(new QelSystemLoudSpeakerArray(anchor, {}, {}));
        map.insert(name, others.back().get());
    }
    QelFlownLoudSpeakerArray *flown(const QString &name) const
    {
        return dynamic_cast<QelFlownLoudSpeakerArray *>(project()->flownArrays.value(name, nullptr));
    }
    QList<QelShownMessage> messages() const
    {
        QList<QelShownMessage> boxes;
        for (const QelShownMessage &m : f->shown) {
            if (m.kind != QEL_MESSAGE_INFORMATION)
                boxes << m;
        }
        return boxes;
    }
    static void Matrix(QelSystemObject *object, double out[16])
    {
        vtkTransform *transform = object->GetTransform();
        transform->Update();
        for (int i = 0; i < 16; ++i)
            out[i] = transform->GetMatrix()->GetElement(i / 4, i % 4);
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QEL_INVENTORY_TYPE>();
        qRegisterMetaType<std::string>();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        f.reset(new InventoryWindow);
        LoudspeakerInsertState::TakeAsBuilt(*f, insertAsBuilt);
    }

    void cleanupTestCase()
    {
        if (insertWindow()->isVisible())
            insertWindow()->close();
        f.reset();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
    }

    void init() { LoudspeakerInsertState::StartNextCase(*f, insertAsBuilt); }

    void cleanup()
    {
        if (insertWindow()->isVisible())
            insertWindow()->close();
        for (const auto &record : others) {
            for (auto *map : project()->SystemRecordMaps())
                map->remove(record->getAnchor()->getName());
        }
        others.clear();
        QelVenueLimiter::DeleteLimiterInstance();
    }

    // OK: one array under the trimmed name, its scene object on the chosen
    // layer, one undo entry, the signals, the rows' lists and counts; the
    // window closes.
    void okInsertsOneArray()
    {
        QVERIFY(openFromMenu());
        QSignalSpy inserted(insertWindow(), &QelFlownLSInsert::FlownInserted);
        QSignalSpy transform(insertWindow(), &QelFlownLSInsert::updateLStransform);
        auto *table = part<QTableWidget>("systemElements_tableWidget");
        QStringList models;
        QList<QList<double>> options;
        for (int row = 0; row < table->rowCount(); ++row) {
            models << QelCellFrame::ChildAt<QComboBox>(table, row, 1)->currentText();
            QList<double> choices;
            if (auto *splay = QelCellFrame::ChildAt<QComboBox>(table, row, 2)) {
                for (int i = 0; i < splay->count(); ++i)
                    choices << -splay->itemText(i).chopped(1).toDouble();
            } else {
                choices << 0.0;
            }
            options << choices;
        }
        const int before = undoCount();
        const int flownBefore = project()->flownCount;
        typeName(QStringLiteral("  Main L  "));
        click("okBtn");
        QTRY_VERIFY(!insertWindow()->isVisible());
        QVERIFY(messages().isEmpty());
        QelFlownLoudSpeakerArray *array = flown(QStringLiteral("Main L"));
        QVERIFY(array);
        QCOMPARE(project()->flownArrays.size(), 1);
        QCOMPARE(project()->flownCount, flownBefore + 1);
        QCOMPARE(array->getAnchor()->getName(), QStringLiteral("Main L"));
        QCOMPARE(array->getAnchor()->getType(), QStringLiteral("Flown Loudspeaker System"));
        QCOMPARE(array->getLsSystemelement().size(), models.size());
        QMap<QString, int> counts;
        for (const QString &model : models)
            counts[model] += 1;
        QCOMPARE(array->getCountModel(), counts);
        QCOMPARE(array->getFlownAnchor()->getCurrLayerGUID(), f->FirstLayer()->GetGUID());
        QelSystemObject *object = array->GetModelObject();
        QVERIFY(object);
        QCOMPARE(object->GetName(), QStringLiteral("Main L"));
        QCOMPARE(object->GetLayer(), f->FirstLayer());
        QCOMPARE(object->GetAllowedSplayLists(), options);
        QCOMPARE(undoCount(), before + 1);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(0).toString(), QStringLiteral("Main L"));
        QCOMPARE(inserted.at(0).at(1).toString(), QStringLiteral("Flown Loudspeaker System"));
        QCOMPARE(inserted.at(0).at(3).value<QEL_INVENTORY_TYPE>(), QEL_INVENTORY_TYPE_FLOWN);
        QCOMPARE(transform.count(), 1);
        // The rig result went into the record.
        QCOMPARE(array->getAnchor()->getRigData().totalWeight, insertWindow()->RigResult().totalWeight);
        QCOMPARE(array->getAnchor()->getecTotal_100(), insertWindow()->RigResult().ecTotalVal_100);
        // The preview is gone with the window.
        QVERIFY(!project()->GetFlownObjecrForPreview());
    }

    void insertRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("filedIn");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        const int none = -1;
        QTest::newRow("empty") << QStringLiteral("   ") << none << 0
                               << QStringLiteral("Loudspeaker name cannot be empty");
        QTest::newRow("type text") << QStringLiteral("Flown Loudspeaker System") << none << 0
                                   << QStringLiteral("Loudspeaker name cannot be the same as loudspeaker type");
        // Index into the project's seven system maps: flown, ground-stacked,
        // point source, N-point source, single, column, gradient.
        const char *kinds[] = {"flown", "ground-stacked", "point source", "N-point source", "single", "column",
                               "gradient"};
        for (int map = 0; map < 7; ++map)
            QTest::newRow(kinds[map]) << QStringLiteral("Taken") << map << 2
                                      << QStringLiteral("Loudspeaker with name Taken already exists");
    }

    // Each refusal: its one message, nothing added, no undo entry, the
    // window open with the snapshot's name again.
    void insertRefusals()
    {
        QFETCH(QString, name);
        QFETCH(int, filedIn);
        QFETCH(int, kind);
        QFETCH(QString, text);
        if (filedIn >= 0)
            fileOther(*project()->SystemRecordMaps().at(filedIn), name);
        QVERIFY(openFromMenu());
        const QString snapshotName = nameField()->text();
        const int before = undoCount();
        const int objects = project()->loudspeakerObjects.size();
        QSignalSpy inserted(insertWindow(), &QelFlownLSInsert::FlownInserted);
        typeName(name);
        click("okBtn");
        QApplication::processEvents();
        QVERIFY(insertWindow()->isVisible());
        QCOMPARE(messages().size(), 1);
        QCOMPARE(int(messages().at(0).kind), kind);
        QCOMPARE(messages().at(0).text, text);
        QCOMPARE(nameField()->text(), snapshotName);
        QCOMPARE(project()->loudspeakerObjects.size(), objects);
        QCOMPARE(undoCount(), before);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(project()->flownArrays.size(), filedIn == 0 ? 1 : 0);
    }

    // An empty name and no layer to insert on: both warnings, in this order.
    void emptyNameWithoutLayer()
    {
        QVERIFY(openFromMenu());
        typeName(QString());
        part<QComboBox>("layersComboBox")->clear();
        click("okBtn");
        QCOMPARE(messages().size(), 2);
        QCOMPARE(messages().at(0).text, QStringLiteral("Loudspeaker name cannot be empty"));
        QCOMPARE(messages().at(1).text, QStringLiteral("At least one layer should be unlocked"));
        QVERIFY(project()->flownArrays.isEmpty());
    }

    // A reference position outside the venue limits: one warning, nothing
    // inserted, the X field focused.
    void outsideVenueLimits()
    {
        QVERIFY(openFromMenu());
        typeValue("xRefPos", 8.0);
        double limits[6] = {-5.0, 5.0, -5.0, 5.0, -5.0, 5.0};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        const int before = undoCount();
        click("apply");
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages().at(0).text, QStringLiteral("Insert position is outside Model View Axis Limits"));
        QVERIFY(project()->flownArrays.isEmpty());
        QCOMPARE(undoCount(), before);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(part<QelCustomDoubleSpinBox>("xRefPos")));
        QVERIFY(!QelFLownAppliedFlag());
    }

    void unchangedOkAfterApply_data()
    {
        QTest::addColumn<bool>("rear");
        QTest::newRow("front") << false;
        QTest::newRow("rear") << true;
    }

    // Apply inserts and keeps the window open; an unchanged OK then leaves
    // anchor and scene object where they are (no second array, no undo
    // entry, no layer move) and closes.
    void unchangedOkAfterApply()
    {
        QFETCH(bool, rear);
        QVERIFY(openFromMenu());
        typeValue("xRefPos", 1.5);
        typeValue("tiltAngle", 4.0);
        if (rear)
            QTest::mouseClick(part<QRadioButton>("rearRefPt"), Qt::LeftButton);
        typeName(QStringLiteral("Hang"));
        const int before = undoCount();
        click("apply");
        QVERIFY(insertWindow()->isVisible());
        QVERIFY(QelFlownLSInsert::isAppliedButtonClicked);
        QelFlownLoudSpeakerArray *array = flown(QStringLiteral("Hang"));
        QVERIFY(array);
        QCOMPARE(insertWindow()->AppliedArray(), array);
        QCOMPARE(undoCount(), before + 1);
        QCOMPARE(int(array->getAnchor()->getAnchorPoint()), rear ? 14 : 0);
        const double at[3] = {array->getAnchor()->getX(), array->getAnchor()->getY(), array->getAnchor()->getZ()};
        QelSystemObject *object = array->GetModelObject();
        QVERIFY(object);
        double placed[16];
        Matrix(object, placed);
        // The revert record holds the applied state.
        QCOMPARE(insertWindow()->RevertRecord().elements.size(), array->getLsSystemelement().size());
        QCOMPARE(insertWindow()->RevertRecord().x, at[0]);
        QSignalSpy layerMoves(insertWindow(), &QelFlownLSInsert::LoudspeakerLayerChanged);
        QSignalSpy renamed(insertWindow(), &QelFlownLSInsert::FlownNameChanged);
        click("okBtn");
        QTRY_VERIFY(!insertWindow()->isVisible());
        QVERIFY(!QelFlownLSInsert::isAppliedButtonClicked);
        QCOMPARE(project()->flownArrays.size(), 1);
        QCOMPARE(flown(QStringLiteral("Hang")), array);
        QCOMPARE(array->GetModelObject(), object);
        QVERIFY(std::fabs(array->getAnchor()->getX() - at[0]) < 1e-9);
        QVERIFY(std::fabs(array->getAnchor()->getY() - at[1]) < 1e-9);
        QVERIFY(std::fabs(array->getAnchor()->getZ() - at[2]) < 1e-9);
        double after[16];
        Matrix(object, after);
        for (int i = 0; i < 16; ++i)
            QVERIFY2(std::fabs(after[i] - placed[i]) < 1e-9, qPrintable(QString::number(i)));
        QCOMPARE(undoCount(), before + 1);
        QCOMPARE(layerMoves.count(), 0);
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed.at(0).at(0).toString(), QStringLiteral("Hang"));
        QCOMPARE(renamed.at(0).at(1).toString(), QStringLiteral("Hang"));
        QVERIFY2(messages().isEmpty(), qPrintable(messages().value(0).text));
    }

    void appliedRenames_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<int>("filedIn");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QStringLiteral("  ") << -1 << -1 << QString();
        QTest::newRow("type text") << QStringLiteral("Flown Loudspeaker System") << -1 << 0
                                   << QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type");
        QTest::newRow("flown") << QStringLiteral("Other") << 0 << 2
                               << QStringLiteral("Loudspeaker with name Other already exists");
        QTest::newRow("ground-stacked") << QStringLiteral("Other") << 1 << 2
                                        << QStringLiteral("Loudspeaker with name Other already exists");
        QTest::newRow("gradient") << QStringLiteral("Other") << 6 << 2
                                  << QStringLiteral("Loudspeaker with name Other already exists");
    }

    // A refused rename on an applied page: its message (none for an empty
    // name), the applied name back, nothing updated, the window open.
    void appliedRenames()
    {
        QFETCH(QString, newName);
        QFETCH(int, filedIn);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QVERIFY(openFromMenu());
        typeName(QStringLiteral("Hang"));
        click("apply");
        QelFlownLoudSpeakerArray *array = flown(QStringLiteral("Hang"));
        QVERIFY(array);
        if (filedIn >= 0)
            fileOther(*project()->SystemRecordMaps().at(filedIn), newName);
        const double toe = array->getAnchor()->getToeAngle();
        typeValue("tiltAngle", 3.0);
        QSignalSpy renamed(insertWindow(), &QelFlownLSInsert::FlownNameChanged);
        typeName(newName);
        click("apply");
        QCOMPARE(nameField()->text(), QStringLiteral("Hang"));
        QCOMPARE(renamed.count(), 0);
        QCOMPARE(array->getAnchor()->getName(), QStringLiteral("Hang"));
        QCOMPARE(array->getAnchor()->getToeAngle(), toe);
        QCOMPARE(array->getAnchor()->getTiltAngle(), 0.0);
        QCOMPARE(messages().size(), kind < 0 ? 0 : 1);
        if (kind >= 0) {
            QCOMPARE(int(messages().at(0).kind), kind);
            QCOMPARE(messages().at(0).text, text);
        }
        click("okBtn");
        QTRY_VERIFY(!insertWindow()->isVisible());
        QCOMPARE(array->getAnchor()->getTiltAngle(), 3.0);
    }

    // An accepted rename: the signal carries (new, old), the array and the
    // map go by the new name, the inventory follows.
    void appliedRenameAccepted()
    {
        QVERIFY(openFromMenu());
        typeName(QStringLiteral("Hang"));
        click("apply");
        QelFlownLoudSpeakerArray *array = flown(QStringLiteral("Hang"));
        QVERIFY(array);
        QSignalSpy renamed(insertWindow(), &QelFlownLSInsert::FlownNameChanged);
        QSignalSpy updated(insertWindow(), &QelFlownLSInsert::loudspeakerUpdatedFromObjSettings);
        QSignalSpy models(insertWindow(), &QelFlownLSInsert::modelsChangedUpdate);
        typeName(QStringLiteral(" Hang Left "));
        click("okBtn");
        QTRY_VERIFY(!insertWindow()->isVisible());
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed.at(0).at(0).toString(), QStringLiteral("Hang Left"));
        QCOMPARE(renamed.at(0).at(1).toString(), QStringLiteral("Hang"));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(models.count(), 1);
        QCOMPARE(array->getAnchor()->getName(), QStringLiteral("Hang Left"));
        QCOMPARE(flown(QStringLiteral("Hang Left")), array);
        QVERIFY(!project()->flownArrays.contains(QStringLiteral("Hang")));
        // The scene object goes by the new name too, so the old one is free.
        QCOMPARE(array->GetModelObject()->GetName(), QStringLiteral("Hang Left"));
        QCOMPARE(project()->loudspeakerObjects.value(QStringLiteral("Hang Left")),
                 static_cast<QelObject *>(array->GetModelObject()));
        QVERIFY(!project()->IsLoudspeakerNameTaken(QStringLiteral("Hang")));
    }

    // Apply, Apply with another layer: the object moves, the signal names
    // the layer, one undo entry; a further Apply on the same layer records
    // nothing and signals nothing. Undo puts the object back.
    void layerMoves()
    {
        QelLayer *second = f->NewLayer();
        QVERIFY(second);
        QVERIFY(openFromMenu());
        Pick(part<QComboBox>("layersComboBox"), QString::fromStdString(f->FirstLayer()->GetLayerName()));
        typeName(QStringLiteral("Hang"));
        click("apply");
        QelFlownLoudSpeakerArray *array = flown(QStringLiteral("Hang"));
        QVERIFY(array);
        QelSystemObject *object = array->GetModelObject();
        QCOMPARE(object->GetLayer(), f->FirstLayer());
        const int afterInsert = undoCount();
        QSignalSpy layerMoves(insertWindow(), &QelFlownLSInsert::LoudspeakerLayerChanged);
        const QString secondName = QString::fromStdString(second->GetLayerName());
        Pick(part<QComboBox>("layersComboBox"), secondName);
        QCOMPARE(insertWindow()->FlownLayerName(), secondName);
        // The preview follows the combo at once; the array only on Apply.
        QCOMPARE(project()->GetFlownObjecrForPreview()->GetLayer(), second);
        QCOMPARE(object->GetLayer(), f->FirstLayer());
        click("apply");
        QCOMPARE(object->GetLayer(), second);
        QCOMPARE(array->getFlownAnchor()->getCurrLayerGUID(), second->GetGUID());
        QCOMPARE(layerMoves.count(), 1);
        QCOMPARE(QString::fromStdString(layerMoves.at(0).at(0).value<std::string>()), secondName);
        QCOMPARE(undoCount(), afterInsert + 1);
        // Apply records the revert state after the move.
        QCOMPARE(insertWindow()->RevertRecord().layerId, second->GetGUID());
        click("apply");
        QCOMPARE(layerMoves.count(), 1);
        QCOMPARE(undoCount(), afterInsert + 1);
        QCOMPARE(insertWindow()->RevertRecord().layerId, second->GetGUID());
        click("okBtn");
        QTRY_VERIFY(!insertWindow()->isVisible());
        QCOMPARE(undoCount(), afterInsert + 1);
        // The move is part of the update's one step, whose undo builds the
        // array as it was, on the first layer.
        QVERIFY(project()->getActionExe()->GetActionHistory()->PerfromLastAction(QEL_ACTION_STATE_UNDO));
        QVERIFY(flown(QStringLiteral("Hang")));
        QCOMPARE(flown(QStringLiteral("Hang"))->GetModelObject()->GetLayer(), f->FirstLayer());
        QCOMPARE(flown(QStringLiteral("Hang"))->getFlownAnchor()->getCurrLayerGUID(), f->FirstLayer()->GetGUID());
    }

    // Revert before Apply goes back to the page as it was shown; after two
    // Applies to the second one's values; OK then keeps them.
    void applyApplyRevertOk()
    {
        QVERIFY(openFromMenu());
        const double shownTilt = part<QelCustomDoubleSpinBox>("tiltAngle")->value();
        const QString shownName = nameField()->text();
        typeValue("tiltAngle", 7.0);
        typeName(QStringLiteral("Changed"));
        click("revertBtn");
        QCOMPARE(part<QelCustomDoubleSpinBox>("tiltAngle")->value(), shownTilt);
        QCOMPARE(nameField()->text(), shownName);
        QVERIFY(project()->flownArrays.isEmpty());

        typeName(QStringLiteral("Hang"));
        typeValue("tiltAngle", 2.0);
        click("apply");
        typeValue("tiltAngle", 5.0);
        typeValue("yRefPos", 1.25);
        click("apply");
        QelFlownLoudSpeakerArray *array = flown(QStringLiteral("Hang"));
        QVERIFY(array);
        QCOMPARE(array->getAnchor()->getTiltAngle(), 5.0);
        QCOMPARE(array->getAnchor()->getY(), 1.25);
        QCOMPARE(insertWindow()->RevertRecord().tilt, 2.0);
        typeValue("tiltAngle", 9.0);
        QTest::mouseClick(part<QRadioButton>("rearRefPt"), Qt::LeftButton);
        click("revertBtn");
        QCOMPARE(part<QelCustomDoubleSpinBox>("tiltAngle")->value(), 5.0);
        QCOMPARE(part<QelCustomDoubleSpinBox>("yRefPos")->value(), 1.25);
        QVERIFY(part<QRadioButton>("frontRefPt")->isChecked());
        QVERIFY(!part<QRadioButton>("rearRefPt")->isChecked());
        QCOMPARE(nameField()->text(), QStringLiteral("Hang"));
        click("okBtn");
        QTRY_VERIFY(!insertWindow()->isVisible());
        QCOMPARE(project()->flownArrays.size(), 1);
        QCOMPARE(array->getAnchor()->getTiltAngle(), 5.0);
    }

    // Without a preview object the insert places the anchor at the
    // reference fields, converted from the distance unit to metres.
    void insertWithoutPreview()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0);
        QVERIFY(openFromMenu());
        typeValue("xRefPos", 1250.0);
        typeValue("yRefPos", -500.0);
        typeValue("zRefPos", 3000.0);
        insertWindow()->ClearModelViewData();
        QVERIFY(!project()->GetFlownObjecrForPreview());
        typeName(QStringLiteral("Bare"));
        click("okBtn");
        QTRY_VERIFY(!insertWindow()->isVisible());
        QelFlownLoudSpeakerArray *array = flown(QStringLiteral("Bare"));
        QVERIFY(array);
        QVERIFY(std::fabs(array->getAnchor()->getX() - 1.25) < 1e-9);
        QVERIFY(std::fabs(array->getAnchor()->getY() + 0.5) < 1e-9);
        QVERIFY(std::fabs(array->getAnchor()->getZ() - 3.0) < 1e-9);
    }

    // The Return key runs the flown page's OK.
    void returnKeyInserts()
    {
        QVERIFY(openFromMenu());
        typeName(QStringLiteral("By Key"));
        QTest::keyClick(insertWindow(), Qt::Key_Return);
        QTRY_VERIFY(!insertWindow()->isVisible());
        QVERIFY(flown(QStringLiteral("By Key")));
    }

private:
    static bool QelFLownAppliedFlag() { return QelFlownLSInsert::isAppliedButtonClicked; }
};

QTEST_MAIN(TestFlownInsertCommit)
#include "tst_flown_insert_commit.moc"
