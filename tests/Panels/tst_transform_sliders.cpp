// The rotate and scale sliders of the properties tab, moved by keys as a
// user moves them: the scale factor over the slider range, which fields and
// object dimensions each slider scales per kind (the range ends, 0 and
// positive positions), proportional and grouped scaling moving the other
// sliders once per event, bases taken again starting the steps afresh, a
// free drawing scaled through the point table and checked before it reaches
// the drawing, whole-degree rotation (truncated toward zero) and a
// loudspeaker system's rotation signals that leave the tab's fields alone.
// Messages are answered by the hook.
#include "tests/Panels/PanelDriving.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Project/ModifiedBox.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelCustomSlider.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelPropertiesTab.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVector3D>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Dimensions (metres) every scaled kind starts with.
void GiveDimensions(QelPrimitiveProperties *p)
{
    p->setDepth(2.0f);
    p->setWidth(4.0f);
    p->setHeight(3.0f);
    p->setRadius(1.5f);
    p->SetWidth2(1.0f);
}

double RecordValue(QelObject *object, const QString &what)
{
    const QelPrimitiveProperties *p = object->GetPrimitiveProperties();
    if (what == QLatin1String("depth"))
        return p->getDepth();
    if (what == QLatin1String("width"))
        return p->getWidth();
    if (what == QLatin1String("height"))
        return p->getHeight();
    if (what == QLatin1String("radius"))
        return p->getRadius();
    if (what == QLatin1String("width2"))
        return p->GetWidth2();
    qWarning("no record value %s", qPrintable(what));
    return -1.0;
}

bool Near(double a, double b)
{
    return std::abs(a - b) <= 1e-4 * std::max(1.0, std::abs(b));
}

QelCustomDoubleSpinBox *CellOf(QTableWidget *table, int row, int column)
{
    QWidget *frame = table->cellWidget(row, column);
    return frame ? frame->findChild<QelCustomDoubleSpinBox *>() : nullptr;
}

} // namespace

