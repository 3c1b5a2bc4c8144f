// The properties tab driven as a user drives it: its form (names with their
// misspellings, ranges, start state, the radio pairs), each object kind's rows,
// captions, unit labels and picture, the rotate and scale tool branches, values
// typed in the display unit reaching the shown object in metres, refused edits
// leaving the object exactly as it was, the Insert button against the venue
// limits, the Tab-key cycle, and the slots the form connects by name, each
// running once per committed value. Messages are answered by the hook.
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/Panels/PanelDriving.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Graphics/QelExtrudeModifierProperties.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelOffsetModifierProperties.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelCustomSlider.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelPropertiesTab.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <vtkCallbackCommand.h>
#include <vtkCommand.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(QelExtrudeModifierProperties *)
Q_DECLARE_METATYPE(QelOffsetModifierProperties *)

namespace {

const std::string kCurrentLayer;

QStringList Texts(const QList<QelShownMessage> &shown)
{
    QStringList texts;
    for (const QelShownMessage &m : shown)
        texts << QString::number(m.kind) + QLatin1Char(' ') + m.text;
    return texts;
}

// Counts the renders of a render window while it lives.
class RenderCounter
{
public:
    explicit RenderCounter(vtkRenderWindow *window)
        : window(window)
    {
        callback->SetClientData(&renders);
        callback->SetCallback([](vtkObject *, unsigned long, void *count, void *) { ++*static_cast<int *>(count); });
        tag = window->AddObserver(vtkCommand::EndEvent, callback);
    }
    ~RenderCounter() { window->RemoveObserver(tag); }
    RenderCounter(const RenderCounter &) = delete;
    RenderCounter &operator=(const RenderCounter &) = delete;

    int renders = 0;

private:
    vtkRenderWindow *window;
    vtkNew<vtkCallbackCommand> callback;
    unsigned long tag = 0;
};

} // namespace

