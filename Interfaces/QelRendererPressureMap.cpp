// QelRenderer: the pressure map (one coloured surface per meshed listening
// surface and view) and the colour legends of the four views.
#include "Interfaces/QelRenderer.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelLookupTable.h"
#include "Interfaces/QelColourLegendPlacement.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelPressureMapScale.h"
#include "Interfaces/QelScalarBarActor.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelListeningSurfaceActor.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkDataObject.h>
#include <vtkDataSetAttributes.h>
#include <vtkDataSetMapper.h>
#include <vtkLabelPlacementMapper.h>
#include <vtkLookupTable.h>
#include <vtkPointSetToLabelHierarchy.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkTextProperty.h>
#include <vtkThreshold.h>

namespace {

// Levels above this mark points without a result (stored as 9999.99).
constexpr double kLastLevel = 9999.0;

bool LabelsOn(const QelProject *project)
{
    return project && project->projectSettings && project->projectSettings->IsDevelopmentMode() &&
           project->projectSettings->showSPLValues;
}

std::vector<QelListeningSurfaceActor *> RecordsOfView(const QelPrediction *prediction, int view)
{
    switch (view) {
    case 0: return prediction->GetView1PressureMapActors();
    case 1: return prediction->GetView2PressureMapActors();
    case 2: return prediction->GetView3PressureMapActors();
    case 3: return prediction->GetView4PressureMapActors();
    default: return {};
    }
}

// The pressure-map colour table over the scale, black below and white above it.
vtkLookupTable *PrepareColourTable(const QelPressureMapScale &scale)
{
    QelLookupTable *tables = QelLookupTable::GetInstance();
    tables->BuildLookupTable("jetMatlabColorMap", scale.colours, true);
    vtkLookupTable *table = vtkLookupTable::SafeDownCast(tables->GetLookupTable("jetMatlabColorMap"));
    if (!table)
        return nullptr;
    table->SetRange(scale.minimum, scale.maximum);
    table->SetBelowRangeColor(0.0, 0.0, 0.0, 1.0);
    table->SetAboveRangeColor(1.0, 1.0, 1.0, 1.0);
    table->UseBelowRangeColorOn();
    table->UseAboveRangeColorOn();
    table->BuildSpecialColors();
    return table;
}

// One view's record of one surface: its own copy of the mesh, the cells with
// a result only, coloured through the shared table.
QelListeningSurfaceActor *BuildRecord(const QelListeningSurefaceData &surface, vtkLookupTable *table,
                                      const QelPressureMapScale &scale, double opacity, bool labels,
                                      const QString &fontFile)
{
    vtkSmartPointer<vtkPolyData> mesh = vtkSmartPointer<vtkPolyData>::New();
    mesh->DeepCopy(surface.polyData);

    vtkSmartPointer<vtkThreshold> withResult = vtkSmartPointer<vtkThreshold>::New();
    withResult->SetInputData(mesh);
    withResult->SetInputArrayToProcess(0, 0, 0, vtkDataObject::FIELD_ASSOCIATION_POINTS,
                                       vtkDataSetAttributes::SCALARS);
    withResult->SetThresholdFunction(vtkThreshold::THRESHOLD_LOWER);
    withResult->SetLowerThreshold(kLastLevel);
    withResult->AllScalarsOn();

    vtkSmartPointer<vtkDataSetMapper> mapper = vtkSmartPointer<vtkDataSetMapper>::New();
    mapper->SetInputConnection(withResult->GetOutputPort());
    mapper->SetScalarModeToUsePointData();
    mapper->ScalarVisibilityOn();
    mapper->SetLookupTable(table);
    mapper->UseLookupTableScalarRangeOff();
    mapper->SetScalarRange(scale.minimum, scale.maximum);
    mapper->ReleaseDataFlagOn();

    auto *record = new QelListeningSurfaceActor;
    record->actor = vtkActor::New();
    record->actor->SetMapper(mapper);
    record->actor->GetProperty()->SetRepresentationToSurface();
    record->actor->GetProperty()->SetOpacity(opacity);
    record->actor->GetProperty()->LightingOff();
    record->actor->PickableOff();
    record->actor->SetVisibility(surface.isLayerVisible);

    if (labels) {
        vtkSmartPointer<vtkPointSetToLabelHierarchy> hierarchy = vtkSmartPointer<vtkPointSetToLabelHierarchy>::New();
        hierarchy->SetInputData(mesh);
        hierarchy->SetLabelArrayName("labels");
        hierarchy->SetSizeArrayName("sizes");
        if (!fontFile.isEmpty()) {
            hierarchy->GetTextProperty()->SetFontFamily(VTK_FONT_FILE);
            hierarchy->GetTextProperty()->SetFontFile(fontFile.toUtf8().constData());
        }
        vtkSmartPointer<vtkLabelPlacementMapper> placement = vtkSmartPointer<vtkLabelPlacementMapper>::New();
        placement->SetInputConnection(hierarchy->GetOutputPort());
        record->labelActor = vtkActor2D::New();
        record->labelActor->SetMapper(placement);
        record->labelActor->VisibilityOff();
    }
    record->layerName = surface.layerName;
    record->objectId = surface.objectId;
    record->faceId = surface.faceId;
    return record;
}

void ConfigureLegend(QelScalarBarActor *legend, vtkLookupTable *table, const QelPressureMapScale &scale)
{
    legend->SetTitle(scale.title.toUtf8().constData());
    legend->SetLabelFormat(scale.labelFormat.toUtf8().constData());
    legend->SetLookupTable(table);
    legend->SetOrientationToVertical();
    legend->DrawBackgroundOn();
    legend->SetAnnotationLeaderPadding(1);
    legend->GetLabelTextProperty()->BoldOn();
    legend->SetNumberOfLabels(scale.labels);
}

} // namespace

