// The distance tape in a model view: two clicks on vertices give a start and
// an end marker, the tape and its label at the middle in the current unit
// (metres and millimetres); a third click starts a new tape; clearing takes
// everything away; the hover marker follows vertices and leaves over empty
// space; the snap label needs a snap marker.
#include "ViewPickingScene.h"

#include "Application/QelUnitManager.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkMapper2D.h>
#include <vtkPointData.h>
#include <vtkPointSetToLabelHierarchy.h>
#include <vtkPolyData.h>
#include <vtkStringArray.h>

#include <cmath>

namespace {

// The text and place of a label built by the view.
bool LabelOf(vtkActor2D *label, QString &text, double *point)
{
    // Walks back from the actor through the label pipeline: its mapper, the hierarchy filter
    // feeding that mapper, the poly data on the filter's first input, and the point array named
    // "labels". Each step passes a null on, so a missing label or a differently built one ends in
    // false instead of a crash.
    vtkMapper2D *mapper = label ? label->GetMapper() : nullptr;
    auto *hierarchy = mapper ? vtkPointSetToLabelHierarchy::SafeDownCast(mapper->GetInputAlgorithm()) : nullptr;
    auto *data = hierarchy ? vtkPolyData::SafeDownCast(hierarchy->GetInputDataObject(0, 0)) : nullptr;
    auto *labels = data ? vtkStringArray::SafeDownCast(data->GetPointData()->GetAbstractArray("labels")) : nullptr;
    // Exactly one text on one point counts as a tape label. On failure text and point stay
    // untouched, so callers check the result before reading them.
    if (!labels || labels->GetNumberOfValues() != 1 || data->GetNumberOfPoints() != 1)
        return false;
    text = QString::fromStdString(labels->GetValue(0));
    // Copies three coordinates, so point must have room for three doubles.
    data->GetPoint(0, point);
    return true;
}

} // namespace

class TestViewTape : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function and every data row. The current unit is static
    // and outlives the scene, so without the reset the millimetre row would carry over into
    // thirdClickStartsAgain, which sets no unit and expects metres.
    void cleanup() { QelUnitManager::ResetToDefaults(); }
    void tapeBetweenTwoVertices_data();
    void tapeBetweenTwoVertices();
    void thirdClickStartsAgain();
    void identicalPoints();
    void clearing();
    void hoverFollowsVertices();
    void snapLabelNeedsMarker();
};

void TestViewTape::tapeBetweenTwoVertices_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("label");
    // The points (0, 0) and (3, 4) are sqrt(9 + 16) = 5 m apart, so the same tape must read 5.00
    // in metres and 5000.00 in millimetres. The first column is the unit index passed to
    // SetCurrentUnit.
    QTest::newRow("metres") << 2 << "5.00 m";
    QTest::newRow("millimetres") << 0 << "5000.00 mm";
}

void TestViewTape::tapeBetweenTwoVertices()
{
    QFETCH(int, unit);
    QFETCH(QString, label);
    ViewPickingScene s;
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
    s.Show(s.Drawing({{{0, 0}}, {{3, 4}}}, false));
    s.view->SetCurrentTool(QEL_TOOLS_DISTANCE_TAPE);
    int a[2], b[2];
    s.ToDisplay(0, 0, 0, a);
    s.ToDisplay(3, 4, 0, b);
    s.Click(a[0], a[1]);
    QVERIFY(ModelViewTestAccess::TapeStartMarker(*s.view));
    QVERIFY(!ModelViewTestAccess::TapeEndMarker(*s.view));
    QVERIFY(!ModelViewTestAccess::TapeLine(*s.view));
    // This flag is false while a tape waits for its second point and true again once the tape is
    // complete, as the check after the second click shows.
    QVERIFY(!ModelViewTestAccess::TapeCleared(*s.view));
    s.Click(b[0], b[1]);
    QVERIFY(ModelViewTestAccess::TapeEndMarker(*s.view));
    QVERIFY(ModelViewTestAccess::TapeLine(*s.view));
    QVERIFY(ModelViewTestAccess::TapeCleared(*s.view));
    const double *end = ModelViewTestAccess::TapeEndMarker(*s.view)->GetCenter();
    // The click lands on a whole pixel, so a tolerance this small holds only if the marker takes
    // the vertex itself and not the point under the mouse.
    QVERIFY(std::fabs(end[0] - 3) < 1e-6 && std::fabs(end[1] - 4) < 1e-6);
    QString text;
    double at[3];
    QVERIFY(LabelOf(ModelViewTestAccess::TapeLabel(*s.view), text, at));
    QCOMPARE(text, label);
    // The middle of the tape: (0 + 3) / 2 = 1.5 and (0 + 4) / 2 = 2.
    QVERIFY(std::fabs(at[0] - 1.5) < 1e-6 && std::fabs(at[1] - 2.0) < 1e-6 && std::fabs(at[2]) < 1e-6);
    ModelViewTestAccess::Grab(*s.view, QStringLiteral("distance_tape_") + QString::number(unit));
}