class TestTransformSliders : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    std::unique_ptr<QelAdvancedProperties> advanced;
    std::unique_ptr<QelPropertiesTab> tab;
    // What the main window answers to the tab's selectedObject().
    QelObject *selected = nullptr;

    template<typename T = QWidget>
    T *Find(const QString &name) const
    {
        T *widget = tab->findChild<T *>(name);
        if (!widget)
            qWarning("no %s", qPrintable(name));
        return widget;
    }
    QelCustomDoubleSpinBox *Field(const QString &name) const { return Find<QelCustomDoubleSpinBox>(name); }
    QelCustomSlider *ScaleSlider(const QString &axis) const
    {
        return Find<QelCustomSlider>(QStringLiteral("ScaleSlider") + axis);
    }
    QelCustomSlider *RotateSlider(int axis) const
    {
        static const char *const names[3] = {"horizontalSlider", "horizontalSlider_3", "horizontalSlider_2"};
        return Find<QelCustomSlider>(QString::fromLatin1(names[axis]));
    }

    void SetTool(QelTools tool)
    {
        QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(QEL_CANVAS_POSITION_FIRST)->SetCurrentTool(tool);
    }

    QelObject *Insert(QEL_OBJECT_TYPE kind, double x = 0.0)
    {
        QelLayer *layer = f->project->layerManager->GetCurrentLayer();
        const std::vector<QelObject *> before = layer ? layer->GetObjectList() : std::vector<QelObject *>();
        if (!f->project->AddPrimitive(x, 0.0, 0.0, kind, std::string()))
            return nullptr;
        for (QelObject *object : f->project->layerManager->GetCurrentLayer()->GetObjectList())
            if (object->GetPrimitiveType() == kind && std::find(before.begin(), before.end(), object) == before.end())
                return object;
        return nullptr;
    }

    // Shows the object as the main window does: the advanced window's focus
    // object, its record in the display unit through the hub, and selected.
    void ShowObject(QelObject *object)
    {
        selected = object;
        advanced->setCurFocusObject(object);
        QelPrimitiveProperties shown;
        shown.DeepCopy(object->GetPrimitiveProperties());
        shown.SetType(object->GetPrimitiveType());
        shown.ApplyFactor(
            QelUnitManager::GetUnitFactor(2, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE));
        QelObjectPropertiesMapper::GetSharedInstance()->UpdatePropertiesOnUI(&shown, false);
    }

    // Keys on a slider: "End", "Home", "PageUp*2", "Right*5,Left*5", ...
    static void Keys(QWidget *slider, const QString &keys)
    {
        slider->setFocus(Qt::OtherFocusReason);
        for (const QString &part : keys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList keyAndCount = part.split(QLatin1Char('*'));
            const QString name = keyAndCount.first();
            const int count = keyAndCount.size() > 1 ? keyAndCount.at(1).toInt() : 1;
            Qt::Key key = Qt::Key_unknown;
            if (name == QLatin1String("End"))
                key = Qt::Key_End;
            else if (name == QLatin1String("Home"))
                key = Qt::Key_Home;
            else if (name == QLatin1String("PageUp"))
                key = Qt::Key_PageUp;
            else if (name == QLatin1String("PageDown"))
                key = Qt::Key_PageDown;
            else if (name == QLatin1String("Right"))
                key = Qt::Key_Right;
            else if (name == QLatin1String("Left"))
                key = Qt::Key_Left;
            for (int i = 0; i < count; ++i)
                QTest::keyClick(slider, key);
        }
    }

    // A new object of the kind with the test's dimensions, shown under the
    // scale tool.
    QelObject *ShownForScaling(QEL_OBJECT_TYPE kind)
    {
        SetTool(QEL_TOOLS_MOVE);
        QelObject *object = Insert(kind);
        if (!object)
            return nullptr;
        GiveDimensions(object->GetPrimitiveProperties());
        ShowObject(object);
        return object;
    }

    // A group of a box and a cylinder side by side, with its dimensions.
    QelObject *Group()
    {
        QelObject *a = Insert(QEL_CUBOID, 0.0);
        QelObject *b = Insert(QEL_CYLINDER, 4.0);
        if (!a || !b)
            return nullptr;
        return f->project->GetObjectsAssembly({a, b}, QEL_GROUPED_OBJECT);
    }

    void Activate()
    {
        tab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tab.get()));
    }

