#include "Insert/QelInsertCommitSupport.h"
#include "Insert/QelInsertPreviewPlace.h"

#include "Application/QelUnitManager.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemObject.h"

#include <vtkMatrix4x4.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

namespace {
constexpr int kInsertCommitMetres = 2;
} // namespace

QelProject *InsertCommitProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

double InsertCommitToMetres()
{
    return QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), kInsertCommitMetres,
                                         QEL_UNIT_DISTANCE);
}

double InsertCommitFromMetres()
{
    return QelUnitManager::GetUnitFactor(kInsertCommitMetres, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
                                         QEL_UNIT_DISTANCE);
}

void InsertCommitWarn(int kind, const QString &text)
{
    QelMessageBox::ShowMessage(QelMessageType(kind), text, QString());
}

QStringList InsertCommitModelsWithoutMesh(const QStringList &models)
{
    QStringList missing;
    QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
    for (const QString &model : models) {
        if (model.isEmpty() || missing.contains(model))
            continue;
        const systemObject *mesh = manager->Getval(model);
        if (!mesh || !mesh->polyData || mesh->polyData->GetNumberOfPoints() == 0)
            missing.append(model);
    }
    return missing;
}

void InsertCommitRefused(const QStringList &models)
{
    // Other refusals (a locked layer, ...) the project has already told.
    const QStringList missing = InsertCommitModelsWithoutMesh(models);
    if (missing.isEmpty())
        return;
    QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                               QStringLiteral("The loudspeaker system could not be inserted: there is no 3D model for %1. "
                                              "Install the model's data from Help > Check For Updates.")
                                   .arg(missing.join(QStringLiteral(", "))),
                               QString());
}

QelLayer *InsertCommitLayerNamed(QelProject *project, const QString &name)
{
    return project && project->layerManager ? project->layerManager->GetLayerWithName(name.toStdString()) : nullptr;
}

QelLayer *InsertCommitLayerWithId(QelProject *project, const QString &id)
{
    return project && project->layerManager && !id.isEmpty()
               ? project->layerManager->GetLayerWithGUID(id.toStdString())
               : nullptr;
}

void InsertCommitRenderViews()
{
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
}

void InsertCommitAnchorPosition(QelSystemObject *preview, const QString &model, bool rear, const double *fields,
                                double *out)
{
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
    if (!anchor) {
        for (int axis = 0; axis < 3; ++axis)
            out[axis] = fields[axis];
        return;
    }
    const double at[3] = {anchor->getX(), anchor->getY(), anchor->getZ()};
    double offset[3] = {0.0, 0.0, 0.0};
    LoudSpeakerData *data =
        model.isEmpty() ? nullptr : QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(model);
    if (data) {
        data->GetAnchorPoint(anchor->getAnchorPoint(), offset);
        if (rear) {
            if (double *p = preview->GetReferencePoint(false)) {
                const double local[3] = {p[0] + data->depth * 0.001, p[1], p[2]};
                double world[3];
                InsertPreviewWorldPoint(preview, local, world);
                for (int axis = 0; axis < 3; ++axis)
                    offset[axis] = world[axis] - at[axis];
            }
        }
    }
    for (int axis = 0; axis < 3; ++axis)
        out[axis] = at[axis] + offset[axis];
}

bool InsertCommitMoveMapKey(QMap<QString, QelSystemLoudSpeakerArray *> &map, const QString &oldName,
                            const QString &newName, QelSystemLoudSpeakerArray *array)
{
    if (map.value(oldName) != array)
        return false;
    map.remove(oldName);
    map.insert(newName, array);
    return true;
}

void InsertCommitMoveObjectKey(QelProject *project, QelSystemLoudSpeakerArray *array, const QString &oldName,
                               const QString &newName)
{
    QelSystemObject *object = array ? array->GetModelObject() : nullptr;
    if (!project || !object || project->loudspeakerObjects.value(oldName) != object)
        return;
    project->loudspeakerObjects.remove(oldName);
    object->SetName(newName);
    project->loudspeakerObjects.insert(newName, object);
}
