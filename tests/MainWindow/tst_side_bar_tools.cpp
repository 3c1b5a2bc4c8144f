// The side bar's tool buttons clicked as a user clicks them, with the main
// window stood in for by recording slots: the tool every view takes and the
// pages of the properties tab each leaves shown (zoom hides the properties
// page where pan brings it back), a click on the armed tool changing nothing
// but the log, the selection checks of scale, rotate, array and align with
// their warnings, the scale bases the tab takes per kind (a free drawing's in
// metres from its point table in centimetres), the distance tape's count of
// measurable objects, and the mirror menu with its flip choice.
#include "tests/MainWindow/SideBarPanels.h"
#include "tests/Panels/PanelDriving.h"

#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelCustomSlider.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProjectManager.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <cmath>

namespace {


// The trace lines of the panel's slots, with signals, warnings and requests.
QStringList WithTraceLines(const QStringList &entries)
{
    QStringList out;
    for (const QString &entry : entries) {
        if (!entry.startsWith(QLatin1String("log ")) || entry.contains(QLatin1String("QelHomePageTools::")))
            out << entry;
    }
    return out;
}

QStringList Traced(const char *button, const char *slot, const QStringList &between, bool endLine = true)
{
    QStringList all{QStringLiteral("log On %1 Button Clicked... Method QelHomePageTools::%2 Start")
                        .arg(QLatin1String(button), QLatin1String(slot))};
    all << between;
    if (endLine)
        all << QStringLiteral("log Method QelHomePageTools::%1 End").arg(QLatin1String(slot));
    return all;
}

QString Marked(const char *button, int disable, int cursor)
{
    return QStringLiteral("emit setModelButtonStateTools(%1, %2, %3)").arg(QLatin1String(button)).arg(disable).arg(cursor);
}

QString Tool(QelTools tool)
{
    return QStringLiteral("canvas SetCurrentTool(%1)").arg(int(tool));
}

} // namespace

class TestSideBarTools : public QObject
{
    Q_OBJECT

    std::unique_ptr<SideBarPanels> p;

    QStringList Take() { return WithTraceLines(p->Take({"emit", "warn", "canvas", "log"})); }

    QPushButton *Button(const QString &name) const { return p->host.findChild<QPushButton *>(name); }

    // The tool armed as the main window arms it: every view, the matching
    // button active and its page shown.
    void Arm(QelTools tool)
    {
        p->SetToolUnseen(tool);
        switch (tool) {
        case QEL_TOOLS_MOVE:
            p->tools->activeButton = p->form.moveBtn;
            p->ShowPages({"ScaleWidget"});
            break;
        case QEL_TOOLS_ROTATE:
            p->tools->activeButton = p->form.rotateBtn;
            p->ShowPages({"RotateWidget"});
            break;
        default:
            p->tools->activeButton = p->form.arrowBtn;
            p->ShowPages({"propertiesWidget"});
            break;
        }
    }

    QList<QelObject *> PickNew(int count, QEL_OBJECT_TYPE kind = QEL_CUBOID) { return p->PickNew(count, kind); }
    void DropProject() { QVERIFY(p->DropProject()); }

    // The object selected in the inventory and in the views, its record shown
    // by the tab in the display unit as the main window shows it.
    void Select(QelObject *object)
    {
        p->Pick({object});
        p->inventorySelection = object;
        if (!object->GetPrimitiveProperties())
            return;
        p->advanced->setCurFocusObject(object);
        QelPrimitiveProperties shown;
        shown.DeepCopy(object->GetPrimitiveProperties());
        shown.SetType(object->GetPrimitiveType());
        shown.ApplyFactor(
            QelUnitManager::GetUnitFactor(2, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE));
        QelObjectPropertiesMapper::GetSharedInstance()->UpdatePropertiesOnUI(&shown, false);
    }

