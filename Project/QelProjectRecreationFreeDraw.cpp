// Re-creating free drawings from their property records: a drawing's step
// for undo and redo, a whole drawing, and the drawings of the project file
// drawn through the point-list step.
#include "Project/QelProject.h"
#include "Project/QelProjectRecreation.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObjectFactory.h"
#include "Layers/QelLayer.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProjectSettings.h"
#include "Undo/QelObjectProperties.h"

#include <vtkPoints.h>
#include <vtkPolyData.h>

namespace {

const QVector<int> kNoPartialValues;

// A copy of the drawing's points for its undo record.
vtkPoints *CopyOfOutline(QelFreeDraw *drawing)
{
    vtkPoints *copy = vtkPoints::New();
    if (vtkPoints *points = drawing->GetVTKPoints())
        copy->DeepCopy(points);
    return copy;
}

} // namespace

namespace QelProjectRecreation {

bool ObjectRecreation::FreeDraw()
{
    layer = FindLayer(false);
    if (!layer)
        return false;
    vtkPoints *points = record.freeDrawPoints;
    if (!points) {
        Render(false);
        return true;
    }
    const QVector3D cursor = project.getMousePos();
    // A step of a drawing goes back to the record's points. With a drawing in
    // progress the step's drawing becomes the current one; without one (the
    // drawing was finished since) the step still goes to its own drawing,
    // found by its identity, and no drawing becomes current.
    const bool step = points->GetNumberOfPoints() >= 2 && !record.freeDrawComplete;
    auto *stepDrawing = step ? dynamic_cast<QelFreeDraw *>(layer->GetObjectWithId(record.objectGUID)) : nullptr;
    if (step && (project.getCurFreeDrawObject() || stepDrawing)) {
        if (project.getCurFreeDrawObject())
            project.setCurFreeDrawObject(stepDrawing);
        if (QelFreeDraw *drawing = stepDrawing) {
            drawing->RevertToPoints(points, record.isClosed, false, cursor);
            Hub()->UpdateFreeDrawPointsInUI(points, drawing->IsDrawingInProgress());
            if (drawing->IsClosedSurface() && !fromFile) {
                drawing->CalculateFaces();
                drawing->ComputeFaceNormals();
            }
        }
        Render(false);
        return true;
    }

    if (!IdentityFree())
        return false;
    auto *drawing = dynamic_cast<QelFreeDraw *>(QelObjectFactory::CreateObject(QEL_FREE_DRAW, false));
    if (!drawing)
        return false;
    made = drawing;
    QelProjectSettings *settings = project.projectSettings;
    drawing->SetConversionFactor(1.0);
    drawing->SetInput(record.polyData);
    TakeRecordIdentity(drawing);
    drawing->SetLayerColourFlag(settings->showLayerColour);
    drawing->SetShowNames(settings->showAnnotations);
    drawing->SetCenterPosition(record.centerPosition);
    drawing->SetRepresentation(settings->geometryRepresentation);
    drawing->SetIsGrouped(record.isGrouped);
    if (!Place(drawing))
        return false;
    project.setCurFreeDrawObject(drawing);

    if (record.freeDrawComplete) {
        std::vector<float> flat;
        flat.reserve(size_t(points->GetNumberOfPoints()) * 3);
        for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
            const double *p = points->GetPoint(i);
            flat.insert(flat.end(), {float(p[0]), float(p[1]), float(p[2])});
        }
        drawing->AddPoints(flat, record.isClosed);
    } else {
        drawing->RevertToPoints(points, record.isClosed, false, cursor);
    }
    drawing->UpdateOCCShape();
    drawing->UpdateMappers();
    Hub()->UpdateFreeDrawPointsInUI(points, false);
    if (record.hasMlvaData) {
        SetMultiLevelPoints(drawing, record);
        drawing->setIsMultiLevelVA(true);
        drawing->setMlvaFaceCount(record.mlvaFaceCount);
        Hub()->UpdateMultiLevelPointsInUI();
    }
    if (record.transform)
        drawing->SetTransform(record.transform, true);
    // The typed rotations stand as recorded, as for the primitives.
    SetTypedRotations(drawing, record);
    if (!fromFile)
        FacePair(drawing);
    if (HasShape(drawing))
        drawing->UpdateLSTransform(nullptr);
    RecordFaceStates(drawing);
    Hub()->UpdatePredictionAndThroughCheckBoxesInUI(drawing, false);
    Render(false);
    return Complete(drawing);
}

