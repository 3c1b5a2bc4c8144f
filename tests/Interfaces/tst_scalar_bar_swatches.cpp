// The legend's colour swatches: a black cap below the table's colours and a
// white cap above them, the points in pairs along the bar's two long edges
// at the steps of length / (N + 2), the colours of the values between the
// table's ends (linear and logarithmic), the count with the NaN swatch, the
// opacity component, indexed tables; and the caps seen in a picture.
#include "Interfaces/QelScalarBarActor.h"

#include <QTest>

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkIdList.h>
#include <vtkImageData.h>
#include <vtkLookupTable.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>
#include <vtkWindowToImageFilter.h>

#include <cmath>

namespace {

// Holds what one legend test needs, already wired. Tests may still change the table or legend
// after construction, because the swatches are read back only after a fresh render.
struct LegendScene
{
    vtkNew<vtkRenderWindow> window;
    vtkNew<vtkRenderer> renderer;
    vtkNew<vtkLookupTable> table;
    vtkNew<QelScalarBarActor> legend;

    // The views keep 256 swatches whatever the table's colour count.
    LegendScene(int colours, double r0, double r1, int swatches = 256)
    {
        window->SetSize(240, 480);
        window->AddRenderer(renderer);
        renderer->SetBackground(0.5, 0.5, 0.5);
        table->SetNumberOfTableValues(colours);
        table->SetRange(r0, r1);
        table->SetHueRange(0.667, 0.0);
        table->Build();
        table->SetBelowRangeColor(0, 0, 0, 1);
        table->SetAboveRangeColor(1, 1, 1, 1);
        legend->SetLookupTable(table);
        legend->SetMaximumNumberOfColors(swatches);
        // In the 240 x 480 window this puts the legend's corner at pixel (48, 48).
        // capsInThePicture() repeats 0.2 and 0.1 to find it, so the numbers must change together.
        legend->SetPosition(0.2, 0.1);
        legend->SetWidth(0.6);
        legend->SetHeight(0.8);
        renderer->AddActor2D(legend);
    }
    vtkPolyData *Render()
    {
        window->Render();
        return legend->GetSwatchPolyData();
    }
    // Renders anew on each call, then copies one cell's tuple: 3 values, or 4 with opacity. Cell 3
    // with 3 components starts at value 9.
    QVector<int> Colour(vtkIdType cell)
    {
        vtkUnsignedCharArray *colours = vtkUnsignedCharArray::SafeDownCast(Render()->GetCellData()->GetScalars());
        QVector<int> out;
        for (int c = 0; c < colours->GetNumberOfComponents(); ++c)
            out << colours->GetValue(cell * colours->GetNumberOfComponents() + c);
        return out;
    }
};

// Truncates instead of rounding, so 0.5 becomes 127 (from 127.5). The comparisons with it are
// exact.
QVector<int> Bytes(const double rgb[3])
{
    return {int(static_cast<unsigned char>(rgb[0] * 255.0)), int(static_cast<unsigned char>(rgb[1] * 255.0)),
            int(static_cast<unsigned char>(rgb[2] * 255.0))};
}

} // namespace

class TestScalarBarSwatches : public QObject
{
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void nanSwatchCounts();
    void opacityComponent();
    void logarithmicTable();
    void indexedTable();
    void capsInThePicture();
};

void TestScalarBarSwatches::layout_data()
{
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("swatches");
    // layout() spreads the table over 68 to 110, 42 in all: 7 colours cover 6 each, 14 cover 3
    // each.
    QTest::newRow("6 dB steps") << 7 << 256;
    QTest::newRow("3 dB steps") << 14 << 256;
    QTest::newRow("256 colours") << 256 << 256;
    QTest::newRow("64 swatches") << 64 << 64;
}