void QelRenderer::RenderPressureMap(QelProject *project, const QList<QelModelSpaceView *> &views,
                                    const bool &gridView, bool forScreenshot)
{
    if (!project || !project->prediction || !project->projectSettings)
        return;
    QelPrediction *prediction = project->prediction;
    const QelPressureMapScale scale = QelPressureMapScale::FromSettings(*project->projectSettings);
    vtkLookupTable *table = PrepareColourTable(scale);
    if (!table)
        return;

    if (prediction->GetView1PressureMapActors().empty()) {
        const bool labels = LabelsOn(project);
        QString fontFile;
        if (labels && !QelCommonUtils::GetFontFileName(QStringLiteral("Helvetica.ttc"), fontFile))
            fontFile.clear();
        const double opacity = project->projectSettings->pressureMapOpacity;
        for (int index = 0; index < prediction->GetNumberOfListeningSurfaces(); ++index) {
            const QelListeningSurefaceData *surface = prediction->GetListeningSurfaceData(index);
            if (!surface || !surface->polyData)
                continue;
            std::vector<QelListeningSurfaceActor *> records;
            for (int view = 0; view < 4; ++view)
                records.push_back(BuildRecord(*surface, table, scale, opacity, labels, fontFile));
            prediction->AddListeningSurfaceActor(records);
        }
        if (prediction->GetView1PressureMapActors().empty())
            return;
    }

    project->SetListeningSurfaceOpacity(0.0);
    for (int view = 0; view < views.size() && view < 4; ++view)
        addPressureMapActors(true, RecordsOfView(prediction, view), views.at(view), QString(), false);

    for (QelModelSpaceView *view : views) {
        if (view && view->GetColourBarActor())
            ConfigureLegend(view->GetColourBarActor(), table, scale);
    }
    for (QelModelSpaceView *view : views) {
        if (view)
            view->ShowColorBar(true);
    }
    // Placed once shown: placement passes hidden legends by.
    QelColourLegendPlacement::PlaceLegends(views, gridView, forScreenshot);
}

void QelRenderer::addPressureMapActors(bool add, const std::vector<QelListeningSurfaceActor *> &records,
                                       QelModelSpaceView *view, const QString &objectId, const bool &byObject)
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    QelProject *active = projects ? projects->GetActiveProject() : nullptr;
    if (!active || !view)
        return;
    const bool labels = LabelsOn(active);
    for (QelListeningSurfaceActor *record : records) {
        if (!record || (byObject && record->objectId != objectId))
            continue;
        for (vtkProp *prop : {static_cast<vtkProp *>(record->actor),
                              labels ? static_cast<vtkProp *>(record->labelActor) : nullptr}) {
            if (!prop)
                continue;
            if (add)
                view->AddVtkProp(prop);
            else
                view->RemoveVtkProp(prop);
        }
    }
}

void QelRenderer::ClearPressureMap(QelProject *project, const QList<QelModelSpaceView *> &views,
                                   const bool &clearSurfaces)
{
    if (!project || !project->prediction)
        return;
    QelPrediction *prediction = project->prediction;
    for (int view = 0; view < views.size() && view < 4; ++view)
        addPressureMapActors(false, RecordsOfView(prediction, view), views.at(view), QString(), false);
    for (QelModelSpaceView *view : views) {
        if (view)
            view->ShowColorBar(false);
    }
    if (clearSurfaces)
        prediction->ClearListeningSurfaces();
    project->SetListeningSurfaceOpacity(0.5);
    prediction->isPressureMapShown = false;
}

void QelRenderer::ClearPressureMapForObject(QelProject *project, const QList<QelModelSpaceView *> &views,
                                            const QString &objectId)
{
    if (!project || !project->prediction)
        return;
    QelPrediction *prediction = project->prediction;
    for (int view = 0; view < views.size() && view < 4; ++view)
        addPressureMapActors(false, RecordsOfView(prediction, view), views.at(view), objectId, true);
    prediction->ClearListeningSurfacesByObjectID(objectId);
    project->SetListeningSurfaceOpacityForObject(0.5, objectId);
    if (!prediction->GetView1PressureMapActors().empty())
        return;
    prediction->isPressureMapShown = false;
    for (QelModelSpaceView *view : views) {
        if (view)
            view->ShowColorBar(false);
    }
}
