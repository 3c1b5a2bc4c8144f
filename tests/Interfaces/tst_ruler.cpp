// The ruler of the plan and elevation views in a fixed-size window with a
// known parallel camera: construction, visibility in the style's renderer,
// label spacing, label formats per unit and cell size, the values in the
// current unit, the reversed axes of the bottom, back, right and second top
// views, and rays that miss the reference plane.
#include "Application/QelUnitManager.h"
#include "Interfaces/QelRuler.h"

#include "tests/Graphics/GridTestView.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkDoubleArray.h>
#include <vtkLabeledDataMapper.h>
#include <vtkPoints.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkProperty2D.h>
#include <vtkTextProperty.h>

namespace {

QVector<double> Values(vtkDoubleArray *a)
{
    QVector<double> v;
    for (vtkIdType i = 0; i < a->GetNumberOfTuples(); ++i)
        v << a->GetValue(i);
    return v;
}

} // namespace

class TestRuler : public QObject
{
    Q_OBJECT
private slots:
    void init() { QelUnitManager::ResetToDefaults(); }
    void cleanup() { QelUnitManager::ResetToDefaults(); }
    void construction();
    void visibility();
    void labelSpacing_data();
    void labelSpacing();
    void labelFormat_data();
    void labelFormat();
    void axisDirections_data();
    void axisDirections();
    void missedRays();
};

void TestRuler::construction()
{
    QelRuler ruler;
    QCOMPARE(ruler.IsVisible(), 0);
    double rgb[3];
    ruler.GetBottomLineActor()->GetProperty()->GetColor(rgb);
    QCOMPARE(rgb[0], 0.33);
    QCOMPARE(ruler.GetLeftLineActor()->GetProperty()->GetLineWidth(), 1.0f);
    ruler.GetLeftLabelActor()->GetProperty()->GetColor(rgb);
    QCOMPARE(rgb[2], 0.66);
    for (vtkLabeledDataMapper *m : {ruler.GetBottomLabelMapper(), ruler.GetLeftLabelMapper()}) {
        QCOMPARE(QString::fromLatin1(m->GetLabelFormat()), QStringLiteral("%3.1lf"));
        QCOMPARE(QString::fromLatin1(m->GetFieldDataName()), QStringLiteral("Divisions"));
        QCOMPARE(m->GetLabelMode(), VTK_LABEL_FIELD_DATA);
        QCOMPARE(m->GetLabelTextProperty()->GetFontSize(), 10);
    }
    QCOMPARE(QString::fromLatin1(ruler.GetBottomValues()->GetName()), QStringLiteral("Divisions"));
    // Nothing happens without an interactor.
    ruler.CalculateMarkers(nullptr, 1.0, QEL_VIEW_TYPES_TOP_1, 60.0);
    QCOMPARE(ruler.GetBottomLabelPoints()->GetNumberOfPoints(), vtkIdType(0));
}

void TestRuler::visibility()
{
    GridTestView view;
    view.SetView(1, 60.0);
    QelRuler ruler;
    ruler.ToggleVisibility(view.interactor);
    QCOMPARE(ruler.IsVisible(), 1);
    QVERIFY(view.renderer->HasViewProp(ruler.GetBottomLineActor()));
    QVERIFY(view.renderer->HasViewProp(ruler.GetLeftLabelActor()));
    ruler.ToggleVisibility(view.interactor);
    QCOMPARE(ruler.IsVisible(), 0);
    QVERIFY(!view.renderer->HasViewProp(ruler.GetBottomLineActor()));
    QVERIFY(!view.renderer->HasViewProp(ruler.GetBottomLabelActor()));
    // The first computation puts the actors in the renderer once.
    ruler.CalculateMarkers(view.interactor, 1.0, QEL_VIEW_TYPES_TOP_1, 60.0);
    QVERIFY(view.renderer->HasViewProp(ruler.GetLeftLineActor()));
    QCOMPARE(view.renderer->GetViewProps()->GetNumberOfItems(), 4);
    ruler.CalculateMarkers(view.interactor, 1.0, QEL_VIEW_TYPES_TOP_1, 60.0);
    QCOMPARE(view.renderer->GetViewProps()->GetNumberOfItems(), 4);
}