void TestScalarBarSwatches::layout()
{
    QFETCH(int, colours);
    QFETCH(int, swatches);
    LegendScene scene(colours, 68.0, 110.0, swatches);
    vtkPolyData *bar = scene.Render();
    const int n = swatches;
    // n + 2 cells lie between n + 3 pairs: for 256 swatches 518 points and 258 cells, caps
    // included.
    QCOMPARE(bar->GetNumberOfPoints(), vtkIdType(2 * n + 6));
    QCOMPARE(bar->GetNumberOfPolys(), vtkIdType(n + 2));
    auto *cellColours = vtkUnsignedCharArray::SafeDownCast(bar->GetCellData()->GetScalars());
    QCOMPARE(cellColours->GetNumberOfTuples(), vtkIdType(n + 2));
    QCOMPARE(cellColours->GetNumberOfComponents(), 3);

    // Pairs on the two long edges; steps of delta from the box start.
    double start[3], next[3];
    // Points 2 and 4 are the left ends of pairs 1 and 2, the lower and upper edge of the first
    // coloured swatch, so their distance is one step. Pair 0 cannot serve, as the cap below is ten
    // steps high.
    bar->GetPoint(2, start);
    bar->GetPoint(4, next);
    const double delta = next[1] - start[1];
    QVERIFY(delta > 0.0);
    for (int pair = 0; pair < n + 3; ++pair) {
        double left[3], right[3];
        bar->GetPoint(2 * pair, left);
        bar->GetPoint(2 * pair + 1, right);
        // With n = 256, pair 0 is at -10, pair 1 at 0, pair 257 at 256 and pair 258 at 266.
        const double offset = pair == 0 ? -10.0 : pair == n + 2 ? n + 10.0 : pair - 1.0;
        QVERIFY2(std::abs(left[1] - (start[1] + offset * delta)) < 1e-3 * (1.0 + std::abs(offset * delta)), qPrintable(QString::number(pair)));
        QCOMPARE(left[1], right[1]);
        QVERIFY(right[0] > left[0]);
        QCOMPARE(left[0], start[0]);
    }

    // Swatch i on pairs i and i + 1.
    vtkNew<vtkIdList> ids;
    bar->GetPolys()->InitTraversal();
    for (int i = 0; i < n + 2; ++i) {
        QVERIFY(bar->GetPolys()->GetNextCell(ids));
        QCOMPARE(ids->GetNumberOfIds(), vtkIdType(4));
        // Corners go round the quad: cell 1 is 2, 3, 5, 4. The order 2, 3, 4, 5 would cross its
        // edges.
        QCOMPARE(QVector<vtkIdType>({ids->GetId(0), ids->GetId(1), ids->GetId(2), ids->GetId(3)}),
                 QVector<vtkIdType>({2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2}));
    }

    QCOMPARE(scene.Colour(0), QVector<int>({0, 0, 0}));
    QCOMPARE(scene.Colour(n + 1), QVector<int>({255, 255, 255}));
    // Cell i takes the colour of the value at its upper edge: with 64 swatches, cell 1 stands for
    // 68.65625 and cell 64 for 110.
    for (int i = 1; i <= n; ++i) {
        double rgb[3];
        scene.table->GetColor(68.0 + (double(i) / n) * 42.0, rgb);
        QCOMPARE(scene.Colour(i), Bytes(rgb));
    }
}

// The NaN swatch brings four points (522 instead of 518) and a 259th colour, yet the polygon array
// still holds 258 cells.
void TestScalarBarSwatches::nanSwatchCounts()
{
    LegendScene scene(7, 68.0, 110.0);
    scene.legend->DrawNanAnnotationOn();
    vtkPolyData *bar = scene.Render();
    QCOMPARE(bar->GetNumberOfPoints(), vtkIdType(2 * 256 + 10));
    QCOMPARE(bar->GetCellData()->GetScalars()->GetNumberOfTuples(), vtkIdType(256 + 3));
    QCOMPARE(bar->GetNumberOfPolys(), vtkIdType(256 + 2));
}

