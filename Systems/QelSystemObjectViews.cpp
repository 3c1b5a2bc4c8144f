// The loudspeaker/microphone scene object in the model views: the body actor
// of each view, the centre and centre-of-gravity lines, the four markers and
// their object-level and layer-level display switches.
//
// Every list entry holds one reference to its actor (the base releases the
// view and line lists, a marker its own list), so an actor listed twice is
// registered twice.
#include "Systems/QelSystemObject.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelCrossLineMarker.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <vtkDataSetMapper.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace {
// Actors of one Update waiting for their lists: nothing reaches a list until
// every actor was made, and a failure after that takes all of them out again.
class StagedActors
{
public:
    void Add(std::vector<vtkActor *> &list, vtkActor *actor) { entries.emplace_back(&list, actor); }

    void Commit()
    {
        for (auto &entry : entries) {
            entry.second->Register(nullptr);
            entry.first->push_back(entry.second);
        }
        committed = true;
    }

    void Rollback()
    {
        if (!committed)
            return;
        for (auto &entry : entries) {
            auto &list = *entry.first;
            auto at = std::find(list.begin(), list.end(), entry.second);
            if (at != list.end()) {
                list.erase(at);
                entry.second->Delete();
            }
        }
        committed = false;
    }

private:
    std::vector<std::pair<std::vector<vtkActor *> *, vtkActor *>> entries;
    bool committed = false;
};

vtkSmartPointer<QelActor> LineActor(const QString &name, vtkPolyData *data)
{
    auto actor = vtkSmartPointer<QelActor>::Take(QelActor::New());
    vtkNew<vtkDataSetMapper> mapper;
    mapper->SetInputData(data);
    actor->SetMapper(mapper);
    actor->SetName(name);
    actor->SetPickable(0);
    actor->SetIsHightlightable(false);
    return actor;
}
} // namespace

void QelSystemObject::Update(std::vector<vtkRenderWindowInteractor *> interactors, bool preview)
{
    if (isRendered || !inputData)
        return;
    if (isClone)
        isClone = false;
    try {
        BuildActors(interactors, preview);
    } catch (const std::exception &e) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Exception during update: ")
                                                               + QString::fromUtf8(e.what()));
        isRendered = false;
    }
}

