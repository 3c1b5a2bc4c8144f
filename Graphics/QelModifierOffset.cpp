// The offset copy of QelModifier: a copy of one object, moved by an offset
// in world axes or in the object's own, with its faces' states; the source
// stays where it is and stays selected.
#include "Graphics/QelModifier.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelOffsetModifierProperties.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Undo/QelActionExecution.h"

#include <vtkActor.h>

#include <vector>

namespace {

void LogModifierOffset(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

QelAxesIndicator *GizmoOf(QelObject *object)
{
    QelActor *actor = QelActor::SafeDownCast(object->GetActor());
    return actor ? actor->GetAxisIndicator() : nullptr;
}

// The offset as a world vector: the settings' values along world x, y and z,
// or along the object's local axes (none without a handle to tell them).
void OffsetVector(QelObject *source, const QelOffsetModifierProperties *settings, double *offset)
{
    const double along[3] = {settings->getXPos(), settings->getYPos(), settings->getZPos()};
    if (!settings->getIsLocalOffset()) {
        for (int i = 0; i < 3; ++i)
            offset[i] = along[i];
        return;
    }
    for (int i = 0; i < 3; ++i)
        offset[i] = 0.0;
    QelAxesIndicator *gizmo = GizmoOf(source);
    if (!gizmo)
        return;
    for (int axis = 0; axis < 3; ++axis) {
        for (int i = 0; i < 3; ++i)
            offset[i] += along[axis] * gizmo->axisDirections[axis][i];
    }
}

// Whether the source would stand inside the venue limits once moved by the
// offset; the source is put back as it was either way.
bool OffsetWithinLimits(QelObject *source, const double *offset)
{
    QelPrimitiveProperties *properties = source->GetPrimitiveProperties();
    const float at[3] = {properties->getX(), properties->getY(), properties->getZ()};
    properties->setX(float(at[0] + offset[0]));
    properties->setY(float(at[1] + offset[1]));
    properties->setZ(float(at[2] + offset[2]));
    const bool valid = source->ArePropertiesValid();
    properties->setX(at[0]);
    properties->setY(at[1]);
    properties->setZ(at[2]);
    return valid;
}

} // namespace

int QelModifier::PerformOffsetOperation(QelProject *project)
{
    LogModifierOffset(QEL_LOG_DEBUG, QStringLiteral("Perform offset operation... Method QelModifier::PerformOffsetOperation Start"));
    QelObject *source = nullptr;
    const int selected = SingleSelection(project, OFFSET_MANY_SELECTED, source);
    if (selected != MODIFIER_DONE)
        return selected;
    const QEL_OBJECT_TYPE kind = source->GetPrimitiveType();
    if (kind == QEL_GROUPED_OBJECT || kind == QEL_GROUPED_SYSTEM_OBJECT)
        return GROUPED_OBJECT;
    if (kind == QEL_SYSTEM_OBJECT)
        return SYSTEM_OBJECT;
    // Without a record there is nothing to copy the placement from.
    if (!source->GetPrimitiveProperties())
        return OBJECT_MISSING;

    // The offset and the limits are settled before the copy exists, so that
    // a refusal leaves no trace (not even a default name handed out).
    double offset[3];
    OffsetVector(source, project->getOffsetModifierProps(), offset);
    if (!OffsetWithinLimits(source, offset))
        return OFFSET_OUTSIDE_LIMITS;

    QelLayer *layer = source->GetLayer();
    QelObject *copy = nullptr;
    if (kind == QEL_FREE_DRAW) {
        // The project's copy of a drawing is already on the source's layer.
        copy = project->GetObjectDuplicate(source, false, false, false);
        if (copy)
            copy->SetName(project->GetNameForObjectType(kind));
    } else {
        copy = QelObjectFactory::CreateObject(kind, true);
    }
    if (!copy)
        return OBJECT_MISSING;
    if (kind == QEL_MODIFIED_OBJECT)
        copy->SetInput(source->GetUntransformedData());
    QelPrimitiveProperties *properties = copy->GetPrimitiveProperties();
    properties->SetType(kind);
    properties->DeepCopy(source->GetPrimitiveProperties());
    QelProjectSettings *settings = project->projectSettings;
    if (settings)
        copy->SetRepresentation(settings->geometryRepresentation);

    const QelPrimitiveProperties *from = source->GetPrimitiveProperties();
    const QVector3D at(float(from->getX() + offset[0]), float(from->getY() + offset[1]),
                       float(from->getZ() + offset[2]));
    properties->setX(at.x());
    properties->setY(at.y());
    properties->setZ(at.z());
    copy->SetCenterPosition(at);
    copy->SetConversionFactor(1.0);
    copy->SetLayer(layer);
    if (settings) {
        copy->SetLayerColourFlag(settings->showLayerColour);
        copy->SetShowNames(settings->showAnnotations);
    }
    if (kind == QEL_MODIFIED_OBJECT)
        copy->SetShape(source->GetShape());
    copy->Initialize();
    if (kind != QEL_FREE_DRAW && layer)
        layer->InsertObject(copy);

    copy->setIsOffset(true);
    copy->CalculateFaces();
    copy->ComputeFaceNormals();
    QelActor *sourceActor = QelActor::SafeDownCast(source->GetActor());
    const long long referencePointId = sourceActor ? sourceActor->GetRefPointId() : -1;
    for (int face = 0; face < copy->GetNumberOfFaces(); ++face) {
        copy->SetReflectiveProperty(face, source->GetReflectiveProperty(face));
        copy->SetAsThrough(face, source->GetFaceThroughState(face), true, true);
        copy->SetFaceAsListeningSurface(face, source->GetFacePredictionState(face), source->GetLSOffsetForFace(face),
                                        true, true);
    }

    QelViewRequests *canvas = QelViewRequests::Exist() ? QelViewRequests::Views() : nullptr;
    if (canvas)
        canvas->Render(false, false, false);
    if (!copy->IsRendered())
        copy->Update(QelProject::ModelViewInteractors(), false);
    if (vtkActor *actor = copy->GetActor()) {
        const double *b = actor->GetBounds();
        properties->setX(float((b[0] + b[1]) / 2.0));
        properties->setY(float((b[2] + b[3]) / 2.0));
        properties->setZ(float((b[4] + b[5]) / 2.0));
        copy->ApplyPrimitiveProperties(true, false);
    }
    if (QelAxesIndicator *gizmo = GizmoOf(copy)) {
        if (referencePointId < 0)
            gizmo->ResetReferencePoint();
        else if (QelActor *actor = QelActor::SafeDownCast(copy->GetActor()))
            actor->SetRefPointId(referencePointId);
    }
    copy->UpdateOCCShape();
    copy->UpdateLSTransform(nullptr);
    copy->UpdateMappers();
    if (copy->ContainsPrediction())
        QelObjectPropertiesMapper::GetSharedInstance()->AddObjectToMeshList(copy);

    if (QelActionExecution *executor = project->getActionExe())
        executor->RecordObjectModifier(copy, QList<QelObject *>(), false, std::vector<vtkActor *>(), nullptr, nullptr);
    LogModifierOffset(QEL_LOG_DEBUG, QStringLiteral("Method QelModifier::PerformOffsetOperation End"));
    return MODIFIER_DONE;
}
