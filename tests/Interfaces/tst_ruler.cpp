// The ruler of the plan and elevation views in a fixed-size window with a
// known parallel camera: construction, visibility in the style's renderer,
// label spacing, label formats per unit and cell size, the values in the
// current unit, the reversed axes of the bottom, back, right and second top
// views, rays that miss the reference plane, the margins of the label ranges,
// labels that read right in every unit as the grid zooms, and the labels as
// they appear on screen, compared with the expected texts drawn at the
// expected places.
#include "Application/QelUnitManager.h"
#include "Graphics/QelGrid.h"
#include "Graphics/QelRuler.h"
#include "Project/QelGridLimits.h"

#include "tests/Graphics/GridTestView.h"

#include <QDir>
#include <QStringList>
#include <QTest>

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkDoubleArray.h>
#include <vtkImageData.h>
#include <vtkLabeledDataMapper.h>
#include <vtkNew.h>
#include <vtkPNGWriter.h>
#include <vtkPoints.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkProperty2D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkTextMapper.h>
#include <vtkTextProperty.h>
#include <vtkWindowToImageFilter.h>

#include <cstdio>
#include <cstdlib>

namespace {

QVector<double> Values(vtkDoubleArray *a)
{
    QVector<double> v;
    for (vtkIdType i = 0; i < a->GetNumberOfTuples(); ++i)
        v << a->GetValue(i);
    return v;
}

// A value as the label mapper prints it.
QString Printed(const char *format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return QString::fromLatin1(text);
}

vtkSmartPointer<vtkImageData> Capture(vtkRenderWindow *window, const QString &fileName)
{
    window->Render();
    vtkNew<vtkWindowToImageFilter> capture;
    capture->SetInput(window);
    capture->ReadFrontBufferOff();
    capture->Update();
    vtkSmartPointer<vtkImageData> image = capture->GetOutput();
    const QString path = QDir::tempPath() + QLatin1Char('/') + fileName;
    vtkNew<vtkPNGWriter> writer;
    writer->SetFileName(path.toUtf8().constData());
    writer->SetInputData(image);
    writer->Write();
    return image;
}

int Grey(vtkImageData *image, int x, int y)
{
    return static_cast<int>(image->GetScalarComponentAsDouble(x, y, 0, 0));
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
    void rangeMargins_data();
    void rangeMargins();
    void labelsReadRightWhileZooming_data();
    void labelsReadRightWhileZooming();
    void renderedLabels_data();
    void renderedLabels();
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
    // The grid's own doubles for a tenth and a hundredth of a foot: rounded
    // to six decimals, and divided by the factor when the unit changed at a
    // metric cell.
    const double feetPerMetre = QelUnitManager::GetUnitFactor(2, 5, QEL_UNIT_DISTANCE);
    QTest::newRow("feet, 0.1 rounded by the grid") << 5 << 0.03048 << "%3.1lf" << 0.1;
    QTest::newRow("feet, 0.1 from 0.01 m") << 5 << 0.01 * 10.0 / feetPerMetre << "%3.1lf" << 0.1;
    QTest::newRow("feet, 0.01 from 0.001 m") << 5 << 0.001 * 10.0 / feetPerMetre << "%3.2lf" << 0.01;
    QTest::newRow("feet, 1 keeps") << 5 << 0.3048 << "keep" << 1.0;
    QTest::newRow("inches, 1 keeps") << 4 << 0.0254 << "keep" << 1.0;
    QTest::newRow("metres, 0.5") << 2 << 0.5 << "%3.1lf" << 0.5;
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

void TestRuler::rangeMargins_data()
{
    QTest::addColumn<double>("spacing");
    QTest::addColumn<int>("bottomBeyond"); // divisions past the visible end
    QTest::addColumn<int>("leftBeyond");
    // 60-pixel divisions in 400 x 300 pixels: the visible ends lie 3.33 and
    // 2.5 divisions from 0, so the ranges end at 4 and 3 before the margin.
    QTest::newRow("0.001 m, no margin") << 0.001 << 0 << 0;
    QTest::newRow("0.01 m, no margin") << 0.01 << 0 << 0;
    QTest::newRow("0.1 m, three") << 0.1 << 3 << 3;
    QTest::newRow("0.5 m, one") << 0.5 << 1 << 1;
    QTest::newRow("1 m, three") << 1.0 << 3 << 3;
    QTest::newRow("10 m, thirty") << 10.0 << 30 << 30;
    QTest::newRow("100 m, thirty") << 100.0 << 30 << 30;
}

void TestRuler::rangeMargins()
{
    QFETCH(double, spacing);
    QFETCH(int, bottomBeyond);
    QFETCH(int, leftBeyond);
    GridTestView view;
    view.SetView(1, 60.0 / spacing);
    QelRuler ruler;
    ruler.CalculateMarkers(view.interactor, spacing, QEL_VIEW_TYPES_TOP_1, 60.0);
    // Every division of the range gets a label, outward from 0 both ways
    // (0 twice); the last lies one short of the range's end.
    auto check = [&](vtkDoubleArray *values, int visibleEnd, int beyond) {
        const int last = visibleEnd + beyond - 1;
        QVector<double> expected;
        for (int k = 0; k <= last; ++k)
            expected << k * spacing;
        for (int k = 0; k >= -last; --k)
            expected << k * spacing;
        const QVector<double> got = Values(values);
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i)
            QVERIFY2(qAbs(got[i] - expected[i]) < 1e-9 * spacing,
                     qPrintable(QStringLiteral("label %1: %2 instead of %3").arg(i).arg(got[i]).arg(expected[i])));
    };
    check(ruler.GetBottomValues(), 4, bottomBeyond);
    check(ruler.GetLeftValues(), 3, leftBeyond);
}

void TestRuler::labelsReadRightWhileZooming_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("finestLabel"); // the first label beside 0 at the finest cell
    // The grid picks the cell in the unit's own steps while the view zooms in
    // decade by decade; one ruler follows it all the way, as in a model view.
    QTest::newRow("millimetres") << 0 << "  2";
    QTest::newRow("centimetres") << 1 << "0.2";
    QTest::newRow("metres") << 2 << "0.002";
    QTest::newRow("inches") << 4 << "0.1";
    QTest::newRow("feet") << 5 << "0.1";
}