void TestRuler::labelSpacing_data()
{
    QTest::addColumn<double>("pixelsPerMetre");
    QTest::addColumn<QVector<double>>("bottom");
    QTest::addColumn<QVector<double>>("left");
    // 400 x 300 pixels: outward from 0 both ways, 3 divisions beyond the edges,
    // labels at least 50 pixels apart; 0 comes from both passes.
    QTest::newRow("60-pixel divisions") << 60.0 << QVector<double>{0, 1, 2, 3, 4, 5, 6, 0, -1, -2, -3, -4, -5, -6}
                                        << QVector<double>{0, 1, 2, 3, 4, 5, 0, -1, -2, -3, -4, -5};
    QTest::newRow("20-pixel divisions") << 20.0 << QVector<double>{0, 3, 6, 9, 12, 0, -3, -6, -9, -12}
                                        << QVector<double>{0, 3, 6, 9, 0, -3, -6, -9};
}

void TestRuler::labelSpacing()
{
    QFETCH(double, pixelsPerMetre);
    QFETCH(QVector<double>, bottom);
    QFETCH(QVector<double>, left);
    GridTestView view;
    view.SetView(1, pixelsPerMetre);
    QelRuler ruler;
    ruler.CalculateMarkers(view.interactor, 1.0, QEL_VIEW_TYPES_TOP_1, pixelsPerMetre);
    QVector<double> b = Values(ruler.GetBottomValues());
    QVector<double> l = Values(ruler.GetLeftValues());
    for (double &v : b)
        v = std::round(v * 1e9) / 1e9 + 0.0;
    for (double &v : l)
        v = std::round(v * 1e9) / 1e9 + 0.0;
    QCOMPARE(b, bottom);
    QCOMPARE(l, left);
    QCOMPARE(ruler.GetBottomLabelPoints()->GetNumberOfPoints(), vtkIdType(bottom.size()));
    // A bottom label for division k sits at x = k on the view's bottom edge.
    double p[3];
    ruler.GetBottomLabelPoints()->GetPoint(1, p);
    QVERIFY(qAbs(p[0] - bottom[1]) < 1e-9);
    QVERIFY(qAbs(p[1] + 150.0 / pixelsPerMetre) < 1e-6);
    // The lines run along the bottom and left edges, two pixels in.
    ruler.GetBottomLinePoints()->GetPoint(0, p);
    QVERIFY(qAbs(p[0] + 200.0 / pixelsPerMetre) < 1e-6 && qAbs(p[1] + 148.0 / pixelsPerMetre) < 1e-6);
    ruler.GetLeftLinePoints()->GetPoint(1, p);
    QVERIFY(qAbs(p[0] + 198.0 / pixelsPerMetre) < 1e-6 && qAbs(p[1] - 150.0 / pixelsPerMetre) < 1e-6);
}

void TestRuler::labelFormat_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("firstStep"); // value of the label one division from 0
    const double tenthFoot = 12 * 0.0254 / 10;
    QTest::newRow("millimetres") << 0 << 0.1 << "%3.0lf" << 100.0;
    QTest::newRow("metres, 10") << 2 << 10.0 << "%3.0lf" << 10.0;
    QTest::newRow("metres, 0.1") << 2 << 0.1 << "%3.1lf" << 0.1;
    QTest::newRow("metres, 0.01") << 2 << 0.01 << "%3.2lf" << 0.01;
    QTest::newRow("metres, 0.001") << 2 << 0.001 << "%3.3lf" << 0.001;
    QTest::newRow("centimetres, 0.001") << 1 << 0.001 << "%3.1lf" << 0.1;
    QTest::newRow("centimetres, 0.01 keeps") << 1 << 0.01 << "keep" << 1.0;
    QTest::newRow("centimetres, 0.1 keeps") << 1 << 0.1 << "keep" << 10.0;
    QTest::newRow("inches, 0.1") << 4 << 0.00254 << "%3.1lf" << 0.1;
    QTest::newRow("inches, 0.01") << 4 << 0.000254 << "%3.2lf" << 0.01;
    QTest::newRow("feet, 0.1") << 5 << tenthFoot << "%3.1lf" << 0.1;
    QTest::newRow("feet, 0.01") << 5 << tenthFoot / 10 << "%3.2lf" << 0.01;
}

