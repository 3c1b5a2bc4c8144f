// QelModelSpaceView: the distance tape between two picked points, its label
// in the current distance unit, and the label naming a snap point.
#include "Interfaces/QelModelSpaceView.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkIntArray.h>
#include <vtkLabelPlacementMapper.h>
#include <vtkLineSource.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPointSetToLabelHierarchy.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkStringArray.h>
#include <vtkTextProperty.h>

#include <cmath>

void QelModelSpaceView::ShowLabel(vtkActor2D *label, const double *point, const QString &text, bool fullStyle)
{
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(point);
    vtkNew<vtkPolyData> data;
    data->SetPoints(points);
    const QByteArray utf8 = text.toUtf8();
    vtkNew<vtkStringArray> labels;
    labels->SetName("labels");
    labels->InsertNextValue(utf8.constData());
    vtkNew<vtkIntArray> sizes;
    sizes->SetName("sizes");
    sizes->InsertNextValue(text.size());
    data->GetPointData()->AddArray(labels);
    data->GetPointData()->AddArray(sizes);

    vtkNew<vtkPointSetToLabelHierarchy> hierarchy;
    hierarchy->SetInputData(data);
    hierarchy->SetLabelArrayName("labels");
    hierarchy->SetPriorityArrayName("sizes");
    QString fontFile;
    if (QelCommonUtils::GetFontFileName(QStringLiteral("Helvetica.ttc"), fontFile)) {
        vtkTextProperty *style = hierarchy->GetTextProperty();
        style->SetFontFamily(VTK_FONT_FILE);
        style->SetFontFile(fontFile.toUtf8().constData());
        if (fullStyle) {
            style->SetFontSize(16);
            style->SetBackgroundColor(1.0, 1.0, 1.0);
            style->SetBackgroundOpacity(1.0);
            style->SetColor(0.0, 0.0, 0.0);
            style->FrameOn();
            style->SetFrameColor(0.0, 0.0, 0.0);
            style->SetFrameWidth(2);
        }
    }
    vtkNew<vtkLabelPlacementMapper> mapper;
    mapper->SetInputConnection(hierarchy->GetOutputPort());
    label->SetMapper(mapper);
    label->VisibilityOn();
}

void QelModelSpaceView::CalculateDistanceAndRenderActor(double *point)
{
    if (!point)
        return;
    const double factor =
        QelUnitManager::GetUnitFactor(2, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
    if (distanceTapeCleared) {
        for (int i = 0; i < 3; ++i)
            distanceTapeStart[i] = point[i];
        distanceTapeCleared = false;
        return;
    }
    vtkNew<vtkLineSource> line;
    line->SetPoint1(distanceTapeStart);
    line->SetPoint2(point);
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(line->GetOutputPort());
    if (!distanceTapeLineActor)
        distanceTapeLineActor = vtkActor::New();
    distanceTapeLineActor->SetMapper(mapper);
    vtkProperty *look = distanceTapeLineActor->GetProperty();
    look->SetLineWidth(4.0f);
    look->SetLineStipplePattern(0xFFFF);
    look->SetLineStippleRepeatFactor(15);
    look->SetColor(1.0, 1.0, 1.0);
    currentRenderer->AddActor(distanceTapeLineActor);

    double d2 = 0.0;
    double middle[3];
    for (int i = 0; i < 3; ++i) {
        d2 += (point[i] - distanceTapeStart[i]) * (point[i] - distanceTapeStart[i]);
        middle[i] = (distanceTapeStart[i] + point[i]) / 2.0;
    }
    const double distance = factor * std::sqrt(d2);
    distanceTapeCleared = true;
    const QString text = QString::number(distance, 'f', 2) + QLatin1Char(' ')
        + QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false);
    if (!distanceTapeLabelActor)
        distanceTapeLabelActor = vtkActor2D::New();
    ShowLabel(distanceTapeLabelActor, middle, text, true);
    currentRenderer->AddActor2D(distanceTapeLabelActor);
}

void QelModelSpaceView::ClearAllDistanceTapeActors()
{
    distanceTapeCleared = true;
    ReleaseMarker(currentRenderer, distanceTapeHoverMarker);
    ReleaseMarker(currentRenderer, distanceTapeStartMarker);
    ReleaseMarker(currentRenderer, distanceTapeEndMarker);
    if (distanceTapeLineActor) {
        currentRenderer->RemoveActor(distanceTapeLineActor);
        distanceTapeLineActor->Delete();
        distanceTapeLineActor = nullptr;
    }
    if (distanceTapeLabelActor) {
        currentRenderer->RemoveActor2D(distanceTapeLabelActor);
        distanceTapeLabelActor->Delete();
        distanceTapeLabelActor = nullptr;
    }
}

void QelModelSpaceView::SnapPointIndication(QString text)
{
    if (!snappedProp)
        return;
    if (!snapLabelActor)
        snapLabelActor = vtkActor2D::New();
    ShowLabel(snapLabelActor, snappedProp->GetCenter(), text, false);
    currentRenderer->AddActor2D(snapLabelActor);
}
