// QelProject: lookups by name and id, layer-name lists and counts. Nothing
// here inserts into a map, and every walk over layers or objects uses the
// cursor-free lists, since the prediction worker may walk them meanwhile.
#include "Project/QelProject.h"

#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemObject.h"

#include <iterator>
#include <limits>

namespace {

// The records of a map whose scene object is absent or shown.
int VisibleSystems(const QMap<QString, QelSystemLoudSpeakerArray *> &systems)
{
    int count = 0;
    for (const QelSystemLoudSpeakerArray *system : systems) {
        const QelSystemObject *object = system ? system->GetModelObject() : nullptr;
        if (!object || !object->IsHidden())
            ++count;
    }
    return count;
}

} // namespace

// The shown microphones, counted up to stopAt: the prediction checks ask only
// whether there is one, once for every microphone row listed, and a count over
// all of them made listing n microphones take n squared steps.
int QelProject::CountVisibleMicrophones(int stopAt) const
{
    if (currentMicrophoneName == QLatin1String("Select Microphone"))
        return 0;
    int count = 0;
    for (const QelMicrophone *microphone : microphones) {
        const QelSystemObject *object = microphone ? microphone->systemObject : nullptr;
        if ((!object || !object->IsHidden()) && ++count >= stopAt)
            break;
    }
    return count;
}

int QelProject::getNumberOfVisibleMicrophones() const
{
    return CountVisibleMicrophones(std::numeric_limits<int>::max());
}

bool QelProject::HasVisibleMicrophone() const
{
    return CountVisibleMicrophones(1) > 0;
}

int QelProject::getNumberOfVisibleFlownLoudSpeakerArray() const { return VisibleSystems(flownArrays); }
int QelProject::getNumberOfVisibleGroundLoudSpeakerArray() const { return VisibleSystems(groundStackedArrays); }
int QelProject::getNumberOfVisibleGradientLoudSpeakerArray() const { return VisibleSystems(gradientArrays); }
int QelProject::getNumberOfVisiblePointSourceLoudSpeakerArray() const { return VisibleSystems(pointSourceArrays); }
int QelProject::getNumberOfVisibleNPointSourceLoudSpeakerArray() const { return VisibleSystems(nPointSourceArrays); }
int QelProject::getNumberOfVisibleIndividualLoudSpeakerArray() const { return VisibleSystems(singleArrays); }
int QelProject::getNumberOfVisibleKolLoudSpeakerArray() const { return VisibleSystems(kolArrays); }

int QelProject::GetNumberOfVisibleLoudSpeakerSystems() const
{
    int count = 0;
    for (const auto *map : SystemRecordMaps())
        count += VisibleSystems(*map);
    return count;
}

QelMicrophone *QelProject::GetMicrophoneByName(const QString &name) const
{
    return microphones.value(name, nullptr);
}

QelSystemLoudSpeakerArray *QelProject::GetFlownArrayAt(int position) const
{
    if (position < 0 || position >= flownArrays.size())
        return nullptr;
    return *std::next(flownArrays.cbegin(), position);
}

QList<QelObject *> QelProject::GetSelectedObjects() const
{
    QList<QelObject *> objects;
    if (!layerManager)
        return objects;
    for (const QString &id : pickedIdList) {
        if (QelObject *object = layerManager->GetObjectWithId(id))
            objects.append(object);
    }
    return objects;
}

QStringList QelProject::GetLayerNames() const
{
    QStringList names;
    if (!layerManager)
        return names;
    for (QelLayer *layer : layerManager->GetLayerList()) {
        if (!layer->IsLocked() && !layer->HasDXFModel() && !layer->HasSKPModel())
            names << QString::fromStdString(layer->GetLayerName());
    }
    return names;
}

QStringList QelProject::GetLayerGuidList() const
{
    QStringList guids;
    if (!layerManager)
        return guids;
    for (QelLayer *layer : layerManager->GetLayerList()) {
        if (!layer->IsLocked())
            guids << layer->GetGUID();
    }
    return guids;
}

QStringList QelProject::GetLayerNamesGuidList() const
{
    QStringList names;
    for (const QString &guid : GetLayerGuidList())
        names << layerManager->GetLayerNameWithGUID(guid.toStdString());
    return names;
}

QString QelProject::GetCurrentLayerName() const
{
    const QelLayer *current = layerManager ? layerManager->GetCurrentLayer() : nullptr;
    return current ? QString::fromStdString(current->GetLayerName()) : QString();
}

int QelProject::CreateDefaultLayer()
{
    if (!layerManager)
        return QEL_LAYER_CREATION_FAILED;
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    return result;
}

int QelProject::GetNumberOfObjectsInModelspace() const
{
    int count = geometryObjects.size() + loudspeakerObjects.size() + microphoneObjects.size();
    if (!layerManager)
        return count;
    for (QelLayer *layer : layerManager->GetLayerList()) {
        if (layer->GetLayerVisibility() && !layer->IsLocked())
            continue;
        // The drawings are on their layers but not in the name maps.
        count -= layer->GetNumberOfObjects();
        if (layer->HasDXFModel())
            ++count;
        if (layer->HasSKPModel())
            ++count;
    }
    return count;
}