void TestRuler::labelFormat()
{
    QFETCH(int, unit);
    QFETCH(double, spacing);
    QFETCH(QString, format);
    QFETCH(double, firstStep);
    GridTestView view;
    // One division on screen 60 pixels long.
    view.SetView(1, 60.0 / spacing);
    QelRuler ruler;
    // A previous computation in metres with 0.01 m cells leaves "%3.2lf".
    ruler.CalculateMarkers(view.interactor, 0.01, QEL_VIEW_TYPES_TOP_1, 60.0);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
    ruler.CalculateMarkers(view.interactor, spacing, QEL_VIEW_TYPES_TOP_1, 60.0);
    const QString expected = format == QLatin1String("keep") ? QStringLiteral("%3.2lf") : format;
    QCOMPARE(QString::fromLatin1(ruler.GetBottomLabelMapper()->GetLabelFormat()), expected);
    QCOMPARE(QString::fromLatin1(ruler.GetLeftLabelMapper()->GetLabelFormat()), expected);
    QVERIFY2(qAbs(ruler.GetBottomValues()->GetValue(1) - firstStep) < 1e-9 * (1 + firstStep),
             qPrintable(QString::number(ruler.GetBottomValues()->GetValue(1), 'g', 17)));
}

void TestRuler::axisDirections_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<int>("bottomGrows"); // +1 to the right, -1 to the left
    QTest::addColumn<int>("leftGrows");   // +1 upwards, -1 downwards
    QTest::newRow("top 1") << 1 << 1 << 1;
    QTest::newRow("bottom") << 2 << -1 << 1;
    QTest::newRow("front") << 3 << 1 << 1;
    QTest::newRow("back") << 4 << -1 << 1;
    QTest::newRow("left") << 5 << 1 << 1;
    QTest::newRow("right") << 6 << -1 << 1;
    QTest::newRow("top 2") << 7 << 1 << -1;
}

void TestRuler::axisDirections()
{
    QFETCH(int, viewType);
    QFETCH(int, bottomGrows);
    QFETCH(int, leftGrows);
    GridTestView view;
    view.SetView(viewType, 60.0);
    QelRuler ruler;
    ruler.CalculateMarkers(view.interactor, 1.0, static_cast<QEL_VIEW_TYPES>(viewType), 60.0);
    auto display = [&](vtkPoints *points, vtkIdType i) {
        double p[3];
        points->GetPoint(i, p);
        view.renderer->SetWorldPoint(p[0], p[1], p[2], 1.0);
        view.renderer->WorldToDisplay();
        double d[3];
        view.renderer->GetDisplayPoint(d);
        return QPointF(d[0], d[1]);
    };
    // Labels 1 and 2 are divisions 1 and 2 of the positive pass.
    vtkDoubleArray *bottom = ruler.GetBottomValues();
    QVERIFY(bottom->GetNumberOfTuples() > 3);
    QVERIFY(qAbs(bottom->GetValue(1) - 1.0) < 1e-9 && qAbs(bottom->GetValue(2) - 2.0) < 1e-9);
    const double dx = display(ruler.GetBottomLabelPoints(), 2).x() - display(ruler.GetBottomLabelPoints(), 1).x();
    QVERIFY2(qAbs(dx - 60.0 * bottomGrows) < 1e-6, qPrintable(QString::number(dx)));
    vtkDoubleArray *left = ruler.GetLeftValues();
    QVERIFY(qAbs(left->GetValue(1) - 1.0) < 1e-9);
    const double dy = display(ruler.GetLeftLabelPoints(), 2).y() - display(ruler.GetLeftLabelPoints(), 1).y();
    QVERIFY2(qAbs(dy - 60.0 * leftGrows) < 1e-6, qPrintable(QString::number(dy)));
    // Bottom labels lie along the bottom edge, left labels along the left edge.
    QVERIFY(qAbs(display(ruler.GetBottomLabelPoints(), 1).y()) < 3.0);
    QVERIFY(qAbs(display(ruler.GetLeftLabelPoints(), 1).x()) < 3.0);
}

void TestRuler::missedRays()
{
    // The front camera looks along the plane z = 0: both lines collapse onto
    // the origin.
    GridTestView view;
    view.SetView(3, 60.0);
    const double origin[3] = {0, 0, 0};
    const double up[3] = {0, 0, 1};
    view.style->SetReferencePlaneParameter(origin, up);
    QelRuler ruler;
    ruler.CalculateMarkers(view.interactor, 1.0, QEL_VIEW_TYPES_FRONT, 60.0);
    for (vtkPoints *points : {ruler.GetBottomLinePoints(), ruler.GetLeftLinePoints()}) {
        for (vtkIdType i = 0; i < 2; ++i) {
            double p[3];
            points->GetPoint(i, p);
            QCOMPARE(QVector<double>({p[0], p[1], p[2]}), QVector<double>({0, 0, 0}));
        }
    }
}

QTEST_MAIN(TestRuler)
#include "tst_ruler.moc"
