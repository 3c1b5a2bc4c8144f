// The Duplicate command: a copy of each picked object beside it, named as a
// new object, shown, queued for meshing and recorded as one paste, so that
// one undo takes every copy of the command away.
#include "Project/QelProject.h"

#include "Application/QelLogWriter.h"
#include "Application/QelNotice.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelCopySteps.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelObjectProperties.h"

#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkTransform.h>

namespace {

void RenderProjectDuplicateCommand(bool refreshDrawn)
{
    if (QelViewRequests::Exist())
        QelViewRequests::Views()->Render(refreshDrawn, false, false);
}

QelObjectPropertiesMapper *HubProjectDuplicateCommand()
{
    return QelObjectPropertiesMapper::GetSharedInstance();
}

// A duplicate's place beside its source: x and y grown by a tenth, in single
// precision; a coordinate at 0 moves to 0.1 so that the copy never lands on
// its source there.
float Beside(double value)
{
    const float grown = float(value) * 1.1f;
    return grown == 0.0f ? 0.1f : grown;
}

} // namespace

void QelProject::DuplicateSelectedObjects()
{
    if (pickedIdList.isEmpty() || !layerManager)
        return;
    QelObjectOperands records;
    bool warned = false;
    bool throughSurfaces = false;
    const QList<QString> picked = pickedIdList;
    for (const QString &id : picked) {
        QelObject *source = nullptr;
        for (QelLayer *layer : layerManager->GetLayerList()) {
            if (!layer || layer->IsLocked())
                continue;
            source = layer->GetObjectWithId(id);
            if (source)
                break;
        }
        if (!source)
            continue;

        const bool visualAid = source->getIsMultiLevelVA();
        double keptReference[3] = {0.0, 0.0, 0.0};
        double centre[3] = {0.0, 0.0, 0.0};
        if (visualAid) {
            if (const double *r = source->GetReferencePoint(false)) {
                keptReference[0] = r[0];
                keptReference[1] = r[1];
                keptReference[2] = r[2];
            }
            if (vtkActor *actor = source->GetActor()) {
                const double *c = actor->GetCenter();
                centre[0] = c[0];
                centre[1] = c[1];
                centre[2] = c[2];
            }
        }
        // A group is opened and closed again first, so that its members
        // carry the group's present placement and surfaces.
        if (QelObjectAssembly *group = QelObjectAssembly::FromObject(source)) {
            if (!RegroupKeepsGroup(*this, group))
                continue;
        }

        QelObject *copy = GetObjectDuplicate(source, true, false, false);
        if (!copy) {
            source->Highlight(false, false);
            continue;
        }
        const QEL_OBJECT_TYPE kind = copy->GetPrimitiveType();
        const bool system = kind == QEL_SYSTEM_OBJECT;
        auto *systemCopy = system ? dynamic_cast<QelSystemObject *>(copy) : nullptr;
        const bool loudspeaker = systemCopy && systemCopy->IsLoudspeaker();
        QelObjectAssembly *groupCopy = QelObjectAssembly::FromObject(copy);
        if (!system)
            copy->SetName(visualAid ? QStringLiteral("Multilevel Visual Aid %1").arg(freeDrawCount + 1)
                                    : GetNameForObjectType(kind));
        if (projectSettings)
            copy->SetRepresentation(system || (groupCopy && groupCopy->HasSystemObject())
                                        ? projectSettings->objectRepresentation
                                        : projectSettings->geometryRepresentation);
        copy->SetIsHidden(true);
        if (groupCopy) {
            RenderProjectDuplicateCommand(false);
            if (!RegroupKeepsGroup(*this, groupCopy)) {
                source->Highlight(false, false);
                continue;
            }
        }

        QelPrimitiveProperties *properties = copy->GetPrimitiveProperties();
        float x = 0.0f, y = 0.0f, z = 0.0f;
        if (visualAid) {
            x = Beside(centre[0]);
            y = Beside(centre[1]);
            z = float(centre[2]);
        } else if (properties) {
            x = Beside(properties->getX());
            y = Beside(properties->getY());
            z = properties->getZ();
        }
        if (properties) {
            properties->setX(x);
            properties->setY(y);
            properties->setZ(z);
        }
        if (loudspeaker) {
            copy->UpdateSystemArrayWithProperties();
            systemCopy->UpdateLSModelFromSettings();
        } else if (systemCopy) {
            copy->SetCenterPosition(QVector3D(x, y, z));
            copy->UpdateMicWithProperties();
            systemCopy->UpdateMicModelFromSettings();
        } else if (kind == QEL_MODIFIED_OBJECT) {
            copy->UpdateMappers();
            copy->UpdateOCCShape();
            RenderProjectDuplicateCommand(false);
        } else if (kind == QEL_FREE_DRAW) {
            RenderProjectDuplicateCommand(false);
        }

        if (!copy->ApplyPrimitiveProperties(false, false)) {
            if (!warned) {
                QelNotice::Show(QEL_MESSAGE_WARNING,
                                           QStringLiteral("Objects outside of the Model View Axis Limits will not be created"),
                                           QStringLiteral("Object out of bounds"));
                warned = true;
            }
            DiscardDuplicate(copy);
            continue;
        }
        if (loudspeaker)
            RequestColumnArrayProcessor(systemCopy);
        if (systemCopy && !loudspeaker)
            RenderProjectDuplicateCommand(false);

        copy->SetIsHidden(false);
        if (kind != QEL_MODIFIED_OBJECT) {
            copy->UpdateOCCShape();
            copy->UpdateMappers();
        }
        RenderProjectDuplicateCommand(true);
        if (copy->ContainsThroughSurface())
            throughSurfaces = true;
        if (!system) {
            if (QelActor *actor = QelActor::SafeDownCast(copy->GetActor())) {
                vtkNew<vtkTransform> placement;
                if (vtkTransform *own = copy->GetTransform())
                    placement->DeepCopy(own);
                actor->SetUserTransform(placement);
                if (QelAxesIndicator *handle = actor->GetAxisIndicator()) {
                    const long long reference = ReferencePointIdOf(source);
                    if (reference >= 0)
                        actor->SetRefPointId(reference);
                    else
                        handle->ResetReferencePoint();
                }
            }
        }
        if (copy->ContainsPrediction())
            HubProjectDuplicateCommand()->AddObjectToMeshList(copy);
        // A copied system is a system of the project like an inserted one:
        // in the name maps and announced to the inventory.
        if (system || kind == QEL_GROUPED_SYSTEM_OBJECT)
            UpdateLoudSpekaerTable(copy, copy->GetLayer());
        if (actionExecution)
            actionExecution->UpdateInHistory(copy, records, false);

        if (visualAid) {
            copy->setIsMultiLevelVA(true);
            copy->setMlvaFaceCount(source->getMlvaFaceCount());
            freeDrawCount += source->getMlvaFaceCount();
            const QList<double> points = source->getMLVAidPoints();
            for (int i = 0; i + 2 < points.size(); i += 3)
                copy->setMLVApoints(points[i], points[i + 1], points[i + 2]);
            copy->SetReferencePoint(keptReference);
            copy->ApplyPrimitiveProperties(true, false);
            source->SetReferencePoint(keptReference);
            if (QelPrimitiveProperties *own = source->GetPrimitiveProperties()) {
                own->setX(float(keptReference[0]));
                own->setY(float(keptReference[1]));
                own->setZ(float(keptReference[2]));
            }
            source->ApplyPrimitiveProperties(true, false);
        }
        source->Highlight(false, false);
    }

    if (throughSurfaces)
        UpdateCenterLinesOnPrimitiveThroughChanges();
    DeselectedObjectToMeshList();
    HighLightActors(true);
    if (!records.isEmpty() && actionExecution)
        actionExecution->AddToHistory(QEL_MODEL_SPACE_OPERATOR_UNDO_PASTE, records);
    else
        qDeleteAll(records);
}
