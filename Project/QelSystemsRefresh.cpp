// Finding and rebuilding the systems whose models' data files a catalogue
// update replaced.
#include "Project/QelSystemsRefresh.h"

#include "Project/QelProject.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <algorithm>

namespace {

const QString speakerFolder = QStringLiteral("Speaker Data/");

// A point-source reference read from a record: -1 (never set) is the first cabinet.
int referenceIndex(QelSystemObject *object)
{
    QelSystemLoudSpeakerArray *record = object->GetLsArray();
    const QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
    return anchor ? std::max(anchor->getSpeakerIndex(), 0) : 0;
}

} // namespace

QStringList QelSystemsRefresh::ModelFileNames(QelSystemObject *object, const QHash<QString, QString> &productPaths)
{
    QStringList files;
    QelSystemLoudSpeakerArray *record = object ? object->GetLsArray() : nullptr;
    if (!record)
        return files;
    for (const QelSystemLoudSpeakerElement *cabinet : record->getLsSystemelement()) {
        if (!cabinet)
            continue;
        const QString model = cabinet->getModel();
        QString file = model;
        const auto path = productPaths.constFind(model);
        if (path != productPaths.constEnd()) {
            file = path.value();
            file.remove(speakerFolder);
        }
        if (!files.contains(file))
            files << file;
    }
    return files;
}

QList<QelSystemObject *> QelSystemsRefresh::SystemsUsing(const QelProject &project, const QStringList &updatedFiles)
{
    QList<QelSystemObject *> systems;
    if (updatedFiles.isEmpty())
        return systems;
    QelProductNames names;
    QStringList files = updatedFiles;
    const QHash<QString, QString> productPaths = names.GetProductName(files, speakerFolder);
    for (auto it = project.loudspeakerObjects.constBegin(); it != project.loudspeakerObjects.constEnd(); ++it) {
        auto *object = dynamic_cast<QelSystemObject *>(it.value());
        if (!object)
            continue;
        const QStringList used = ModelFileNames(object, productPaths);
        if (std::any_of(used.cbegin(), used.cend(), [&](const QString &file) { return updatedFiles.contains(file); }))
            systems << object;
    }
    return systems;
}

bool QelSystemsRefresh::Rebuild(QelSystemObject *object)
{
    if (!object || !object->IsLoudspeaker())
        return false;
    switch (object->getSpeakerType()) {
    case QEL_SPEAKER_FLOWN:
        object->UpdateDataWithChangeInModel();
        return true;
    case QEL_SPEAKER_GROUND_STACKED:
        object->UpdateDataWithChangeInModelForGS();
        return true;
    case QEL_SPEAKER_POINT_SOURCE:
        object->UpdateDataWithChangeInModelForPS(referenceIndex(object));
        return true;
    case QEL_SPEAKER_N_POINT_SOURCE:
        object->UpdateDataWithChangeInModelForNPS(referenceIndex(object));
        return true;
    case QEL_SPEAKER_SINGLE:
        object->UpdateDataWithChangeInModelIndividualLs();
        return true;
    case QEL_SPEAKER_GRADIENT:
        object->UpdateDataWithChangeInModelForGradient(false, 0, false);
        return true;
    default:
        return false;
    }
}
