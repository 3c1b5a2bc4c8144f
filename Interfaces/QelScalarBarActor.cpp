#include "Interfaces/QelScalarBarActor.h"

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDataArray.h>
#include <vtkObjectFactory.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkScalarBarActorInternal.h>
#include <vtkScalarsToColors.h>
#include <vtkSmartPointer.h>
#include <vtkUnsignedCharArray.h>

#include <cmath>

vtkStandardNewMacro(QelScalarBarActor);

// Swatch layout along the bar, in steps of delta = length / (N + 2) from the
// start of the bar's box: pair 0 of points at -10 delta, pair k + 1 at
// k delta (k = 0..N), pair N + 2 at (N + 10) delta. Swatch 0 (-10..0) is the
// black cap, swatch i (1..N) the table colour of r0 + (i / N)(r1 - r0)
// between (i - 1) and i delta, swatch N + 1 (N..N + 10) the white cap. The
// bar's last two steps stay free for the top label.
void QelScalarBarActor::ConfigureScalarBar()
{
    vtkScalarsToColors *table = LookupTable;
    const double *range = table->GetRange();
    const bool nan = DrawNanAnnotation != 0;
    P->NumColors = table->GetIndexedLookup() ? table->GetNumberOfAnnotatedValues() : MaximumNumberOfColors;
    const int n = P->NumColors;
    P->NumSwatches = n + (nan ? 1 : 0);
    const int pairs = n + 3;
    const int numberOfPoints = 2 * pairs + (nan ? 4 : 0);

    vtkSmartPointer<vtkPoints> points = vtkSmartPointer<vtkPoints>::New();
    points->SetNumberOfPoints(numberOfPoints);
    vtkSmartPointer<vtkCellArray> polys = vtkSmartPointer<vtkCellArray>::New();
    polys->AllocateEstimate(n + 2, 4);
    vtkSmartPointer<vtkUnsignedCharArray> colours = vtkSmartPointer<vtkUnsignedCharArray>::New();
    const int components = UseOpacity ? 4 : 3;
    colours->SetNumberOfComponents(components);
    colours->SetNumberOfTuples(P->NumSwatches + 2);
    P->SwatchPts = points;
    P->Polys = polys;
    P->SwatchColors = colours;

    ScalarBarActor->SetProperty(GetProperty());
    ScalarBar->Initialize();
    ScalarBar->SetPoints(points);
    ScalarBar->SetPolys(polys);
    ScalarBar->GetCellData()->SetScalars(colours);

    const int across = P->TL[0];
    const int along = P->TL[1];
    const double delta = static_cast<double>(P->ScalarBarBox.Size[1]) / (n + 2);
    auto placePair = [&](int pair, double offset) {
        double x[3] = {0.0, 0.0, 0.0};
        x[across] = P->ScalarBarBox.Posn[across];
        x[along] = P->ScalarBarBox.Posn[along] + offset;
        points->SetPoint(2 * pair, x);
        x[across] = P->ScalarBarBox.Posn[across] + P->ScalarBarBox.Size[0];
        points->SetPoint(2 * pair + 1, x);
    };
    placePair(0, -10.0 * delta);
    for (int k = 0; k <= n; ++k)
        placePair(k + 1, k * delta);
    placePair(n + 2, (n + 10) * delta);
    // The NaN swatch is drawn by its own actor; its points only keep the count.
    for (int extra = 2 * pairs; extra < numberOfPoints; ++extra)
        points->SetPoint(extra, P->ScalarBarBox.Posn[0], P->ScalarBarBox.Posn[1], 0.0);

    auto writeColour = [&](int swatch, const double rgb[3], double opacity) {
        unsigned char *out = colours->GetPointer(components * swatch);
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<unsigned char>(rgb[c] * 255.0);
        if (components == 4)
            out[3] = static_cast<unsigned char>(UseOpacity ? opacity * 255.0 : 255.0);
    };
    for (int i = 0; i <= n + 1; ++i) {
        const vtkIdType quad[4] = {2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2};
        polys->InsertNextCell(4, quad);
        double rgb[3] = {0.0, 0.0, 0.0};
        double opacity = 1.0;
        if (i == n + 1) {
            rgb[0] = rgb[1] = rgb[2] = 1.0;
        } else if (i > 0) {
            double value;
            if (table->UsingLogScale())
                value = std::pow(10.0, std::log10(range[0]) + i * (std::log10(range[1]) - std::log10(range[0])) / n);
            else
                value = range[0] + (range[1] - range[0]) * (static_cast<double>(i) / n);
            table->GetColor(value, rgb);
            opacity = table->GetOpacity(value);
        }
        writeColour(i, rgb, opacity);
    }
    // With the NaN swatch the array has one entry more than the bar's cells.
    for (int spare = n + 2; spare < P->NumSwatches + 2; ++spare) {
        const double black[3] = {0.0, 0.0, 0.0};
        writeColour(spare, black, 1.0);
    }

    // The opacity grid behind the bar, as the base class lays it out.
    vtkSmartPointer<vtkPoints> texturePoints = vtkSmartPointer<vtkPoints>::New();
    texturePoints->SetNumberOfPoints(4);
    const double p1[2] = {static_cast<double>(P->ScalarBarBox.Posn[0]), static_cast<double>(P->ScalarBarBox.Posn[1])};
    const double p2[2] = {p1[0] + P->ScalarBarBox.Size[across], p1[1] + P->ScalarBarBox.Size[along]};
    texturePoints->SetPoint(0, p1[0], p1[1], 0.0);
    texturePoints->SetPoint(1, p2[0], p1[1], 0.0);
    texturePoints->SetPoint(2, p2[0], p2[1], 0.0);
    texturePoints->SetPoint(3, p1[0], p2[1], 0.0);
    TexturePolyData->SetPoints(texturePoints);
    const double barWidth = P->ScalarBarBox.Size[across];
    const double barHeight = P->ScalarBarBox.Size[along];
    vtkDataArray *textureCoordinates = TexturePolyData->GetPointData()->GetTCoords();
    textureCoordinates->SetTuple2(1, barWidth / TextureGridWidth, 0.0);
    textureCoordinates->SetTuple2(2, barWidth / TextureGridWidth, barHeight / TextureGridWidth);
    textureCoordinates->SetTuple2(3, 0.0, barHeight / TextureGridWidth);
}