void TestRuler::labelsReadRightWhileZooming()
{
    QFETCH(int, unit);
    QFETCH(QString, finestLabel);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
    GridTestView view;
    QelGrid grid;
    QelGridLimits *g = grid.GetProperty();
    g->viewportWidth = GridTestView::kWidth;
    g->viewportHeight = GridTestView::kHeight;
    g->viewType = 1;
    g->showGridScale = true;
    QelRuler *ruler = grid.GetRuler();
    const double factor = QelUnitManager::GetUnitFactor(2, unit, QEL_UNIT_DISTANCE);
    QString lastLabel;
    for (double pixelsPerMetre : {0.3, 3.0, 30.0, 300.0, 3000.0, 30000.0}) {
        view.SetView(1, pixelsPerMetre);
        // The grid moves one decade per update.
        for (int update = 0; update < 4; ++update)
            grid.Update({view.interactor.Get()}, false);
        const char *format = ruler->GetBottomLabelMapper()->GetLabelFormat();
        const QString where = QStringLiteral("%1 px/m, cell %2 m, format %3")
                                  .arg(pixelsPerMetre)
                                  .arg(g->cellWidth, 0, 'g', 17)
                                  .arg(QString::fromLatin1(format));
        QCOMPARE(QString::fromLatin1(ruler->GetLeftLabelMapper()->GetLabelFormat()), QString::fromLatin1(format));
        // Every label, printed as the mapper prints it, reads back as its
        // value to a thousandth of a cell: no label of a fine cell shows a
        // rounded-off number.
        const double cell = g->cellWidth * factor;
        for (vtkDoubleArray *values : {ruler->GetBottomValues(), ruler->GetLeftValues()}) {
            QVERIFY2(values->GetNumberOfTuples() >= 2, qPrintable(where));
            for (vtkIdType i = 0; i < values->GetNumberOfTuples(); ++i) {
                const double v = values->GetValue(i);
                const QString text = Printed(format, v);
                QVERIFY2(qAbs(std::strtod(text.toLatin1().constData(), nullptr) - v) < 1e-3 * cell,
                         qPrintable(where + QStringLiteral(": %1 printed \"%2\"").arg(v, 0, 'g', 17).arg(text)));
            }
        }
        // Past the finest cell only label 0 may be left in view.
        if (ruler->GetBottomValues()->GetNumberOfTuples() > 2)
            lastLabel = Printed(format, ruler->GetBottomValues()->GetValue(1));
    }
    QCOMPARE(lastLabel, finestLabel);
}