private slots:
    void init()
    {
        f.reset(new InsertionFixture);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        advanced.reset(new QelAdvancedProperties);
        tab.reset(new QelPropertiesTab);
        tab->SetAdvancedProperties(advanced.get());
        advanced->SetPrimitivePropertyTab(tab.get());
        selected = nullptr;
        connect(tab.get(), &QelPropertiesTab::selectedObject, this, [this]() { tab->setObjSelected(selected); });
        tab->resize(182, 1000);
        tab->show();
        Activate();
    }

    void cleanup()
    {
        tab.reset();
        advanced.reset();
        f.reset();
        QelCanvasManager::DeleteCanvasManager();
    }

    void scaleFactor_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("factor");
        QTest::newRow("lower end") << -90 << 0.1;
        QTest::newRow("-50") << -50 << 0.5;
        QTest::newRow("-1") << -1 << 0.99;
        QTest::newRow("0") << 0 << 1.0;
        QTest::newRow("1") << 1 << 1.1;
        QTest::newRow("5") << 5 << 1.5;
        QTest::newRow("upper end") << 90 << 10.0;
    }

    // Right of 0 a step adds a tenth, left of it takes a hundredth.
    void scaleFactor()
    {
        QFETCH(int, position);
        QFETCH(double, factor);
        QVERIFY(Near(QelPropertiesTab::getSliderScaleFactor(position), factor));
    }

    void scaleSliderPerKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("axis");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QStringList>("scaled");    // field=record value
        QTest::addColumn<QStringList>("untouched"); // field=record value
        QTest::addColumn<bool>("zRow");
        const QString depth = QStringLiteral("depthSpinBox=depth");
        const QString width = QStringLiteral("WidthSpinBox=width");
        const QString height = QStringLiteral("heightSpinBox=height");
        const QString radius = QStringLiteral("radiusSpinBox=radius");
        const QString rear = QStringLiteral("rearWidthSpinBox=width2");
        const QString segment = QStringLiteral("segmentLenSpinBox=width");
        const QString angle = QStringLiteral("totalAngleSpinBox=depth");
        const int box = QEL_CUBOID;
        QTest::newRow("cuboid X at 5") << box << "X" << "Right*5" << 1.5 << QStringList{depth}
                                       << QStringList{width, height} << true;
        QTest::newRow("cuboid X at -50") << box << "X" << "PageDown*5" << 0.5 << QStringList{depth}
                                         << QStringList{width, height} << true;
        QTest::newRow("cuboid X back at 0") << box << "X" << "Right*5,Left*5" << 1.0 << QStringList{depth}
                                            << QStringList{width, height} << true;
        QTest::newRow("cuboid Y at the lower end") << box << "Y" << "Home" << 0.1 << QStringList{width}
                                                   << QStringList{depth, height} << true;
        QTest::newRow("cuboid Z at the upper end") << box << "Z" << "End" << 10.0 << QStringList{height}
                                                   << QStringList{depth, width} << true;
        QTest::newRow("cylinder X") << int(QEL_CYLINDER) << "X" << "PageUp" << 2.0 << QStringList{radius}
                                    << QStringList{height} << true;
        QTest::newRow("cylinder Y") << int(QEL_CYLINDER) << "Y" << "PageUp" << 2.0 << QStringList{radius}
                                    << QStringList{height} << true;
        QTest::newRow("cylinder Z") << int(QEL_CYLINDER) << "Z" << "Right*5" << 1.5 << QStringList{height}
                                    << QStringList{radius} << true;
        QTest::newRow("rectangle X") << int(QEL_RECTANGLE) << "X" << "PageUp" << 2.0 << QStringList{depth}
                                     << QStringList{width} << false;
        QTest::newRow("rectangle Y at the upper end") << int(QEL_RECTANGLE) << "Y" << "End" << 10.0
                                                      << QStringList{width} << QStringList{depth} << false;
        QTest::newRow("half octagon X") << int(QEL_HALF_OCTAGON) << "X" << "PageUp" << 2.0 << QStringList{width}
                                        << QStringList{height} << true;
        QTest::newRow("half octagon Y") << int(QEL_HALF_OCTAGON) << "Y" << "PageUp" << 2.0 << QStringList{width}
                                        << QStringList{height} << true;
        QTest::newRow("half octagon Z") << int(QEL_HALF_OCTAGON) << "Z" << "PageUp" << 2.0 << QStringList{height}
                                        << QStringList{width} << true;
        QTest::newRow("trapezoid X") << int(QEL_TRAPEZOID) << "X" << "PageUp" << 2.0 << QStringList{depth}
                                     << QStringList{width, height, rear} << true;
        QTest::newRow("trapezoid Y") << int(QEL_TRAPEZOID) << "Y" << "PageUp" << 2.0 << QStringList{width, rear}
                                     << QStringList{depth, height} << true;
        QTest::newRow("trapezoid Z") << int(QEL_TRAPEZOID) << "Z" << "PageUp" << 2.0 << QStringList{height}
                                     << QStringList{depth, width, rear} << true;
        QTest::newRow("ellipse X") << int(QEL_ELLIPSE) << "X" << "PageUp" << 2.0 << QStringList{segment}
                                   << QStringList{angle} << false;
        QTest::newRow("ellipse Y") << int(QEL_ELLIPSE) << "Y" << "PageUp" << 2.0 << QStringList{angle}
                                   << QStringList{segment} << false;
    }

    // The bases are taken when the object is activated (sliders back to 0);
    // the slider writes base times factor into its kind's fields, and those
    // reach the object in metres; the other dimensions stay.
    void scaleSliderPerKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, axis);
        QFETCH(QString, keys);
        QFETCH(double, factor);
        QFETCH(QStringList, scaled);
        QFETCH(QStringList, untouched);
        QFETCH(bool, zRow);
        QelObject *object = ShownForScaling(QEL_OBJECT_TYPE(kind));
        QVERIFY(object);
        QVERIFY(Find("ScaleWidget")->isVisible());
        for (const QString &a : {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}) {
            const QSignalBlocker blocker(ScaleSlider(a));
            ScaleSlider(a)->setValue(30);
        }

        tab->UpdateScaleSliderFromUI();

        QCOMPARE(ScaleSlider(QStringLiteral("X"))->value(), 0);
        QCOMPARE(ScaleSlider(QStringLiteral("Y"))->value(), 0);
        QCOMPARE(ScaleSlider(QStringLiteral("Z"))->value(), zRow ? 0 : 30);
        for (const char *name : {"ScaleSliderZ", "ZAxisTitle_2", "xAxisLabel_16", "xAxisLabel_17", "xAxisLabel_18"})
            QVERIFY2(Find(QString::fromLatin1(name))->isVisible() == zRow, name);

        QMap<QString, double> fieldsBefore;
        QMap<QString, double> recordBefore;
        for (const QString &pair : scaled + untouched) {
            const QStringList parts = pair.split(QLatin1Char('='));
            fieldsBefore[parts[0]] = Field(parts[0])->value();
            recordBefore[parts[1]] = RecordValue(object, parts[1]);
        }
        Keys(ScaleSlider(axis), keys);
        QVERIFY2(f->shown.isEmpty(), f->shown.isEmpty() ? "" : qPrintable(f->shown.first().text));

        for (const QString &pair : scaled) {
            const QStringList parts = pair.split(QLatin1Char('='));
            QVERIFY2(Near(Field(parts[0])->value(), fieldsBefore[parts[0]] * factor),
                     qPrintable(parts[0] + QLatin1Char(' ') + QString::number(Field(parts[0])->value())));
            QVERIFY2(Near(RecordValue(object, parts[1]), recordBefore[parts[1]] * factor),
                     qPrintable(parts[1] + QLatin1Char(' ') + QString::number(RecordValue(object, parts[1]))));
        }
        for (const QString &pair : untouched) {
            const QStringList parts = pair.split(QLatin1Char('='));
            QCOMPARE(Field(parts[0])->value(), fieldsBefore[parts[0]]);
            QCOMPARE(RecordValue(object, parts[1]), recordBefore[parts[1]]);
        }
    }

    void proportionalScaling_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("pHeld");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("others"); // where the other two sliders end
        QTest::addColumn<double>("factor"); // on the moved axis and, together, on all three
        QTest::newRow("P held, X to 20") << "cuboid" << true << "X" << "PageUp*2" << 20 << 3.0;
        QTest::newRow("P held, one event moves the others once") << "cuboid" << true << "X" << "PageUp" << 10 << 2.0;
        QTest::newRow("P held, Z moved") << "cuboid" << true << "Z" << "PageDown*5" << -50 << 0.5;
        QTest::newRow("without P only the moved axis") << "cuboid" << false << "X" << "PageUp*2" << 0 << 3.0;
        QTest::newRow("group without P") << "group" << false << "Y" << "PageUp" << 10 << 2.0;
        QTest::newRow("group with P moves the others once") << "group" << true << "X" << "PageUp" << 10 << 2.0;
        QTest::newRow("group with P, two events") << "group" << true << "X" << "PageUp*2" << 20 << 3.0;
        QTest::newRow("modified object without P") << "modified" << false << "Z" << "PageUp" << 10 << 2.0;
    }

    // With P held, or for a group or modified object, every axis takes the
    // moved slider's factor and the other two sliders follow it, once per event.
    void proportionalScaling()
    {
        QFETCH(QString, what);
        QFETCH(bool, pHeld);
        QFETCH(QString, moved);
        QFETCH(QString, keys);
        QFETCH(int, others);
        QFETCH(double, factor);
        SetTool(QEL_TOOLS_MOVE);
        QelObject *object = nullptr;
        if (what == QLatin1String("cuboid")) {
            object = ShownForScaling(QEL_CUBOID);
        } else if (what == QLatin1String("group")) {
            object = Group();
        } else {
            QVERIFY(Insert(QEL_CUBOID, 20.0));
            object = NewModifiedObject(f->project->layerManager->GetCurrentLayer());
            if (object)
                GiveDimensions(object->GetPrimitiveProperties());
        }
        QVERIFY(object);
        if (what != QLatin1String("cuboid"))
            ShowObject(object);
        tab->UpdateScaleSliderFromUI();
        const QStringList axes{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
        const QStringList fields{QStringLiteral("depthSpinBox"), QStringLiteral("WidthSpinBox"),
                                 QStringLiteral("heightSpinBox")};
        const QStringList record{QStringLiteral("depth"), QStringLiteral("width"), QStringLiteral("height")};
        QList<double> before;
        for (const QString &name : record)
            before << RecordValue(object, name);
        QVERIFY(before.at(0) > 0.0 && before.at(1) > 0.0 && before.at(2) > 0.0);

        tab->setPropScalingEnabled(pHeld);
        Keys(ScaleSlider(moved), keys);
        QVERIFY2(f->shown.isEmpty(), f->shown.isEmpty() ? "" : qPrintable(f->shown.first().text));

        const bool together = what != QLatin1String("cuboid") || pHeld;
        for (int a = 0; a < 3; ++a) {
            const bool isMoved = axes[a] == moved;
            if (!isMoved)
                QCOMPARE(ScaleSlider(axes[a])->value(), others);
            const double expected = before[a] * (isMoved || together ? factor : 1.0);
            QVERIFY2(Near(RecordValue(object, record[a]), expected),
                     qPrintable(record[a] + QLatin1Char(' ') + QString::number(RecordValue(object, record[a]))));
            QVERIFY2(Near(Field(fields[a])->value(), expected), qPrintable(fields[a]));
        }
    }

    // With P held, a slider moved while the others stand elsewhere takes
    // them along by its own step.
    void proportionalOwnStep()
    {
        QelObject *object = ShownForScaling(QEL_CUBOID);
        QVERIFY(object);
        tab->UpdateScaleSliderFromUI();
        Keys(ScaleSlider(QStringLiteral("X")), QStringLiteral("PageUp"));
        tab->setPropScalingEnabled(true);
        Keys(ScaleSlider(QStringLiteral("Y")), QStringLiteral("PageUp"));
        QCOMPARE(ScaleSlider(QStringLiteral("X"))->value(), 20);
        QCOMPARE(ScaleSlider(QStringLiteral("Z"))->value(), 10);
        // Every axis has the factor of the slider that moved.
        QVERIFY(Near(RecordValue(object, QStringLiteral("depth")), 4.0));
        QVERIFY(Near(RecordValue(object, QStringLiteral("width")), 8.0));
        QVERIFY(Near(RecordValue(object, QStringLiteral("height")), 6.0));
    }

    // Sliders reset when the bases are taken again start their steps from 0:
    // with P held the others follow the moved slider to where it is.
    void takingBasesRestartsSteps()
    {
        QelObject *object = ShownForScaling(QEL_CUBOID);
        QVERIFY(object);
        tab->UpdateScaleSliderFromUI();
        tab->setPropScalingEnabled(true);
        Keys(ScaleSlider(QStringLiteral("X")), QStringLiteral("PageUp*2"));
        QCOMPARE(ScaleSlider(QStringLiteral("Y"))->value(), 20);

        ShowObject(object);
        tab->UpdateScaleSliderFromUI();
        for (const QString &a : {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")})
            QCOMPARE(ScaleSlider(a)->value(), 0);
        Keys(ScaleSlider(QStringLiteral("X")), QStringLiteral("PageUp"));
        QCOMPARE(ScaleSlider(QStringLiteral("Y"))->value(), 10);
        QCOMPARE(ScaleSlider(QStringLiteral("Z"))->value(), 10);
        // The new bases are the dimensions at the second activation (x3).
        QVERIFY(Near(RecordValue(object, QStringLiteral("depth")), 12.0));
        QVERIFY(Near(RecordValue(object, QStringLiteral("height")), 18.0));

        // Nothing selected: the bases and sliders stay.
        selected = nullptr;
        tab->setObjSelected(nullptr);
        tab->UpdateScaleSliderFromUI();
        QCOMPARE(ScaleSlider(QStringLiteral("X"))->value(), 10);
    }

    // A drawing scales through the tab's point table (in the display unit)
    // and reaches the drawing in metres only after the table's checks; a
    // base z of exactly 0 is left as the table holds it.
    void freeDrawingScaledThroughTable()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 1);
        SetTool(QEL_TOOLS_MOVE);
        QVERIFY(f->project->AddPrimitive(0.0, 0.0, 0.0, QEL_FREE_DRAW, std::string()));
        auto *drawing = f->project->getCurFreeDrawObject();
        QVERIFY(drawing);
        f->project->AddPointToFreeDrawObject({1, 2, 3, 3, 2, 3, 3, 5, 0}, false, true);
        f->project->setCurFreeDrawObject(nullptr);
        f->project->setPickedIdList({drawing->GetObjectGUID()});
        advanced->Synch();
        advanced->AddToModelSpace(drawing);
        selected = drawing;
        tab->EnableFieldsForPrimitive(QEL_FREE_DRAW);
        std::vector<float> shown{100, 200, 300, 300, 200, 300, 300, 500, 0};
        tab->ReplaceFreeDrawTableWithPoints(shown);
        advanced->replaceFreeDrawTableWithPoints(shown);
        tab->UpdateScaleSliderFromUI();
        QVERIFY(!Find("ScaleSliderZ")->isVisible());

        auto *table = Find<QTableWidget>(QStringLiteral("freeDrawGeometryTable"));
        auto *mirror = advanced->findChild<QTableWidget *>(QStringLiteral("freeDrawGeometryTable"));
        // Typed after the bases were taken: a zero base leaves it as it is.
        CommitTyped(CellOf(table, 2, 3), QStringLiteral("50"));
        Keys(ScaleSlider(QStringLiteral("X")), QStringLiteral("PageUp"));
        QVERIFY2(f->shown.isEmpty(), f->shown.isEmpty() ? "" : qPrintable(f->shown.first().text));

        const std::vector<double> expected{200, 400, 600, 600, 400, 600, 600, 1000, 50};
        for (size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(CellOf(table, int(i / 3), int(1 + i % 3))->value(), expected[i]);
            QCOMPARE(CellOf(mirror, int(i / 3), int(1 + i % 3))->value(), expected[i]);
        }
        std::vector<float> points;
        drawing->GetPoints(points);
        const std::vector<float> metres{2, 4, 6, 6, 4, 6, 6, 10, 0.5f};
        QCOMPARE(points.size(), metres.size());
        for (size_t i = 0; i < metres.size(); ++i)
            QVERIFY2(std::abs(points[i] - metres[i]) < 1e-5f, qPrintable(QString::number(i)));

        // With P held an event scales the drawing once, as one undoable step,
        // and takes the Y slider along.
        const int undo = f->UndoCount();
        tab->setPropScalingEnabled(true);
        Keys(ScaleSlider(QStringLiteral("X")), QStringLiteral("PageUp"));
        QCOMPARE(f->UndoCount(), undo + 1);
        QCOMPARE(ScaleSlider(QStringLiteral("Y"))->value(), 10);
        QCOMPARE(CellOf(table, 1, 1)->value(), 900.0);
        points.clear();
        drawing->GetPoints(points);
        QCOMPARE(points.size(), metres.size());
        QVERIFY(std::abs(points[3] - 9.0f) < 1e-5f);
        tab->setPropScalingEnabled(false);

        // The tools panel's bases (metres): at factor 4 the first point is
        // outside the venue; the drawing keeps its points.
        tab->setFreeDrawpoints({150, 0, 1, 0, 0, 1, 0, 1, 1});
        Keys(ScaleSlider(QStringLiteral("X")), QStringLiteral("PageUp"));
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().text, QStringLiteral("P1point is outside Model View Axis Limits"));
        std::vector<float> after;
        drawing->GetPoints(after);
        QCOMPARE(after, points);
        QCOMPARE(CellOf(table, 0, 1)->value(), 60000.0);
    }

    void rotationTruncation_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<int>("sliderBefore");
        QTest::addColumn<bool>("byHub"); // synchronised by the hub under the rotate tool
        QTest::addColumn<int>("slider");
        QTest::addColumn<double>("objectAfter");
        QTest::newRow("x 12.5") << 0 << 12.5 << 0 << false << 12 << 12.0;
        QTest::newRow("x 12.5, slider already at 12") << 0 << 12.5 << 12 << false << 12 << 12.5;
        QTest::newRow("y -12.5 toward zero") << 1 << -12.5 << 0 << false << -12 << -12.0;
        QTest::newRow("z 359.9") << 2 << 359.9 << 0 << false << 359 << 359.0;
        QTest::newRow("z 45.75 by the hub") << 2 << 45.75 << 3 << true << 45 << 45.0;
    }

    // The rotation sliders take the object's turns in whole degrees; a
    // slider that moves writes them back, so the fraction is lost.
    void rotationTruncation()
    {
        QFETCH(int, axis);
        QFETCH(double, rotation);
        QFETCH(int, sliderBefore);
        QFETCH(bool, byHub);
        QFETCH(int, slider);
        QFETCH(double, objectAfter);
        QelObject *object = Insert(QEL_CUBOID);
        QVERIFY(object);
        QelPrimitiveProperties *record = object->GetPrimitiveProperties();
        float turns[3] = {0, 0, 0};
        turns[axis] = float(rotation);
        record->setRotX(turns[0]);
        record->setRotY(turns[1]);
        record->setRotZ(turns[2]);
        {
            const QSignalBlocker blocker(RotateSlider(axis));
            RotateSlider(axis)->setValue(sliderBefore);
        }
        if (byHub)
            SetTool(QEL_TOOLS_ROTATE);
        ShowObject(object);
        if (!byHub)
            tab->UpdateRotateSliderFromUI();

        QCOMPARE(RotateSlider(axis)->value(), slider);
        const char *fields[3] = {"lineEditXRot", "lineEditYRot", "lineEditZRot"};
        QCOMPARE(Field(QString::fromLatin1(fields[axis]))->value(), objectAfter);
        const double after[3] = {record->getRotX(), record->getRotY(), record->getRotZ()};
        QVERIFY2(Near(after[axis], objectAfter), qPrintable(QString::number(after[axis])));
    }

    void rotationSliderMoved_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("axis");
        QTest::newRow("cuboid about x") << "cuboid" << 0;
        QTest::newRow("cuboid about y") << "cuboid" << 1;
        QTest::newRow("drawing about y") << "drawing" << 1;
        QTest::newRow("drawing about z") << "drawing" << 2;
        QTest::newRow("nothing selected") << "nothing" << 0;
    }

    // A slider turns the object through the tab's rotation field; a drawing
    // through the advanced window's; without a selection nothing happens.
    void rotationSliderMoved()
    {
        QFETCH(QString, what);
        QFETCH(int, axis);
        SetTool(QEL_TOOLS_ROTATE);
        QelObject *object = nullptr;
        if (what == QLatin1String("drawing")) {
            QVERIFY(f->project->AddPrimitive(0.0, 0.0, 0.0, QEL_FREE_DRAW, std::string()));
            object = f->project->getCurFreeDrawObject();
            QVERIFY(object);
            f->project->AddPointToFreeDrawObject({0, 0, 0, 2, 0, 0, 2, 3, 0}, false, true);
            f->project->setCurFreeDrawObject(nullptr);
            advanced->Synch();
            advanced->AddToModelSpace(object);
        } else {
            object = Insert(QEL_CUBOID);
            QVERIFY(object);
        }
        ShowObject(object);
        if (what == QLatin1String("nothing"))
            selected = nullptr;
        QVERIFY(Find("RotateWidget")->isVisible());
        const char *tabFields[3] = {"lineEditXRot", "lineEditYRot", "lineEditZRot"};
        const char *windowFields[3] = {"roll", "tilt", "toe"};
        QSignalSpy tabEdits(Field(QString::fromLatin1(tabFields[axis])),
                            QOverload<double>::of(&QDoubleSpinBox::valueChanged));

        Keys(RotateSlider(axis), QStringLiteral("Right*3"));

        QCOMPARE(RotateSlider(axis)->value(), 3);
        auto *windowField = advanced->findChild<QelCustomDoubleSpinBox *>(QString::fromLatin1(windowFields[axis]));
        QVERIFY(windowField);
        if (what == QLatin1String("cuboid")) {
            QCOMPARE(Field(QString::fromLatin1(tabFields[axis]))->value(), 3.0);
            const QelPrimitiveProperties *record = object->GetPrimitiveProperties();
            const double after[3] = {record->getRotX(), record->getRotY(), record->getRotZ()};
            QCOMPARE(after[axis], 3.0);
        } else if (what == QLatin1String("drawing")) {
            QCOMPARE(windowField->value(), 3.0);
            QCOMPARE(tabEdits.count(), 0);
        } else {
            QCOMPARE(tabEdits.count(), 0);
            QCOMPARE(Field(QString::fromLatin1(tabFields[axis]))->value(), 0.0);
        }
    }

    // A loudspeaker system's rotation sliders only ask the main window to
    // turn it; the tab's fields and record stay as they were.
    void loudspeakerSystemRotation()
    {
        SetTool(QEL_TOOLS_ROTATE);
        QelSystemObject system;
        system.SetIsLoudspeaker(true);
        // The system takes the record over.
        QelSystemLoudSpeakerArray *record = NewRecord(SystemKind::Single, QStringLiteral("Speaker 1"));
        system.ConnectToLsArray(record);
        tab->EnableFieldsForPrimitive(QEL_SYSTEM_OBJECT);
        QVERIFY(Find("RotateWidget")->isVisible());
        selected = &system;

        QList<QPair<QString, int>> asked;
        connect(tab.get(), &QelPropertiesTab::yzRotateValue, this,
                [&asked](int v) { asked << qMakePair(QStringLiteral("yz"), v); });
        connect(tab.get(), &QelPropertiesTab::xzRotateValue, this,
                [&asked](int v) { asked << qMakePair(QStringLiteral("xz"), v); });
        connect(tab.get(), &QelPropertiesTab::xyRotateValue, this,
                [&asked](int v) { asked << qMakePair(QStringLiteral("xy"), v); });
        QList<QelSystemLoudSpeakerArray *> synchronised;
        connect(tab.get(), &QelPropertiesTab::selectedSystemObjectRotUpdate, this,
                [&synchronised](QelSystemLoudSpeakerArray *array) { synchronised << array; });
        QSignalSpy changed(tab.get(), &QelPropertiesTab::propertiesChanged);
        std::vector<std::unique_ptr<QSignalSpy>> edits;
        for (const char *name : {"lineEditXRot", "lineEditYRot", "lineEditZRot"})
            edits.emplace_back(new QSignalSpy(Field(QString::fromLatin1(name)),
                                              QOverload<double>::of(&QDoubleSpinBox::valueChanged)));

        Keys(RotateSlider(0), QStringLiteral("Right*2"));
        Keys(RotateSlider(1), QStringLiteral("Left"));
        Keys(RotateSlider(2), QStringLiteral("PageUp"));

        QCOMPARE(asked, (QList<QPair<QString, int>>{{"yz", 1}, {"yz", 2}, {"xz", -1}, {"xy", 10}}));
        for (const auto &spy : edits)
            QCOMPARE(spy->count(), 0);
        for (const char *name : {"lineEditXRot", "lineEditYRot", "lineEditZRot"})
            QCOMPARE(Field(QString::fromLatin1(name))->value(), 0.0);
        QCOMPARE(changed.count(), 0);

        tab->UpdateRotateSliderFromUI();
        QCOMPARE(synchronised, (QList<QelSystemLoudSpeakerArray *>{record}));
        QCOMPARE(RotateSlider(0)->value(), 2);
        QCOMPARE(asked.size(), 4);
        SaveWidgetPicture(tab.get(), QStringLiteral("rotate-sliders"));
    }
};

QTEST_MAIN(TestTransformSliders)
#include "tst_transform_sliders.moc"
