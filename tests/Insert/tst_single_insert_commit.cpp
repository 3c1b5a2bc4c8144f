// The single-loudspeaker page (in both its uses) and the column-array page
// in the Insert Loudspeaker window, opened from the main window's Insert menu
// and driven by clicks: Revert across units, angles and reference entries
// before and after Apply; each reference point's stored point and shown
// position and the add's anchor from it, an unchanged OK after Apply leaving
// the system in place; the refusals in order with their texts (the column's
// one combined message and its two-message project refusal); an applied
// system updated, moved to another layer with one undo step and renamed, a
// column's processor following through the main window; rectangular and
// polar uncoupled arrangements, a repeated Apply changing nothing, a change
// rebuilding them and a refused add making no copies; the single and column
// pages' previews kept apart when the pages are switched.
#include "tests/Insert/InsertWindowsFixture.h"
#include "tests/Insert/LoudspeakerInsertState.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelIndividualLSInsert.h"
#include "Insert/QelKOLLSInsert.h"
#include "Insert/QelSingleInsertCommit.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelIndividualLoudSpeakerAnchor.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelKolLoudSpeakerAnchor.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>
#include <vtkWeakPointer.h>

#include <cmath>
#include <memory>

// Declared here too: built alone (the sanitizer twin) no other test of the
// batch declares it.
#ifndef KELD_TEST_METATYPE_QEL_INVENTORY_TYPE
#define KELD_TEST_METATYPE_QEL_INVENTORY_TYPE
Q_DECLARE_METATYPE(QEL_INVENTORY_TYPE)
#endif

namespace {

constexpr int kSingleCommitTestMetres = 2;
constexpr int kSingleCommitTestFeet = 5;

enum SingleCommitTestPage { SinglePage, UncoupledPage, ColumnPage };

} // namespace

class TestSingleInsertCommit : public QObject
{
    Q_OBJECT
    std::unique_ptr<InventoryWindow> f;
    // What a case could see of the insert window as built.
    LoudspeakerInsertState::AsBuilt insertAsBuilt;

    QelFlownLSInsert *insertWindow() const { return f->window->loudspeakerInsert; }
    QelProject *project() const { return f->project; }
    QelIndividualLSInsert *single() const { return insertWindow()->IndividualPage(); }
    QelKOLLSInsert *column() const { return insertWindow()->KolPage(); }
    template <typename T>
    T *part(const char *name) const
    {
        return insertWindow()->findChild<T *>(QLatin1String(name));
    }
    // The page's own widget of that name (the other pages have namesakes).
    template <typename T>
    T *own(int page, const char *name) const
    {
        // The content widget lives in the window once the window has shown the page.
        const QString contentName =
            page == ColumnPage ? QStringLiteral("kolLoudspeakerWidget") : QStringLiteral("individualLoudspeakerWidget");
        QWidget *content = insertWindow()->findChild<QWidget *>(contentName);
        if (!content)
            content = (page == ColumnPage ? static_cast<QObject *>(column()) : static_cast<QObject *>(single()))
                          ->findChild<QWidget *>(contentName);
        if (T *inside = content ? content->findChild<T *>(QLatin1String(name)) : nullptr)
            return inside;
        // The page's own header (never shown) and its polar fields.
        return page == ColumnPage ? column()->findChild<T *>(QLatin1String(name))
                                  : single()->findChild<T *>(QLatin1String(name));
    }
    QelCustomDoubleSpinBox *field(int page, const char *name) const { return own<QelCustomDoubleSpinBox>(page, name); }
    QelSingleInsertCommit *shared(int page) const
    {
        return page == ColumnPage ? column()->Commit() : single()->Commit();
    }
    QLineEdit *nameField() const { return part<QLineEdit>("insertObjectName"); }
    QComboBox *layerCombo() const { return part<QComboBox>("layersComboBox"); }
    int undoCount() const { return project()->getActionExe()->GetActionHistory()->UndoList().size(); }
    static QString Title(int page)
    {
        return page == SinglePage ? QelConst::INSERT_PAGE_INDIVIDUAL
               : page == UncoupledPage ? QelConst::INSERT_PAGE_UNCOUPLED
                                       : QelConst::INSERT_PAGE_KOL;
    }
    static QString Model(int page)
    {
        return page == ColumnPage ? QelProductNames::GetKolLoudspeakerDefault().value(0)
                                  : roleModel("individualDefaultModel");
    }
    // The single models the page offers: installed (a model file of the
    // product's prefix) and loaded with data and a mesh.
    static QStringList SingleModels()
    {
        QStringList models{roleModel("individualDefaultModel")};
        for (const QString &model : def().ModelsWithRole(QStringLiteral("individualDefaultModel")))
            if (!models.contains(model))
                models << model;
        return models;
    }
    static bool Install(const QString &model)
    {
        const QelProductModel *product = def().Model(model);
        if (!product)
            return false;
        QDir().mkpath(QelUISettings::GetInstance()->getAppSpeakerDataDir());
        QFile file(QDir(QelUISettings::GetInstance()->getAppSpeakerDataDir()).filePath(product->prefix + ".obj"));
        return file.open(QIODevice::WriteOnly) && file.write("v 0 0 0\n") > 0;
    }

