// The listening surfaces of a pressure map and their actors in the four model
// views: added, found, shown, hidden, restyled and removed per layer, per
// object and all at once. The four view lists stay equal in length and order.
#include "Prediction/QelPrediction.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelViewRequests.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>

#include <algorithm>

namespace {

// Labels exist only in development mode with "Show SPL Values" on.
bool labelsAllowed()
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    return project && project->projectSettings && project->projectSettings->IsDevelopmentMode() &&
           project->projectSettings->showSPLValues;
}

// Walks the list once; a removed entry's gap closes and the walk goes on with
// the entry that moved into it.
template <typename Record, typename Match, typename Release>
void removeMatching(std::vector<Record *> &list, Match match, Release release)
{
    auto it = list.begin();
    while (it != list.end()) {
        if (*it && match(**it)) {
            release(*it);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace

void QelPrediction::ReleaseSurface(QelListeningSurefaceData *surface)
{
    if (!surface)
        return;
    if (surface->polyData)
        surface->polyData->Delete();
    delete surface;
}

// The label actor goes too, whatever the label setting is now: it was made
// while labels were shown and nothing else owns it.
void QelPrediction::ReleaseActorRecord(QelListeningSurfaceActor *record)
{
    if (!record)
        return;
    if (record->actor)
        record->actor->Delete();
    if (record->labelActor)
        record->labelActor->Delete();
    delete record;
}

void QelPrediction::AddListeningSurfaceData(QelListeningSurefaceData *surface)
{
    listeningSurfaces.push_back(surface);
}

QelListeningSurefaceData *QelPrediction::GetListeningSurfaceData(const int &index) const
{
    if (index < 0 || index >= int(listeningSurfaces.size()))
        return nullptr;
    return listeningSurfaces[std::size_t(index)];
}

void QelPrediction::ClearListeningSurfaces()
{
    for (QelListeningSurefaceData *surface : listeningSurfaces)
        ReleaseSurface(surface);
    listeningSurfaces.clear();
    ClearPressureMapActors();
}

void QelPrediction::ClearListeningSurfacesByLayer(const QString &layerName)
{
    removeMatching(
        listeningSurfaces, [&](const QelListeningSurefaceData &s) { return s.layerName == layerName; },
        ReleaseSurface);
}

void QelPrediction::ClearListeningSurfacesByObjectID(QString objectId)
{
    removeMatching(
        listeningSurfaces, [&](const QelListeningSurefaceData &s) { return s.objectId == objectId; },
        ReleaseSurface);
    UpdateAllPressureMapActors(QEL_ACTOR_REMOVE_OBJECT, QString(), true, objectId);
}

void QelPrediction::RemoveListeningSurfaceFromLayer(const QString &layerName)
{
    UpdateAllPressureMapActors(QEL_ACTOR_REMOVE_LAYER, layerName, true, QString());
    ClearListeningSurfacesByLayer(layerName);
}

void QelPrediction::AddListeningSurfaceActor(const std::vector<QelListeningSurfaceActor *> &actors)
{
    if (actors.size() != 4) {
        // The views must stay in step: records of a short or long group go.
        QelLogWriter::GetWriter()->WriteLog(
            QEL_LOG_ERROR,
            QStringLiteral("Pressure map: %1 actor records for four views; released").arg(actors.size()));
        for (QelListeningSurfaceActor *record : actors)
            ReleaseActorRecord(record);
        return;
    }
    view1PressureMapActors.push_back(actors[0]);
    view2PressureMapActors.push_back(actors[1]);
    view3PressureMapActors.push_back(actors[2]);
    view4PressureMapActors.push_back(actors[3]);
}

vtkActor *QelPrediction::GetListeningSurfaceActor(const int &index) const
{
    if (index < 0 || index >= int(view1PressureMapActors.size()) || !view1PressureMapActors[std::size_t(index)])
        return nullptr;
    return view1PressureMapActors[std::size_t(index)]->actor;
}

int QelPrediction::GetActorAssociatedToFaceID(const int &index) const
{
    if (index < 0 || index >= int(view1PressureMapActors.size()) || !view1PressureMapActors[std::size_t(index)])
        return 0;
    return view1PressureMapActors[std::size_t(index)]->faceId;
}

QString QelPrediction::GetActorAssociatedToObjectID(const int &index) const
{
    if (index < 0 || index >= int(view1PressureMapActors.size()) || !view1PressureMapActors[std::size_t(index)])
        return QString();
    return view1PressureMapActors[std::size_t(index)]->objectId;
}

void QelPrediction::ClearPressureMapActors()
{
    UpdateAllPressureMapActors(QEL_ACTOR_DELETE_ALL, QString(), true, QString());
}

void QelPrediction::UpdateAllPressureMapActors(QEL_ACTOR_OPERATION operation, const QString &name, bool flag,
                                               QString identity)
{
    UpdateActor(view1PressureMapActors, operation, name, flag, identity);
    UpdateActor(view2PressureMapActors, operation, name, flag, identity);
    UpdateActor(view3PressureMapActors, operation, name, flag, identity);
    UpdateActor(view4PressureMapActors, operation, name, flag, identity);
}

// Removals do not wait for an active project: the records are owned here and
// the surfaces they draw may already be gone, so they are released in every
// case and the four views stay in step with each other.
void QelPrediction::UpdateActor(std::vector<QelListeningSurfaceActor *> &list, QEL_ACTOR_OPERATION operation,
                                const QString &name, bool flag, const QString &identity)
{
    switch (operation) {
    case QEL_ACTOR_DELETE_ALL:
        for (QelListeningSurfaceActor *record : list)
            ReleaseActorRecord(record);
        list.clear();
        break;
    case QEL_ACTOR_REMOVE_LAYER:
        removeMatching(
            list, [&](const QelListeningSurfaceActor &r) { return r.layerName == name; },
            [](QelListeningSurfaceActor *record) {
                if (record->actor)
                    QelViewRequests::Views()->RemoveActor(record->actor);
                ReleaseActorRecord(record);
            });
        break;
    case QEL_ACTOR_REMOVE_OBJECT:
        removeMatching(
            list, [&](const QelListeningSurfaceActor &r) { return r.objectId == identity; }, ReleaseActorRecord);
        break;
    case QEL_ACTOR_LABEL_VISIBILITY:
        if (!labelsAllowed())
            break;
        for (QelListeningSurfaceActor *record : list)
            if (record && record->labelActor)
                record->labelActor->SetVisibility(flag);
        break;
    case QEL_ACTOR_LAYER_VISIBILITY:
        for (QelListeningSurfaceActor *record : list)
            if (record && record->actor && record->layerName == name)
                record->actor->SetVisibility(flag);
        break;
    }
}

void QelPrediction::SetLayerVisibility(const QString &layerName, const bool &visible)
{
    UpdateAllPressureMapActors(QEL_ACTOR_LAYER_VISIBILITY, layerName, visible, QString());
}

void QelPrediction::TogglePressureMapRepresentation(const bool &showLabels)
{
    for (QelListeningSurfaceActor *record : view1PressureMapActors)
        if (record && record->actor)
            record->actor->GetProperty()->SetRepresentationToWireframe();
    if (showLabels)
        UpdateAllPressureMapActors(QEL_ACTOR_LABEL_VISIBILITY, QString(), true, QString());
}

void QelPrediction::RevertPressureMapRepresentation()
{
    for (QelListeningSurfaceActor *record : view1PressureMapActors)
        if (record && record->actor)
            record->actor->GetProperty()->SetRepresentationToSurface();
    UpdateAllPressureMapActors(QEL_ACTOR_LABEL_VISIBILITY, QString(), false, QString());
}