void TestRuler::renderedLabels_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("viewType");
    QTest::addColumn<double>("spacing");
    // The texts on screen from left to right (bottom, 60 pixels apart from
    // x = 20) and from bottom to top (left, 60 pixels apart from y = 30).
    QTest::addColumn<QStringList>("bottom");
    QTest::addColumn<QStringList>("left");
    const QStringList wholeBottom{" -3", " -2", " -1", "  0", "  1", "  2", "  3"};
    const QStringList wholeLeft{" -2", " -1", "  0", "  1", "  2"};
    QTest::newRow("metres, 1 m") << 2 << 1 << 1.0 << wholeBottom << wholeLeft;
    QTest::newRow("millimetres, 0.1 m") << 0 << 1 << 0.1 << QStringList{"-300", "-200", "-100", "  0", "100", "200", "300"}
                                        << QStringList{"-200", "-100", "  0", "100", "200"};
    QTest::newRow("metres, 0.01 m") << 2 << 1 << 0.01
                                    << QStringList{"-0.03", "-0.02", "-0.01", "0.00", "0.01", "0.02", "0.03"}
                                    << QStringList{"-0.02", "-0.01", "0.00", "0.01", "0.02"};
    QTest::newRow("centimetres, 0.001 m") << 1 << 1 << 0.001
                                          << QStringList{"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"}
                                          << QStringList{"-0.2", "-0.1", "0.0", "0.1", "0.2"};
    // The grid's tenth of an inch and of a foot.
    QTest::newRow("inches, 0.1 in") << 4 << 1 << 0.00254
                                    << QStringList{"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"}
                                    << QStringList{"-0.2", "-0.1", "0.0", "0.1", "0.2"};
    QTest::newRow("feet, 0.1 ft") << 5 << 1 << 0.03048
                                  << QStringList{"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"}
                                  << QStringList{"-0.2", "-0.1", "0.0", "0.1", "0.2"};
    // Reversed axes: the bottom numbers grow leftwards, in the second top
    // view the left numbers downwards.
    const QStringList reversedBottom{"  3", "  2", "  1", "  0", " -1", " -2", " -3"};
    const QStringList reversedLeft{"  2", "  1", "  0", " -1", " -2"};
    QTest::newRow("bottom view") << 2 << 2 << 1.0 << reversedBottom << wholeLeft;
    QTest::newRow("front view") << 2 << 3 << 1.0 << wholeBottom << wholeLeft;
    QTest::newRow("back view") << 2 << 4 << 1.0 << reversedBottom << wholeLeft;
    QTest::newRow("left view") << 2 << 5 << 1.0 << wholeBottom << wholeLeft;
    QTest::newRow("right view") << 2 << 6 << 1.0 << reversedBottom << wholeLeft;
    QTest::newRow("top view 2") << 2 << 7 << 1.0 << wholeBottom << reversedLeft;
}

