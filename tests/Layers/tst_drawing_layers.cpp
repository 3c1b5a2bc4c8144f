// Drawing layers: an imported or restored DXF drawing or SketchUp model on a
// layer of its own, its layers as sublayer rows, the more-than-100 warning,
// saved sublayer states restored quietly, the reference-drawing queries and
// the manager's hold on the drawing's layer list.
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelTreeWidget.h"
#include "LayerTestObjects.h"
#include "LayerTreeSetup.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"

#include <QTest>

#include <memory>
#include <type_traits>

namespace {

const char *const dxfGuid = "{6f1d2c0e-5b7a-4c33-9d7e-2a9b8c1f0e42}";

std::vector<std::string> NumberedNames(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(QStringLiteral("Layer-%1").arg(i, 3, 10, QLatin1Char('0')).toStdString());
    return names;
}

QStringList ChildNames(QTreeWidgetItem *row)
{
    QStringList names;
    for (int i = 0; i < row->childCount(); ++i)
        names << row->child(i)->text(0);
    return names;
}

} // namespace

class TestDrawingLayers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hundredLayerWarning_data();
    void hundredLayerWarning();
    void sublayerRowsInByteOrderWithTheirMarks();
    void importedAndRestoredLayerIdentity_data();
    void importedAndRestoredLayerIdentity();
    void restoredStatesNeverWarnAndLocksReachOnlyTheList_data();
    void restoredStatesNeverWarnAndLocksReachOnlyTheList();
    void restoreWithoutListChangesNothing();
    void restoreReachesTheLayerOfTheListsDrawing();
    void referenceDrawingQueries();
    void removedDrawingLayerTakesItsListAlong();
    void twoDrawingsOnOneLayerFlipTheRowOnce();

private:
    static void BothDrawingKinds();
    QelLayer *Place(TestDrawing *drawing, bool skp, bool restoring = false, const QString &guid = QString(),
                    const QString &name = QString());

    std::unique_ptr<QelProject> project;
    QelLayerManager *manager = nullptr;
    std::unique_ptr<QelTreeWidget> tree;
    QStringList shown;
};

void TestDrawingLayers::init()
{
    RecordMessages(&shown);
    project.reset(new QelProject);
    manager = project->layerManager;
    tree.reset(new QelTreeWidget);
    tree->resize(300, 400);
    QVERIFY(AttachTree(manager, tree.get(), true));
}

void TestDrawingLayers::cleanup()
{
    project.reset();
    tree.reset();
    QelMessageBox::SetHook(QelMessageBox::Hook());
    QelCanvasManager::DeleteCanvasManager();
}

QelLayer *TestDrawingLayers::Place(TestDrawing *drawing, bool skp, bool restoring, const QString &guid,
                                   const QString &name)
{
    if (skp)
        return manager->PlaceDrawingOnNewLayer(drawing, &drawing->skpLayers, restoring, guid, name);
    return manager->PlaceDrawingOnNewLayer(drawing, &drawing->dxfLayers, restoring, guid, name);
}

void TestDrawingLayers::hundredLayerWarning_data()
{
    QTest::addColumn<bool>("skp");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("restoring");
    QTest::addColumn<QStringList>("warnings");
    const QStringList dxfWarning{QStringLiteral("The imported DXF file contains more than 100 layers")};
    const QStringList skpWarning{QStringLiteral("The imported SKP file contains more than 100 layers")};
    QTest::newRow("DXF import of 100") << false << 100 << false << QStringList();
    QTest::newRow("DXF import of 101") << false << 101 << false << dxfWarning;
    QTest::newRow("DXF restore of 101") << false << 101 << true << QStringList();
    QTest::newRow("SketchUp import of 100") << true << 100 << false << QStringList();
    QTest::newRow("SketchUp import of 101") << true << 101 << false << skpWarning;
    QTest::newRow("SketchUp restore of 101") << true << 101 << true << QStringList();
    QTest::newRow("DXF import of none") << false << 0 << false << QStringList();
}