void QelSystemObject::BuildActors(std::vector<vtkRenderWindowInteractor *> &interactors, bool preview)
{
    interactors.resize(4, nullptr);
    std::vector<vtkSmartPointer<vtkActor>> held;
    StagedActors staged;
    std::vector<vtkActor *> *viewLists[4] = {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors,
                                            &viewPort4Actors};
    // One actor into view 1 and its list, and unless preview a copy into
    // each other view and the list as well.
    auto distribute = [&](QelActor *actor, std::vector<vtkActor *> &target) {
        held.emplace_back(actor);
        staged.Add(*viewLists[0], actor);
        staged.Add(target, actor);
        if (preview)
            return;
        for (int view = 1; view < 4; ++view) {
            auto copy = vtkSmartPointer<QelActor>::Take(actor->GetDuplicate());
            held.emplace_back(copy);
            staged.Add(*viewLists[view], copy);
            staged.Add(target, copy);
        }
    };

    auto centreLine = LineActor(QStringLiteral("centerLines"), centerLinePolyData);
    auto cogLine = LineActor(QStringLiteral("COGLine"), cogLinePolyData);
    cogLine->GetProperty()->SetColor(0.0, 0.8, 0.9);
    cogLine->GetProperty()->SetLineWidth(3.0f);

    auto body = vtkSmartPointer<QelActor>::Take(QelActor::New());
    vtkNew<vtkDataSetMapper> bodyMapper;
    bodyMapper->SetInputData(inputData);
    body->SetMapper(bodyMapper);
    SetSurfaceLook(body, representation != QEL_WIREFRAME);
    body->SetOwner(this);
    if (layer) {
        const double *c = layer->GetLayerColor();
        body->GetProperty()->SetColor(c[0], c[1], c[2]);
    }
    body->SetActorID(objectId);

    if (primitiveProperties) {
        // A loudspeaker system stands where its anchor says: drawing it must
        // not move it to the centre of its body (every open of a project
        // would lower a hung system by that distance again).
        const QelSystemLoudSpeakerArray *array = isLoudspeaker ? GetLsArray() : nullptr;
        if (const QelSystemLoudSpeakerAnchor *anchor = array ? array->getAnchor() : nullptr) {
            primitiveProperties->setX(static_cast<float>(anchor->getX()));
            primitiveProperties->setY(static_cast<float>(anchor->getY()));
            primitiveProperties->setZ(static_cast<float>(anchor->getZ()));
        } else {
            primitiveProperties->setX(centerPosition.x());
            primitiveProperties->setY(centerPosition.y());
            primitiveProperties->setZ(centerPosition.z());
        }
    }
    QelCrossLineMarker *markers[4] = {folMarker, rolMarker, cogMarker, baseMarker};
    for (QelCrossLineMarker *marker : markers) {
        if (marker && marker->markerActor)
            marker->markerActor->SetPickable(0);
    }
    centreLine->SetVisibility(showCenterLine && layerCenterLineVisible);
    // The COG line follows its switches from the start like the markers.
    cogLine->SetVisibility(showCOGLine && layerCOGLineVisible);
    const bool markerVisible[4] = {showFOLMarker && layerFOLMarkerVisible, showROLMarker && layerROLMarkerVisible,
                                   showCOGMarker && layerCOGMarkerVisible,
                                   showBaseMarker && layerBaseMarkerVisible};
    for (int m = 0; m < 4; ++m) {
        if (markers[m] && markers[m]->markerActor)
            markers[m]->markerActor->SetVisibility(markerVisible[m]);
    }

    if (interactors[0]) {
        body->Update(interactors[0], preview);
        if (QelAxesIndicator *gizmo = body->GetAxisIndicator())
            gizmo->SetScaling(false);
    }
    // A microphone can be moved but not turned.
    if (!isLoudspeaker) {
        if (QelAxesIndicator *gizmo = body->GetAxisIndicator())
            gizmo->SetEnableRotation(false);
    }
    staged.Add(*viewLists[0], body);
    if (!preview) {
        for (int view = 1; view < 4; ++view) {
            auto copy = vtkSmartPointer<QelActor>::Take(body->GetDuplicate());
            held.emplace_back(copy);
            if (interactors[static_cast<size_t>(view)]) {
                copy->Update(interactors[static_cast<size_t>(view)], false);
                if (QelAxesIndicator *gizmo = body->GetAxisIndicator())
                    gizmo->SetScaling(false);
            }
            staged.Add(*viewLists[view], copy);
        }
    }

    distribute(centreLine, centerLineActors);
    distribute(cogLine, cogLineActors);
    for (QelCrossLineMarker *marker : markers) {
        if (marker && marker->markerActor)
            distribute(marker->markerActor, marker->followerActors);
    }
    BuildBeamActors(distribute);

    staged.Commit();
    mainActor = body;
    isRendered = true;
    try {
        if (isKOL) {
            SetCenterLineVisibility(showCenterLine && layerCenterLineVisible);
            if (QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject())
                ToggleBeamLines(project->projectSettings && project->projectSettings->beamLinesVisible);
        }
        // Until it is first drawn a system hangs its own origin at the
        // anchor; the handle the draw gave it pivots on the centre of the
        // data, which would move the system (and its acoustic centres) by
        // that centre's turned offset. It pivots on the origin instead.
        if (isLoudspeaker) {
            if (QelAxesIndicator *gizmo = body->GetAxisIndicator()) {
                for (int i = 0; i < 3; ++i)
                    gizmo->pivot[i] = gizmo->objectCentre[i] = 0.0;
            }
        }
        ApplyPrimitiveProperties(true, false);
        if (ForcedHiddenByType(false)) {
            for (QelCrossLineMarker *marker : {folMarker, rolMarker, baseMarker, cogMarker})
                ShowMarker(marker, false);
            SetListVisibility(cogLineActors, false);
        }
    } catch (...) {
        staged.Rollback();
        mainActor = nullptr;
        isRendered = false;
        throw;
    }
}

void QelSystemObject::AddActorToViewportList(QelActor *actor, bool preview, std::vector<vtkActor *> &target)
{
    if (!actor)
        return;
    auto add = [](std::vector<vtkActor *> &list, vtkActor *a) {
        a->Register(nullptr);
        list.push_back(a);
    };
    add(viewPort1Actors, actor);
    add(target, actor);
    if (preview)
        return;
    for (auto *list : {&viewPort2Actors, &viewPort3Actors, &viewPort4Actors}) {
        vtkSmartPointer<QelActor> copy;
        copy.TakeReference(actor->GetDuplicate());
        add(*list, copy);
        add(target, copy);
    }
}

QelActor *QelSystemObject::GetDuplicateActor(vtkRenderWindowInteractor *interactor)
{
    QelActor *body = QelActor::SafeDownCast(GetActor());
    if (!body)
        return nullptr;
    QelActor *copy = body->GetDuplicate();
    if (interactor) {
        copy->Update(interactor, false);
        if (QelAxesIndicator *gizmo = body->GetAxisIndicator())
            gizmo->SetScaling(false);
    }
    return copy;
}