void TestViewTape::thirdClickStartsAgain()
{
    ViewPickingScene s;
    s.Show(s.Drawing({{{0, 0}}, {{3, 4}}, {{-2, 4}}}, false));
    s.view->SetCurrentTool(QEL_TOOLS_DISTANCE_TAPE);
    int a[2], b[2], c[2];
    s.ToDisplay(0, 0, 0, a);
    s.ToDisplay(3, 4, 0, b);
    s.ToDisplay(-2, 4, 0, c);
    s.Click(a[0], a[1]);
    s.Click(b[0], b[1]);
    QVERIFY(ModelViewTestAccess::TapeLine(*s.view));
    s.Click(c[0], c[1]);
    // The old tape went; the new one has only its start.
    QVERIFY(!ModelViewTestAccess::TapeLine(*s.view));
    QVERIFY(!ModelViewTestAccess::TapeLabel(*s.view));
    QVERIFY(!ModelViewTestAccess::TapeEndMarker(*s.view));
    QVERIFY(ModelViewTestAccess::TapeStartMarker(*s.view));
    // The new start is the third vertex, at x = -2, so adding 2 must give zero.
    QVERIFY(std::fabs(ModelViewTestAccess::TapeStartMarker(*s.view)->GetCenter()[0] + 2) < 1e-6);
    // From (-2, 4) to (0, 0) is sqrt(4 + 16) = 4.472, shown as 4.47. A start left over from the
    // first tape would give another length.
    s.Click(a[0], a[1]);
    QString text;
    double at[3];
    QVERIFY(LabelOf(ModelViewTestAccess::TapeLabel(*s.view), text, at));
    QCOMPARE(text, QStringLiteral("4.47 m"));
}

void TestViewTape::identicalPoints()
{
    ViewPickingScene s;
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 5);
    double p[3] = {1, 1, 0};
    // Passes the point directly, without picking, so both ends are exactly equal. A tape of zero
    // length must still get its label.
    s.view->CalculateDistanceAndRenderActor(p);
    s.view->CalculateDistanceAndRenderActor(p);
    QString text;
    double at[3];
    QVERIFY(LabelOf(ModelViewTestAccess::TapeLabel(*s.view), text, at));
    QCOMPARE(text, QStringLiteral("0.00 ft"));
}

void TestViewTape::clearing()
{
    ViewPickingScene s;
    s.Show(s.Drawing({{{0, 0}}, {{3, 4}}}, false));
    s.view->SetCurrentTool(QEL_TOOLS_DISTANCE_TAPE);
    int a[2], b[2];
    s.ToDisplay(0, 0, 0, a);
    s.ToDisplay(3, 4, 0, b);
    s.Click(a[0], a[1]);
    s.Click(b[0], b[1]);
    s.view->ClearAllDistanceTapeActors();
    QVERIFY(!ModelViewTestAccess::TapeStartMarker(*s.view));
    QVERIFY(!ModelViewTestAccess::TapeEndMarker(*s.view));
    QVERIFY(!ModelViewTestAccess::TapeLine(*s.view));
    QVERIFY(!ModelViewTestAccess::TapeLabel(*s.view));
    // The next point only starts a tape.
    double p[3] = {1, 0, 0};
    // Had clearing kept an old point as the start, this call would draw a line at once.
    s.view->CalculateDistanceAndRenderActor(p);
    QVERIFY(!ModelViewTestAccess::TapeLine(*s.view));
    QVERIFY(!ModelViewTestAccess::TapeCleared(*s.view));
}

void TestViewTape::hoverFollowsVertices()
{
    ViewPickingScene s;
    QelActor *cuboid = s.Show(s.Insert(QEL_CUBOID, 0, 0));
    s.view->SetCurrentTool(QEL_TOOLS_DISTANCE_TAPE);
    double b[6];
    cuboid->GetBounds(b);
    int corner[2];
    // VTK orders bounds as x min, x max, y min, y max, z min, z max, so this is the corner with
    // the lowest x and y and the highest z.
    s.ToDisplay(b[0], b[2], b[5], corner);
    s.Send(vtkCommand::MouseMoveEvent, corner[0], corner[1]);
    QelActor *hover = ModelViewTestAccess::TapeHoverMarker(*s.view);
    QVERIFY(hover);
    QVERIFY(std::fabs(hover->GetCenter()[0] - b[0]) < 1e-6 && std::fabs(hover->GetCenter()[1] - b[2]) < 1e-6);
    int away[2];
    s.ToDisplay(8, 8, 0, away);
    s.Send(vtkCommand::MouseMoveEvent, away[0], away[1]);
    QVERIFY(!ModelViewTestAccess::TapeHoverMarker(*s.view));
    // A click on the vertex replaces the hover marker by the start marker.
    s.Send(vtkCommand::MouseMoveEvent, corner[0], corner[1]);
    // The marker must be back before the click, or its absence afterwards would prove nothing.
    QVERIFY(ModelViewTestAccess::TapeHoverMarker(*s.view));
    s.Click(corner[0], corner[1]);
    QVERIFY(!ModelViewTestAccess::TapeHoverMarker(*s.view));
    QVERIFY(ModelViewTestAccess::TapeStartMarker(*s.view));
}

void TestViewTape::snapLabelNeedsMarker()
{
    ViewPickingScene s;
    // No mouse move has come first, so there is no snap marker to label, and the call must leave
    // neither a label nor a next prop behind.
    s.view->SnapPointIndication(QStringLiteral("End Point"));
    QVERIFY(!ModelViewTestAccess::SnapLabel(*s.view));
    QVERIFY(!s.view->GetNextDXFProp());
}

KELD_VTK_WIDGET_TEST_MAIN(TestViewTape)
#include "tst_view_tape.moc"