void TestDrawingLayers::hundredLayerWarning()
{
    QFETCH(bool, skp);
    QFETCH(int, count);
    QFETCH(bool, restoring);
    QFETCH(QStringList, warnings);
    auto *drawing = new TestDrawing(skp ? QEL_SKP_MODEL : QEL_DXF_MODEL);
    drawing->AddLayers(NumberedNames(count));
    QelLayer *layer = Place(drawing, skp, restoring, restoring ? QString::fromLatin1(dxfGuid) : QString(),
                            QStringLiteral("Stored (DXF)"));
    QVERIFY(layer);
    QCOMPARE(shown, warnings);
    // The warning stops nothing: every layer of the drawing gets its row.
    QTreeWidgetItem *row = layer->GetTreeWidgetItem();
    QCOMPARE(row->childCount(), count);
    QCOMPARE(row->isExpanded(), true);
    if (count > 0)
        QCOMPARE(row->child(count - 1)->text(0), QString::fromStdString(NumberedNames(count).back()));
}

void TestDrawingLayers::sublayerRowsInByteOrderWithTheirMarks()
{
    auto *drawing = new TestDrawing(QEL_DXF_MODEL);
    // Byte order: digits, upper case, lower case, then UTF-8's multi-byte letters.
    drawing->AddLayers({"walls", "Ärea", "10", "9", "Doors", "doors"}, {"Doors"}, {"9"});
    QelLayer *layer = Place(drawing, false);
    QVERIFY(layer);
    QTreeWidgetItem *row = layer->GetTreeWidgetItem();
    QCOMPARE(ChildNames(row), (QStringList{"10", "9", "Doors", "doors", "walls", QStringLiteral("Ärea")}));
    for (int i = 0; i < row->childCount(); ++i) {
        QTreeWidgetItem *child = row->child(i);
        QVERIFY(QelTreeWidget::IsSublayerRow(child));
        QCOMPARE(child->data(0, Qt::UserRole), QVariant(true));
        QCOMPARE(child->text(1), QStringLiteral("Y"));
        QCOMPARE(child->toolTip(0), child->text(0));
        QCOMPARE(child->sizeHint(1), QSize(20, 20));
        QCOMPARE(child->sizeHint(2), QSize(20, 20));
        QVERIFY(!child->icon(1).isNull() && !child->icon(2).isNull());
        QCOMPARE(child->data(1, Qt::UserRole).toBool(), child->text(0) == QLatin1String("9"));
        QCOMPARE(child->data(2, Qt::UserRole).toBool(), child->text(0) != QLatin1String("Doors"));
    }
    // The layer row itself carries neither mark.
    QVERIFY(!QelTreeWidget::IsSublayerRow(row));
    QVERIFY(row->text(1).isEmpty());
    QCOMPARE(manager->getDXFSublayerList(), &drawing->dxfLayers);
    QVERIFY(!manager->getSKPSublayerList());
    QCOMPARE(drawing->GetLayer(), layer);
    QCOMPARE(layer->GetObjectWithId(drawing->GetObjectGUID()), drawing);

    // Look at the rows as the user sees them (KELD_SCREENSHOT_DIR).
    SetSideBarColumnWidths(tree.get());
    tree->setFixedWidth(180);
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
    SavePicture(tree.get(), QStringLiteral("drawing_layer_tree.png"));
}

void TestDrawingLayers::BothDrawingKinds()
{
    QTest::addColumn<bool>("skp");
    QTest::newRow("DXF") << false;
    QTest::newRow("SketchUp") << true;
}

void TestDrawingLayers::importedAndRestoredLayerIdentity_data()
{
    BothDrawingKinds();
}