void TestScalarBarSwatches::opacityComponent()
{
    LegendScene scene(7, 68.0, 110.0);
    scene.table->SetAlphaRange(0.5, 0.5);
    scene.table->ForceBuild();
    scene.legend->UseOpacityOn();
    const QVector<int> swatch = scene.Colour(3);
    QCOMPARE(swatch.size(), 4);
    QCOMPARE(swatch[3], 127);
    // The black cap does not take the table's alpha and stays opaque.
    QCOMPARE(scene.Colour(0)[3], 255);
}

void TestScalarBarSwatches::logarithmicTable()
{
    LegendScene scene(8, 1.0, 1000.0, 8);
    scene.table->SetScaleToLog10();
    scene.table->ForceBuild();
    // Even steps in the exponent: cell 4 of 8 stands for 10^1.5, about 31.6, and cell 8 for 1000.
    for (int i = 1; i <= 8; ++i) {
        double rgb[3];
        scene.table->GetColor(std::pow(10.0, 0.0 + i * 3.0 / 8), rgb);
        QCOMPARE(scene.Colour(i), Bytes(rgb));
    }
}

void TestScalarBarSwatches::indexedTable()
{
    LegendScene scene(7, 0.0, 2.0);
    scene.table->IndexedLookupOn();
    for (int v = 0; v < 3; ++v)
        scene.table->SetAnnotation(vtkVariant(v), vtkStdString(std::to_string(v)));
    vtkPolyData *bar = scene.Render();
    // The annotated values decide the count here, not the maximum of 256: three values and two
    // caps make five cells.
    QCOMPARE(bar->GetNumberOfPolys(), vtkIdType(3 + 2));
}

void TestScalarBarSwatches::capsInThePicture()
{
    LegendScene scene(7, 68.0, 110.0);
    vtkPolyData *bar = scene.Render();
    vtkNew<vtkWindowToImageFilter> grab;
    grab->SetInput(scene.window);
    grab->ReadFrontBufferOff();
    grab->Update();
    vtkImageData *image = grab->GetOutput();
    // The bar's points are relative to the legend's lower-left corner.
    int origin[2];
    const int *size = scene.window->GetSize();
    origin[0] = int(0.2 * size[0]);
    origin[1] = int(0.1 * size[1]);
    double p0[3], p1[3], pTop[3], pLast[3];
    bar->GetPoint(0, p0);
    // Point 3 is the right end of pair 1, diagonally across the black cap from point 0, so their
    // mean is the cap's centre. Pairs 257 and 258 bound the white cap.
    bar->GetPoint(3, p1);
    bar->GetPoint(2 * 257, pLast);
    bar->GetPoint(2 * 258, pTop);
    const int x = origin[0] + int((p0[0] + p1[0]) / 2);
    // VTK images count rows from the bottom, as the bar's heights do, so nothing is flipped. A
    // spot outside the picture gives -1s, which both checks below reject, instead of a read past
    // the image.
    auto pixel = [&](double y) {
        const int row = origin[1] + int(y);
        if (row < 0 || row >= image->GetDimensions()[1] || x < 0 || x >= image->GetDimensions()[0])
            return QVector<int>({-1, -1, -1});
        const auto *rgb = static_cast<unsigned char *>(image->GetScalarPointer(x, row, 0));
        return QVector<int>({rgb[0], rgb[1], rgb[2]});
    };
    const QVector<int> below = pixel((p0[1] + p1[1]) / 2);
    const QVector<int> above = pixel((pLast[1] + pTop[1]) / 2);
    QVERIFY2(below[0] >= 0 && below[0] < 10 && below[1] < 10 && below[2] < 10, qPrintable(QString::number(below[0])));
    QVERIFY2(above[0] > 245 && above[1] > 245 && above[2] > 245, qPrintable(QString::number(above[0])));
}

QTEST_MAIN(TestScalarBarSwatches)
#include "tst_scalar_bar_swatches.moc"