    QelCustomSlider *ScaleSlider(const char *axis) const
    {
        return p->TabField<QelCustomSlider>(qPrintable(QStringLiteral("ScaleSlider") + QLatin1String(axis)));
    }

    static QelCustomDoubleSpinBox *CellOf(QTableWidget *table, int row, int column)
    {
        QWidget *frame = table->cellWidget(row, column);
        return frame ? frame->findChild<QelCustomDoubleSpinBox *>() : nullptr;
    }

    static void PressOn(QWidget *slider, Qt::Key key)
    {
        slider->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(slider, key);
    }

private slots:
    void init()
    {
        p.reset(new SideBarPanels);
        Arm(QEL_TOOLS_SELECT);
        p->Take();
    }

    void cleanup()
    {
        p->arrayDialog->hide();
        p.reset();
    }

    void navigation_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("before");
        QTest::addColumn<QStringList>("outcome");
        QTest::addColumn<int>("after");
        QTest::addColumn<QStringList>("pages");
        const QStringList properties{"propertiesWidget"};
        const struct {
            const char *button;
            const char *name;
            const char *slot;
            QelTools tool;
            bool markFirst;
        } tools[] = {{"arrowBtn", "Arrow", "onArrowBtnClicked", QEL_TOOLS_SELECT, true},
                     {"palmBtn", "Palm", "onPalmBtnClicked", QEL_TOOLS_PAN, false},
                     {"orbitBtn", "Orbit", "onOrbitBtnClicked", QEL_TOOLS_ORBIT, false},
                     {"zoomIn", "Zoom In", "onZoomInClicked", QEL_TOOLS_ZOOM_IN, false},
                     {"zoomOutBtn", "Zoom Out", "onZoomOutBtnClicked", QEL_TOOLS_ZOOM_OUT, false}};
        for (const auto &t : tools) {
            const bool zoom = t.tool == QEL_TOOLS_ZOOM_IN || t.tool == QEL_TOOLS_ZOOM_OUT;
            const QStringList steps = t.markFirst ? QStringList{Marked(t.button, 0, 1), Tool(t.tool)}
                                                  : QStringList{Tool(t.tool), Marked(t.button, 0, 1)};
            for (QelTools before : {QEL_TOOLS_SELECT, QEL_TOOLS_MOVE, QEL_TOOLS_ROTATE}) {
                const bool already = t.tool == QEL_TOOLS_SELECT && before == QEL_TOOLS_SELECT;
                QStringList pages = properties;
                // Zoom replaces the rotate or scale page by nothing; the others
                // bring the properties page back.
                if (before != QEL_TOOLS_SELECT && zoom)
                    pages.clear();
                QTest::addRow("%s after %d", t.button, int(before))
                    << QString::fromLatin1(t.button) << int(before)
                    << Traced(t.name, t.slot, already ? QStringList() : steps) << int(already ? before : t.tool)
                    << pages;
            }
        }
    }

    void navigation()
    {
        QFETCH(QString, button);
        QFETCH(int, before);
        QFETCH(QStringList, outcome);
        QFETCH(int, after);
        QFETCH(QStringList, pages);
        Arm(QelTools(before));
        p->Click(Button(button));
        QCOMPARE(Lines(Take()), Lines(outcome));
        QCOMPARE(p->ViewTools(), p->Everywhere(QelTools(after)));
        QCOMPARE(p->ShownPages(), pages);
        QCOMPARE(p->tools->activeButton, Button(button));
    }

    // The second click on the armed tool changes nothing but the log.
    void secondClickOnlyLogs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("slot");
        QTest::newRow("orbit") << "orbitBtn" << "Orbit" << "onOrbitBtnClicked";
        QTest::newRow("pan") << "palmBtn" << "Palm" << "onPalmBtnClicked";
        QTest::newRow("zoom in") << "zoomIn" << "Zoom In" << "onZoomInClicked";
    }

    void secondClickOnlyLogs()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(QString, slot);
        p->Click(Button(button));
        const QList<int> tools = p->ViewTools();
        const QStringList pages = p->ShownPages();
        p->Take();
        p->Click(Button(button));
        QCOMPARE(Lines(Take()), Lines(Traced(qPrintable(name), qPrintable(slot), {})));
        QCOMPARE(p->ViewTools(), tools);
        QCOMPARE(p->ShownPages(), pages);
    }

    // A modifier page the modifiers panel opened closes with the next tool.
    void modifierPageClosed_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("select") << "arrowBtn";
        QTest::newRow("pan") << "palmBtn";
        QTest::newRow("orbit") << "orbitBtn";
        QTest::newRow("scale") << "moveBtn";
        QTest::newRow("rotate") << "rotateBtn";
    }

    void modifierPageClosed()
    {
        QFETCH(QString, button);
        Select(p->Venue(QEL_CUBOID, QStringLiteral("Box")));
        p->Click(p->form.offsetBtn);
        QVERIFY(p->modifiers->modifierPageOpen);
        QVERIFY(p->ShownPages().contains(QLatin1String("offsetWidget")));
        p->tools->activeButton = nullptr;
        p->Click(Button(button));
        QVERIFY2(!p->ShownPages().contains(QLatin1String("offsetWidget")), qPrintable(p->ShownPages().join(',')));
    }

    void zoomToExtents_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("rotate") << int(QEL_TOOLS_ROTATE) << QStringList{"RotateWidget"};
        QTest::newRow("scale") << int(QEL_TOOLS_MOVE) << QStringList{"ScaleWidget"};
        QTest::newRow("select") << int(QEL_TOOLS_SELECT) << QStringList{"propertiesWidget", "RotateWidget", "ScaleWidget"};
    }

    // The tool's own page comes forward; tool and armed button stay.
    void zoomToExtents()
    {
        QFETCH(int, tool);
        QFETCH(QStringList, pages);
        Arm(QelTools(tool));
        QPushButton *armed = p->tools->activeButton;
        p->ShowPages({"propertiesWidget", "RotateWidget", "ScaleWidget"});
        p->tools->onZoomToExtentBtnClicked();
        QCOMPARE(Lines(Take()), Lines(Traced("Zoom to Extent", "onZoomToExtentBtnClicked", {"canvas ZoomToExtents()"})));
        QCOMPARE(p->ShownPages(), pages);
        QCOMPARE(p->ViewTools(), p->Everywhere(QelTools(tool)));
        QCOMPARE(p->tools->activeButton, armed);
    }

    void scaleAndRotateRefusals_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("picked");
        QTest::addColumn<QStringList>("outcome");
        const QStringList scale{"warn Select one object to perform Scale", Tool(QEL_TOOLS_SELECT)};
        const QStringList rotate{"warn Select one object to perform Rotate", Tool(QEL_TOOLS_SELECT)};
        // A refusal restores the select tool and writes no end line.
        QTest::newRow("scale, none picked") << "moveBtn" << 0 << Traced("Move", "onMoveBtnClicked", scale, false);
        QTest::newRow("scale, two picked") << "moveBtn" << 2 << Traced("Move", "onMoveBtnClicked", scale, false);
        QTest::newRow("rotate, none picked") << "rotateBtn" << 0
                                             << Traced("Rotate", "onRotateBtnClicked", rotate, false);
        QTest::newRow("rotate, three picked") << "rotateBtn" << 3
                                              << Traced("Rotate", "onRotateBtnClicked", rotate, false);
        // Nothing is said for a microphone, nor for an object that is gone.
        QTest::newRow("rotate, a microphone") << "rotateBtn" << -1
                                              << Traced("Rotate", "onRotateBtnClicked", {}, false);
        QTest::newRow("rotate, an object that is gone") << "rotateBtn" << -2
                                                        << Traced("Rotate", "onRotateBtnClicked", {}, false);
    }

    void scaleAndRotateRefusals()
    {
        QFETCH(QString, button);
        QFETCH(int, picked);
        QFETCH(QStringList, outcome);
        if (picked == -1)
            p->Pick({p->System(QEL_SPEAKER_MICROPHONE, QStringLiteral("Mic 1"))});
        else if (picked == -2)
            p->project->setPickedIdList({QStringLiteral("{00000000-0000-0000-0000-000000000009}")});
        else
            PickNew(picked);
        Arm(QEL_TOOLS_ORBIT);
        p->tools->activeButton = p->form.orbitBtn;
        p->Click(Button(button));
        QCOMPARE(Lines(Take()), Lines(outcome));
        QCOMPARE(p->ViewTools(), p->Everywhere(picked < 0 ? QEL_TOOLS_ORBIT : QEL_TOOLS_SELECT));
        QCOMPARE(p->tools->activeButton, p->form.orbitBtn);
        QCOMPARE(p->ShownPages(), QStringList{"propertiesWidget"});
    }

    // A loudspeaker system turns like any object.
    void rotateASystemOrAVenueObject_data()
    {
        QTest::addColumn<bool>("system");
        QTest::newRow("cuboid") << false;
        QTest::newRow("loudspeaker system") << true;
    }

    void rotateASystemOrAVenueObject()
    {
        QFETCH(bool, system);
        QelObject *object = system ? p->System(QEL_SPEAKER_FLOWN, QStringLiteral("Main L"))
                                   : p->Venue(QEL_CUBOID, QStringLiteral("Box"));
        if (!system)
            object->GetPrimitiveProperties()->setRotZ(30.0f);
        Select(object);
        Arm(QEL_TOOLS_MOVE);
        p->Click(p->form.rotateBtn);
        QCOMPARE(Lines(Take()), Lines(Traced("Rotate", "onRotateBtnClicked", {Tool(QEL_TOOLS_ROTATE), Marked("rotateBtn", 0, 1)})));
        QCOMPARE(p->ViewTools(), p->Everywhere(QEL_TOOLS_ROTATE));
        QCOMPARE(p->ShownPages(), QStringList{"RotateWidget"});
        QCOMPARE(p->tools->activeButton, p->form.rotateBtn);
        if (!system)
            QCOMPARE(p->TabField<QSlider>("horizontalSlider_2")->value(), 30);
    }

    // The tab takes its scale bases from the object's kind: solids on three
    // sliders with the Z row, flat kinds on two; a free drawing's points are
    // read from the table in centimetres and held in metres, so doubling on
    // the X slider doubles every typed value.
    void scaleBases_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("zRow");
        QTest::newRow("cylinder") << int(QEL_CYLINDER) << true;
        QTest::newRow("rectangle") << int(QEL_RECTANGLE) << false;
        QTest::newRow("free drawing") << int(QEL_FREE_DRAW) << false;
    }

    void scaleBases()
    {
        QFETCH(int, kind);
        QFETCH(bool, zRow);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 1);
        QelObject *object = nullptr;
        const std::vector<float> typed{100, 200, 300, 300, 200, 300, 300, 500, 40};
        if (kind == QEL_FREE_DRAW) {
            QVERIFY(p->project->AddPrimitive(0.0, 0.0, 0.0, QEL_FREE_DRAW, std::string()));
            object = p->project->getCurFreeDrawObject();
            QVERIFY(object);
            p->project->AddPointToFreeDrawObject({1, 2, 3, 3, 2, 3, 3, 5, 0.4f}, false, true);
            p->project->setCurFreeDrawObject(nullptr);
        } else {
            object = p->Venue(QEL_OBJECT_TYPE(kind), QStringLiteral("Shape"));
            QelPrimitiveProperties *record = object->GetPrimitiveProperties();
            record->setDepth(2.0f);
            record->setWidth(4.0f);
            record->setHeight(3.0f);
            record->setRadius(1.5f);
        }
        Select(object);
        if (kind == QEL_FREE_DRAW) {
            p->advanced->Synch();
            p->advanced->AddToModelSpace(object);
            p->tab->EnableFieldsForPrimitive(QEL_FREE_DRAW);
            std::vector<float> shown = typed;
            p->tab->ReplaceFreeDrawTableWithPoints(shown);
            p->advanced->replaceFreeDrawTableWithPoints(shown);
        }
        for (const char *axis : {"X", "Y", "Z"}) {
            const QSignalBlocker blocker(ScaleSlider(axis));
            ScaleSlider(axis)->setValue(30);
        }
        p->Take();

        p->Click(p->form.moveBtn);

        QCOMPARE(Lines(Take()), Lines(Traced("Move", "onMoveBtnClicked",
                                {Tool(QEL_TOOLS_MOVE), Marked("moveBtn", 0, 1), "emit selectedObject()"})));
        QCOMPARE(p->ViewTools(), p->Everywhere(QEL_TOOLS_MOVE));
        QCOMPARE(p->ShownPages(), QStringList{"ScaleWidget"});
        QCOMPARE(ScaleSlider("X")->value(), 0);
        QCOMPARE(ScaleSlider("Y")->value(), 0);
        QCOMPARE(ScaleSlider("Z")->value(), zRow ? 0 : 30);
        for (const char *name : {"ScaleSliderZ", "ZAxisTitle_2", "xAxisLabel_16", "xAxisLabel_17", "xAxisLabel_18"})
            QVERIFY2(p->TabField(name)->isVisible() == zRow, name);

        // Page Up doubles from the bases.
        PressOn(ScaleSlider("X"), Qt::Key_PageUp);
        QVERIFY2(p->f->shown.isEmpty(), p->f->shown.isEmpty() ? "" : qPrintable(p->f->shown.first().text));
        if (kind == QEL_CYLINDER) {
            QCOMPARE(p->TabField<QelCustomDoubleSpinBox>("radiusSpinBox")->value(), 300.0);
            PressOn(ScaleSlider("Z"), Qt::Key_PageUp);
            QCOMPARE(p->TabField<QelCustomDoubleSpinBox>("heightSpinBox")->value(), 600.0);
        } else if (kind == QEL_RECTANGLE) {
            QCOMPARE(p->TabField<QelCustomDoubleSpinBox>("depthSpinBox")->value(), 400.0);
            QCOMPARE(p->TabField<QelCustomDoubleSpinBox>("WidthSpinBox")->value(), 400.0);
        } else {
            auto *table = p->TabField<QTableWidget>("freeDrawGeometryTable");
            for (size_t i = 0; i < typed.size(); ++i)
                QCOMPARE(CellOf(table, int(i / 3), int(1 + i % 3))->value(), 2.0 * typed[i]);
            std::vector<float> points;
            static_cast<QelFreeDraw *>(object)->GetPoints(points);
            QCOMPARE(points.size(), typed.size());
            for (size_t i = 0; i < typed.size(); ++i)
                QVERIFY2(std::abs(points[i] - 2.0f * typed[i] / 100.0f) < 1e-5f, qPrintable(QString::number(i)));
        }
    }

    // Without a project the selection is not checked: the tools arm.
    void scaleAndRotateWithoutAProject()
    {
        DropProject();
        p->Click(p->form.moveBtn);
        QCOMPARE(Lines(Take()), Lines(Traced("Move", "onMoveBtnClicked",
                                             {Tool(QEL_TOOLS_MOVE), Marked("moveBtn", 0, 1), "emit selectedObject()"})));
        QCOMPARE(p->ViewTools(), p->Everywhere(QEL_TOOLS_MOVE));
        p->Click(p->form.rotateBtn);
        QCOMPARE(Lines(Take()), Lines(Traced("Rotate", "onRotateBtnClicked",
                                             {Tool(QEL_TOOLS_ROTATE), Marked("rotateBtn", 0, 1)})));
        QCOMPARE(p->ViewTools(), p->Everywhere(QEL_TOOLS_ROTATE));
        QCOMPARE(p->ShownPages(), QStringList{"RotateWidget"});
        QVERIFY(p->f->shown.isEmpty());
    }

    // Without an object chosen in the inventory the page opens without bases.
    void scaleWithoutInventorySelection()
    {
        PickNew(1);
        p->Click(p->form.moveBtn);
        QCOMPARE(Lines(Take()), Lines(Traced("Move", "onMoveBtnClicked",
                                {Tool(QEL_TOOLS_MOVE), Marked("moveBtn", 0, 1), "emit selectedObject()"})));
        QVERIFY(!p->tools->getCurrentObj());
        p->Click(p->form.moveBtn);
        QCOMPARE(Lines(Take()), Lines(Traced("Move", "onMoveBtnClicked", {})));
    }

    void arrayAndAlign_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("picked");
        QTest::addColumn<int>("tool");
        QTest::addColumn<QStringList>("outcome");
        QTest::addColumn<int>("toolAfter");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("dialog");
        const QStringList selectBack{Marked("arrowBtn", 0, 1), Tool(QEL_TOOLS_SELECT)};
        const QStringList properties{"propertiesWidget"};
        const QString one = QStringLiteral("warn Select only One object for Array Operation");
        const QString none = QStringLiteral("warn Select at least One object for Array Operation");
        const QString align = QStringLiteral("warn Minimun two objects are required for align operation");
        const auto array = [](const QStringList &between) { return Traced("Array", "onArrayBtnClicked", between); };
        const auto aligned = [](const QStringList &between) { return Traced("Align", "onAlignBtnClicked", between); };
        const int rotate = QEL_TOOLS_ROTATE;
        const int select = QEL_TOOLS_SELECT;
        // The select tool comes back (its page too) before the dialog opens.
        QTest::newRow("array, one picked, rotate tool") << "arrayBtn" << 1 << rotate << array(selectBack) << select
                                                        << properties << true;
        QTest::newRow("array, one picked, select tool") << "arrayBtn" << 1 << select << array({}) << select
                                                        << properties << true;
        QTest::newRow("array, two picked, rotate tool") << "arrayBtn" << 2 << rotate
                                                        << array(QStringList{one} + selectBack) << select << properties
                                                        << false;
        QTest::newRow("array, none picked, rotate tool") << "arrayBtn" << 0 << rotate
                                                         << array(QStringList{none} + selectBack) << select
                                                         << properties << false;
        QTest::newRow("array, none picked, select tool") << "arrayBtn" << 0 << select << array({none}) << select
                                                         << properties << false;
        QTest::newRow("array, no project") << "arrayBtn" << -1 << rotate << array({}) << rotate
                                           << QStringList{"RotateWidget"} << false;
        QTest::newRow("align, two picked, rotate tool")
            << "alignBtn" << 2 << rotate << aligned({Tool(QEL_TOOLS_ALIGN), Marked("alignBtn", 0, 1)})
            << int(QEL_TOOLS_ALIGN) << properties << false;
        QTest::newRow("align, one picked, rotate tool") << "alignBtn" << 1 << rotate
                                                        << aligned(QStringList{align} + selectBack) << select
                                                        << properties << false;
        QTest::newRow("align, one picked, select tool") << "alignBtn" << 1 << select << aligned({align}) << select
                                                        << properties << false;
        QTest::newRow("align, no project") << "alignBtn" << -1 << rotate << aligned({}) << rotate
                                           << QStringList{"RotateWidget"} << false;
    }

    void arrayAndAlign()
    {
        QFETCH(QString, button);
        QFETCH(int, picked);
        QFETCH(int, tool);
        QFETCH(QStringList, outcome);
        QFETCH(int, toolAfter);
        QFETCH(QStringList, pages);
        QFETCH(bool, dialog);
        if (picked < 0)
            DropProject();
        else
            PickNew(picked);
        Arm(QelTools(tool));
        p->Take();
        p->Click(Button(button));
        QCOMPARE(Lines(Take()), Lines(outcome));
        QCOMPARE(p->ViewTools(), p->Everywhere(QelTools(toolAfter)));
        QCOMPARE(p->ShownPages(), pages);
        QCOMPARE(p->arrayDialog->isVisible(), dialog);
        // The array button never shows as the armed tool.
        QVERIFY(p->tools->activeButton != p->form.arrayBtn);
    }

    void distanceTape_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<bool>("measurable");
        QTest::newRow("one venue object") << "venue" << true;
        QTest::newRow("one loudspeaker system") << "system" << true;
        QTest::newRow("one microphone") << "microphone" << true;
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("objects only on hidden layers") << "hidden venue,hidden venue" << false;
        QTest::newRow("a hidden layer and one object shown") << "hidden venue,hidden venue,venue" << true;
        // An imported drawing counts once for its layer.
        QTest::newRow("a drawing") << "drawing" << true;
        QTest::newRow("a sketch model") << "sketch" << true;
    }

    void distanceTape()
    {
        QFETCH(QString, scene);
        QFETCH(bool, measurable);
        QelLayer *hidden = p->NewLayer();
        int n = 0;
        for (const QString &part : scene.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString name = QStringLiteral("Object %1").arg(++n);
            if (part == QLatin1String("venue")) {
                p->Venue(QEL_CUBOID, name);
            } else if (part == QLatin1String("hidden venue")) {
                p->Venue(QEL_CUBOID, name, hidden);
            } else if (part == QLatin1String("system")) {
                p->project->loudspeakerObjects.insert(name, static_cast<QelSystemObject *>(
                                                                p->System(QEL_SPEAKER_SINGLE, name)));
            } else if (part == QLatin1String("microphone")) {
                p->project->microphoneObjects.insert(name, static_cast<QelSystemObject *>(
                                                               p->System(QEL_SPEAKER_MICROPHONE, name)));
            } else {
                QelLayer *layer = p->NewLayer();
                layer->InsertObject(new TestObject(part == QLatin1String("drawing") ? QEL_DXF_MODEL : QEL_SKP_MODEL,
                                                   name));
            }
        }
        hidden->SetLayerVisibility(false, false, false, std::string());
        Arm(QEL_TOOLS_ROTATE);
        p->Click(p->form.distanceBtn);
        const QStringList armed{"emit enableRotatePan()", Marked("distanceBtn", 1, 0), Tool(QEL_TOOLS_DISTANCE_TAPE)};
        const QStringList refused{"warn At least one object is required for distance tape measure operation"};
        QCOMPARE(Lines(Take()), Lines(Traced("Distance", "onDistanceBtnClicked", measurable ? armed : refused)));
        QCOMPARE(p->ViewTools(), p->Everywhere(measurable ? QEL_TOOLS_DISTANCE_TAPE : QEL_TOOLS_ROTATE));
        QCOMPARE(p->ShownPages(), measurable ? QStringList{"propertiesWidget"} : QStringList{"RotateWidget"});
        // Armed, a second click changes nothing.
        if (measurable) {
            p->Click(p->form.distanceBtn);
            QCOMPARE(Lines(Take()), Lines(Traced("Distance", "onDistanceBtnClicked", {})));
        }
    }

    void mirrorWithoutSelection()
    {
        Arm(QEL_TOOLS_MOVE);
        p->Click(p->form.mirrorBtn);
        QCOMPARE(Lines(Take()), Lines(Traced("Mirror", "onMirrorBtnClicked",
                                {Tool(QEL_TOOLS_MIRROR), Marked("mirrorBtn", 0, 0), "emit selectedObject()",
                                 "warn Select one object to perform mirror", "emit escKeyEnabled()"})));
        QCOMPARE(p->ShownPages(), QStringList{"propertiesWidget"});
        QVERIFY(!p->tools->getMirrorMenu() || !p->tools->getMirrorMenu()->isVisible());
    }

    // An object on a locked layer gets no menu and no message.
    void mirrorOnALockedLayer()
    {
        QelLayer *locked = p->NewLayer();
        p->inventorySelection = p->Venue(QEL_CUBOID, QStringLiteral("Box"), locked);
        QVERIFY(locked->ToggleLock(false, false, std::string()));
        QVERIFY(locked->IsLocked());
        p->Click(p->form.mirrorBtn);
        QCOMPARE(Lines(Take()), Lines(Traced("Mirror", "onMirrorBtnClicked",
                                {Tool(QEL_TOOLS_MIRROR), Marked("mirrorBtn", 0, 0), "emit selectedObject()"})));
        QVERIFY(!p->tools->getMirrorMenu() || !p->tools->getMirrorMenu()->isVisible());
    }

    // The menu opens at the pointer with its four entries; each axis entry
    // asks the main window to mirror, and Flip, chosen twice, turns the
    // choice back and reopens the same menu at the same place each time.
    void mirrorMenu()
    {
        p->inventorySelection = p->Venue(QEL_CUBOID, QStringLiteral("Box"));
        QCursor::setPos(p->host.mapToGlobal(QPoint(200, 300)));
        const QPoint pointer = QCursor::pos();
        p->Click(p->form.mirrorBtn);
        QMenu *menu = p->tools->getMirrorMenu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(p->tools->getMirrorMenuPos(), pointer);
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts << action->text();
        QCOMPARE(texts, (QStringList{" Mirror along X Axis (YZ Plane)", " Mirror along Y Axis (XZ Plane)",
                                     " Mirror along Z Axis (XY Plane)", " Flip Object"}));
        QAction *flip = menu->actions().last();
        QVERIFY(flip->isCheckable() && flip->isChecked());
        QVERIFY(p->tools->getFlipObjectStatus());
        p->Take();

        const auto choose = [&](int index) {
            QTRY_VERIFY(menu->isVisible());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(index)).center());
        };
        QSignalSpy flips(p->tools.get(), &QelHomePageTools::flipMirrorTool);
        choose(3);
        QCOMPARE(Lines(Take()), Lines(QStringList{"emit flipMirrorTool()"}));
        QVERIFY(!p->tools->getFlipObjectStatus());
        QVERIFY(!flip->isChecked());
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->pos(), pointer);
        choose(3);
        QCOMPARE(Lines(Take()), Lines(QStringList{"emit flipMirrorTool()"}));
        QVERIFY(p->tools->getFlipObjectStatus());
        QVERIFY(flip->isChecked());
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->pos(), pointer);
        QCOMPARE(flips.count(), 2);
        SaveWidgetPicture(menu, QStringLiteral("side_bar_mirror_menu"));

        const QStringList axes{"emit xMirrorTool()", "emit yMirrorTool()", "emit zMirrorTool()"};
        for (int index = 0; index < 3; ++index) {
            choose(index);
            QCOMPARE(Lines(Take()), Lines(QStringList{axes.at(index)}));
            QVERIFY(!menu->isVisible());
            p->tools->activeButton = p->form.mirrorBtn;
            p->Click(p->form.mirrorBtn);
            p->Take();
        }
        // The one menu is kept: the same object, the same four entries.
        QCOMPARE(p->tools->getMirrorMenu(), menu);
        QCOMPARE(menu->actions().size(), 4);
        // The choice keeps its value between openings.
        QVERIFY(p->tools->getFlipObjectStatus());
        QVERIFY(flip->isChecked());
    }

    void picture()
    {
        Select(p->Venue(QEL_CYLINDER, QStringLiteral("Column")));
        p->Click(p->form.moveBtn);
        SaveWidgetPicture(&p->host, QStringLiteral("side_bar_scale_page"));
    }
};

QTEST_MAIN(TestSideBarTools)
#include "tst_side_bar_tools.moc"