void TestDrawingLayers::importedAndRestoredLayerIdentity()
{
    QFETCH(bool, skp);
    const QEL_OBJECT_TYPE kind = skp ? QEL_SKP_MODEL : QEL_DXF_MODEL;
    const QString suffix = skp ? QStringLiteral(" (SKP)") : QStringLiteral(" (DXF)");
    QelLayer *zero = manager->GetLayerWithName("Layer 0");

    auto *imported = new TestDrawing(kind);
    imported->AddLayers({"a"});
    QelLayer *first = Place(imported, skp);
    QVERIFY(first);
    QCOMPARE(QString::fromStdString(first->GetLayerName()), QStringLiteral("Layer 1") + suffix);
    QVERIFY(first->GetGUID() != QString::fromLatin1(dxfGuid));
    // Current, but not active, and its row does not become the current row.
    QCOMPARE(manager->GetCurrentLayer(), first);
    QCOMPARE(manager->GetNonDXFActiveLayer(), zero);
    QCOMPARE(tree->currentItem(), zero->GetTreeWidgetItem());
    QVERIFY(!(first->GetTreeWidgetItem()->flags() & Qt::ItemIsEditable));

    // Restoring with a GUID keeps the stored name and GUID; the row becomes current.
    auto *restored = new TestDrawing(kind);
    restored->AddLayers({"b"});
    QelLayer *second = Place(restored, skp, true, QString::fromLatin1(dxfGuid), QStringLiteral("Stage plan"));
    QVERIFY(second);
    QCOMPARE(QString::fromStdString(second->GetLayerName()), QStringLiteral("Stage plan"));
    QCOMPARE(second->GetGUID(), QString::fromLatin1(dxfGuid));
    QCOMPARE(manager->GetLayerWithGUID(dxfGuid), second);
    QCOMPARE(tree->currentItem(), second->GetTreeWidgetItem());
    QCOMPARE(manager->GetCurrentLayer(), second);
    QCOMPARE(manager->GetNonDXFActiveLayer(), zero);
    // The list of the drawing placed last is the manager's.
    if (skp)
        QCOMPARE(manager->getSKPSublayerList(), &restored->skpLayers);
    else
        QCOMPARE(manager->getDXFSublayerList(), &restored->dxfLayers);

    // Restoring without a GUID names the layer as an import does, without a warning.
    auto *unnamed = new TestDrawing(kind);
    QelLayer *third = Place(unnamed, skp, true, QString(), QStringLiteral("Ignored"));
    QVERIFY(third);
    QCOMPARE(QString::fromStdString(third->GetLayerName()), QStringLiteral("Layer 3") + suffix);
    QVERIFY(shown.isEmpty());
    QVERIFY(!manager->PlaceDrawingOnNewLayer(nullptr, &imported->dxfLayers, false, QString(), QString()));
}

void TestDrawingLayers::restoredStatesNeverWarnAndLocksReachOnlyTheList_data()
{
    BothDrawingKinds();
}

void TestDrawingLayers::restoredStatesNeverWarnAndLocksReachOnlyTheList()
{
    QFETCH(bool, skp);
    auto *drawing = new TestDrawing(skp ? QEL_SKP_MODEL : QEL_DXF_MODEL);
    // "frame" is locked in the drawing itself, "ghost" hidden.
    drawing->AddLayers({"frame", "ghost", "seats", "walls"}, {"ghost"}, {"frame"});
    QelLayer *layer = Place(drawing, skp, true, QString::fromLatin1(dxfGuid), QStringLiteral("Plan"));
    QVERIFY(layer);
    QTreeWidgetItem *row = layer->GetTreeWidgetItem();
    auto childNamed = [row](const QString &name) {
        for (int i = 0; i < row->childCount(); ++i) {
            if (row->child(i)->text(0) == name)
                return row->child(i);
        }
        return static_cast<QTreeWidgetItem *>(nullptr);
    };

    // Saved: frame hidden (though locked), ghost shown and locked, walls
    // locked; "seats" was not saved and counts as hidden and unlocked.
    auto restore = [&](auto &list) {
        auto saved = list;
        saved.clear();
        saved["frame"].visible = false;
        saved["ghost"].visible = true;
        saved["ghost"].locked = true;
        saved["walls"].visible = true;
        saved["walls"].locked = true;
        saved["gone"].visible = true;
        if constexpr (std::is_same_v<decltype(saved), QelSKPLayerList>)
            manager->UpdateSKPSubLayer(QStringLiteral("Plan"), saved);
        else
            manager->UpdateDXFSubLayer(QStringLiteral("Plan"), saved);
    };
    if (skp)
        restore(drawing->skpLayers);
    else
        restore(drawing->dxfLayers);

    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('|'))));
    auto state = [&](const std::string &name) {
        return skp ? std::make_pair(drawing->skpLayers.at(name).visible, drawing->skpLayers.at(name).locked)
                   : std::make_pair(drawing->dxfLayers.at(name).visible, drawing->dxfLayers.at(name).locked);
    };
    QCOMPARE(state("frame"), std::make_pair(false, false));
    QCOMPARE(state("ghost"), std::make_pair(true, true));
    QCOMPARE(state("seats"), std::make_pair(false, false));
    QCOMPARE(state("walls"), std::make_pair(true, true));
    QCOMPARE(skp ? drawing->skpLayers.count("gone") : drawing->dxfLayers.count("gone"), size_t(0));

    // Visibility reaches the rows and the drawing; locks only the list.
    QCOMPARE(childNamed("frame")->data(2, Qt::UserRole).toBool(), false);
    QCOMPARE(childNamed("ghost")->data(2, Qt::UserRole).toBool(), true);
    QCOMPARE(childNamed("seats")->data(2, Qt::UserRole).toBool(), false);
    QCOMPARE(childNamed("walls")->data(2, Qt::UserRole).toBool(), true);
    QCOMPARE(childNamed("frame")->data(1, Qt::UserRole).toBool(), true);
    QCOMPARE(childNamed("ghost")->data(1, Qt::UserRole).toBool(), false);
    QCOMPARE(childNamed("walls")->data(1, Qt::UserRole).toBool(), false);
    std::vector<std::string> told;
    for (const SublayerCall &call : drawing->calls) {
        QVERIFY(!call.lock);
        QVERIFY(call.layerVisible);
        told.push_back(call.sublayer + (call.value ? "+" : "-"));
    }
    QCOMPARE(told, (std::vector<std::string>{"frame-", "ghost+", "seats-"}));
    QVERIFY(layer->GetLayerVisibility());
    QVERIFY(!layer->IsLocked());

    // A later user toggle of the restored hidden (drawing-locked) sublayer
    // still meets the row's lock.
    QCOMPARE(manager->ToggleDisplay("Plan", !skp, skp, "frame"), QEL_LAYER_DONE);
    QCOMPARE(shown, QStringList{QStringLiteral("Layer is locked")});
}