void QelSystemObject::UpdateMappers()
{
    for (auto *list : {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors})
        UpdateAllMapperAndActors(*list);
}

void QelSystemObject::UpdateAllMapperAndActors(std::vector<vtkActor *> &list)
{
    if (list.empty())
        return;
    QelActor *actor = QelActor::SafeDownCast(list.front());
    if (!actor || !actor->GetMapper())
        return;
    actor->GetMapper()->SetInputDataObject(inputData);
    actor->GetMapper()->Modified();
    actor->Modified();
}

// ---------------------------------------------------------------- switches

bool QelSystemObject::ForcedHiddenByType(bool baseMarker) const
{
    switch (speakerType) {
    case QEL_SPEAKER_GROUND_STACKED: return baseMarker;
    case QEL_SPEAKER_POINT_SOURCE:
    case QEL_SPEAKER_N_POINT_SOURCE:
    case QEL_SPEAKER_SINGLE: return true;
    default: return false;
    }
}

void QelSystemObject::ShowCenterLine(const bool &visible)
{
    showCenterLine = visible;
    if (!isLoudspeaker)
        return;
    const bool systemLine = !faceDataList.isEmpty() && faceDataList.front() && faceDataList.front()->systemCenterLine;
    SetCenterLineVisibility(showCenterLine && layerCenterLineVisible && systemLine);
}

void QelSystemObject::SetLayerCenterlineVisibility(const bool &visible)
{
    layerCenterLineVisible = visible;
    ShowCenterLine(showCenterLine);
}

void QelSystemObject::ShowBaseMarker(const bool &visible)
{
    showBaseMarker = visible;
    if (isLoudspeaker)
        ShowMarker(baseMarker, showBaseMarker && layerBaseMarkerVisible);
}

void QelSystemObject::SetLayerBaseMarkerVisibility(const bool &visible)
{
    layerBaseMarkerVisible = visible;
    if (isLoudspeaker)
        ShowMarker(baseMarker, showBaseMarker && layerBaseMarkerVisible && !ForcedHiddenByType(true));
}

void QelSystemObject::ShowFOLMarker(const bool &visible)
{
    showFOLMarker = visible;
    if (isLoudspeaker)
        ShowMarker(folMarker, showFOLMarker && layerFOLMarkerVisible);
}

void QelSystemObject::SetLayerFOLMarkerVisibility(const bool &visible)
{
    layerFOLMarkerVisible = visible;
    if (isLoudspeaker)
        ShowMarker(folMarker, showFOLMarker && layerFOLMarkerVisible && !ForcedHiddenByType(false));
}

void QelSystemObject::ShowROLMarker(const bool &visible)
{
    showROLMarker = visible;
    if (isLoudspeaker)
        ShowMarker(rolMarker, showROLMarker && layerROLMarkerVisible);
}

void QelSystemObject::SetLayerROLMarkerVisibility(const bool &visible)
{
    layerROLMarkerVisible = visible;
    if (isLoudspeaker)
        ShowMarker(rolMarker, showROLMarker && layerROLMarkerVisible && !ForcedHiddenByType(false));
}

void QelSystemObject::ShowCOGMarker(const bool &visible)
{
    showCOGMarker = visible;
    if (isLoudspeaker)
        ShowMarker(cogMarker, showCOGMarker && layerCOGMarkerVisible);
}

void QelSystemObject::SetLayerCOGMarkerVisibility(const bool &visible)
{
    layerCOGMarkerVisible = visible;
    if (isLoudspeaker)
        ShowMarker(cogMarker, showCOGMarker && layerCOGMarkerVisible && !ForcedHiddenByType(false));
}

void QelSystemObject::ShowCOGLine(const bool &visible)
{
    // The line and its marker are switched together.
    ShowCOGMarker(visible);
    showCOGLine = visible;
    if (isLoudspeaker)
        SetListVisibility(cogLineActors, showCOGLine && layerCOGLineVisible);
}

void QelSystemObject::SetLayerCOGLineVisibility(const bool &visible)
{
    SetLayerCOGMarkerVisibility(visible);
    layerCOGLineVisible = visible;
    if (isLoudspeaker)
        SetListVisibility(cogLineActors, showCOGLine && layerCOGLineVisible && !ForcedHiddenByType(false));
}

void QelSystemObject::SetCenterLineVisibility(const bool &visible)
{
    if (!isLoudspeaker || !isKOL) {
        SetListVisibility(centerLineActors, visible);
        return;
    }
    SetBeamAxesVisibility(visible);
}

void QelSystemObject::SetCogLineVisibility(const bool &visible)
{
    SetListVisibility(cogLineActors, visible);
}
