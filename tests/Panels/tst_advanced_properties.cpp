// The advanced properties window driven as a user drives it: both forms
// (names, captions, ranges, accessible names) and the groups the window moves
// between them, its construction (borrowed preview that orbits and ignores
// keys, tab order, automatic slots connected once), each object kind's rows,
// captions and values in millimetres and feet with its copy drawn in the
// preview, field edits reaching the object in metres and the properties tab
// with one undo record each, refused edits leaving nothing behind, renames,
// layer moves with undo, layer removal, z-axis limits, system objects, Tab
// moves and the face hover highlight. Messages are answered by the hook.
#include "tests/Panels/PanelDriving.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Project/ModifiedBox.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewManager.h"
#include "Interfaces/QelCustomSlider.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelPropertiesTab.h"
#include "Systems/QelSystemObject.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkCommand.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <limits>
#include <cmath>
#include <memory>

#ifndef KELD_TEST_METATYPE_STD_STRING
#define KELD_TEST_METATYPE_STD_STRING
Q_DECLARE_METATYPE(std::string)
#endif

namespace {

bool HasActorAdvancedProperties(vtkRenderer *renderer, vtkActor *actor)
{
    vtkActorCollection *actors = renderer->GetActors();
    actors->InitTraversal();
    while (vtkActor *a = actors->GetNextActor())
        if (a == actor)
            return true;
    return false;
}

} // namespace