void TestDrawingLayers::restoreWithoutListChangesNothing()
{
    QelDXFLayerList saved;
    saved["a"].visible = true;
    manager->UpdateDXFSubLayer(QStringLiteral("Layer 0"), saved);
    QelSKPLayerList savedSkp;
    manager->UpdateSKPSubLayer(QStringLiteral("Layer 0"), savedSkp);
    QVERIFY(!manager->getDXFSublayerList());
    QVERIFY(shown.isEmpty());
    // An empty drawing list leaves the saved states alone as well.
    auto *drawing = new TestDrawing(QEL_DXF_MODEL);
    QVERIFY(Place(drawing, false));
    manager->UpdateDXFSubLayer(QStringLiteral("Layer 1 (DXF)"), saved);
    QVERIFY(drawing->dxfLayers.empty());
    QVERIFY(drawing->calls.empty());
}

void TestDrawingLayers::restoreReachesTheLayerOfTheListsDrawing()
{
    // The name handed over is not the drawing layer's (a layer restored
    // without a GUID names itself): the states still reach list, row and
    // drawing together.
    auto *drawing = new TestDrawing(QEL_DXF_MODEL);
    drawing->AddLayers({"a", "b"});
    QelLayer *layer = Place(drawing, false);
    QVERIFY(layer);
    QCOMPARE(manager->GetDXFSublayerLayer(), layer);
    QVERIFY(!manager->GetSKPSublayerLayer());
    QelDXFLayerList saved;
    saved["a"].visible = true;
    manager->UpdateDXFSubLayer(QStringLiteral("Stage plan (DXF)"), saved);
    QVERIFY(drawing->dxfLayers["a"].visible);
    QVERIFY(!drawing->dxfLayers["b"].visible);
    QCOMPARE(drawing->calls.size(), size_t(1));
    QCOMPARE(drawing->calls.front().sublayer, std::string("b"));
    QTreeWidgetItem *row = layer->GetTreeWidgetItem();
    QCOMPARE(row->childCount(), 2);
    QCOMPARE(row->child(1)->text(0), QStringLiteral("b"));
    QVERIFY(!row->child(1)->data(2, Qt::UserRole).toBool());

    // A list from outside with a name no layer bears: the list stays as it
    // is, as nothing could show the states.
    QelDXFLayerList outside;
    outside["c"].visible = true;
    manager->setDXFSublayerList(&outside);
    QVERIFY(!manager->GetDXFSublayerLayer());
    manager->UpdateDXFSubLayer(QStringLiteral("Nowhere"), QelDXFLayerList());
    QVERIFY(outside["c"].visible);
}