void TestRuler::renderedLabels()
{
    QFETCH(int, unit);
    QFETCH(int, viewType);
    QFETCH(double, spacing);
    QFETCH(QStringList, bottom);
    QFETCH(QStringList, left);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
    GridTestView view;
    view.SetView(viewType, 60.0 / spacing);
    QelRuler ruler;
    // A coarse cell first, so that a format the fine cell does not set would
    // stay at whole numbers.
    ruler.CalculateMarkers(view.interactor, 10.0, static_cast<QEL_VIEW_TYPES>(viewType), 60.0);
    ruler.CalculateMarkers(view.interactor, spacing, static_cast<QEL_VIEW_TYPES>(viewType), 60.0);
    const QString name = QStringLiteral("ruler-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))
                             .replace(QLatin1Char(' '), QLatin1Char('-'))
                             .replace(QLatin1Char(','), QString());

    // The two lines, 2 pixels in from the bottom and the left border.
    vtkSmartPointer<vtkImageData> shown = Capture(view.window, name);
    QVERIFY(Grey(shown, 120, 2) > 20 && Grey(shown, 120, 2) < 100);
    QVERIFY(Grey(shown, 2, 230) > 20 && Grey(shown, 2, 230) < 100);
    QCOMPARE(Grey(shown, 120, 5), 0);

    // The labels alone, beside the expected texts drawn with the ruler's
    // text settings where the labels belong: bottom labels on the bottom
    // border at the divisions, left labels on the left border. Label 0 is
    // drawn by both passes of each axis.
    ruler.GetBottomLineActor()->VisibilityOff();
    ruler.GetLeftLineActor()->VisibilityOff();
    vtkSmartPointer<vtkImageData> labels = Capture(view.window, QStringLiteral("labels-") + name);

    vtkNew<vtkRenderWindow> expectedWindow;
    expectedWindow->SetSize(GridTestView::kWidth, GridTestView::kHeight);
    vtkNew<vtkRenderer> expectedRenderer;
    expectedRenderer->SetBackground(0.0, 0.0, 0.0);
    expectedWindow->AddRenderer(expectedRenderer);
    QList<vtkSmartPointer<vtkActor2D>> texts;
    auto place = [&](const QString &text, double x, double y, vtkLabeledDataMapper *like) {
        vtkNew<vtkTextMapper> mapper;
        mapper->SetInput(text.toLatin1().constData());
        mapper->GetTextProperty()->ShallowCopy(like->GetLabelTextProperty());
        auto actor = vtkSmartPointer<vtkActor2D>::New();
        actor->SetMapper(mapper);
        actor->GetProperty()->SetColor(0.66, 0.66, 0.66);
        actor->SetPosition(x, y);
        expectedRenderer->AddActor2D(actor);
        texts << actor;
    };
    for (int i = 0; i < bottom.size(); ++i) {
        place(bottom[i], 20 + 60 * i, 0, ruler.GetBottomLabelMapper());
        if (i == bottom.size() / 2)
            place(bottom[i], 20 + 60 * i, 0, ruler.GetBottomLabelMapper());
    }
    for (int i = 0; i < left.size(); ++i) {
        place(left[i], 0, 30 + 60 * i, ruler.GetLeftLabelMapper());
        if (i == left.size() / 2)
            place(left[i], 0, 30 + 60 * i, ruler.GetLeftLabelMapper());
    }
    vtkSmartPointer<vtkImageData> expected = Capture(expectedWindow, QStringLiteral("expected-") + name);

    int lit = 0;
    int differing = 0;
    for (int y = 0; y < GridTestView::kHeight; ++y) {
        for (int x = 0; x < GridTestView::kWidth; ++x) {
            const int a = Grey(labels, x, y);
            const int b = Grey(expected, x, y);
            lit += b > 100;
            differing += qAbs(a - b) > 24;
        }
    }
    QVERIFY2(lit > 100, qPrintable(QStringLiteral("%1 lit pixels").arg(lit)));
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ; see labels-%2 and expected-%2 in %3")
                                            .arg(differing)
                                            .arg(name)
                                            .arg(QDir::tempPath())));
}

QTEST_MAIN(TestRuler)
#include "tst_ruler.moc"