bool ObjectRecreation::DrawOutline(std::vector<float> &points, bool closed, int triangles,
                                   const std::function<void(QelFreeDraw *)> &recordAddition)
{
    layer = FindLayer(true);
    QelFreeDraw *drawing = nullptr;
    if (layer && IdentityFree())
        drawing = dynamic_cast<QelFreeDraw *>(QelObjectFactory::CreateObject(QEL_FREE_DRAW, false));
    try {
        if (drawing) {
            made = drawing;
            drawing->SetConversionFactor(1.0);
            TakeRecordIdentity(drawing);
            drawing->SetIsGrouped(record.isGrouped);
            if (!Place(drawing))
                drawing = nullptr;
        }
        if (drawing) {
            // Outside a file the drawing is recorded for undo and picked
            // below, once nothing can fail any more.
            project.setCurFreeDrawObject(drawing);
            project.AddPointToFreeDrawObject(points, closed, true);
            project.setCurFreeDrawObject(nullptr);
            if (record.transform)
                drawing->SetTransform(record.transform, true);
        }

        CountNameInUse(project, record.objectType, record.objectName, &project.freeDrawCount);

        if (drawing && fromFile) {
            SetRecordDimensions(drawing, record);
            drawing->ApplyPrimitiveProperties(true, false);
            drawing->CalculateFaces();
            drawing->SetIsMeshed(isMeshed);
            if (record.hasMlvaData) {
                SetMultiLevelPoints(drawing, record);
                drawing->setIsMultiLevelVA(true);
                // The aid keeps the reference point it was drawn about, as a
                // grouped aid does.
                double reference[3] = {record.mlvaReferencePoint[0], record.mlvaReferencePoint[1],
                                       record.mlvaReferencePoint[2]};
                drawing->SetReferencePoint(reference);
            }
            const int count = faces.prediction.size();
            ApplyFaceStates(drawing, count, faces.prediction, faces.offsets, faces.through, faces.reflective);
            LogShortList("surface-name", faces.names.size(), count, drawing->GetName());
            for (int face = 0; face < count && face < faces.names.size(); ++face)
                RenameSurface(drawing, face, faces.names[face]);
            TakeReferencePoint(QelActor::SafeDownCast(drawing->GetActor()), record.referencePointId, true);
            drawing->SetNoOfTriangles(triangles);
            if (drawing->ContainsPrediction() && !drawing->GetIsMeshed())
                Hub()->AddObjectToMeshList(drawing);
        } else if (drawing) {
            project.AddToPickedList(drawing->GetObjectGUID(), true);
            project.HighLightActors(true);
            Render(false);
            recordAddition(drawing);
        }
    } catch (...) {
        // The caller hears of the failure; no half-drawn object stays, and
        // no pick names it.
        if (drawing) {
            QList<QString> picked = project.getPickedIdList();
            if (picked.removeAll(drawing->GetObjectGUID()))
                project.setPickedIdList(picked);
        }
        DiscardHalfBuilt();
        throw;
    }
    made = nullptr;
    return drawing != nullptr;
}

} // namespace QelProjectRecreation

bool QelProject::CreateFreeDrawObjectsFromProperties(const QelObjectProperties &record, bool fromFile,
                                                     double *point, const QVector<int> &predictionStates,
                                                     const QVector<double> &listeningOffsets,
                                                     const QVector<int> &throughStates,
                                                     const QVector<int> &reflectiveProperties,
                                                     std::vector<float> &points,
                                                     const QVector<QString> &surfaceNames, bool outlineClosed,
                                                     bool isMeshed, int numberOfTriangles)
{
    Q_UNUSED(point);
    // The file holds no partial values for drawings.
    const QelProjectRecreation::FaceLists faces{predictionStates, listeningOffsets, throughStates,
                                                reflectiveProperties, kNoPartialValues, kNoPartialValues,
                                                kNoPartialValues, surfaceNames};
    QelProjectRecreation::ObjectRecreation recreation(*this, record, fromFile, faces, isMeshed, nullptr);
    return recreation.DrawOutline(points, outlineClosed, numberOfTriangles, [this](QelFreeDraw *drawing) {
        if (actionExecution)
            RecordFreeDrawStep(drawing, CopyOfOutline(drawing), nullptr, true, true);
    });
}