class TestPropertiesTab : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    std::unique_ptr<QelAdvancedProperties> advanced;
    std::unique_ptr<QelPropertiesTab> tab;

    template<typename T = QWidget>
    T *Find(const char *name) const
    {
        T *widget = tab->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
    QelCustomDoubleSpinBox *Field(const char *name) const { return Find<QelCustomDoubleSpinBox>(name); }
    bool Shown(const char *name) const { return Find(name)->isVisibleTo(tab.get()); }

    void SetDistanceUnit(int unit)
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        tab->UpdateUnits();
    }

    void Commit(QelCustomDoubleSpinBox *field, const QString &text) { CommitTyped(field, text); }

    void PressTab() { PressTabKey(); }

    // A primitive of that kind inserted into the project at the origin.
    QelObject *Insert(QEL_OBJECT_TYPE kind)
    {
        // The project makes its first layer with its first object.
        QelLayer *layer = f->project->layerManager->GetCurrentLayer();
        const std::vector<QelObject *> before = layer ? layer->GetObjectList() : std::vector<QelObject *>();
        if (!f->project->AddPrimitive(0.0, 0.0, 0.0, kind, kCurrentLayer))
            return nullptr;
        for (QelObject *object : f->project->layerManager->GetCurrentLayer()->GetObjectList())
            if (object->GetPrimitiveType() == kind && std::find(before.begin(), before.end(), object) == before.end())
                return object;
        return nullptr;
    }

    // A loudspeaker or microphone object on the current layer, a 1 m box from x.
    QelObject *SystemMember(bool loudspeaker, double x)
    {
        auto *object = new QelSystemObject();
        object->SetIsLoudspeaker(loudspeaker);
        if (!loudspeaker)
            object->setSpeakerType(QEL_SPEAKER_MICROPHONE);
        object->SetInput(Box(x, x + 1.0, 0.0, 1.0, 0.0, 1.0));
        QelLayer *layer = f->project->layerManager->GetCurrentLayer();
        if (!layer) {
            QelReturnValue result;
            layer = f->project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(),
                                                             false);
        }
        object->SetLayer(layer);
        layer->InsertObject(object);
        return object;
    }

    // The advanced window's preview on screen, where it can draw.
    vtkRenderWindow *ShownPreview()
    {
        QelModelSpaceView *preview = QelCanvasManager::GetCanvasManager(nullptr)->previewForObjectSettings;
        if (!preview)
            return nullptr;
        // The advanced window holds the preview in its layout.
        advanced->show();
        preview->show();
        if (!QTest::qWaitForWindowExposed(advanced.get()))
            return nullptr;
        QCoreApplication::processEvents();
        return preview->renderWindow();
    }

    // Shows the object as the main window does: focus object of the advanced
    // window, its record in the display unit through the hub.
    void ShowObject(QelObject *object)
    {
        advanced->setCurFocusObject(object);
        QelPrimitiveProperties shown;
        shown.DeepCopy(object->GetPrimitiveProperties());
        shown.SetType(object->GetPrimitiveType());
        shown.ApplyFactor(
            QelUnitManager::GetUnitFactor(2, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE));
        QelObjectPropertiesMapper::GetSharedInstance()->UpdatePropertiesOnUI(&shown, false);
    }

    void SaveScreenshot(const QString &name) { SaveWidgetPicture(tab.get(), name); }

    void SetTool(QelTools tool)
    {
        QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(QEL_CANVAS_POSITION_FIRST)->SetCurrentTool(tool);
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QelPrimitiveProperties *>();
        qRegisterMetaType<QelExtrudeModifierProperties *>();
        qRegisterMetaType<QelOffsetModifierProperties *>();
    }

    void init()
    {
        f.reset(new InsertionFixture);
        advanced.reset(new QelAdvancedProperties);
        tab.reset(new QelPropertiesTab);
        tab->SetAdvancedProperties(advanced.get());
        advanced->SetPrimitivePropertyTab(tab.get());
        tab->resize(182, 1000);
        tab->show();
        tab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tab.get()));
    }

    void cleanup()
    {
        tab.reset();
        advanced.reset();
        f.reset();
        QelCanvasManager::DeleteCanvasManager();
    }

    void formNamesAndRanges_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        for (const char *name : {"lengthSpinBox", "depthSpinBox", "WidthSpinBox", "rearWidthSpinBox", "radiusSpinBox",
                                 "heightSpinBox", "segmentLenSpinBox", "totalAngleSpinBox"})
            QTest::newRow(name) << QString::fromLatin1(name) << 0.1 << 10000000.0;
        for (const char *name : {"lineEditXPos", "lineEditYPos", "lineEditZPos"})
            QTest::newRow(name) << QString::fromLatin1(name) << -999999.99 << 10000000.99;
        for (const char *name : {"lineEditXRot", "lineEditYRot", "lineEditZRot", "angleSpinBox"})
            QTest::newRow(name) << QString::fromLatin1(name) << -360.0 << 360.0;
        QTest::newRow("extrudeAlongLenthLineEdit") << "extrudeAlongLenthLineEdit" << 0.0 << 1000000.99;
        QTest::newRow("extrudeAlongZenithalLineEdit") << "extrudeAlongZenithalLineEdit" << 0.0 << 180.0;
        QTest::newRow("extrudeAlongAzimuthLineEdit") << "extrudeAlongAzimuthLineEdit" << -180.0 << 180.0;
        for (const char *name : {"offsetXLineEdit", "offsetYLineEdit", "offsetZLineEdit"})
            QTest::newRow(name) << QString::fromLatin1(name) << -99999.0 << 99999.0;
        for (const char *name : {"extrudeRefPointXValue", "extrudeRefPointYValue", "extrudeRefPointZValue"})
            QTest::newRow(name) << QString::fromLatin1(name) << -99999.99 << 99999.99;
    }

    void formNamesAndRanges()
    {
        QFETCH(QString, name);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        auto *field = tab->findChild<QelCustomDoubleSpinBox *>(name);
        QVERIFY(field);
        QCOMPARE(field->minimum(), minimum);
        QCOMPARE(field->maximum(), maximum);
        QVERIFY(!field->keyboardTracking());
        QCOMPARE(field->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QVERIFY(field->styleSheet().contains(QLatin1String("#222222")));
    }

    void formStartState()
    {
        QCOMPARE(tab->objectName(), QStringLiteral("QelPropertiesTab"));
        QCOMPARE(tab->windowTitle(), QStringLiteral("Form"));
        QCOMPARE(tab->minimumHeight(), 200);
        // The misspelt names are the interface.
        for (const char *name : {"lenghtLabel", "extrudeAlongLenthLabel", "Ztoe", "depthlabel", "heightlabel",
                                 "segmentLenlabel", "positionNrotation", "totAngleWidget"})
            QVERIFY2(tab->findChild<QWidget *>(QString::fromLatin1(name)), name);
        QVERIFY(Find<QelCustomSlider>("horizontalSlider_3"));
        QVERIFY(Find<QelCustomSlider>("ScaleSliderZ"));
        QCOMPARE(Find<QelCustomSlider>("ScaleSliderX")->minimum(), -90);
        QCOMPARE(Find<QelCustomSlider>("horizontalSlider_2")->maximum(), 360);

        QVERIFY(Find<QRadioButton>("radioButton_3")->isChecked());
        QVERIFY(Find<QRadioButton>("ObjectUCS")->isChecked());
        auto *axis = Find<QelCustomComboBox>("linearExtrudeRB");
        QCOMPARE(axis->currentText(), QStringLiteral("X_Axis"));
        QCOMPARE(axis->count(), 3);
        for (const char *name : {"angleSpinBox", "extrudeRefPointXValue", "extrudeRefPointYValue"}) {
            QVERIFY2(!Field(name)->isEnabled(), name);
            QCOMPARE(Field(name)->value(), 0.0);
        }
        QVERIFY(Field("extrudeAlongLenthLineEdit")->isEnabled());
        QCOMPARE(Field("extrudeAlongLenthLineEdit")->property("DistanceSpinBox").toString(), QStringLiteral("True"));
        for (const char *name : {"positionNrotation", "freeDrawWidget", "lengthWidget", "depthWidget", "imageWidget",
                                 "xyzWidget", "RotateWidget", "ScaleWidget", "extrudeRefPointZValue", "label_31"})
            QVERIFY2(!Shown(name), name);

        auto *table = Find<QTableWidget>("freeDrawGeometryTable");
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->columnCount(), 4);
        QCOMPARE(table->accessibleName(), QStringLiteral("insertGeometryTable"));
        QCOMPARE(Find("insertElementGeometry")->accessibleName(), QStringLiteral("insertDeleteRowButton"));
        QCOMPARE(Find("deleteElementGeometry")->accessibleName(), QStringLiteral("insertDeleteRowButton"));
        QCOMPARE(Find<QPushButton>("applyPrimitive")->text(), QStringLiteral("Insert"));

        // The hub's record for new primitives is the tab's working record.
        QCOMPARE(QelObjectPropertiesMapper::GetSharedInstance()->currentPrimitiveProperties,
                 tab->getPrimitivePropertiesOnUI());
        SaveScreenshot(QStringLiteral("start"));
    }

    void radioPairsExcludeWithinThemselves()
    {
        auto *linear = Find<QRadioButton>("radioButton_3");
        auto *angular = Find<QRadioButton>("angularExtrusionRB");
        auto *model = Find<QRadioButton>("ModelViewUCS");
        auto *object = Find<QRadioButton>("ObjectUCS");
        QTest::mouseClick(angular, Qt::LeftButton);
        QVERIFY(angular->isChecked());
        QVERIFY(!linear->isChecked());
        QVERIFY(object->isChecked());
        QTest::mouseClick(model, Qt::LeftButton);
        QVERIFY(!object->isChecked());
        QVERIFY(angular->isChecked());
        QTest::mouseClick(linear, Qt::LeftButton);
        QVERIFY(!angular->isChecked());
        QVERIFY(model->isChecked());
    }

    void kindLayout_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("properties");
        const QStringList none;
        QTest::newRow("cuboid") << int(QEL_CUBOID) << QStringList{"depthWidget", "widthWidget", "heightWidget"}
                                << QStringList{"widthLabel=W", "depthlabel=D"}
                                << ":/Images/3D Properties/box.png" << true;
        QTest::newRow("cylinder") << int(QEL_CYLINDER) << QStringList{"heightWidget", "radiusWidget"} << none
                                  << ":/Images/3D Properties/cylinder.png" << true;
        QTest::newRow("rectangle") << int(QEL_RECTANGLE) << QStringList{"widthWidget", "depthWidget"} << none
                                   << ":/Images/2D properties/rectangle.png" << true;
        QTest::newRow("half octagon") << int(QEL_HALF_OCTAGON) << QStringList{"widthWidget", "heightWidget"} << none
                                      << ":/Images/3D Properties/half_octagon.png" << true;
        QTest::newRow("trapezoid") << int(QEL_TRAPEZOID)
                                   << QStringList{"widthWidget", "heightWidget", "rearWidthWidget", "depthWidget"}
                                   << QStringList{"widthLabel=W1", "rearWidthLabel=W2"}
                                   << ":/Images/3D Properties/trapezoid.png" << true;
        QTest::newRow("ellipse") << int(QEL_ELLIPSE) << QStringList{"segmentWidget", "totAngleWidget"}
                                 << QStringList{"segmentLenlabel=D1", "totalAngleLabel=D2"}
                                 << ":/Images/2D properties/elipse.png" << true;
        QTest::newRow("modified object") << int(QEL_MODIFIED_OBJECT) << none << none << QString() << true;
        QTest::newRow("group") << int(QEL_GROUPED_OBJECT) << none << none << QString() << true;
        QTest::newRow("loudspeaker system") << int(QEL_SYSTEM_OBJECT) << none << none << QString() << false;
        QTest::newRow("group of systems") << int(QEL_GROUPED_SYSTEM_OBJECT) << none << none << QString() << false;
        QTest::newRow("free drawing") << int(QEL_FREE_DRAW) << none << none << QString() << false;
        QTest::newRow("drawing, outside the table") << int(QEL_DXF_MODEL) << none << none << QString() << false;
    }

    void kindLayout()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, captions);
        QFETCH(QString, picture);
        QFETCH(bool, properties);
        // The trapezoid's captions must not outlive it.
        tab->EnableFieldsForPrimitive(QEL_TRAPEZOID);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0);
        tab->EnableFieldsForPrimitive(QEL_OBJECT_TYPE(kind));

        QCOMPARE(Shown("propertiesWidget"), properties);
        QCOMPARE(tab->getPrimitivePropertiesOnUI()->GetType(), QEL_OBJECT_TYPE(kind));
        for (const char *row : {"lengthWidget", "depthWidget", "widthWidget", "rearWidthWidget", "radiusWidget",
                                "heightWidget", "segmentWidget", "totAngleWidget"})
            QVERIFY2(Shown(row) == rows.contains(QLatin1String(row)), row);
        for (const QString &caption : captions) {
            const QStringList parts = caption.split(QLatin1Char('='));
            QCOMPARE(Find<QLabel>(parts[0].toLatin1().constData())->text(), parts[1]);
        }
        QVERIFY(!Shown("extrudeWidget"));
        QVERIFY(!Shown("offsetWidget"));
        QCOMPARE(Find<QelCustomComboBox>("linearExtrudeRB")->currentText(), QStringLiteral("Z_Axis"));
        if (!picture.isEmpty()) {
            QVERIFY(Shown("imageWidget"));
            QVERIFY(Shown("xyzWidget"));
            const QImage shown = Find<QPushButton>("propertyImage")->icon().pixmap(75, 75).toImage();
            QVERIFY(!shown.isNull());
            QCOMPARE(shown, QIcon(picture).pixmap(75, 75).toImage());
            // The unit refresh ran: every row's unit in millimetres.
            QCOMPARE(Find<QLabel>("label_10")->text(), QStringLiteral("Position (mm)"));
            for (const QString &row : rows) {
                QLabel *unit = Find(row.toLatin1().constData())->findChildren<QLabel *>().last();
                QCOMPARE(unit->text(), QStringLiteral("mm"));
            }
        }
        if (kind == QEL_MODIFIED_OBJECT || kind == QEL_GROUPED_OBJECT) {
            QVERIFY(!Shown("propertyImage"));
            QVERIFY(!Shown("xyzWidget"));
            QVERIFY(Shown("positionNrotation"));
        }
        if (kind == QEL_FREE_DRAW) {
            // Inside the hidden section: the points are edited in the advanced window.
            QVERIFY(!Find("freeDrawWidget")->isHidden());
            QVERIFY(Find("positionNrotation")->isHidden());
        }
        if (kind == QEL_DXF_MODEL)
            QCOMPARE(Find<QLabel>("label_10")->text(), QStringLiteral("Position (m)"));
        QVERIFY(f->shown.isEmpty());
        SaveScreenshot(QStringLiteral("kind-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
    }

    void toolBranches_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("unitsRefreshed");
        const QString warning = QStringLiteral("0 Scaling for system object is not available");
        QTest::newRow("rotate, system") << int(QEL_TOOLS_ROTATE) << int(QEL_SYSTEM_OBJECT) << "RotateWidget"
                                        << QStringList() << true;
        QTest::newRow("rotate, cuboid") << int(QEL_TOOLS_ROTATE) << int(QEL_CUBOID) << "RotateWidget" << QStringList()
                                        << true;
        QTest::newRow("scale, system") << int(QEL_TOOLS_MOVE) << int(QEL_SYSTEM_OBJECT) << "ScaleWidget"
                                       << QStringList{warning} << false;
        QTest::newRow("scale, group of systems") << int(QEL_TOOLS_MOVE) << int(QEL_GROUPED_SYSTEM_OBJECT)
                                                 << "ScaleWidget" << QStringList{warning} << false;
        QTest::newRow("scale, cuboid") << int(QEL_TOOLS_MOVE) << int(QEL_CUBOID) << "ScaleWidget" << QStringList()
                                       << true;
    }

    void toolBranches()
    {
        QFETCH(int, tool);
        QFETCH(int, kind);
        QFETCH(QString, section);
        QFETCH(QStringList, messages);
        QFETCH(bool, unitsRefreshed);
        SetTool(QelTools(tool));
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 1);
        QSignalSpy escape(tab.get(), &QelPropertiesTab::escKeyEnabled);
        tab->EnableFieldsForPrimitive(QEL_OBJECT_TYPE(kind));

        QVERIFY(Shown(section.toLatin1().constData()));
        QVERIFY(!Shown("propertiesWidget"));
        QCOMPARE(Shown("RotateWidget"), section == QLatin1String("RotateWidget"));
        QCOMPARE(Shown("ScaleWidget"), section == QLatin1String("ScaleWidget"));
        QCOMPARE(Texts(f->shown), messages);
        QCOMPARE(escape.count(), messages.size());
        QCOMPARE(Find<QLabel>("label_10")->text(),
                 unitsRefreshed ? QStringLiteral("Position (cm)") : QStringLiteral("Position (m)"));
        SaveScreenshot(QStringLiteral("tool-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
    }

    void captionsResetAfterTrapezoid()
    {
        tab->EnableFieldsForPrimitive(QEL_TRAPEZOID);
        QCOMPARE(Find<QLabel>("widthLabel")->text(), QStringLiteral("W1"));
        tab->EnableFieldsForPrimitive(QEL_CUBOID);
        QCOMPARE(Find<QLabel>("widthLabel")->text(), QStringLiteral("W"));
        QCOMPARE(Find<QLabel>("rearWidthLabel")->text(), QStringLiteral("W2"));
        QCOMPARE(Find<QLabel>("depthlabel")->text(), QStringLiteral("D"));
    }

    void ellipseFilledWithoutWriteBack()
    {
        SetDistanceUnit(0);
        QelObject *ellipse = Insert(QEL_ELLIPSE);
        QVERIFY(ellipse);
        advanced->setCurFocusObject(ellipse);
        QelPrimitiveProperties before;
        before.DeepCopy(ellipse->GetPrimitiveProperties());
        QSignalSpy changed(tab.get(), &QelPropertiesTab::propertiesChanged);

        QelPrimitiveProperties shown;
        shown.SetType(QEL_ELLIPSE);
        shown.setWidth(3000.0f);
        shown.setDepth(1200.0f);
        QelObjectPropertiesMapper::GetSharedInstance()->UpdatePropertiesOnUI(&shown, false);

        QCOMPARE(Field("segmentLenSpinBox")->value(), 3000.0);
        QCOMPARE(Field("totalAngleSpinBox")->value(), 1200.0);
        QCOMPARE(Find<QLabel>("segmentLenlabel")->text(), QStringLiteral("D1"));
        QCOMPARE(Find<QLabel>("totalAngleLabel")->text(), QStringLiteral("D2"));
        QCOMPARE(Find<QLabel>("segmentLengthUnitLabel")->text(), QStringLiteral("mm"));
        QCOMPARE(Find<QLabel>("totalAngleUnitLabel")->text(), QStringLiteral("mm"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(ellipse->GetPrimitiveProperties()->getWidth(), before.getWidth());
        QCOMPARE(ellipse->GetPrimitiveProperties()->getDepth(), before.getDepth());
        SaveScreenshot(QStringLiteral("ellipse-values"));
    }

    void editReachesObjectInMetres_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("metres");
        QTest::addColumn<double>("shown");
        QTest::newRow("width, mm") << 0 << int(QEL_CUBOID) << "WidthSpinBox" << "1500" << "width" << 1.5 << 1500.0;
        QTest::newRow("height, cm") << 1 << int(QEL_CUBOID) << "heightSpinBox" << "250" << "height" << 2.5 << 250.0;
        QTest::newRow("x, mm") << 0 << int(QEL_CUBOID) << "lineEditXPos" << "2500" << "x" << 2.5 << 2500.0;
        QTest::newRow("z rotation, mm") << 0 << int(QEL_CUBOID) << "lineEditZRot" << "30" << "rotZ" << 30.0 << 30.0;
        QTest::newRow("ellipse D1, mm") << 0 << int(QEL_ELLIPSE) << "segmentLenSpinBox" << "4000" << "width" << 4.0
                                        << 4000.0;
        QTest::newRow("ellipse D2, mm") << 0 << int(QEL_ELLIPSE) << "totalAngleSpinBox" << "2000" << "depth" << 2.0
                                        << 2000.0;
    }

    void editReachesObjectInMetres()
    {
        QFETCH(int, unit);
        QFETCH(int, kind);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, value);
        QFETCH(double, metres);
        QFETCH(double, shown);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        QelObject *object = Insert(QEL_OBJECT_TYPE(kind));
        QVERIFY(object);
        ShowObject(object);
        QSignalSpy changed(tab.get(), &QelPropertiesTab::propertiesChanged);

        Commit(tab->findChild<QelCustomDoubleSpinBox *>(field), typed);

        auto read = [&value](const QelPrimitiveProperties *p) {
            if (value == QLatin1String("width"))
                return double(p->getWidth());
            if (value == QLatin1String("height"))
                return double(p->getHeight());
            if (value == QLatin1String("depth"))
                return double(p->getDepth());
            if (value == QLatin1String("x"))
                return double(p->getX());
            return double(p->getRotZ());
        };
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().value<QelPrimitiveProperties *>(), tab->getPrimitivePropertiesOnUI());
        QVERIFY(qAbs(read(object->GetPrimitiveProperties()) - metres) < 1e-6);
        QVERIFY(qAbs(read(tab->getPrimitivePropertiesOnUI()) - shown) < 1e-3);
        if (field == QLatin1String("lineEditZRot"))
            QCOMPARE(Find<QelCustomSlider>("horizontalSlider_2")->value(), 30);
        QVERIFY(f->shown.isEmpty());
    }

    void refusedEditLeavesObjectExactly_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("typed");
        QTest::newRow("millimetres") << 0 << "600000";
        QTest::newRow("inches") << 4 << "24000";
        QTest::newRow("feet") << 5 << "2000";
    }

    void refusedEditLeavesObjectExactly()
    {
        QFETCH(int, unit);
        QFETCH(QString, typed);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        QelObject *object = Insert(QEL_CUBOID);
        QVERIFY(object);
        QelPrimitiveProperties *own = object->GetPrimitiveProperties();
        own->setX(0.3f);
        own->setY(-0.7f);
        own->setWidth(1.3f);
        ShowObject(object);
        QelPrimitiveProperties before;
        before.DeepCopy(own);
        const double shownX = Field("lineEditXPos")->value();
        const float workingWidth = tab->getPrimitivePropertiesOnUI()->getWidth();
        QSignalSpy changed(tab.get(), &QelPropertiesTab::propertiesChanged);

        // Far beyond the venue's 500 m.
        Commit(Field("lineEditXPos"), typed);

        QCOMPARE(changed.count(), 0);
        QVERIFY(f->shown.isEmpty());
        QCOMPARE(own->getX(), before.getX());
        QCOMPARE(own->getY(), before.getY());
        QCOMPARE(own->getZ(), before.getZ());
        QCOMPARE(own->getWidth(), before.getWidth());
        QCOMPARE(own->getDepth(), before.getDepth());
        QCOMPARE(own->getHeight(), before.getHeight());
        QCOMPARE(own->getRotZ(), before.getRotZ());
        QCOMPARE(Field("lineEditXPos")->value(), shownX);
        QCOMPARE(tab->getPrimitivePropertiesOnUI()->getWidth(), workingWidth);
    }

    void insertButtonAgainstVenueLimits_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<bool>("inserted");
        QTest::newRow("5 m, inside 1000 m") << "5000" << true;
        QTest::newRow("2000 m, outside") << "2000000" << false;
    }

    void insertButtonAgainstVenueLimits()
    {
        QFETCH(QString, x);
        QFETCH(bool, inserted);
        double limits[6] = {-1000, 1000, -1000, 1000, -1000, 1000};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        SetDistanceUnit(0);
        tab->EnableFieldsForPrimitive(QEL_CUBOID);
        Commit(Field("lineEditXPos"), x);
        QSignalSpy select(tab.get(), &QelPropertiesTab::selectObject);
        const int before = f->project->GetNumberOfPrimitives(QEL_CUBOID);

        QTest::mouseClick(Find<QPushButton>("applyPrimitive"), Qt::LeftButton);

        QCOMPARE(f->project->GetNumberOfPrimitives(QEL_CUBOID), before + (inserted ? 1 : 0));
        QCOMPARE(select.count(), inserted ? 1 : 0);
        if (inserted) {
            // The fields show the working record again.
            QCOMPARE(Field("lineEditXPos")->value(), double(tab->getPrimitivePropertiesOnUI()->getX()));
            QVERIFY(f->shown.isEmpty());
            QelObject *object = nullptr;
            for (QelObject *candidate : f->project->layerManager->GetCurrentLayer()->GetObjectList())
                object = candidate;
            QVERIFY(object);
            QCOMPARE(object->GetPrimitiveProperties()->getX(), float(x.toDouble() / 1000.0));
        } else {
            QCOMPARE(Field("lineEditXPos")->value(), x.toDouble());
            QCOMPARE(Texts(f->shown),
                     QStringList{QStringLiteral("0 Primitives cannot be inserted outside Model View Axis Limits")});
        }
    }

    void tabCycle_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        QTest::newRow("height, cuboid") << int(QEL_CUBOID) << "heightSpinBox" << "propertiesWidget";
        QTest::newRow("height, cylinder") << int(QEL_CYLINDER) << "heightSpinBox" << "propertiesWidget";
        QTest::newRow("D2, ellipse") << int(QEL_ELLIPSE) << "totalAngleSpinBox" << "propertiesWidget";
        QTest::newRow("width, rectangle") << int(QEL_RECTANGLE) << "WidthSpinBox" << "propertiesWidget";
        QTest::newRow("z rotation, modified") << int(QEL_MODIFIED_OBJECT) << "lineEditZRot" << "propertiesWidget";
        QTest::newRow("z rotation, group") << int(QEL_GROUPED_OBJECT) << "lineEditZRot" << "propertiesWidget";
        QTest::newRow("reference y") << int(QEL_CUBOID) << "extrudeRefPointYValue" << "angleSpinBox";
        QTest::newRow("azimuth") << int(QEL_CUBOID) << "extrudeAlongAzimuthLineEdit" << "extrudeAlongLenthLineEdit";
        QTest::newRow("offset z") << int(QEL_CUBOID) << "offsetZLineEdit" << "offsetXLineEdit";
        // Not the last field of its block for these kinds: Tab goes on as usual.
        QTest::newRow("width, cuboid") << int(QEL_CUBOID) << "WidthSpinBox" << QString();
        QTest::newRow("z rotation, cuboid") << int(QEL_CUBOID) << "lineEditZRot" << QString();
    }

    void tabCycle()
    {
        QFETCH(int, kind);
        QFETCH(QString, last);
        QFETCH(QString, first);
        tab->EnableFieldsForPrimitive(QEL_OBJECT_TYPE(kind));
        // The modifiers panel shows the sections when the user starts a modifier.
        Find("extrudeWidget")->show();
        Find("offsetWidget")->show();
        if (last == QLatin1String("extrudeRefPointYValue"))
            QTest::mouseClick(Find<QRadioButton>("angularExtrusionRB"), Qt::LeftButton);
        QWidget *from = tab->findChild<QWidget *>(last);
        QVERIFY(from->isVisible() && from->isEnabled());
        from->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), from);

        PressTab();

        if (first.isEmpty()) {
            QVERIFY(QApplication::focusWidget() != from);
            QVERIFY(QApplication::focusWidget() != Find("propertiesWidget"));
        } else {
            QCOMPARE(QApplication::focusWidget(), tab->findChild<QWidget *>(first));
        }
    }

    void everyNamedSlotRunsOncePerCommit()
    {
        SetDistanceUnit(0);
        QelObject *ellipse = Insert(QEL_ELLIPSE);
        QVERIFY(ellipse);
        QelObject *object = Insert(QEL_CUBOID);
        QVERIFY(object);
        ShowObject(object);
        // The length row is never shown; its field still carries the value.
        Find("lengthWidget")->show();
        for (const char *row : {"rearWidthWidget", "radiusWidget"})
            Find(row)->show();
        QSignalSpy changed(tab.get(), &QelPropertiesTab::propertiesChanged);
        int expected = 0;
        auto commitAll = [&](const QList<QPair<const char *, QString>> &commits) {
            for (const auto &commit : commits) {
                Commit(Field(commit.first), commit.second);
                ++expected;
                QVERIFY2(changed.count() == expected, commit.first);
            }
        };
        commitAll({{"lineEditXPos", "100"},      {"lineEditYPos", "200"},     {"lineEditZPos", "300"},
                   {"lineEditXRot", "10"},       {"lineEditYRot", "20"},      {"lineEditZRot", "30"},
                   {"WidthSpinBox", "1100"},     {"lengthSpinBox", "1200"},   {"heightSpinBox", "1300"},
                   {"depthSpinBox", "1400"},     {"radiusSpinBox", "1500"},   {"rearWidthSpinBox", "1700"}});
        QVERIFY(qAbs(object->GetPrimitiveProperties()->getHeight() - 1.3f) < 1e-6f);
        QCOMPARE(Find<QelCustomSlider>("horizontalSlider")->value(), 10);
        QCOMPARE(Find<QelCustomSlider>("horizontalSlider_3")->value(), 20);
        // The ellipse's two rows.
        ShowObject(ellipse);
        commitAll({{"segmentLenSpinBox", "1800"}, {"totalAngleSpinBox", "1600"}});
        QVERIFY(qAbs(ellipse->GetPrimitiveProperties()->getDepth() - 1.6f) < 1e-6f);

        // The modifier fields and buttons of the table.
        tab->findChild<QWidget *>(QStringLiteral("extrudeWidget"))->show();
        tab->findChild<QWidget *>(QStringLiteral("offsetWidget"))->show();
        Commit(Field("extrudeAlongLenthLineEdit"), QStringLiteral("2500"));
        Commit(Field("extrudeAlongZenithalLineEdit"), QStringLiteral("45"));
        Commit(Field("extrudeAlongAzimuthLineEdit"), QStringLiteral("-30"));
        QCOMPARE(tab->GetExtrudeProperties()->getLengthInZ(), 2.5);
        QCOMPARE(tab->GetExtrudeProperties()->getXRot(), 45.0);
        QCOMPARE(tab->GetExtrudeProperties()->getYRot(), -30.0);
        QSignalSpy extrude(tab.get(), &QelPropertiesTab::applyExtrude);
        QTest::mouseClick(Find<QPushButton>("applyExtrude"), Qt::LeftButton);
        QCOMPARE(extrude.count(), 1);
        QTest::mouseClick(Find<QRadioButton>("angularExtrusionRB"), Qt::LeftButton);
        QVERIFY(Field("angleSpinBox")->isEnabled());
        Commit(Field("angleSpinBox"), QStringLiteral("90"));
        QCOMPARE(tab->GetExtrudeProperties()->getSweepAngle(), 90.0);
        QTest::mouseClick(Find<QRadioButton>("ModelViewUCS"), Qt::LeftButton);
        QVERIFY(!tab->GetOffsetProperties()->getIsLocalOffset());
        QTest::mouseClick(Find<QRadioButton>("ObjectUCS"), Qt::LeftButton);
        QVERIFY(tab->GetOffsetProperties()->getIsLocalOffset());
        QSignalSpy offset(tab.get(), &QelPropertiesTab::modOffsetPropsUpdated);
        QTest::mouseClick(Find<QPushButton>("applyOffset"), Qt::LeftButton);
        QCOMPARE(offset.count(), 1);
        QCOMPARE(changed.count(), expected);
    }

    // The connection by name binds each slot of its table exactly once: a
    // second connection of the same signal to the tab, by name or explicit,
    // would run the slot twice per committed value. Counted on the widgets,
    // so that the slots whose effect is a stored value are covered too.
    void namedSlotsConnectedExactlyOnce()
    {
        QList<QPair<QByteArray, QByteArray>> table; // widget, signal
        for (const char *field : {"lineEditXPos", "lineEditYPos", "lineEditZPos", "lineEditXRot", "lineEditYRot",
                                  "lineEditZRot", "WidthSpinBox", "lengthSpinBox", "heightSpinBox", "depthSpinBox",
                                  "radiusSpinBox", "totalAngleSpinBox", "rearWidthSpinBox", "segmentLenSpinBox",
                                  "extrudeAlongLenthLineEdit", "extrudeAlongZenithalLineEdit",
                                  "extrudeAlongAzimuthLineEdit", "angleSpinBox"})
            table << qMakePair(QByteArray(field), QByteArray("valueChanged(double)"));
        table << qMakePair(QByteArray("ModelViewUCS"), QByteArray("clicked(bool)"))
              << qMakePair(QByteArray("ObjectUCS"), QByteArray("clicked(bool)"))
              << qMakePair(QByteArray("applyExtrude"), QByteArray("clicked()"))
              << qMakePair(QByteArray("applyOffset"), QByteArray("clicked()"))
              << qMakePair(QByteArray("angularExtrusionRB"), QByteArray("toggled(bool)"))
              << qMakePair(QByteArray("freeDrawGeometryTable"), QByteArray("clicked(QModelIndex)"))
              << qMakePair(QByteArray("applyFreeDraw"), QByteArray("clicked()"));
        for (const char *slider : {"horizontalSlider", "horizontalSlider_3", "horizontalSlider_2"})
            table << qMakePair(QByteArray(slider), QByteArray("valueChanged(int)"));

        QStringList slotsInTable;
        for (const auto &row : table) {
            QObject *sender = tab->findChild<QObject *>(QString::fromLatin1(row.first));
            QVERIFY2(sender, row.first.constData());
            const QByteArray name = row.second.left(row.second.indexOf('('));
            const QByteArray slot = "on_" + row.first + '_' + name + row.second.mid(name.size());
            slotsInTable << QString::fromLatin1(slot);
            const QByteArray signal = QByteArray::number(QSIGNAL_CODE) + row.second;
            const int before = ReceiverCount::Of(sender, signal);
            // Disconnecting removes every connection to the slot at once.
            QVERIFY2(QObject::disconnect(sender, signal.constData(), tab.get(),
                                         (QByteArray::number(QSLOT_CODE) + slot).constData()),
                     slot.constData());
            QVERIFY2(ReceiverCount::Of(sender, signal) == before - 1, slot.constData());
            QVERIFY2(!QObject::disconnect(sender, signal.constData(), tab.get(), nullptr), slot.constData());
        }

        // No slot named for the automatic connection is left out of the table.
        const QMetaObject *meta = tab->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Slot && method.name().startsWith("on_"))
                QVERIFY2(slotsInTable.contains(QString::fromLatin1(method.methodSignature())),
                         method.methodSignature().constData());
        }
    }

    void validEditClearsStaleMaps_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QStringList>("canvas");
        QTest::addColumn<int>("wholeMap");
        QTest::newRow("cuboid") << "cuboid" << QStringList() << 0;
        QTest::newRow("cuboid with a listening surface")
            << "listening cuboid" << QStringList{"ClearPressureMapForObject(<id>)"} << 0;
        QTest::newRow("group") << "group" << QStringList() << 0;
        QTest::newRow("group with a listening surface")
            << "listening group" << QStringList{"ClearPressureMapForObject(<members>|<id>)"} << 0;
        QTest::newRow("group holding a loudspeaker") << "loudspeaker group" << QStringList() << 1;
        QTest::newRow("group holding microphones only") << "microphone group" << QStringList() << 0;
    }

    // After an edit the object takes, the pressure maps computed from its old
    // shape go, and the advanced window's preview is drawn again.
    void validEditClearsStaleMaps()
    {
        QFETCH(QString, object);
        QFETCH(QStringList, canvas);
        QFETCH(int, wholeMap);
        SetDistanceUnit(0);
        QelObject *edited = nullptr;
        QString members;
        if (object.endsWith(QLatin1String("cuboid"))) {
            edited = Insert(QEL_CUBOID);
            QVERIFY(edited);
            if (object.startsWith(QLatin1String("listening")))
                edited->SetFaceAsListeningSurface(1, QEL_LISTENING_SURFACE, 0.0, false, false);
        } else {
            QList<QelObject *> parts;
            if (object == QLatin1String("loudspeaker group"))
                parts << SystemMember(false, 0.0) << SystemMember(true, 2.0);
            else if (object == QLatin1String("microphone group"))
                parts << SystemMember(false, 0.0) << SystemMember(false, 2.0);
            else
                parts << Insert(QEL_CUBOID) << Insert(QEL_CUBOID);
            QVERIFY(!parts.contains(nullptr));
            if (parts.first()->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
                members = parts[0]->GetObjectGUID() + QLatin1Char('|') + parts[1]->GetObjectGUID();
            QelObjectAssembly *group = f->project->GetObjectsAssembly(parts, QEL_GROUPED_OBJECT);
            QVERIFY(group);
            if (object.startsWith(QLatin1String("listening"))) {
                QVERIFY(group->GetNumberOfFaces() > 0);
                group->SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, 0.0, false, false);
            }
            edited = group;
        }
        QCOMPARE(edited->ContainsPrediction(), object.startsWith(QLatin1String("listening")));
        ShowObject(edited);
        vtkRenderWindow *preview = ShownPreview();
        QVERIFY(preview);
        RenderCounter drawn(preview);
        QSignalSpy changed(tab.get(), &QelPropertiesTab::propertiesChanged);
        QSignalSpy whole(tab.get(), &QelPropertiesTab::clearPressureMap);
        CanvasCallLog calls;

        Commit(Field("lineEditZPos"), QStringLiteral("1000"));

        QVERIFY(qAbs(edited->GetPrimitiveProperties()->getZ() - 1.0f) < 1e-6f);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(whole.count(), wholeMap);
        QStringList expected;
        for (QString line : canvas)
            expected << line.replace(QLatin1String("<members>"), members)
                            .replace(QLatin1String("<id>"), edited->GetObjectGUID());
        QStringList made;
        for (const QString &call : calls.take())
            if (call.startsWith(QLatin1String("ClearPressureMap")))
                made << call;
        QCOMPARE(made, expected);
        QCOMPARE(drawn.renders, 1);
        QVERIFY(f->shown.isEmpty());
    }

    // A refused edit draws nothing again.
    void refusedEditLeavesPreviewAlone()
    {
        SetDistanceUnit(2);
        QelObject *object = Insert(QEL_CUBOID);
        QVERIFY(object);
        ShowObject(object);
        vtkRenderWindow *preview = ShownPreview();
        QVERIFY(preview);
        RenderCounter drawn(preview);
        QSignalSpy whole(tab.get(), &QelPropertiesTab::clearPressureMap);
        Commit(Field("lineEditXPos"), QStringLiteral("900"));
        QCOMPARE(object->GetPrimitiveProperties()->getX(), 0.0f);
        QCOMPARE(drawn.renders, 0);
        QCOMPARE(whole.count(), 0);
    }

    void pointerFollowFillsWorkingRecord_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("emitChange");
        // field=value pairs expected afterwards, in the display unit (metres here).
        QTest::addColumn<QStringList>("fields");
        const QStringList position{"lineEditXPos=1.5", "lineEditYPos=-2.25", "lineEditZPos=3"};
        const QStringList rotation{"lineEditXRot=10", "lineEditYRot=-20", "lineEditZRot=30"};
        // Seven distinct values: depth, width, height, radius, second width,
        // ellipse depth, ellipse width.
        const QStringList cuboid{"depthSpinBox=1.1", "WidthSpinBox=2.2", "heightSpinBox=3.3", "radiusSpinBox=4.4",
                                 "rearWidthSpinBox=5.5"};
        const QStringList ellipse{"totalAngleSpinBox=6.6", "segmentLenSpinBox=7.7", "heightSpinBox=3.3",
                                  "radiusSpinBox=4.4", "rearWidthSpinBox=5.5"};
        for (bool emitChange : {true, false}) {
            const char *tail = emitChange ? ", sent" : ", quiet";
            QTest::newRow(qPrintable(QStringLiteral("position") + tail))
                << "position" << int(QEL_CUBOID) << emitChange << position;
            QTest::newRow(qPrintable(QStringLiteral("rotation") + tail))
                << "rotation" << int(QEL_CUBOID) << emitChange << rotation;
            QTest::newRow(qPrintable(QStringLiteral("dimensions, cuboid") + tail))
                << "dimensions" << int(QEL_CUBOID) << emitChange << cuboid;
            QTest::newRow(qPrintable(QStringLiteral("dimensions, ellipse") + tail))
                << "dimensions" << int(QEL_ELLIPSE) << emitChange << ellipse;
        }
    }

    // While the pointer moves in a view the tab follows: the working record
    // and the fields take the values, the shown object is not written, and
    // the record is sent only when asked.
    void pointerFollowFillsWorkingRecord()
    {
        QFETCH(QString, operation);
        QFETCH(int, kind);
        QFETCH(bool, emitChange);
        QFETCH(QStringList, fields);
        QelObject *object = Insert(QEL_OBJECT_TYPE(kind));
        QVERIFY(object);
        ShowObject(object);
        QelPrimitiveProperties before;
        before.DeepCopy(object->GetPrimitiveProperties());
        QSignalSpy changed(tab.get(), &QelPropertiesTab::propertiesChanged);

        QelPrimitiveProperties *working = tab->getPrimitivePropertiesOnUI();
        if (operation == QLatin1String("position"))
            tab->SetPosition(1.5f, -2.25f, 3.0f, emitChange);
        else if (operation == QLatin1String("rotation"))
            tab->SetRotation(10.0f, -20.0f, 30.0f, emitChange);
        else
            tab->setDimensions(1.1, 2.2, 3.3, 4.4, 5.5, 6.6, 7.7, QEL_OBJECT_TYPE(kind), emitChange);

        QCOMPARE(changed.count(), emitChange ? 1 : 0);
        if (emitChange)
            QCOMPARE(changed.first().first().value<QelPrimitiveProperties *>(), working);
        for (const QString &pair : fields) {
            const QStringList parts = pair.split(QLatin1Char('='));
            QVERIFY2(qAbs(Field(parts[0].toLatin1().constData())->value() - parts[1].toDouble()) < 1e-4,
                     qPrintable(pair));
        }
        if (operation == QLatin1String("position")) {
            QCOMPARE(working->getX(), 1.5f);
            QCOMPARE(working->getY(), -2.25f);
            QCOMPARE(working->getZ(), 3.0f);
        } else if (operation == QLatin1String("rotation")) {
            QCOMPARE(working->getRotX(), 10.0f);
            QCOMPARE(working->getRotY(), -20.0f);
            QCOMPARE(working->getRotZ(), 30.0f);
        } else {
            const bool isEllipse = kind == QEL_ELLIPSE;
            QCOMPARE(working->getDepth(), isEllipse ? 6.6f : 1.1f);
            QCOMPARE(working->getWidth(), isEllipse ? 7.7f : 2.2f);
            QCOMPARE(working->getHeight(), 3.3f);
            QCOMPARE(working->getRadius(), 4.4f);
            QCOMPARE(working->GetWidth2(), 5.5f);
        }
        // The fields were filled with their signals blocked.
        QelPrimitiveProperties *own = object->GetPrimitiveProperties();
        for (auto get : {&QelPrimitiveProperties::getX, &QelPrimitiveProperties::getY, &QelPrimitiveProperties::getZ,
                         &QelPrimitiveProperties::getRotX, &QelPrimitiveProperties::getRotY,
                         &QelPrimitiveProperties::getRotZ, &QelPrimitiveProperties::getWidth,
                         &QelPrimitiveProperties::getDepth, &QelPrimitiveProperties::getHeight})
            QCOMPARE((own->*get)(), (before.*get)());
    }

    // A record handed over is shown and sent once, as the tab's own record.
    void setPropertiesOnUIShowsAndSendsOnce()
    {
        tab->EnableFieldsForPrimitive(QEL_CYLINDER);
        QelPrimitiveProperties given;
        given.SetType(QEL_CYLINDER);
        given.setX(4.0f);
        given.setRadius(0.75f);
        given.setHeight(2.5f);
        given.setRotZ(45.0f);
        QSignalSpy changed(tab.get(), &QelPropertiesTab::propertiesChanged);

        tab->SetPropertiesOnUI(&given);

        QCOMPARE(changed.count(), 1);
        QelPrimitiveProperties *working = tab->getPrimitivePropertiesOnUI();
        QCOMPARE(changed.first().first().value<QelPrimitiveProperties *>(), working);
        QVERIFY(working != &given);
        QCOMPARE(working->GetType(), QEL_CYLINDER);
        QCOMPARE(working->getRadius(), 0.75f);
        QCOMPARE(Field("lineEditXPos")->value(), 4.0);
        QCOMPARE(Field("radiusSpinBox")->value(), 0.75);
        QCOMPARE(Field("heightSpinBox")->value(), 2.5);
        QCOMPARE(Field("lineEditZRot")->value(), 45.0);
    }

    void showPropertiesWidget()
    {
        const QStringList sections{"propertiesWidget", "freeDrawWidget", "ScaleWidget", "RotateWidget"};
        for (const QString &name : sections)
            tab->findChild<QWidget *>(name)->show();

        tab->ShowPropertiesWidget(false);
        for (const QString &name : sections)
            QVERIFY2(!Shown(name.toLatin1().constData()), qPrintable(name));

        tab->ShowPropertiesWidget(true);
        QVERIFY(Shown("propertiesWidget"));
        for (const QString &name : sections.mid(1))
            QVERIFY2(!Shown(name.toLatin1().constData()), qPrintable(name));
    }

    void multilevelVisualAidLayout_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("visualAid");
        QTest::newRow("group, visual aid") << int(QEL_GROUPED_OBJECT) << true;
        QTest::newRow("free drawing, visual aid") << int(QEL_FREE_DRAW) << true;
        QTest::newRow("group") << int(QEL_GROUPED_OBJECT) << false;
        QTest::newRow("free drawing") << int(QEL_FREE_DRAW) << false;
    }

    // A multilevel visual aid shown in the advanced window is turned about z
    // only and is never inserted from the tab.
    void multilevelVisualAidLayout()
    {
        QFETCH(int, kind);
        QFETCH(bool, visualAid);
        // Only the flag of the shown object counts.
        QelObject *object = Insert(QEL_CUBOID);
        QVERIFY(object);
        object->setIsMultiLevelVA(visualAid);
        advanced->setCurFocusObject(object);

        tab->EnableFieldsForPrimitive(QEL_OBJECT_TYPE(kind));

        const bool drawing = kind == QEL_FREE_DRAW;
        QCOMPARE(Shown("propertiesWidget"), visualAid || !drawing);
        QCOMPARE(Shown("positionNrotation"), visualAid || !drawing);
        QCOMPARE(Shown("applyPrimitive"), !visualAid && !drawing);
        QCOMPARE(Find("applyPrimitive")->isHidden(), visualAid);
        QCOMPARE(!Find("freeDrawWidget")->isHidden(), visualAid || drawing);
        for (const char *name : {"label_7", "label_8", "lineEditXRot", "lineEditYRot"})
            QVERIFY2(Find(name)->isHidden() == visualAid, name);
        QVERIFY(!Find("lineEditZRot")->isHidden());
        if (visualAid)
            SaveScreenshot(QStringLiteral("visual-aid-%1").arg(kind));
    }

    void extrusionRowsFollowMode()
    {
        const QStringList linearRows = {"label_15", "extrudeAlongLenthLineEdit", "extrudeAlongLenthLabel", "label_13",
                                        "extrudeAlongZenithalLineEdit", "extrudeAlongZenithalLabel", "label_17",
                                        "extrudeAlongAzimuthLineEdit", "extrudeAlongAzimuthLabel"};
        const QStringList angularRows = {"label_12", "angleSpinBox", "extrudeAngleLabel", "label_30",
                                         "extrudeRefPointXValue", "extrudeRefPointXLabel", "label_26",
                                         "extrudeRefPointYValue", "extrudeRefPointYLabel"};
        auto check = [&](bool linear) {
            for (const QString &name : linearRows)
                QVERIFY2(tab->findChild<QWidget *>(name)->isEnabled() == linear, qPrintable(name));
            for (const QString &name : angularRows)
                QVERIFY2(tab->findChild<QWidget *>(name)->isEnabled() == !linear, qPrintable(name));
            QVERIFY(Find("linearExtrudeRB")->isEnabled());
        };
        check(true);
        QTest::mouseClick(Find<QRadioButton>("angularExtrusionRB"), Qt::LeftButton);
        check(false);
        QTest::mouseClick(Find<QRadioButton>("radioButton_3"), Qt::LeftButton);
        check(true);
    }

    void linearExtrusionApply_data()
    {
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("axis");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("metres");
        QTest::addColumn<int>("sentAxis");
        QTest::newRow("never edited") << QString() << "Z_Axis" << "0 Extrusion length cannot be zero" << 0.0 << 2;
        QTest::newRow("x axis") << "2500" << "X_Axis" << QString() << 2.5 << 0;
        QTest::newRow("y axis") << "2500" << "Y_Axis" << QString() << 2.5 << 1;
        QTest::newRow("z axis") << "120" << "Z_Axis" << QString() << 0.12 << 2;
        // Lengths the field cannot show (whole millimetres), sent as it sends
        // a committed value: the tolerance lies between 1e-6 m and 1e-4 m.
        QTest::newRow("below the tolerance") << "sent 0.001" << "Z_Axis" << "0 Extrusion length cannot be zero"
                                             << 0.000001 << 2;
        QTest::newRow("above the tolerance") << "sent 0.1" << "Z_Axis" << QString() << 0.0001 << 2;
    }

    void linearExtrusionApply()
    {
        QFETCH(QString, length);
        QFETCH(QString, axis);
        QFETCH(QString, message);
        QFETCH(double, metres);
        QFETCH(int, sentAxis);
        SetDistanceUnit(0);
        if (length.startsWith(QLatin1String("sent ")))
            emit Field("extrudeAlongLenthLineEdit")->valueChanged(length.mid(5).toDouble());
        else if (!length.isEmpty())
            Commit(Field("extrudeAlongLenthLineEdit"), length);
        auto *axes = Find<QelCustomComboBox>("linearExtrudeRB");
        axes->setCurrentIndex(axes->findText(axis));
        QSignalSpy props(tab.get(), &QelPropertiesTab::modExtrudePropsUpdated);
        QSignalSpy apply(tab.get(), &QelPropertiesTab::applyExtrude);
        QStringList order;
        connect(tab.get(), &QelPropertiesTab::modExtrudePropsUpdated, this, [&order] { order << "props"; });
        connect(tab.get(), &QelPropertiesTab::applyExtrude, this, [&order] { order << "apply"; });

        QTest::mouseClick(Find<QPushButton>("applyExtrude"), Qt::LeftButton);

        QelExtrudeModifierProperties *record = tab->GetExtrudeProperties();
        QVERIFY(qAbs(record->getLengthInZ() - metres) < 1e-12);
        if (!message.isEmpty()) {
            QCOMPARE(Texts(f->shown), QStringList{message});
            QVERIFY(order.isEmpty());
            return;
        }
        QVERIFY(f->shown.isEmpty());
        QCOMPARE(order, (QStringList{"props", "apply"}));
        QCOMPARE(props.first().first().value<QelExtrudeModifierProperties *>(), record);
        QCOMPARE(int(record->getExtrusionAxis()), sentAxis);
        QCOMPARE(record->getExtrusionType(), QEL_LINEAR_EXTRUSION);
    }

    void angularExtrusionApply_data()
    {
        QTest::addColumn<QString>("angle");
        QTest::addColumn<QString>("refX");
        QTest::addColumn<QString>("refY");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("never edited") << QString() << "0" << "0" << "0 Extrusion sweep angle cannot be zero"
                                      << QString();
        QTest::newRow("below the tolerance") << "0.000001" << "0" << "0" << "0 Extrusion sweep angle cannot be zero"
                                             << QString();
        QTest::newRow("above the tolerance") << "0.0001" << "1000" << "-2000" << QString() << QString();
        QTest::newRow("inside") << "90" << "1000" << "-2000" << QString() << QString();
        QTest::newRow("y alone outside") << "90" << "1000" << "60000" << "outside" << "extrudeRefPointYValue";
        QTest::newRow("x alone outside") << "90" << "-60000" << "0" << "outside" << "extrudeRefPointXValue";
        QTest::newRow("both outside") << "90" << "60000" << "60000" << "outside" << "extrudeRefPointXValue";
    }

    void angularExtrusionApply()
    {
        QFETCH(QString, angle);
        QFETCH(QString, refX);
        QFETCH(QString, refY);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        double limits[6] = {-50, 50, -50, 50, -50, 50};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        SetDistanceUnit(0);
        QTest::mouseClick(Find<QRadioButton>("angularExtrusionRB"), Qt::LeftButton);
        if (!angle.isEmpty()) {
            // Six decimals, so that the tolerance itself is what is tested.
            Field("angleSpinBox")->setDecimals(6);
            Commit(Field("angleSpinBox"), angle);
        }
        if (refX != QLatin1String("0"))
            Commit(Field("extrudeRefPointXValue"), refX);
        if (refY != QLatin1String("0"))
            Commit(Field("extrudeRefPointYValue"), refY);
        QSignalSpy props(tab.get(), &QelPropertiesTab::modExtrudePropsUpdated);
        QSignalSpy apply(tab.get(), &QelPropertiesTab::applyExtrude);

        QTest::mouseClick(Find<QPushButton>("applyExtrude"), Qt::LeftButton);

        QelExtrudeModifierProperties *record = tab->GetExtrudeProperties();
        if (message == QLatin1String("outside")) {
            QCOMPARE(Texts(f->shown), QStringList{"0 Modified object is outside Model View Axis Limits"});
            QCOMPARE(QApplication::focusWidget(), tab->findChild<QWidget *>(focus));
            // The type was set before the venue check.
            QCOMPARE(record->getExtrusionType(), QEL_ANGULAR_EXTRUSION);
        } else if (!message.isEmpty()) {
            QCOMPARE(Texts(f->shown), QStringList{message});
            QCOMPARE(record->getExtrusionType(), QEL_LINEAR_EXTRUSION);
        }
        if (!message.isEmpty()) {
            QCOMPARE(props.count(), 0);
            QCOMPARE(apply.count(), 0);
            return;
        }
        QVERIFY(f->shown.isEmpty());
        QCOMPARE(props.count(), 1);
        QCOMPARE(apply.count(), 1);
        QCOMPARE(record->getExtrusionType(), QEL_ANGULAR_EXTRUSION);
        QVERIFY(qAbs(record->getSweepAngle() - angle.toDouble()) < 1e-12);
        double centre[3] = {9, 9, 9};
        record->GetCenterForAngularExtrusion(centre);
        QCOMPARE(centre[0], 1.0);
        QCOMPARE(centre[1], -2.0);
        QCOMPARE(centre[2], 0.0);
    }

    void offsetApply()
    {
        SetDistanceUnit(0);
        Commit(Field("offsetXLineEdit"), QStringLiteral("100"));
        Commit(Field("offsetYLineEdit"), QStringLiteral("-50"));
        QTest::mouseClick(Find<QRadioButton>("ModelViewUCS"), Qt::LeftButton);
        QStringList order;
        connect(tab.get(), &QelPropertiesTab::modOffsetPropsUpdated, this, [&order] { order << "props"; });
        connect(tab.get(), &QelPropertiesTab::applyOffset, this, [&order] { order << "apply"; });

        QTest::mouseClick(Find<QPushButton>("applyOffset"), Qt::LeftButton);

        QelOffsetModifierProperties *record = tab->GetOffsetProperties();
        QCOMPARE(order, (QStringList{"props", "apply"}));
        QVERIFY(qAbs(record->getXPos() - 0.1) < 1e-12);
        QVERIFY(qAbs(record->getYPos() + 0.05) < 1e-12);
        QCOMPARE(record->getZPos(), 0.0);
        QVERIFY(!record->getIsLocalOffset());
        QVERIFY(f->shown.isEmpty());
    }

    void modifierUnitChangeAppliedOnce()
    {
        Commit(Field("extrudeAlongLenthLineEdit"), QStringLiteral("2.5"));
        Commit(Field("offsetXLineEdit"), QStringLiteral("0.1"));
        QCOMPARE(tab->GetExtrudeProperties()->getLengthInZ(), 2.5);

        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0);
        tab->UpdateModifierUnit();
        QCOMPARE(Field("extrudeAlongLenthLineEdit")->value(), 2500.0);
        QCOMPARE(Field("offsetXLineEdit")->value(), 100.0);
        // The length followed through its field, now read in millimetres.
        QVERIFY(qAbs(tab->GetExtrudeProperties()->getLengthInZ() - 2.5) < 1e-12);

        tab->UpdateModifierUnit();
        QCOMPARE(Field("extrudeAlongLenthLineEdit")->value(), 2500.0);
        QCOMPARE(Field("offsetXLineEdit")->value(), 100.0);
        QVERIFY(qAbs(tab->GetExtrudeProperties()->getLengthInZ() - 2.5) < 1e-12);
    }

    void noFocusObjectNoWrite()
    {
        // Without an object in the advanced window an edit stays in the field.
        tab->EnableFieldsForPrimitive(QEL_CUBOID);
        QSignalSpy changed(tab.get(), &QelPropertiesTab::propertiesChanged);
        Commit(Field("WidthSpinBox"), QStringLiteral("7"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(Field("WidthSpinBox")->value(), 7.0);
    }
};

QTEST_MAIN(TestPropertiesTab)
#include "tst_properties_tab.moc"