void TestDrawingLayers::referenceDrawingQueries()
{
    std::string name = "untouched";
    QVERIFY(!manager->HasReferenceVenueModel(name));
    QVERIFY(!manager->HasReferenceSKPModel(name));
    QCOMPARE(name, std::string("untouched"));

    QVERIFY(Place(new TestDrawing(QEL_SKP_MODEL), true));
    QVERIFY(!manager->HasReferenceVenueModel(name));
    QVERIFY(manager->HasReferenceSKPModel(name));
    QCOMPARE(name, std::string("Layer 1 (SKP)"));

    // Two DXF layers: the first in layer order answers, not the first by name.
    tree->setCurrentItem(manager->GetLayerWithName("Layer 0")->GetTreeWidgetItem());
    QelLayer *later = Place(new TestDrawing(QEL_DXF_MODEL), false);
    tree->setCurrentItem(manager->GetLayerWithName("Layer 0")->GetTreeWidgetItem());
    QelLayer *earlier = Place(new TestDrawing(QEL_DXF_MODEL), false);
    QVERIFY(later && earlier);
    QVERIFY(earlier->GetOrderNumber() < later->GetOrderNumber());
    QVERIFY(later->GetLayerName() < earlier->GetLayerName());
    QVERIFY(manager->HasReferenceVenueModel(name));
    QCOMPARE(name, earlier->GetLayerName());
}

void TestDrawingLayers::removedDrawingLayerTakesItsListAlong()
{
    auto *dxf = new TestDrawing(QEL_DXF_MODEL);
    dxf->AddLayers({"a", "b"});
    auto *skp = new TestDrawing(QEL_SKP_MODEL);
    skp->AddLayers({"c"});
    QelLayer *dxfLayer = Place(dxf, false);
    QVERIFY(dxfLayer && Place(skp, true));
    QCOMPARE(manager->getDXFSublayerList(), &dxf->dxfLayers);

    // The list belongs to the drawing, which dies with its layer: the
    // manager must not keep reading it (project file, layer memories).
    QCOMPARE(tree->RemoveLayer(QString::fromStdString(dxfLayer->GetLayerName())), QEL_LAYER_REMOVED);
    QVERIFY(!manager->getDXFSublayerList());
    QCOMPARE(manager->getSKPSublayerList(), &skp->skpLayers);
    QelDXFLayerList saved;
    manager->UpdateDXFSubLayer(QStringLiteral("Layer 1 (DXF)"), saved);

    // A list handed over from elsewhere also goes with a layer of its kind.
    QelSKPLayerList outside;
    manager->setSKPSublayerList(&outside);
    QCOMPARE(manager->getSKPSublayerList(), &outside);
    manager->RemoveLayer("Layer 2 (SKP)");
    QVERIFY(!manager->getSKPSublayerList());

    QVERIFY(Place(new TestDrawing(QEL_DXF_MODEL), false));
    QVERIFY(manager->getDXFSublayerList());
    manager->RemoveAllLayers();
    QVERIFY(!manager->getDXFSublayerList());
}

void TestDrawingLayers::twoDrawingsOnOneLayerFlipTheRowOnce()
{
    auto *first = new TestDrawing(QEL_DXF_MODEL);
    first->AddLayers({"walls"});
    QelLayer *layer = Place(first, false);
    QVERIFY(layer);
    auto *second = new TestDrawing(QEL_DXF_MODEL);
    second->AddLayers({"walls"});
    layer->InsertObject(second);
    QTreeWidgetItem *walls = layer->GetTreeWidgetItem()->child(0);

    QCOMPARE(tree->ToggleBoolItem(QString::fromStdString(layer->GetLayerName()), 2, true, false,
                                  QStringLiteral("walls")),
             QEL_LAYER_DONE);
    QCOMPARE(walls->data(2, Qt::UserRole).toBool(), false);
    for (TestDrawing *drawing : {first, second}) {
        QCOMPARE(drawing->calls.size(), size_t(1));
        QCOMPARE(drawing->calls[0].value, false);
        QCOMPARE(drawing->dxfLayers.at("walls").visible, false);
    }
    QCOMPARE(tree->ToggleBoolItem(QString::fromStdString(layer->GetLayerName()), 2, true, false,
                                  QStringLiteral("walls")),
             QEL_LAYER_DONE);
    QCOMPARE(walls->data(2, Qt::UserRole).toBool(), true);
    QCOMPARE(first->dxfLayers.at("walls").visible, true);
    QCOMPARE(second->dxfLayers.at("walls").visible, true);
}

QTEST_MAIN(TestDrawingLayers)
#include "tst_drawing_layers.moc"