class TestAdvancedProperties : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    std::unique_ptr<QelPropertiesTab> tab;
    std::unique_ptr<QelAdvancedProperties> window;

    template<typename T = QWidget>
    T *Find(const char *name, QObject *under = nullptr) const
    {
        T *widget = (under ? under : window.get())->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
    QelCustomDoubleSpinBox *Field(const char *name) const { return Find<QelCustomDoubleSpinBox>(name); }
    QWidget *Main() const { return window->centralWidget(); }
    bool Shown(const char *name) const { return Find(name, Main())->isVisibleTo(window.get()); }
    QelCustomDoubleSpinBox *TabField(const char *name) const
    {
        return tab->findChild<QelCustomDoubleSpinBox *>(QString::fromLatin1(name));
    }

    void SetDistanceUnit(int unit) { QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit); }
    static double FromMetres()
    {
        return QelUnitManager::GetUnitFactor(2, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
    }

    void Commit(QAbstractSpinBox *field, const QString &text) { CommitTyped(field, text); }

    void PressTab() { PressTabKey(); }

    QelLayer *FirstLayer() const
    {
        const std::vector<QelLayer *> layers = f->project->layerManager->GetLayerList();
        return layers.empty() ? nullptr : layers.front();
    }

    QelLayer *NewLayer()
    {
        QelReturnValue result;
        return f->project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    }

    // A primitive of that kind inserted into the project at x.
    QelObject *Insert(QEL_OBJECT_TYPE kind, double x = 0.0)
    {
        QelLayer *layer = f->project->layerManager->GetCurrentLayer();
        const std::vector<QelObject *> before = layer ? layer->GetObjectList() : std::vector<QelObject *>();
        if (!f->project->AddPrimitive(x, 0.0, 0.0, kind, std::string()))
            return nullptr;
        for (QelObject *object : f->project->layerManager->GetCurrentLayer()->GetObjectList())
            if (object->GetPrimitiveType() == kind && std::find(before.begin(), before.end(), object) == before.end()) {
                f->project->geometryObjects.insert(object->GetName(), object);
                return object;
            }
        return nullptr;
    }

    QelObject *MakeObject(const QString &what)
    {
        if (what == QLatin1String("cuboid"))
            return Insert(QEL_CUBOID);
        if (what == QLatin1String("cylinder"))
            return Insert(QEL_CYLINDER);
        if (what == QLatin1String("rectangle"))
            return Insert(QEL_RECTANGLE);
        if (what == QLatin1String("trapezoid"))
            return Insert(QEL_TRAPEZOID);
        if (what == QLatin1String("half-octagon"))
            return Insert(QEL_HALF_OCTAGON);
        if (what == QLatin1String("ellipse"))
            return Insert(QEL_ELLIPSE);
        if (what == QLatin1String("modified")) {
            if (!Insert(QEL_CUBOID, 20.0))
                return nullptr;
            return NewModifiedObject(f->project->layerManager->GetCurrentLayer());
        }
        if (what == QLatin1String("group")) {
            QelObject *a = Insert(QEL_CUBOID, 0.0);
            QelObject *b = Insert(QEL_CYLINDER, 4.0);
            if (!a || !b)
                return nullptr;
            return f->project->GetObjectsAssembly({a, b}, QEL_GROUPED_OBJECT);
        }
        if (what == QLatin1String("free draw")) {
            if (!Insert(QEL_FREE_DRAW))
                return nullptr;
            f->project->AddPointToFreeDrawObject({0, 0, 0, 2, 0, 0, 2, 3, 0, 0, 3, 0}, true, true);
            QelObject *drawing = f->project->getCurFreeDrawObject();
            if (drawing) {
                drawing->CalculateFaces();
                drawing->ComputeFaceNormals();
            }
            return drawing;
        }
        return nullptr;
    }

    // The object's actors in the first model view, as the views make them.
    static void RenderInFirstView(QelObject *object)
    {
        if (!object || object->IsRendered())
            return;
        QelModelSpaceView *view = QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        vtkRenderWindowInteractor *interactor = view && view->renderWindow() ? view->renderWindow()->GetInteractor() : nullptr;
        object->Update({interactor, nullptr, nullptr, nullptr}, false);
    }

    // Shows the object as the main window does: the window reset, then shown.
    void Show(QelObject *object)
    {
        RenderInFirstView(object);
        window->Synch();
        window->AddToModelSpace(object);
        QCoreApplication::processEvents();
    }

    vtkRenderer *PreviewRenderer() const { return window->GetPreviewView()->GetCurrentRenderer(); }

    // Pixels of the preview that differ from its corner (the background).
    int DrawnPixels()
    {
        QelModelSpaceView *preview = window->GetPreviewView();
        preview->renderWindow()->Render();
        const QImage image = preview->grabFramebuffer();
        if (image.isNull())
            return -1;
        const QRgb background = image.pixel(1, 1);
        int drawn = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (qAbs(qRed(image.pixel(x, y)) - qRed(background)) + qAbs(qGreen(image.pixel(x, y)) - qGreen(background))
                        + qAbs(qBlue(image.pixel(x, y)) - qBlue(background))
                    > 30)
                    ++drawn;
        return drawn;
    }

    void SaveScreenshot(const QString &name) { SaveWidgetPicture(window.get(), name); }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<std::string>();
        qRegisterMetaType<Qt::CheckState>();
    }

    void init()
    {
        f.reset(new InsertionFixture);
        tab.reset(new QelPropertiesTab);
        window.reset(new QelAdvancedProperties);
        tab->SetAdvancedProperties(window.get());
        window->SetPrimitivePropertyTab(tab.get());
        // The main window's first view, whose camera the preview takes.
        QVERIFY(f->project->viewManager);
        QVERIFY(f->project->viewManager->CreateViewport(QEL_VIEW_TYPES_ISOMETRIC_1, QStringLiteral("Isometric View 1"),
                                                        false));
        QVERIFY(!QelCanvasManager::GetCanvasManager(nullptr)->viewIds.isEmpty());
        window->resize(950, 662);
        window->show();
        tab->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The first form's central widget goes once the event loop runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanup()
    {
        window.reset();
        tab.reset();
        f.reset();
        QelCanvasManager::DeleteCanvasManager();
    }

    void fieldRanges_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("width");
        for (const char *name : {"xPos", "yPos", "zPos"})
            QTest::newRow(name) << QString::fromLatin1(name) << -10000000.0 << 10000000.0 << 65.0;
        for (const char *name : {"roll", "tilt", "toe"})
            QTest::newRow(name) << QString::fromLatin1(name) << -360.0 << 360.0 << 65.0;
        for (const char *name : {"dimensionSpinbox1", "dimensionSpinbox2", "dimensionSpinbox3", "dimensionSpinbox4"})
            QTest::newRow(name) << QString::fromLatin1(name) << 0.1 << 9999999.0 << 65.0;
        QTest::newRow("masterOffsetSpinBox") << "masterOffsetSpinBox" << -10000000.0 << 10000000.0 << 50.0;
    }

    void fieldRanges()
    {
        QFETCH(QString, name);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, width);
        auto *field = window->findChild<QelCustomDoubleSpinBox *>(name);
        QVERIFY(field);
        QCOMPARE(field->minimum(), minimum);
        QCOMPARE(field->maximum(), maximum);
        QCOMPARE(double(field->minimumWidth()), width);
        QCOMPARE(field->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QVERIFY(!field->keyboardTracking());
        QVERIFY(field->styleSheet().contains(QLatin1String("background-color:#222222")));
        QCOMPARE(field->alignment(), Qt::AlignCenter);
        if (name != QLatin1String("masterOffsetSpinBox"))
            QCOMPARE(field->accessibleName(), QStringLiteral("ap_doubleSpinBox"));
    }

    void formsCaptionsAndNames()
    {
        QCOMPARE(window->objectName(), QStringLiteral("QelAdvancedProperties"));
        QCOMPARE(window->windowTitle(), QStringLiteral("MainWindow"));
        QCOMPARE(window->minimumWidth(), 950);
        QWidget *header3D = Find("objectPropertyHeader3D");
        QWidget *freeDraw = Find("freeDrawWidget");
        struct Caption {
            const char *name;
            QWidget *under;
            const char *text;
            const char *accessible;
        };
        const Caption captions[] = {
            {"PosLabel", Main(), "Position (mm)", "ap_PositionHeaderBackground"},
            {"label_2", Main(), "Rotation (deg)", "ap_RotationHeaderBackground"},
            {"label_11", Main(), "Dimension (mm)", "ap_DimensionHeaderBackground"},
            {"label_3", Main(), "Object Name", "ap_ObjectNameHeaderBackground"},
            {"label_4", Main(), "Layer", "ap_LayerHeaderBackground"},
            {"label_5", Main(), "X", ""},
            {"label_10", Main(), "x (Roll)", ""},
            {"label_9", Main(), "y (Tilt)", ""},
            {"label_8", Main(), "z (Toe)", ""},
            {"label_39", Main(), "Object Face", "ap_ObjectFacesHeader3DBackground"},
            {"label_22", Main(), "Object Property", "ap_ObjectPropertyHeader3DBackground"},
            {"label_23", Main(), "Prediction ", "ap_PredictionOffsetHeader2DBackground"},
            {"label_24", Main(), "Through", "ap_ThroughHeader3DBackground"},
            {"label_37", header3D, "Object Faces", "ap_ObjectFacesHeader3DBackground"},
            {"label", header3D, "Object Property", "ap_ObjectPropertyHeader3DBackground"},
            {"label_3", header3D, "Prediction", "ap_PredictionOffsetHeader3DBackground"},
            {"label_5", header3D, "Offset", "ap_ThroughHeader3DBackground"},
            {"label_4", header3D, "N/A", "ap_ThroughHeader3DBackground"},
            {"label_12", freeDraw, "Free Draw Properties", "ap_DimensionHeaderBackground"},
        };
        for (const Caption &c : captions) {
            auto *label = Find<QLabel>(c.name, c.under);
            QVERIFY2(label, c.name);
            QCOMPARE(label->text(), QString::fromLatin1(c.text));
            QCOMPARE(label->accessibleName(), QString::fromLatin1(c.accessible));
        }
        QCOMPARE(Find<QLabel>("label_5", Main())->alignment(), Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(Find<QLabel>("PosLabel")->alignment(), Qt::AlignCenter);
        QCOMPARE(Find<QLabel>("preview_label")->accessibleName(), QStringLiteral("preview_access"));
        for (const char *name : {"dimensionWidget1", "dimensionWidget2", "dimensionWidget3", "dimensionWidget4",
                                 "dimensionWidget1_2", "dimensionWidget4_2"})
            QCOMPARE(Find(name)->accessibleName(), QStringLiteral("dimensionBackground"));
        QCOMPARE(Find("positionDataWidget")->accessibleName(), QStringLiteral("ap_PositionDataBackground"));
        QCOMPARE(Find("widget_3", Main())->accessibleName(), QStringLiteral("ap_ObjectNameDataBackground"));
        QCOMPARE(Find("widget_4", header3D)->accessibleName(), QStringLiteral("ap_PredictionOffsetData3DBackground"));

        QCOMPARE(Find<QLineEdit>("objectName")->text(), QStringLiteral("Triangle(2D)"));
        auto *layers = Find<QelCustomComboBox>("layerComboBox");
        QCOMPARE(layers->count(), 5);
        QCOMPARE(layers->itemText(0), QStringLiteral("Layer 1"));
        QCOMPARE(layers->itemText(4), QStringLiteral("Layer 5"));

        auto *master = Find<QCheckBox>("masterPredictionCheckBox");
        QVERIFY(master->isTristate());
        QCOMPARE(master->geometry(), QRect(39, 9, 12, 12));
        QVERIFY(Find<QCheckBox>("masterThroughCheckBox")->isTristate());

        auto *points = Find<QTableWidget>("freeDrawGeometryTable");
        QCOMPARE(points->columnCount(), 4);
        QCOMPARE(points->horizontalHeaderItem(1)->text(), QStringLiteral("X"));
        QCOMPARE(points->horizontalHeaderItem(3)->text(), QStringLiteral("Z"));
        QCOMPARE(points->accessibleName(), QStringLiteral("insertGeometryTable"));
        QCOMPARE(points->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(!points->showGrid());
        QVERIFY(!points->tabKeyNavigation());
        QCOMPARE(Find<QPushButton>("add")->text(), QStringLiteral("Add"));
        QCOMPARE(Find<QPushButton>("deleteElementGeometry")->text(), QStringLiteral("Del"));
        QCOMPARE(Find<QPushButton>("applyFreeDraw")->text(), QStringLiteral("Apply"));
        QCOMPARE(Find<QPushButton>("add")->accessibleName(), QStringLiteral("insertDeleteRowButton"));
    }

    // The three groups live in the main form's layouts; the first form's
    // central widget is gone; the face table is set up as the window wants.
    void groupsMovedIntoMainForm()
    {
        QCOMPARE(window->findChildren<QWidget *>(QStringLiteral("centralwidget")).size(), 1);
        const struct {
            const char *widget;
            const char *layout;
        } moves[] = {{"objectPropertyHeader3D", "objectPropertyHeaderLayout"},
                     {"objectFaceTable", "objectPropertyDataLayout"},
                     {"freeDrawWidget", "dimensionLayout"}};
        for (const auto &move : moves) {
            auto *layout = Main()->findChild<QLayout *>(QString::fromLatin1(move.layout));
            QVERIFY2(layout, move.layout);
            QVERIFY2(layout->indexOf(Find(move.widget)) >= 0, move.widget);
        }
        auto *faces = Find<QTableWidget>("objectFaceTable");
        QVERIFY(!faces->verticalHeader()->isVisibleTo(faces));
        QCOMPARE(faces->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(faces->selectionMode(), QAbstractItemView::NoSelection);
        QCOMPARE(faces->verticalHeader()->defaultSectionSize(), 31);
        QCOMPARE(faces->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
        QCOMPARE(faces->horizontalHeader()->sectionSize(1), 89);
        QCOMPARE(faces->horizontalHeader()->sectionSize(4), 81);
        QVERIFY(!faces->tabKeyNavigation());

        QelModelSpaceView *preview = QelCanvasManager::GetCanvasManager(nullptr)->previewForObjectSettings;
        QCOMPARE(window->GetPreviewView(), preview);
        QVERIFY(Main()->isAncestorOf(preview));
        QCOMPARE(preview->GetCurrentTool(), QEL_TOOLS_ORBIT);
        QCOMPARE(window->GetZAxisMin(), -20.0);
        QCOMPARE(window->GetZAxisMax(), 80.0);
    }

    // Keys pressed over the preview never reach its interactor.
    void previewIgnoresKeys()
    {
        QelModelSpaceView *preview = window->GetPreviewView();
        vtkRenderWindowInteractor *interactor = preview->renderWindow()->GetInteractor();
        QVERIFY(interactor);
        int keys = 0;
        vtkNew<vtkCallbackCommand> counter;
        counter->SetClientData(&keys);
        counter->SetCallback([](vtkObject *, unsigned long, void *count, void *) { ++*static_cast<int *>(count); });
        interactor->AddObserver(vtkCommand::KeyPressEvent, counter);
        interactor->AddObserver(vtkCommand::CharEvent, counter);
        QTest::keyClick(preview, Qt::Key_R);
        QTest::keyClick(preview, Qt::Key_Delete);
        QCOMPARE(keys, 0);
        interactor->RemoveObserver(counter);
    }

    // Every slot the forms connect by name is connected once, whichever
    // form's set-up ran last; a signal runs its slot once.
    void automaticSlotsConnectedOnce()
    {
        QWidget *header3D = Find("objectPropertyHeader3D");
        auto *prediction = Find<QCheckBox>("masterPredictionCheckBox", header3D);
        auto *through = Find<QCheckBox>("masterThroughCheckBox", header3D);
        QCOMPARE(ReceiverCount::Of(prediction, SIGNAL(stateChanged(int))), 1);
        QCOMPARE(ReceiverCount::Of(through, SIGNAL(stateChanged(int))), 1);
        QCOMPARE(ReceiverCount::Of(Field("masterOffsetSpinBox"), SIGNAL(valueChanged(double))), 1);
        // The table's own item signals listen to clicked too.
        QTableWidget plain;
        QCOMPARE(ReceiverCount::Of(Find("freeDrawGeometryTable"), SIGNAL(clicked(QModelIndex))),
                 ReceiverCount::Of(&plain, SIGNAL(clicked(QModelIndex))) + 1);
        for (const char *name : {"xPos", "yPos", "zPos", "roll", "tilt", "toe", "dimensionSpinbox1",
                                 "dimensionSpinbox2", "dimensionSpinbox3", "dimensionSpinbox4"})
            QVERIFY2(ReceiverCount::Of(Field(name), SIGNAL(valueChanged(double))) == 1, name);
        QCOMPARE(ReceiverCount::Of(Find("objectName"), SIGNAL(editingFinished())), 1);
        QCOMPARE(ReceiverCount::Of(Find("layerComboBox"), SIGNAL(currentTextChanged(QString))), 1);

        SetDistanceUnit(0);
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(cuboid);
        Show(cuboid);
        QSignalSpy inventory(window.get(), &QelAdvancedProperties::UpdateGeometryStateInInventory);
        QSignalSpy changed(window.get(), &QelAdvancedProperties::AdvancedPropertiesChanged);
        QTest::mouseClick(prediction, Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(inventory.count(), 1);
        QCOMPARE(inventory.at(0).at(0).toString(), cuboid->GetObjectGUID());
        QCOMPARE(inventory.at(0).at(1).toInt(), 1);
        // Each face switched reports itself, the master change once more.
        const int rows = Find<QTableWidget>("objectFaceTable")->rowCount();
        QCOMPARE(rows, 6);
        QCOMPARE(changed.count(), rows + 1);
        QTest::mouseClick(through, Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(inventory.count(), 2);
        QCOMPARE(inventory.at(1).at(1).toInt(), 2);
        QCOMPARE(changed.count(), rows + 1);

        // One committed value, one record.
        const int before = f->UndoCount();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        Commit(Field("xPos"), QStringLiteral("1500"));
        QCOMPARE(f->UndoCount(), before + 1);
    }

    void kindLayout_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("unitText");
        // caption=field pairs of the dimension rows shown.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("headers");
        for (int unit : {0, 5}) {
            const QString u = unit == 0 ? QStringLiteral("mm") : QStringLiteral("ft");
            const QString tag = QLatin1String(", ") + u;
            QTest::newRow(qPrintable(QLatin1String("cuboid") + tag))
                << "cuboid" << unit << u << QStringList{"W=width:1", "H=height:2", "D=depth:3"} << true << "3D";
            QTest::newRow(qPrintable(QLatin1String("cylinder") + tag))
                << "cylinder" << unit << u << QStringList{"H=height:2", "R=radius:4"} << true << "3D";
            QTest::newRow(qPrintable(QLatin1String("rectangle") + tag))
                << "rectangle" << unit << u << QStringList{"W=width:1", "D=depth:3"} << true << "2D";
            QTest::newRow(qPrintable(QLatin1String("half-octagon") + tag))
                << "half-octagon" << unit << u << QStringList{"W=width:1", "H=height:2"} << true << "3D";
            QTest::newRow(qPrintable(QLatin1String("trapezoid") + tag))
                << "trapezoid" << unit << u << QStringList{"W1=width:1", "H=height:2", "D=depth:3", "W2=width2:4"}
                << true << "3D";
            QTest::newRow(qPrintable(QLatin1String("ellipse") + tag))
                << "ellipse" << unit << u << QStringList{"D1=width:3", "D2=depth:4"} << true << "2D";
            QTest::newRow(qPrintable(QLatin1String("modified object") + tag))
                << "modified" << unit << u << QStringList() << false << "3D";
            QTest::newRow(qPrintable(QLatin1String("group") + tag))
                << "group" << unit << u << QStringList() << false << "3D";
            QTest::newRow(qPrintable(QLatin1String("free draw") + tag))
                << "free draw" << unit << u << QStringList() << false << "free draw";
        }
    }

    void kindLayout()
    {
        QFETCH(QString, what);
        QFETCH(int, unit);
        QFETCH(QString, unitText);
        QFETCH(QStringList, rows);
        QFETCH(bool, picture);
        QFETCH(QString, headers);
        SetDistanceUnit(unit);
        QelObject *object = MakeObject(what);
        QVERIFY(object);
        const double widthBefore = object->GetPrimitiveProperties()->getWidth();
        const double heightBefore = object->GetPrimitiveProperties()->getHeight();
        Show(object);
        QCOMPARE(window->GetCurFocusObject(), object);
        QVERIFY(window->isVisible());
        QVERIFY(Shown("positionDataWidget"));

        QCOMPARE(Find<QLabel>("PosLabel")->text(), QStringLiteral("Position (") + unitText + QLatin1Char(')'));
        QCOMPARE(Find<QLabel>("label_11")->text(), QStringLiteral("Dimension (") + unitText + QLatin1Char(')'));
        QelPrimitiveProperties *record = object->GetPrimitiveProperties();
        const double factor = FromMetres();
        const auto near = [](double shown, double expected) {
            return std::abs(shown - expected) <= 0.006 + 1e-6 * std::abs(expected);
        };
        QVERIFY2(near(Field("xPos")->value(), record->getX() * factor), qPrintable(QString::number(Field("xPos")->value())));
        QVERIFY(near(Field("zPos")->value(), record->getZ() * factor));
        QVERIFY(near(Field("toe")->value(), record->getRotZ()));
        QCOMPARE(Find<QLineEdit>("objectName")->text(), object->GetName());

        QStringList shownRows;
        for (int n = 1; n <= 4; ++n) {
            const QByteArray row = "dimensionWidget" + QByteArray::number(n);
            if (Shown(row.constData()))
                shownRows << QString::number(n);
        }
        QStringList expectedRows;
        for (const QString &entry : rows) {
            const QString caption = entry.section(QLatin1Char('='), 0, 0);
            const QString value = entry.section(QLatin1Char('='), 1).section(QLatin1Char(':'), 0, 0);
            const QString n = entry.section(QLatin1Char(':'), 1);
            expectedRows << n;
            const QByteArray label = "dimensionLabel" + n.toLatin1();
            const QByteArray field = "dimensionSpinbox" + n.toLatin1();
            QCOMPARE(Find<QLabel>(label.constData())->text(), caption);
            double metres = 0.0;
            if (value == QLatin1String("width"))
                metres = record->getWidth();
            else if (value == QLatin1String("height"))
                metres = record->getHeight();
            else if (value == QLatin1String("depth"))
                metres = record->getDepth();
            else if (value == QLatin1String("radius"))
                metres = record->getRadius();
            else
                metres = record->GetWidth2();
            QVERIFY2(near(Field(field.constData())->value(), metres * factor),
                     qPrintable(entry + QLatin1String(" shows ") + QString::number(Field(field.constData())->value())));
        }
        std::sort(expectedRows.begin(), expectedRows.end());
        QCOMPARE(shownRows, expectedRows);
        QCOMPARE(Shown("objectImage"), picture);
        QCOMPARE(Shown("label_11"), picture);
        QCOMPARE(Shown("objectPropertyHeader3D"), headers == QLatin1String("3D"));
        // A drawing is planar: its closed outline has a face of its own.
        QCOMPARE(Shown("objectPropertyHeader2D"), headers == QLatin1String("2D") || headers == QLatin1String("free draw"));
        QVERIFY(Shown("objectFaceTable"));
        QCOMPARE(Shown("DimensionWidgetTable"), headers != QLatin1String("free draw"));
        QCOMPARE(Shown("freeDrawWidget"), headers == QLatin1String("free draw"));
        if (what == QLatin1String("cylinder"))
            QCOMPARE(Find<QTableWidget>("objectFaceTable")->horizontalHeader()->sectionSize(3), 88);
        if (what == QLatin1String("cuboid"))
            QCOMPARE(Find<QTableWidget>("objectFaceTable")->horizontalHeader()->sectionSize(3), 81);

        // The copy, of the same kind, is what the preview draws.
        QelObject *copy = window->GetLocalObject();
        QVERIFY(copy);
        QVERIFY(copy != object);
        QCOMPARE(copy->GetPrimitiveType(), object->GetPrimitiveType());
        QCOMPARE(copy->GetLayer(), object->GetLayer());
        QVERIFY(copy->GetActor());
        QVERIFY(HasActorAdvancedProperties(PreviewRenderer(), copy->GetActor()));
        if (what == QLatin1String("free draw")) {
            auto *drawing = dynamic_cast<QelFreeDraw *>(copy);
            QVERIFY(drawing);
            QCOMPARE(drawing->GetVTKPoints()->GetNumberOfPoints(),
                     static_cast<QelFreeDraw *>(object)->GetVTKPoints()->GetNumberOfPoints());
            QCOMPARE(drawing->IsClosedSurface(), object->IsClosedSurface());
        } else if (what == QLatin1String("group")) {
            QCOMPARE(QelObjectAssembly::FromObject(copy)->GetIndependentObjects(),
                     QelObjectAssembly::FromObject(object)->GetIndependentObjects());
        } else if (what == QLatin1String("modified")) {
            QVERIFY(copy->GetShape() && copy->GetShape() != object->GetShape());
            QVERIFY(copy->GetNumberOfFaces() > 0);
        } else {
            QCOMPARE(copy->GetNumberOfFaces(), object->GetNumberOfFaces());
        }
        // Where the object stands in the model views.
        const double big = std::numeric_limits<double>::max();
        double own[6] = {big, -big, big, -big, big, -big};
        double shownCopy[6] = {big, -big, big, -big, big, -big};
        object->CalculateBoundingBox(own);
        copy->CalculateBoundingBox(shownCopy);
        for (int i = 0; i < 6; ++i)
            QVERIFY2(std::abs(own[i] - shownCopy[i]) < 1e-4, qPrintable(QString::number(i)));
        // Showing writes nothing back: the fields' rounding stays out of the record.
        QCOMPARE(double(record->getWidth()), widthBefore);
        QCOMPARE(double(record->getHeight()), heightBefore);
        QVERIFY(DrawnPixels() > 20);
        if (unit == 0)
            SaveScreenshot(QStringLiteral("advanced-") + what);
    }

    void hiddenByEmptyAndSystemObjects()
    {
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(cuboid);
        Show(cuboid);
        QVERIFY(window->isVisible());
        auto *microphone = new QelSystemObject();
        microphone->SetIsLoudspeaker(false);
        microphone->setSpeakerType(QEL_SPEAKER_MICROPHONE);
        microphone->SetLayer(FirstLayer());
        FirstLayer()->InsertObject(microphone);
        window->AddToModelSpace(microphone);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->GetCurFocusObject(), cuboid);

        window->show();
        window->HideAllElements();
        QVERIFY(!Main()->isVisible());
        QCOMPARE(Find<QLabel>("dimensionLabel1")->text(), QStringLiteral("W"));
        window->AddToModelSpace(nullptr);
        QVERIFY(!window->isVisible());
    }

    void acceptedEdit_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("tabField");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("sliderValue");
        // A second width changes the outline, not the placement: the
        // transform record has nothing to keep.
        QTest::addColumn<int>("records");
        QTest::newRow("x, mm") << "cuboid" << 0 << "xPos" << "2500" << "x" << 2.5 << "lineEditXPos" << "" << 0 << 1;
        QTest::newRow("x, ft") << "cuboid" << 5 << "xPos" << "10" << "x" << 3.048 << "lineEditXPos" << "" << 0 << 1;
        QTest::newRow("z, mm") << "rectangle" << 0 << "zPos" << "1200" << "z" << 1.2 << "lineEditZPos" << "" << 0 << 1;
        QTest::newRow("tilt up") << "cuboid" << 0 << "tilt" << "30.7" << "rotY" << 30.7 << "lineEditYRot"
                                 << "horizontalSlider_3" << 30 << 1;
        QTest::newRow("tilt down") << "cuboid" << 0 << "tilt" << "-30.7" << "rotY" << -30.7 << "lineEditYRot"
                                   << "horizontalSlider_3" << -30 << 1;
        QTest::newRow("toe") << "cylinder" << 0 << "toe" << "45" << "rotZ" << 45.0 << "lineEditZRot"
                             << "horizontalSlider_2" << 45 << 1;
        QTest::newRow("roll") << "cuboid" << 0 << "roll" << "12.5" << "rotX" << 12.5 << "lineEditXRot"
                              << "horizontalSlider" << 12 << 1;
        QTest::newRow("cuboid width") << "cuboid" << 0 << "dimensionSpinbox1" << "2000" << "width" << 2.0
                                      << "WidthSpinBox" << "" << 0 << 1;
        QTest::newRow("cuboid depth, ft") << "cuboid" << 5 << "dimensionSpinbox3" << "5" << "depth" << 1.524
                                          << "depthSpinBox" << "" << 0 << 1;
        QTest::newRow("cylinder radius") << "cylinder" << 0 << "dimensionSpinbox4" << "750" << "radius" << 0.75
                                         << "radiusSpinBox" << "" << 0 << 1;
        QTest::newRow("trapezoid second width") << "trapezoid" << 0 << "dimensionSpinbox4" << "1500" << "width2"
                                                << 1.5 << "rearWidthSpinBox" << "" << 0 << 0;
        QTest::newRow("ellipse width") << "ellipse" << 0 << "dimensionSpinbox3" << "3000" << "width" << 3.0
                                       << "segmentLenSpinBox" << "" << 0 << 1;
    }

    void acceptedEdit()
    {
        QFETCH(QString, what);
        QFETCH(int, unit);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(double, stored);
        QFETCH(QString, tabField);
        QFETCH(QString, slider);
        QFETCH(int, sliderValue);
        QFETCH(int, records);
        SetDistanceUnit(unit);
        tab->UpdateUnits();
        QelObject *object = MakeObject(what);
        QVERIFY(object);
        Show(object);
        const QStringList values{"x", "y", "z", "rotX", "rotY", "rotZ", "width", "height", "depth", "radius", "width2"};
        const auto readNamed = [](QelPrimitiveProperties *p, const QString &name) {
            const float all[] = {p->getX(), p->getY(), p->getZ(), p->getRotX(), p->getRotY(), p->getRotZ(),
                                 p->getWidth(), p->getHeight(), p->getDepth(), p->getRadius(), p->GetWidth2()};
            const QStringList names{"x", "y", "z", "rotX", "rotY", "rotZ", "width", "height", "depth", "radius", "width2"};
            return all[names.indexOf(name)];
        };
        QList<float> before;
        for (const QString &name : values)
            before << readNamed(object->GetPrimitiveProperties(), name);
        const int recordsBefore = f->UndoCount();
        QSignalSpy tabChanges(tab.get(), &QelPropertiesTab::propertiesChanged);
        QelCustomSlider *sliderWidget = slider.isEmpty() ? nullptr : tab->findChild<QelCustomSlider *>(slider);
        QSignalSpy sliderMoves(sliderWidget ? static_cast<QObject *>(sliderWidget) : tab.get(),
                               sliderWidget ? SIGNAL(valueChanged(int)) : SIGNAL(destroyed()));
        Commit(window->findChild<QelCustomDoubleSpinBox *>(field), text);

        const auto read = [&value](QelPrimitiveProperties *p) {
            if (value == QLatin1String("x"))
                return double(p->getX());
            if (value == QLatin1String("z"))
                return double(p->getZ());
            if (value == QLatin1String("rotX"))
                return double(p->getRotX());
            if (value == QLatin1String("rotY"))
                return double(p->getRotY());
            if (value == QLatin1String("rotZ"))
                return double(p->getRotZ());
            if (value == QLatin1String("width"))
                return double(p->getWidth());
            if (value == QLatin1String("depth"))
                return double(p->getDepth());
            if (value == QLatin1String("radius"))
                return double(p->getRadius());
            return double(p->GetWidth2());
        };
        QVERIFY2(std::abs(read(object->GetPrimitiveProperties()) - stored) < 1e-4,
                 qPrintable(QString::number(read(object->GetPrimitiveProperties()))));
        QVERIFY(std::abs(read(window->GetLocalObject()->GetPrimitiveProperties()) - stored) < 1e-4);
        QCOMPARE(TabField(qPrintable(tabField))->value(), text.toDouble());
        QCOMPARE(f->UndoCount(), recordsBefore + records);
        // The other values stay exactly as they were, whatever the fields' rounding.
        for (int i = 0; i < values.size(); ++i)
            if (values[i] != value)
                QVERIFY2(readNamed(object->GetPrimitiveProperties(), values[i]) == before[i], qPrintable(values[i]));
        // Mirroring the fields sends nothing from the tab.
        QCOMPARE(tabChanges.count(), 0);
        if (sliderWidget) {
            QCOMPARE(sliderWidget->value(), sliderValue);
            QCOMPARE(sliderMoves.count(), 0);
        }
        // The tab's working record follows in the display unit.
        QVERIFY(std::abs(read(tab->getPrimitivePropertiesOnUI())
                         - (value.startsWith(QLatin1String("rot")) ? stored : stored * FromMetres()))
                < 1e-2);
    }

    // A size the field cannot take (not a number, below its least, past
    // what the record holds) is refused and the user told why: the cuboid,
    // the field and the undo list keep what they had.
    void untakableSizeIsRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        for (const char *field : {"dimensionSpinbox3", "dimensionSpinbox2", "dimensionSpinbox1"}) {
            QTest::addRow("%s nan", field) << field << "nan" << "is not a number";
            QTest::addRow("%s -1", field) << field << "-1" << "is out of range";
            QTest::addRow("%s 1e308", field) << field << "1e308" << "is out of range";
        }
    }
    void untakableSizeIsRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        SetDistanceUnit(2);
        tab->UpdateUnits();
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(cuboid);
        Show(cuboid);
        QelPrimitiveProperties *p = cuboid->GetPrimitiveProperties();
        const float sizes[3] = {p->getWidth(), p->getHeight(), p->getDepth()};
        QelCustomDoubleSpinBox *box = Field(qPrintable(field));
        QVERIFY(box && box->isVisible());
        const double shown = box->value();
        const int records = f->UndoCount();
        f->shown.clear();
        Commit(box, typed);
        QCOMPARE(p->getWidth(), sizes[0]);
        QCOMPARE(p->getHeight(), sizes[1]);
        QCOMPARE(p->getDepth(), sizes[2]);
        QCOMPARE(box->value(), shown);
        QCOMPARE(f->UndoCount(), records);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().kind, QEL_MESSAGE_WARNING);
        QVERIFY2(f->shown.first().text.contains(reason), qPrintable(f->shown.first().text));
        // The field reads as before, not as the refused text.
        QCOMPARE(box->findChild<QLineEdit *>()->text(), box->textFromValue(shown));
        // A size it can take after the refusal is taken.
        f->shown.clear();
        Commit(box, QStringLiteral("2.5"));
        QCOMPARE(box->value(), 2.5);
        QVERIFY(f->shown.isEmpty());
    }

    // The same refusals, each box a window of its own as on the screen: it
    // takes the focus from the field while it is up, and its OK is clicked.
    // One refusal is one box (the field losing the focus to it refuses
    // nothing again), and the field keeps its value.
    void refusedSizeShowsOneBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("below the least") << "0.01"
                                         << "Entered value 0.01 is out of range. Valid range is between 0.1 and 1e+07";
        QTest::newRow("past the most") << "20000000"
                                       << "Entered value 2e+07 is out of range. Valid range is between 0.1 and 1e+07";
        QTest::newRow("no number") << "nan" << "Entered value nan is not a number. The value stays 1.000";
    }
    void refusedSizeShowsOneBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        SetDistanceUnit(2);
        tab->UpdateUnits();
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(cuboid);
        Show(cuboid);
        QelCustomDoubleSpinBox *box = Field("dimensionSpinbox1");
        QVERIFY(box && box->isVisible());
        QWidget *boxWindow = box->window();
        boxWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(boxWindow));
        const double shown = box->value();
        const float width = cuboid->GetPrimitiveProperties()->getWidth();
        QStringList boxes;
        bool tookFocus = true;
        QelMessageBox::SetHook([&](const QelShownMessage &message) {
            boxes << message.text;
            QMessageBox real(QMessageBox::Warning, message.title, message.text, QMessageBox::Ok, window.get());
            QTimer::singleShot(0, &real, [&] {
                tookFocus &= QTest::qWaitForWindowActive(&real);
                QTest::mouseClick(real.button(QMessageBox::Ok), Qt::LeftButton);
            });
            real.exec();
            return QMessageBox::Ok;
        });
        Commit(box, typed);
        QApplication::processEvents();
        QVERIFY(tookFocus);
        QCOMPARE(boxes, QStringList{text});
        QCOMPARE(box->value(), shown);
        QCOMPARE(cuboid->GetPrimitiveProperties()->getWidth(), width);
        // Leaving the field afterwards refuses nothing more.
        boxWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(boxWindow));
        box->setFocus(Qt::OtherFocusReason);
        PressTab();
        QApplication::processEvents();
        QCOMPARE(boxes, QStringList{text});
    }

    // A change the venue limits refuse puts everything back and leaves no
    // transform bracket open for a later change to finish.
    void refusedEditLeavesNothing()
    {
        SetDistanceUnit(0);
        tab->UpdateUnits();
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(cuboid);
        Show(cuboid);
        const double z = cuboid->GetPrimitiveProperties()->getZ();
        const double shownZ = Field("zPos")->value();
        const double tabZ = TabField("lineEditZPos")->value();
        const int records = f->UndoCount();
        Commit(Field("zPos"), QStringLiteral("600000"));
        QCOMPARE(double(cuboid->GetPrimitiveProperties()->getZ()), z);
        QCOMPARE(double(window->GetLocalObject()->GetPrimitiveProperties()->getZ()), z);
        QCOMPARE(Field("zPos")->value(), shownZ);
        QCOMPARE(TabField("lineEditZPos")->value(), tabZ);
        QCOMPARE(f->UndoCount(), records);
        QVERIFY(f->shown.isEmpty());

        // A move made elsewhere and closed without its own begin records nothing.
        cuboid->GetPrimitiveProperties()->setX(3.0f);
        QVERIFY(cuboid->ApplyPrimitiveProperties(false, false));
        f->project->RecordObjectTransformEnd(cuboid->GetObjectGUID(), false, true, true, true, false);
        QCOMPARE(f->UndoCount(), records);
    }

    // A name typed and left open in the field: the window closed takes it
    // as the field loses the focus; the window destroyed while shown (its
    // owner gone) lets it go, and nothing reaches the half-destroyed window.
    void openNameEditAtTheEnd_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::addColumn<QString>("expectedName");
        QTest::newRow("closed") << false << "Stage";
        QTest::newRow("destroyed") << true << "<own>";
    }

    void openNameEditAtTheEnd()
    {
        QFETCH(bool, destroyed);
        QFETCH(QString, expectedName);
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(cuboid);
        const QString own = cuboid->GetName();
        Show(cuboid);
        auto *name = Find<QLineEdit>("objectName");
        name->setFocus(Qt::OtherFocusReason);
        QVERIFY(name->hasFocus());
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Stage"));
        QCOMPARE(cuboid->GetName(), own);
        if (destroyed)
            window.reset();
        else
            window->close();
        QCOMPARE(cuboid->GetName(), QString(expectedName).replace(QLatin1String("<own>"), own));
        QVERIFY(f->shown.isEmpty());
    }

    void rename_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("emitted");
        QTest::newRow("new name") << "Stage" << "Stage" << "Stage" << QStringList() << 1;
        QTest::newRow("another cuboid's name") << "<other>" << "<own>" << "<own>"
                                               << QStringList{"0 Geometry name <other> is already exists"} << 0;
        QTest::newRow("spaces only") << "   " << "<own>" << "<own>" << QStringList() << 0;
        QTest::newRow("own name with spaces") << "  <own>  " << "<own>" << "  <own>  " << QStringList() << 0;
    }

    void rename()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expectedName);
        QFETCH(QString, fieldAfter);
        QFETCH(QStringList, messages);
        QFETCH(int, emitted);
        QelObject *other = Insert(QEL_CUBOID, 5.0);
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(other && cuboid);
        const QString own = cuboid->GetName();
        const auto fill = [&](QString text) {
            return text.replace(QLatin1String("<own>"), own).replace(QLatin1String("<other>"), other->GetName());
        };
        Show(cuboid);
        QSignalSpy renamed(window.get(), &QelAdvancedProperties::nameChanged);
        auto *name = Find<QLineEdit>("objectName");
        name->setFocus(Qt::OtherFocusReason);
        name->selectAll();
        QTest::keyClicks(name, fill(typed));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(cuboid->GetName(), fill(expectedName));
        QCOMPARE(name->text(), fill(fieldAfter));
        QStringList shown;
        for (const QelShownMessage &m : f->shown)
            shown << QString::number(m.kind) + QLatin1Char(' ') + m.text;
        QStringList expected;
        for (const QString &m : messages)
            expected << fill(m);
        QCOMPARE(shown, expected);
        QCOMPARE(renamed.count(), emitted);
        if (emitted) {
            QCOMPARE(renamed.at(0).at(0).toString(), own);
            QCOMPARE(renamed.at(0).at(1).toString(), fill(expectedName));
        }

        window->RenamedExternally(name->text(), QStringLiteral(" Riser "));
        QCOMPARE(name->text(), QStringLiteral("Riser"));
    }

    // Choosing a layer moves the object with one record; undo and the
    // synchronisation bring the combo back without a second move.
    void layerMoveUndoAndSync()
    {
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(cuboid);
        QelLayer *first = cuboid->GetLayer();
        QelLayer *second = NewLayer();
        QVERIFY(first && second);
        Show(cuboid);
        auto *layers = Find<QelCustomComboBox>("layerComboBox");
        const QString firstName = QString::fromStdString(first->GetLayerName());
        const QString secondName = QString::fromStdString(second->GetLayerName());
        QVERIFY(layers->findText(secondName) >= 0);
        QCOMPARE(layers->currentText(), firstName);

        QSignalSpy moved(window.get(), &QelAdvancedProperties::ObjectLayerChanged);
        QSignalSpy changed(window.get(), &QelAdvancedProperties::AdvancedPropertiesChanged);
        const int records = f->UndoCount();
        layers->setCurrentIndex(layers->findText(secondName));
        QCOMPARE(cuboid->GetLayer(), second);
        QCOMPARE(window->GetLocalObject()->GetLayer(), second);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(QString::fromStdString(moved.at(0).at(0).value<std::string>()), secondName);
        QCOMPARE(f->UndoCount(), records + 1);

        QVERIFY(f->project->Undo());
        QCOMPARE(cuboid->GetLayer(), first);
        QCOMPARE(layers->currentText(), secondName);
        window->UndoRedoSync();
        QCOMPARE(layers->currentText(), firstName);
        QCOMPARE(cuboid->GetLayer(), first);
        QCOMPARE(window->GetLocalObject()->GetLayer(), first);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(changed.count(), 1);
    }

    // Face states changed on the object (undo, redo, the inventory) reach
    // the copy and its surfaces in the preview.
    void undoRedoSyncCopiesFaceStates()
    {
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(cuboid);
        cuboid->CalculateFaces();
        Show(cuboid);
        QelObject *copy = window->GetLocalObject();
        QVERIFY(copy->GetNumberOfFaces() > 1);
        QCOMPARE(copy->GetFacePredictionState(1), 0);
        cuboid->SetFaceAsListeningSurface(1, QEL_LISTENING_SURFACE, 0.5, true, false);
        cuboid->SetAsThrough(0, 1, true, false);
        QSignalSpy changed(window.get(), &QelAdvancedProperties::AdvancedPropertiesChanged);
        window->UndoRedoSync();
        QCOMPARE(copy->GetFacePredictionState(1), int(QEL_LISTENING_SURFACE));
        QCOMPARE(copy->GetLSOffsetForFace(1), 0.5);
        QCOMPARE(copy->GetFaceThroughState(0), 1);
        QVERIFY(copy->GetListeningSurface(1, false));
        QVERIFY(HasActorAdvancedProperties(PreviewRenderer(), copy->GetListeningSurface(1, false)));
        QCOMPARE(changed.count(), 1);

        cuboid->SetFaceAsListeningSurface(1, 0, 0.5, true, false);
        vtkActor *surface = copy->GetListeningSurface(1, false);
        QVERIFY(surface);
        window->UndoRedoSync();
        QCOMPARE(copy->GetFacePredictionState(1), 0);
        // Compared by address only: the copy may have released it.
        QVERIFY(!HasActorAdvancedProperties(PreviewRenderer(), surface));
    }

    void layerListChanges()
    {
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(cuboid);
        QelLayer *second = NewLayer();
        QelLayer *third = NewLayer();
        QVERIFY(second && third);
        Show(cuboid);
        auto *layers = Find<QelCustomComboBox>("layerComboBox");
        const int count = layers->count();
        QCOMPARE(count, 3);
        const QString shownLayer = layers->currentText();

        window->LayerOperation(QStringLiteral("Added"), QString(), 1);
        QCOMPARE(layers->count(), count + 1);
        QCOMPARE(layers->itemText(count), QStringLiteral("Added"));
        window->LayerOperation(QString(), QString(), 2);
        QCOMPARE(layers->count(), count);
        QCOMPARE(layers->currentText(), shownLayer);

        // Another layer goes: only its item.
        const QString thirdName = QString::fromStdString(third->GetLayerName());
        QCOMPARE(int(f->project->layerManager->RemoveLayer(third->GetLayerName())), 6);
        window->LayerOperation(thirdName, QString(), 0);
        QCOMPARE(layers->count(), count - 1);
        QCOMPARE(layers->findText(thirdName), -1);
        QCOMPARE(layers->currentText(), shownLayer);
        QVERIFY(Main()->isVisible());
        QCOMPARE(window->GetCurFocusObject(), cuboid);

        // The shown object's layer goes: the preview and the contents empty.
        vtkActor *copyActor = window->GetLocalObject()->GetActor();
        QVERIFY(HasActorAdvancedProperties(PreviewRenderer(), copyActor));
        window->LayerOperation(shownLayer, QString(), 0);
        QVERIFY(!HasActorAdvancedProperties(PreviewRenderer(), copyActor));
        QVERIFY(!Main()->isVisible());
        QVERIFY(!window->GetCurFocusObject());
        QCOMPARE(layers->findText(shownLayer), -1);
        QCOMPARE(layers->count(), count - 2);
    }

    // Lowering the z maximum below raised listening surfaces puts their
    // offsets back to 0 with one warning.
    void zAxisLimitsResetOffsets()
    {
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(cuboid);
        cuboid->CalculateFaces();
        QVERIFY(cuboid->GetNumberOfFaces() >= 6);
        for (int face = 0; face < cuboid->GetNumberOfFaces(); ++face)
            cuboid->SetFaceAsListeningSurface(face, QEL_LISTENING_SURFACE, 10.0, true, false);
        Show(cuboid);
        for (int face = 0; face < cuboid->GetNumberOfFaces(); ++face)
            QVERIFY(cuboid->isOffsetWithinBounds(face));
        double limits[6] = {-500, 500, -500, 500, -5, 5};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        int outside = 0;
        for (int face = 0; face < cuboid->GetNumberOfFaces(); ++face)
            outside += cuboid->isOffsetWithinBounds(face) ? 0 : 1;
        QVERIFY(outside >= 2);

        window->ZaxisLimitValueChanged(5.0, -5.0);
        QCOMPARE(window->GetZAxisMax(), 5.0);
        QCOMPARE(window->GetZAxisMin(), -5.0);
        int reset = 0;
        for (int face = 0; face < cuboid->GetNumberOfFaces(); ++face) {
            QVERIFY(cuboid->isOffsetWithinBounds(face));
            reset += cuboid->GetLSOffsetForFace(face) == 0.0 ? 1 : 0;
        }
        QCOMPARE(reset, outside);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.at(0).kind, QEL_MESSAGE_WARNING);
        QCOMPARE(f->shown.at(0).text, QStringLiteral("Listening surface/s has offset outside Model View Axis "
                                                     "Limits. Reseting listening surface"));
        // Nothing outside: nothing said.
        window->ZaxisLimitValueChanged(5.0, -5.0);
        QCOMPARE(f->shown.size(), 1);
    }

    void tabMovesToPositionBlock_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("last");
        QTest::newRow("cuboid") << "cuboid" << "dimensionSpinbox2";
        QTest::newRow("rectangle") << "rectangle" << "dimensionSpinbox1";
        QTest::newRow("ellipse") << "ellipse" << "dimensionSpinbox4";
        QTest::newRow("group") << "group" << "toe";
    }

    void tabMovesToPositionBlock()
    {
        QFETCH(QString, what);
        QFETCH(QString, last);
        QelObject *object = MakeObject(what);
        QVERIFY(object);
        Show(object);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QWidget *field = Find(qPrintable(last));
        field->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), field->focusProxy() ? field->focusProxy() : field);
        PressTab();
        QCOMPARE(QApplication::focusWidget(), Find("positionDataWidget"));
    }

    // In a free drawing the name field keeps the focus on Tab.
    void tabStaysInNameOfFreeDrawing()
    {
        QelObject *drawing = MakeObject(QStringLiteral("free draw"));
        QVERIFY(drawing);
        Show(drawing);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto *name = Find<QLineEdit>("objectName");
        name->setFocus(Qt::TabFocusReason);
        PressTab();
        QCOMPARE(QApplication::focusWidget(), name);
        // toe is the last field of a drawing's blocks.
        Field("toe")->setFocus(Qt::TabFocusReason);
        PressTab();
        QCOMPARE(QApplication::focusWidget(), Find("positionDataWidget"));
    }

    // Zoom to extent puts the fitted camera back; while the main window
    // re-shows an object for a geometry-table check box the contents stay hidden.
    void zoomAndHiddenReshow()
    {
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(cuboid);
        Show(cuboid);
        vtkCamera *camera = PreviewRenderer()->GetActiveCamera();
        window->ApplyZoomToExtent();
        const double fitted = camera->GetParallelScale();
        camera->Zoom(5.0);
        QVERIFY(std::abs(camera->GetParallelScale() - fitted) > 1e-6);
        window->ApplyZoomToExtent();
        QVERIFY(std::abs(camera->GetParallelScale() - fitted) < 1e-6 * std::max(1.0, fitted));

        window->setIsGeometryCheckBoxStatusChanged(true);
        window->AddToModelSpace(cuboid);
        QVERIFY(!Main()->isVisible());
        window->setIsGeometryCheckBoxStatusChanged(false);
        window->AddToModelSpace(cuboid);
        QVERIFY(Main()->isVisible());
    }

    // The dimension fields follow their own order: toe, then D, W, (D), H.
    void tabOrderThroughDimensions()
    {
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(cuboid);
        Show(cuboid);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        Field("toe")->setFocus(Qt::TabFocusReason);
        QStringList visited;
        for (int i = 0; i < 3; ++i) {
            PressTab();
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"dimensionSpinbox3", "dimensionSpinbox1", "dimensionSpinbox2"}));
    }

    void hoverHighlightsFace()
    {
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(cuboid);
        Show(cuboid);
        const int before = PreviewRenderer()->GetActors()->GetNumberOfItems();
        QWidget row;
        row.setProperty("name", QStringLiteral("TableItem"));
        row.setProperty("TableRow", 0);
        row.installEventFilter(window.get());
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&row, &enter);
        QCOMPARE(PreviewRenderer()->GetActors()->GetNumberOfItems(), before + 1);
        vtkActorCollection *actors = PreviewRenderer()->GetActors();
        vtkActor *highlight = vtkActor::SafeDownCast(actors->GetItemAsObject(actors->GetNumberOfItems() - 1));
        QVERIFY(highlight);
        QCOMPARE(highlight->GetProperty()->GetOpacity(), 0.1);
        QVERIFY(highlight->GetMapper());
        double colour[3];
        highlight->GetProperty()->GetColor(colour);
        double own[3];
        window->GetLocalObject()->GetActor()->GetProperty()->GetColor(own);
        QCOMPARE(QVector3D(colour[0], colour[1], colour[2]), QVector3D(own[0], own[1], own[2]));
        // A second enter replaces, never adds.
        QCoreApplication::sendEvent(&row, &enter);
        QCOMPARE(PreviewRenderer()->GetActors()->GetNumberOfItems(), before + 1);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&row, &leave);
        QCOMPARE(PreviewRenderer()->GetActors()->GetNumberOfItems(), before);

        QSignalSpy tools(window.get(), &QelAdvancedProperties::enableToolsForOS);
        QCoreApplication::sendEvent(Main(), &enter);
        QCOMPARE(tools.count(), 1);
        QCOMPARE(tools.at(0).at(0).toBool(), true);
        QCoreApplication::sendEvent(Main(), &leave);
        QCOMPARE(tools.count(), 1);
    }

    // A group of open lines has no faces to predict on: the masters go off;
    // a group with a loudspeaker leaves them as they were; a group of
    // solids turns them back on.
    void groupOfOpenLinesDisablesMasters()
    {
        QList<QelObject *> lines;
        for (double x : {0.0, 5.0}) {
            QVERIFY(Insert(QEL_FREE_DRAW));
            f->project->AddPointToFreeDrawObject({float(x), 0, 0, float(x) + 2, 0, 0, float(x) + 2, 3, 0}, false, true);
            QelObject *line = f->project->getCurFreeDrawObject();
            QVERIFY(line);
            QVERIFY(!line->IsClosedSurface());
            lines << line;
            f->project->setCurFreeDrawObject(nullptr);
        }
        QelObject *openGroup = f->project->GetObjectsAssembly(lines, QEL_GROUPED_OBJECT);
        QVERIFY(openGroup);
        auto *prediction = Find<QCheckBox>("masterPredictionCheckBox");
        prediction->setChecked(true);
        Show(openGroup);
        QVERIFY(!prediction->isEnabled());
        QVERIFY(!prediction->isChecked());
        QVERIFY(!Find("masterThroughCheckBox")->isEnabled());
        QVERIFY(!Field("masterOffsetSpinBox")->isEnabled());

        auto *loudspeaker = new QelSystemObject();
        loudspeaker->SetIsLoudspeaker(true);
        loudspeaker->SetLayer(FirstLayer());
        FirstLayer()->InsertObject(loudspeaker);
        QelObject *cuboid = Insert(QEL_CUBOID, 10.0);
        QVERIFY(cuboid);
        QelObject *mixed = f->project->GetObjectsAssembly({loudspeaker, cuboid}, QEL_GROUPED_OBJECT);
        QVERIFY(mixed);
        QVERIFY(QelObjectAssembly::FromObject(mixed)->HasSystemObject());
        Show(mixed);
        QVERIFY(!prediction->isEnabled());
        QelObject *solids = MakeObject(QStringLiteral("group"));
        QVERIFY(solids);
        Show(solids);
        QVERIFY(prediction->isEnabled());
        QVERIFY(Find("masterThroughCheckBox")->isEnabled());
        QVERIFY(Field("masterOffsetSpinBox")->isEnabled());
    }

    // A change reported from elsewhere (a handle in a model view) reaches the
    // fields as given and the copy in metres; the shown object's own record
    // is not the window's to write. Captions follow the unit on request.
    void reflectedPropertiesAndCaptions()
    {
        SetDistanceUnit(0);
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(cuboid);
        Show(cuboid);
        vtkCamera *camera = PreviewRenderer()->GetActiveCamera();
        QVERIFY(camera->GetParallelProjection());
        QelPrimitiveProperties moved;
        moved.SetType(QEL_CUBOID);
        moved.DeepCopy(cuboid->GetPrimitiveProperties());
        moved.ApplyFactor(FromMetres());
        moved.setX(3000.0f);
        moved.setWidth(2500.0f);
        QSignalSpy tabChanges(tab.get(), &QelPropertiesTab::propertiesChanged);
        const int records = f->UndoCount();
        window->ReflectProperites(&moved);
        QCOMPARE(Field("xPos")->value(), 3000.0);
        QCOMPARE(Field("dimensionSpinbox1")->value(), 2500.0);
        QCOMPARE(double(window->GetLocalObject()->GetPrimitiveProperties()->getX()), 3.0);
        QCOMPARE(double(window->GetLocalObject()->GetPrimitiveProperties()->getWidth()), 2.5);
        QCOMPARE(double(cuboid->GetPrimitiveProperties()->getX()), 0.0);
        QCOMPARE(f->UndoCount(), records);
        QCOMPARE(tabChanges.count(), 0);
        window->ReflectProperites(nullptr);
        QCOMPARE(Field("xPos")->value(), 3000.0);

        SetDistanceUnit(5);
        window->UpdateLableWithUnit();
        QCOMPARE(Find<QLabel>("PosLabel")->text(), QStringLiteral("Position (ft)"));
        QCOMPARE(Find<QLabel>("label_11")->text(), QStringLiteral("Dimension (ft)"));
        QCOMPARE(Field("xPos")->value(), 3000.0);
    }

    // Synch forgets the object and its copy and lists the usable layers.
    void synchResets()
    {
        QelObject *cuboid = Insert(QEL_CUBOID);
        QVERIFY(cuboid);
        QelLayer *locked = NewLayer();
        QVERIFY(locked);
        QVERIFY(locked->ToggleLock(false, false, std::string()) || locked->IsLocked());
        QVERIFY(locked->IsLocked());
        Show(cuboid);
        vtkActor *copyActor = window->GetLocalObject()->GetActor();
        window->Synch();
        QVERIFY(!window->GetLocalObject());
        QVERIFY(!window->GetCurFocusObject());
        QVERIFY(!HasActorAdvancedProperties(PreviewRenderer(), copyActor));
        auto *layers = Find<QelCustomComboBox>("layerComboBox");
        QCOMPARE(layers->count(), 1);
        QCOMPARE(layers->itemText(0), QString::fromStdString(cuboid->GetLayer()->GetLayerName()));
        QCOMPARE(Find<QTableWidget>("objectFaceTable")->rowCount(), 0);
    }
};

QTEST_MAIN(TestAdvancedProperties)
#include "tst_advanced_properties.moc"