    static void Pick(QComboBox *box, const QString &text)
    {
        QVERIFY2(box, qPrintable(text));
        const int index = box->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(box->currentIndex(), index);
    }
    bool openFromMenu()
    {
        return LoudspeakerInsertState::OpenFromMenu(f->window.get());
    }
    void openPage(int page)
    {
        QVERIFY(openFromMenu());
        Pick(part<QComboBox>("pageSwitch"), Title(page));
        QTRY_VERIFY(own<QPushButton>(page, "okBtn")->isVisible());
    }
    void click(int page, const char *button) { QTest::mouseClick(own<QPushButton>(page, button), Qt::LeftButton); }
    void typeName(const QString &text)
    {
        QLineEdit *line = nameField();
        QVERIFY(LoudspeakerInsertState::TakeKeyboardFocus(line));
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Tab);
    }
    void typeValue(QelCustomDoubleSpinBox *box, double value)
    {
        QVERIFY(InsertWindowFocus::TypeValue(box, value));
    }
    QStringList texts() const
    {
        QStringList out;
        for (const QelShownMessage &m : f->shown)
            out << m.text;
        return out;
    }
    QList<int> kinds() const
    {
        QList<int> out;
        for (const QelShownMessage &m : f->shown)
            out << int(m.kind);
        return out;
    }
    QelSystemLoudSpeakerArray *record(int page, const QString &name) const
    {
        return (page == ColumnPage ? project()->kolArrays : project()->singleArrays).value(name, nullptr);
    }
    // The point of an anchor-point index of the model's test data, millimetres.
    static void TestPoint(int index, double *p)
    {
        p[0] = index <= 6 ? 0.0 : -300.0;
        p[1] = 10.0 * index - 60.0;
        p[2] = index == 13 ? 250.0 : (index % 3) * 100.0 - 120.0;
    }
    static bool LoadWithPoints(const QString &model)
    {
        const double lo[3] = {-300.0, -200.0, -250.0}, hi[3] = {0.0, 200.0, 250.0};
        if (!LoadModel(model, lo, hi))
            return false;
        LoudSpeakerData *d = PhysicalData(model);
        double *points[13] = {d->lapFlt, d->lapFct, d->lapFrt, d->lapFlb, d->lapFcb, d->lapFrb, d->lapRlt,
                              d->lapRct, d->lapRrt, d->lapRlb, d->lapRcb, d->lapRrb, d->accessoryPoint};
        for (int i = 0; i < 13; ++i)
            TestPoint(i + 1, points[i]);
        d->ecMc230 = 1.5;
        return true;
    }
    int cuboids() const
    {
        int n = 0;
        for (QelObject *object : f->FirstLayer()->GetObjectList())
            n += object && object->GetPrimitiveType() == QEL_CUBOID;
        return n;
    }
    QSet<QString> singleObjectIds() const
    {
        QSet<QString> ids;
        for (QelSystemLoudSpeakerArray *r : project()->singleArrays.values())
            ids << (r->GetModelObject() ? r->GetModelObject()->GetObjectGUID() : QString());
        return ids;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QEL_INVENTORY_TYPE>();
        // Installed before the first window lists them.
        for (const QString &model : SingleModels())
            QVERIFY2(Install(model), qPrintable(model));
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, kSingleCommitTestMetres);
        f.reset(new InventoryWindow);
        // The development mode offers every page, the column page among them.
        project()->projectSettings->applicationMode = 0;
        for (const QString &model : SingleModels() + QelProductNames::GetKolLoudspeakerDefault().mid(0, 2))
            QVERIFY2(LoadWithPoints(model), qPrintable(model));
        LoudspeakerInsertState::TakeAsBuilt(*f, insertAsBuilt);
    }

    void cleanupTestCase()
    {
        if (insertWindow()->isVisible())
            insertWindow()->close();
        f.reset();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, kSingleCommitTestMetres);
    }

    void init()
    {
        LoudspeakerInsertState::StartNextCase(*f, insertAsBuilt, [](QelProject *project) {
            project->projectSettings->applicationMode = 0;
        });
    }

    void cleanup()
    {
        if (insertWindow()->isVisible())
            insertWindow()->close();
    }

    // Revert goes back to the fields at the switch (the snapshot) or, after
    // Apply, to the applied system; in metres and feet, with the angles and
    // the reference entry.
    void revertRestoresFields_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("applied");
        // Each page in both units and both states, each state once per unit.
        for (int page : {SinglePage, UncoupledPage, ColumnPage}) {
            for (bool applied : {false, true}) {
                const int unit = (page == UncoupledPage) == applied ? kSingleCommitTestMetres : kSingleCommitTestFeet;
                const QString row = Title(page) + (unit == kSingleCommitTestFeet ? " ft" : " m")
                                    + (applied ? ", after Apply" : ", before Apply");
                QTest::newRow(qPrintable(row)) << page << unit << applied;
            }
        }
    }
    void revertRestoresFields()
    {
        QFETCH(int, page);
        QFETCH(int, unit);
        QFETCH(bool, applied);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        // The state at the switch: typed on the page before the window opens.
        field(page, "xRefPos")->setValue(1.5);
        field(page, "yRefPos")->setValue(-2.25);
        field(page, "zRefPos")->setValue(3.0);
        field(page, "tiltAngle")->setValue(10.0);
        field(page, "toeAngle")->setValue(20.0);
        field(page, "rollAngle")->setValue(5.0);
        // The column page keeps the fields for every entry: the fifth there.
        own<QComboBox>(page, "referencePointComboBox")->setCurrentIndex(page == ColumnPage ? 4 : 0);
        openPage(page);
        const QString name = nameField()->text();
        QVERIFY(shared(page)->revertLsArray);
        if (applied) {
            click(page, "apply");
            QVERIFY2(shared(page)->appliedLsArray, qPrintable(texts().join('|')));
        }
        const double x = field(page, "xRefPos")->value(), y = field(page, "yRefPos")->value(),
                     z = field(page, "zRefPos")->value();
        typeValue(field(page, "xRefPos"), 4.0);
        typeValue(field(page, "zRefPos"), -1.0);
        typeValue(field(page, "tiltAngle"), 33.0);
        typeValue(field(page, "toeAngle"), -7.0);
        typeValue(field(page, "rollAngle"), 1.0);
        if (page == ColumnPage)
            Pick(own<QComboBox>(page, "referencePointComboBox"), QStringLiteral("Rear Right Bottom"));
        typeName(QStringLiteral("Other name"));
        click(page, "revert");
        QCOMPARE(field(page, "tiltAngle")->value(), 10.0);
        QCOMPARE(field(page, "toeAngle")->value(), 20.0);
        QCOMPARE(field(page, "rollAngle")->value(), 5.0);
        QCOMPARE(own<QComboBox>(page, "referencePointComboBox")->currentIndex(), page == ColumnPage ? 4 : 0);
        QVERIFY(std::abs(field(page, "xRefPos")->value() - x) < 1e-6);
        QVERIFY(std::abs(field(page, "yRefPos")->value() - y) < 1e-6);
        QVERIFY(std::abs(field(page, "zRefPos")->value() - z) < 1e-6);
        QCOMPARE(nameField()->text(), name);
        // The form's own name field only from the snapshot.
        auto *formName = own<QLineEdit>(page, "insertObjectName");
        QVERIFY(formName && formName != nameField());
        if (applied)
            QVERIFY(formName->text() != name || name.isEmpty());
        else
            QCOMPARE(formName->text(), name);
        // The preview follows the restored fields.
        QelSystemObject *preview = shared(page)->PreviewObject();
        QVERIFY(preview && preview->GetLsArray());
        const double toMetres = QelUnitManager::GetUnitFactor(unit, kSingleCommitTestMetres, QEL_UNIT_DISTANCE);
        QVERIFY(std::abs(preview->GetLsArray()->getAnchor()->getX() - x * toMetres) < 1e-6);
        QCOMPARE(preview->GetLsArray()->getAnchor()->getTiltAngle(), 10.0);
    }

    // The single page's two uses share one snapshot: the reference entry at
    // the first switch comes back after another was chosen in either use.
    void revertRestoresReferenceEntry_data()
    {
        QTest::addColumn<int>("revertOn");
        QTest::newRow("same use") << int(SinglePage);
        QTest::newRow("other use") << int(UncoupledPage);
    }
    void revertRestoresReferenceEntry()
    {
        QFETCH(int, revertOn);
        own<QComboBox>(SinglePage, "referencePointComboBox")->setCurrentIndex(4);
        openPage(SinglePage);
        const QelSystemLoudSpeakerArray *snapshot = shared(SinglePage)->revertLsArray;
        QVERIFY(snapshot);
        if (revertOn == UncoupledPage) {
            Pick(part<QComboBox>("pageSwitch"), Title(UncoupledPage));
            QCOMPARE(shared(UncoupledPage)->revertLsArray, snapshot);
        }
        auto *combo = own<QComboBox>(revertOn, "referencePointComboBox");
        Pick(combo, combo->itemText(11));
        click(revertOn, "revert");
        QCOMPARE(combo->currentIndex(), 4);
        QCOMPARE(int(shared(SinglePage)->PreviewObject()->GetLsArray()->getAnchor()->getAnchorPoint()), 4);
    }

    // The single page stores the chosen catalogue point as reference point
    // and shows its world position; the first add's anchor carries the
    // preview's correction; an unchanged OK after Apply leaves the system in
    // place. The column page keeps the fields for every entry.
    void referencePoints_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("entry");
        for (int entry : {0, 5, 12, 13})
            QTest::newRow(qPrintable(QStringLiteral("single, entry %1").arg(entry))) << int(SinglePage) << entry;
        for (int entry : {0, 12})
            QTest::newRow(qPrintable(QStringLiteral("column, entry %1").arg(entry))) << int(ColumnPage) << entry;
    }
    void referencePoints()
    {
        QFETCH(int, page);
        QFETCH(int, entry);
        field(page, "xRefPos")->setValue(2.0);
        field(page, "yRefPos")->setValue(1.0);
        field(page, "zRefPos")->setValue(4.0);
        field(page, "toeAngle")->setValue(30.0);
        own<QComboBox>(page, "referencePointComboBox")->setCurrentIndex(0);
        openPage(page);
        QelSystemObject *preview = shared(page)->PreviewObject();
        QVERIFY(preview);
        auto *combo = own<QComboBox>(page, "referencePointComboBox");
        combo->setCurrentIndex(entry == 0 ? 1 : 0);
        // The world position is the point's under the transform as it is
        // when the entry is chosen.
        vtkNew<vtkMatrix4x4> transformAtChoice;
        preview->GetTransform()->Update();
        transformAtChoice->DeepCopy(preview->GetTransform()->GetMatrix());
        Pick(combo, combo->itemText(entry));
        QCOMPARE(int(preview->GetLsArray()->getAnchor()->getAnchorPoint()), entry);
        double expected[3];
        TestPoint(entry, expected);
        if (entry == 0)
            expected[0] = expected[1] = expected[2] = 0.0;
        const double shown[3] = {field(page, "xRefPos")->value(), field(page, "yRefPos")->value(),
                                 field(page, "zRefPos")->value()};
        if (page == SinglePage) {
            const double *stored = preview->GetReferencePoint(false);
            for (int axis = 0; axis < 3; ++axis)
                QVERIFY2(std::abs(stored[axis] - expected[axis] * 0.001) < 1e-9, qPrintable(QString::number(axis)));
            double world[3];
            const double local[3] = {expected[0] * 0.001, expected[1] * 0.001, expected[2] * 0.001};
            QelObject::GetTransformedPoint(transformAtChoice, local, world);
            // Shown to the fields' own precision.
            const double half = 0.5 * std::pow(10.0, -field(page, "xRefPos")->decimals()) + 1e-12;
            for (int axis = 0; axis < 3; ++axis)
                QVERIFY2(std::abs(shown[axis] - world[axis]) <= half, qPrintable(QString::number(axis)));
            // The preview's anchor is the world point itself.
            const QelSystemLoudSpeakerAnchor *previewAnchor = preview->GetLsArray()->getAnchor();
            QVERIFY(std::abs(previewAnchor->getX() - world[0]) <= half);
            QVERIFY(std::abs(previewAnchor->getZ() - world[2]) <= half);
        } else {
            QCOMPARE(shown[0], 2.0);
            QCOMPARE(shown[1], 1.0);
            QCOMPARE(shown[2], 4.0);
        }
        double insertAt[3];
        shared(page)->InsertPosition(insertAt);
        click(page, "apply");
        QelSystemLoudSpeakerArray *applied = shared(page)->appliedLsArray;
        QVERIFY2(applied, qPrintable(texts().join('|')));
        const QelSystemLoudSpeakerAnchor *anchor = applied->getAnchor();
        QCOMPARE(int(anchor->getAnchorPoint()), entry);
        const double added[3] = {anchor->getX(), anchor->getY(), anchor->getZ()};
        for (int axis = 0; axis < 3; ++axis)
            QVERIFY(std::abs(added[axis] - insertAt[axis]) < 1e-9);
        if (page == ColumnPage || entry == 0) {
            // No correction: the anchor is where the fields say.
            for (int axis = 0; axis < 3; ++axis)
                QVERIFY(std::abs(added[axis] - shown[axis]) < 1e-9);
        }
        QelSystemObject *object = applied->GetModelObject();
        QVERIFY(object);
        const double *before = object->GetTransform()->GetMatrix()->GetData();
        double placed[16];
        std::copy(before, before + 16, placed);
        // OK with nothing changed: the system stays where the add put it.
        click(page, "okBtn");
        QVERIFY(!insertWindow()->isVisible());
        QCOMPARE(record(page, anchor->getName()), applied);
        for (int axis = 0; axis < 3; ++axis)
            QVERIFY2(std::abs(anchor->getX() * (axis == 0) + anchor->getY() * (axis == 1)
                              + anchor->getZ() * (axis == 2) - added[axis])
                         < 1e-9,
                     qPrintable(QString::number(axis)));
        const double *after = object->GetTransform()->GetMatrix()->GetData();
        for (int i = 0; i < 16; ++i)
            QVERIFY2(std::abs(after[i] - placed[i]) < 1e-9, qPrintable(QString::number(i)));
    }

    // The add's refusals, in order and with their texts and kinds; nothing
    // added, the counter and the maps as before.
    void refusals_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("noLayer");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<int>>("expectedKinds");
        const QString taken = QStringLiteral("Taken");
        QTest::newRow("single, empty name, no layer")
            << int(SinglePage) << QString() << true
            << QStringList{"Loudspeaker name cannot be empty", "At least one layer should be unlocked"}
            << QList<int>{0, 0};
        QTest::newRow("single, type text")
            << int(SinglePage) << QStringLiteral("Individual Loudspeaker") << false
            << QStringList{" Loudspeaker name cannot be the same as loudspeaker type"} << QList<int>{0};
        QTest::newRow("single, taken by a column")
            << int(SinglePage) << taken << false << QStringList{"Loudspeaker with name Taken already exists"}
            << QList<int>{0};
        QTest::newRow("column, empty name, no layer")
            << int(ColumnPage) << QString() << true
            << QStringList{"Loudspeaker name cannot be empty.! or At least one layer should be unlocked!."}
            << QList<int>{2};
        QTest::newRow("column, no layer only")
            << int(ColumnPage) << QStringLiteral("Fine") << true
            << QStringList{"Loudspeaker name cannot be empty.! or At least one layer should be unlocked!."}
            << QList<int>{2};
        QTest::newRow("column, taken by a single")
            << int(ColumnPage) << taken << false << QStringList{"Loudspeaker with name Taken already exists"}
            << QList<int>{2};
    }
    void refusals()
    {
        QFETCH(int, page);
        QFETCH(QString, name);
        QFETCH(bool, noLayer);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, expectedKinds);
        // A system of the other kind holds the name "Taken".
        const int other = page == ColumnPage ? SinglePage : ColumnPage;
        openPage(other);
        typeName(QStringLiteral("Taken"));
        click(other, "okBtn");
        QVERIFY2(record(other, QStringLiteral("Taken")), qPrintable(texts().join('|')));
        openPage(page);
        const int singles = project()->singleArrays.size(), columns = project()->kolArrays.size();
        const int counters[2] = {project()->singleCount, project()->kolCount};
        typeName(name);
        if (noLayer)
            layerCombo()->clear();
        f->shown.clear();
        click(page, "apply");
        QCOMPARE(texts(), expected);
        QCOMPARE(kinds(), expectedKinds);
        QCOMPARE(project()->singleArrays.size(), singles);
        QCOMPARE(project()->kolArrays.size(), columns);
        QCOMPARE(project()->singleCount, counters[0]);
        QCOMPARE(project()->kolCount, counters[1]);
        QVERIFY(!shared(page)->appliedLsArray || page == other);
        QVERIFY(insertWindow()->isVisible());
    }

    // A page whose model list is empty (no data installed for its models)
    // says so at OK and Apply, adds nothing and stays open.
    void emptyModelListRefused_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::newRow("single, Apply") << int(SinglePage) << QStringLiteral("apply");
        QTest::newRow("single, OK") << int(SinglePage) << QStringLiteral("okBtn");
        QTest::newRow("column, Apply") << int(ColumnPage) << QStringLiteral("apply");
    }
    void emptyModelListRefused()
    {
        QFETCH(int, page);
        QFETCH(QString, button);
        openPage(page);
        auto *table = own<QTableWidget>(page, "systemElements_tableWidget");
        QVERIFY(table);
        auto *models = QelCellFrame::ChildAt<QComboBox>(table, 0, 0);
        QVERIFY(models);
        // The list goes back as it was, with its current model, at the end.
        QStringList offered;
        for (int i = 0; i < models->count(); ++i)
            offered << models->itemText(i);
        const int current = models->currentIndex();
        struct Restore
        {
            QComboBox *models;
            QStringList offered;
            int current;
            ~Restore()
            {
                const QSignalBlocker quiet(models);
                models->addItems(offered);
                models->setCurrentIndex(current);
            }
        } restore{models, offered, current};
        models->clear();
        const int singles = project()->singleArrays.size(), columns = project()->kolArrays.size();
        const int objects = project()->loudspeakerObjects.size();
        f->shown.clear();
        click(page, qPrintable(button));
        QCOMPARE(texts(), QStringList{"No loudspeaker model is chosen. Install the model's data from Help > Check "
                                      "For Updates."});
        QCOMPARE(project()->singleArrays.size(), singles);
        QCOMPARE(project()->kolArrays.size(), columns);
        QCOMPARE(project()->loudspeakerObjects.size(), objects);
        QVERIFY(!shared(page)->appliedLsArray);
        QVERIFY(insertWindow()->isVisible());
    }

    // A system the project refuses (here: its layer is locked): the
    // project's message first, the column page's own second; the record is
    // gone from the map and deleted, the counter as before, no applied system
    // and, in uncoupled use, no copies.
    void projectRefusal_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("single") << int(SinglePage) << QStringList{"Objects cannot be inserted in Locked layer"};
        QTest::newRow("uncoupled") << int(UncoupledPage) << QStringList{"Objects cannot be inserted in Locked layer"};
        QTest::newRow("column") << int(ColumnPage)
                                << QStringList{"Objects cannot be inserted in Locked layer",
                                               "ERROR: Inserted Loudpseaker is falling beyond acceptable limits"};
    }
    void projectRefusal()
    {
        QFETCH(int, page);
        QFETCH(QStringList, expected);
        // Something else is selected: a refused add must not copy it.
        QelObject *box = f->Venue(QEL_CUBOID, QStringLiteral("Box"));
        project()->AddToPickedList(box->GetObjectGUID(), true);
        openPage(page);
        const QString name = nameField()->text();
        const int counter = page == ColumnPage ? project()->kolCount : project()->singleCount;
        QVERIFY(f->FirstLayer()->ToggleLock(false, false, std::string()));
        QVERIFY(f->FirstLayer()->IsLocked());
        f->shown.clear();
        click(page, "apply");
        QCOMPARE(texts(), expected);
        QVERIFY(!record(page, name));
        QVERIFY(!project()->loudspeakerObjects.contains(name));
        QCOMPARE(page == ColumnPage ? project()->kolCount : project()->singleCount, counter);
        QVERIFY(!shared(page)->appliedLsArray);
        f->FirstLayer()->ToggleLock(false, false, std::string());
        QCOMPARE(cuboids(), 1);
        QTRY_VERIFY(field(page, "xRefPos")->hasFocus());
    }

    // Switching between the single and column pages within one opening: each
    // page's preview sits in its own slot and is the one its page shows,
    // whether or not the column model's physical data is installed (its mesh
    // is); the other page's preview is left as it was, and Cancel frees both.
    void previewsKeepToTheirPages_data()
    {
        QTest::addColumn<QString>("columnModel");
        QTest::newRow("column model with data") << QelProductNames::GetKolLoudspeakerDefault().value(0);
        QTest::newRow("column model without data") << QelProductNames::GetKolLoudspeakerDefault().value(2);
    }
    void previewsKeepToTheirPages()
    {
        QFETCH(QString, columnModel);
        QVERIFY(QelSystemObjectManager::GetCurrentInstance()->Getval(columnModel));
        const bool withData = PhysicalData(columnModel) != nullptr;
        QCOMPARE(withData, columnModel == QelProductNames::GetKolLoudspeakerDefault().value(0));
        // Chosen on the column page before the window opens.
        QComboBox *models = column()->ModelCombo();
        QVERIFY(models->findText(columnModel) >= 0);
        models->setCurrentIndex(models->findText(columnModel));
        QelModelSpaceView *view = InventoryWindow::Canvases()->previewForFlownInsert;
        QVERIFY(view && view->InitializeCanvas(QEL_CANVAS_POSITION_FIRST));
        // Whether the shared preview view shows the object's actors.
        auto shown = [view](QelSystemObject *preview) {
            vtkRenderer *renderer = view->GetCurrentRenderer();
            const std::vector<vtkActor *> actors = preview ? preview->GetViewPort1ActorList() : std::vector<vtkActor *>();
            if (!renderer || actors.empty())
                return false;
            for (vtkActor *actor : actors) {
                if (actor && !renderer->HasViewProp(actor))
                    return false;
            }
            return true;
        };
        openPage(SinglePage);
        QelSystemObject *single = project()->GetIndividualObjectForPreview();
        QVERIFY(single && !single->getIsKOL());
        QCOMPARE(shared(SinglePage)->PreviewObject(), single);
        QVERIFY(shown(single));
        // Each preview's transform lives as long as the object does.
        vtkWeakPointer<vtkTransform> singleAlive = single->GetTransform();
        vtkWeakPointer<vtkTransform> columnAlive;
        QelSystemObject *columnPreview = nullptr;
        for (int round = 0; round < 2; ++round) {
            Pick(part<QComboBox>("pageSwitch"), Title(ColumnPage));
            QTRY_VERIFY(own<QPushButton>(ColumnPage, "okBtn")->isVisible());
            QelSystemObject *now = project()->GetKolObjectForPreview();
            QVERIFY2(now, qPrintable(QStringLiteral("round %1: no column preview").arg(round)));
            QVERIFY(now->getIsKOL());
            QCOMPARE(now->GetLsArray()->getLsSystemelement().value(0)->getModel(), columnModel);
            if (round == 0) {
                columnPreview = now;
                columnAlive = now->GetTransform();
            }
            QCOMPARE(now, columnPreview);
            QCOMPARE(shared(ColumnPage)->PreviewObject(), columnPreview);
            QCOMPARE(project()->GetIndividualObjectForPreview(), single);
            QVERIFY(shown(columnPreview));
            QVERIFY(!shown(single));
            // The column page's fields move its own preview.
            typeValue(field(ColumnPage, "xRefPos"), 2.0 + round);
            const double toMetres =
                QelUnitManager::GetUnitFactor(kSingleCommitTestMetres, kSingleCommitTestMetres, QEL_UNIT_DISTANCE);
            QVERIFY(std::abs(columnPreview->GetLsArray()->getAnchor()->getX() - (2.0 + round) * toMetres) < 1e-6);

            Pick(part<QComboBox>("pageSwitch"), Title(SinglePage));
            QTRY_VERIFY(own<QPushButton>(SinglePage, "okBtn")->isVisible());
            QCOMPARE(project()->GetIndividualObjectForPreview(), single);
            QCOMPARE(shared(SinglePage)->PreviewObject(), single);
            QCOMPARE(project()->GetKolObjectForPreview(), columnPreview);
            QVERIFY(shown(single));
            QVERIFY(!shown(columnPreview));
        }
        // Cancel takes both previews: no object is left without a slot.
        click(SinglePage, "cancel");
        QTRY_VERIFY(!insertWindow()->isVisible());
        QVERIFY(!project()->GetIndividualObjectForPreview());
        QVERIFY(!project()->GetKolObjectForPreview());
        QVERIFY(!singleAlive);
        QVERIFY(!columnAlive);
    }

    // An applied system updated by Apply: renamed (maps, object and, for a
    // column, its processor through the main window), moved to another layer
    // with one undo step, repositioned; the column's processor exists after
    // the add with the column's type and is replaced for a new model.
    void appliedSystemUpdated_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("single") << int(SinglePage);
        QTest::newRow("column") << int(ColumnPage);
    }
    void appliedSystemUpdated()
    {
        QFETCH(int, page);
        QVERIFY(f->NewLayer());
        openPage(page);
        // The system moves to the layer the combo does not show at the add.
        QelLayer *first = project()->layerManager->GetLayerWithName(layerCombo()->currentText().toStdString());
        QelLayer *second = project()->layerManager->GetLayerWithName(
            layerCombo()->itemText(layerCombo()->currentIndex() == 0 ? 1 : 0).toStdString());
        QVERIFY(first && second && first != second);
        typeName(QStringLiteral("First"));
        // Connected after the window's relay: runs once the main window has
        // made the processor, before the add goes on to the beam spread.
        QStringList processorTypesAtSignal;
        int pickedAtSignal = -1;
        // The connection ends with the case: the window and its pages serve the next cases.
        QObject processorWatch;
        if (page == ColumnPage) {
            connect(column(), &QelKOLLSInsert::insertKOLSignalProcessor, &processorWatch,
                    [&](const QString &type, const QString &name) {
                        QelDeviceConfigurationSettings *made = project()->GetProcessorByName(name);
                        processorTypesAtSignal << (made ? made->getDeviceType() : QString()) << type;
                        pickedAtSignal = project()->GetNumberOfHighlightedItems();
                    });
        }
        click(page, "apply");
        if (page == ColumnPage) {
            QCOMPARE(processorTypesAtSignal, QStringList({Model(page), Model(page)}));
            QCOMPARE(pickedAtSignal, 0);
            QCOMPARE(project()->GetNumberOfHighlightedItems(), 1);
        }
        QelSystemLoudSpeakerArray *applied = shared(page)->appliedLsArray;
        QVERIFY2(applied, qPrintable(texts().join('|')));
        QCOMPARE(record(page, QStringLiteral("First")), applied);
        QCOMPARE(applied->GetInventoryType(), QEL_INVENTORY_TYPE_SINGLE);
        QCOMPARE(applied->GetModelObject()->GetLayer(), first);
        if (page == ColumnPage) {
            QelDeviceConfigurationSettings *processor = project()->GetProcessorByName(QStringLiteral("First"));
            QVERIFY(processor);
            QCOMPARE(processor->getDeviceType(), Model(page));
        }
        InsertWindowsFixture::SaveShot(insertWindow(), page == ColumnPage ? QStringLiteral("column-applied.png")
                                                                          : QStringLiteral("single-applied.png"));
        const int undoBefore = undoCount();
        typeName(QStringLiteral("Second"));
        Pick(layerCombo(), QString::fromStdString(second->GetLayerName()));
        typeValue(field(page, "xRefPos"), 3.0);
        QStringList moved;
        const auto record_move = [&moved](std::string layer) { moved << QString::fromStdString(layer); };
        QMetaObject::Connection watch =
            page == ColumnPage ? connect(column(), &QelKOLLSInsert::LoudspeakerLayerChanged, this, record_move)
                               : connect(single(), &QelIndividualLSInsert::LoudspeakerLayerChanged, this, record_move);
        click(page, "apply");
        disconnect(watch);
        QCOMPARE(moved, QStringList{QString::fromStdString(second->GetLayerName())});
        QCOMPARE(undoCount(), undoBefore + 1);
        QCOMPARE(shared(page)->appliedLsArray, applied);
        QCOMPARE(applied->getAnchor()->getName(), QStringLiteral("Second"));
        QCOMPARE(record(page, QStringLiteral("Second")), applied);
        QVERIFY(!record(page, QStringLiteral("First")));
        QelSystemObject *object = applied->GetModelObject();
        QVERIFY(object);
        QCOMPARE(object->GetName(), QStringLiteral("Second"));
        QCOMPARE(project()->loudspeakerObjects.value(QStringLiteral("Second")), static_cast<QelObject *>(object));
        QCOMPARE(object->GetLayer(), second);
        QVERIFY(std::abs(applied->getAnchor()->getX() - 3.0) < 1e-9);
        if (page == ColumnPage) {
            QVERIFY(project()->GetProcessorByName(QStringLiteral("Second")));
            QVERIFY(!project()->GetProcessorByName(QStringLiteral("First")));
            // Another column model: the processor is replaced by one of its type.
            const QString next = QelProductNames::GetKolLoudspeakerDefault().value(1);
            Pick(column()->ModelCombo(), next);
            click(page, "apply");
            QelDeviceConfigurationSettings *processor = project()->GetProcessorByName(QStringLiteral("Second"));
            QVERIFY(processor);
            QCOMPARE(processor->getDeviceType(), next);
        }
        // The same layer again is no move: no undo step.
        const int undoNow = undoCount();
        click(page, "apply");
        QCOMPARE(undoCount(), undoNow);
        // The column page's OK and Apply share one rename rule.
        f->shown.clear();
        typeName(page == ColumnPage ? QStringLiteral("KOL Loudspeaker System") : QStringLiteral("Individual Loudspeaker"));
        click(page, "apply");
        QCOMPARE(texts(), QStringList{" Loudspeaker name cannot be the same as loudspeaker type"});
        QCOMPARE(nameField()->text(), QStringLiteral("Second"));
    }

    // Uncoupled arrangements: the added loudspeaker and its copies; a
    // repeated Apply changes nothing; a change of a field, of the mode or of
    // the rotation flag withdraws the earlier loudspeakers and builds again.
    void uncoupledArrangements_data()
    {
        QTest::addColumn<bool>("rectangular");
        QTest::addColumn<QList<int>>("first");
        QTest::addColumn<int>("firstCount");
        QTest::addColumn<int>("secondCount");
        QTest::newRow("rectangular 2 x 3 x 1, then z 2") << true << QList<int>{2, 3, 1} << 6 << 12;
        QTest::newRow("polar 4, then rotated") << false << QList<int>{4} << 4 << 4;
    }
    void uncoupledArrangements()
    {
        QFETCH(bool, rectangular);
        QFETCH(QList<int>, first);
        QFETCH(int, firstCount);
        QFETCH(int, secondCount);
        openPage(UncoupledPage);
        const auto box3 = [this](const char *name) { return field(UncoupledPage, name); };
        if (rectangular) {
            typeValue(box3("xQty"), first[0]);
            typeValue(box3("yQty"), first[1]);
            typeValue(box3("zQty"), first[2]);
            typeValue(box3("xSpacing"), 1.0);
            typeValue(box3("ySpacing"), 2.0);
        } else {
            Pick(own<QComboBox>(UncoupledPage, "arraySelection"), QStringLiteral("Polar Array"));
            QVERIFY(!single()->IsRectangularArray());
            typeValue(box3("noOfItems"), first[0]);
            typeValue(box3("angle"), 90.0);
            typeValue(box3("xRef"), 5.0);
        }
        // A selection of something else before does not matter.
        QelObject *box = f->Venue(QEL_CUBOID, QStringLiteral("Box"));
        project()->AddToPickedList(box->GetObjectGUID(), true);
        InsertWindowsFixture::SaveShot(insertWindow(), rectangular ? QStringLiteral("uncoupled-rectangular.png")
                                                                   : QStringLiteral("uncoupled-polar.png"));
        click(UncoupledPage, "apply");
        QCOMPARE(project()->singleArrays.size(), firstCount);
        const QList<QelSystemLoudSpeakerArray *> records = project()->singleArrays.values();
        const QSet<QString> firstIds = singleObjectIds();
        QCOMPARE(firstIds.size(), firstCount);
        QVERIFY(project()->singleArrays.contains(QelIndividualLSInsert::insertUncoupledIndividualStr));
        // The copies stand apart from the added one.
        QSet<QString> positions;
        for (QelSystemLoudSpeakerArray *r : records) {
            QVERIFY(r->GetModelObject());
            const QVector3D c = r->GetModelObject()->GetPrimitiveProperties()
                                    ? QVector3D(r->GetModelObject()->GetPrimitiveProperties()->getX(),
                                                r->GetModelObject()->GetPrimitiveProperties()->getY(),
                                                r->GetModelObject()->GetPrimitiveProperties()->getZ())
                                    : QVector3D();
            positions << QString::asprintf("%.3f %.3f %.3f", c.x(), c.y(), c.z());
        }
        QCOMPARE(positions.size(), firstCount);
        // The same arrangement again: nothing.
        click(UncoupledPage, "apply");
        QCOMPARE(singleObjectIds(), firstIds);
        // One change: the earlier ones go, the arrangement is made again.
        if (rectangular) {
            typeValue(box3("zQty"), 2);
        } else {
            auto *rotate = own<QCheckBox>(UncoupledPage, "isRotAbtRef");
            QTest::mouseClick(rotate, Qt::LeftButton, {}, QPoint(5, rotate->height() / 2));
        }
        click(UncoupledPage, "apply");
        QCOMPARE(project()->singleArrays.size(), secondCount);
        QVERIFY(!singleObjectIds().intersects(firstIds));
        QCOMPARE(cuboids(), 1);
    }
};

QTEST_MAIN(TestSingleInsertCommit)
#include "tst_single_insert_commit.moc"
