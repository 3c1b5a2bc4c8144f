// Preview copies of a loudspeaker or microphone scene object: the settings
// panels show the edited system alone in a small view through a separate
// object that copies the real one's cabinet model, face-data records and
// display switches but has an anchor and a record of its own, so that moving
// or deleting the preview never touches the real system or the project.
#include "Systems/QelSystemObject.h"

#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <vtkTransform.h>

QelSpeakerSystemMathModel *QelSystemObject::GetMathModelForPreview() const
{
    if (!mathModel)
        return nullptr;
    auto *copy = new QelSpeakerSystemMathModel();
    const double *p = mathModel->GetPosition();
    const double *a = mathModel->GetRotation();
    copy->SetPosition(p[0], p[1], p[2]);
    copy->SetRotation(a[0], a[1], a[2]);
    copy->CalculateWorldTransform();
    // The joint points only: corners, auto-splay bounds and cabinet
    // transforms start afresh in the copy.
    for (unsigned long i = 0; i < mathModel->GetNumberOfSpeakers(); ++i) {
        const QelSpeakerMathModel *from = mathModel->GetSpeakerMathModel(i);
        auto *to = new QelSpeakerMathModel();
        to->modelName = from->modelName;
        to->splayAngle = from->splayAngle;
        to->isGridElement = from->isGridElement;
        for (int k = 0; k < 4; ++k) {
            to->rotPoint1[k] = from->rotPoint1[k];
            to->rotPoint2[k] = from->rotPoint2[k];
            to->fol[k] = from->fol[k];
            to->rol[k] = from->rol[k];
            to->refPoint[k] = from->refPoint[k];
        }
        copy->AddSpeaker(to);
    }
    // Fanned cabinets stand where the chain drew them.
    copy->CopyPlacementsFrom(*mathModel);
    return copy;
}

QList<QelFrontRearCenter *> QelSystemObject::GetFaceDataListForPreview() const
{
    QList<QelFrontRearCenter *> out;
    for (const QelFrontRearCenter *from : faceDataList) {
        auto *to = new QelFrontRearCenter();
        to->elementIndex = from->elementIndex;
        to->cabinetCenterLine = from->cabinetCenterLine;
        to->systemCenterLine = from->systemCenterLine;
        for (int k = 0; k < 3; ++k) {
            to->front[k] = from->front[k];
            to->rear[k] = from->rear[k];
        }
        to->transform->DeepCopy(from->transform);
        out.append(to);
    }
    return out;
}

void QelSystemObject::CopyPreviewSettings(const QelSystemObject &source)
{
    layerBaseMarkerVisible = source.layerBaseMarkerVisible;
    layerFOLMarkerVisible = source.layerFOLMarkerVisible;
    layerROLMarkerVisible = source.layerROLMarkerVisible;
    layerCOGMarkerVisible = source.layerCOGMarkerVisible;
    layerCOGLineVisible = source.layerCOGLineVisible;
    layerCenterLineVisible = source.layerCenterLineVisible;
    showCenterLine = source.showCenterLine;
    showFOLMarker = source.showFOLMarker;
    showROLMarker = source.showROLMarker;
    showBaseMarker = source.showBaseMarker;
    showCOGMarker = source.showCOGMarker;
    showCOGLine = source.showCOGLine;
    representation = source.representation;
    constraint = source.constraint;
    mlvAidPoints = source.mlvAidPoints;
    speakerAnchorIsPlainReference = source.speakerAnchorIsPlainReference;
    cabinetTransformsInWorld = source.cabinetTransformsInWorld;
    // The turn goes with the preview; where it stands is the panel's to set.
    if (primitiveProperties && source.primitiveProperties) {
        primitiveProperties->setRotX(source.primitiveProperties->getRotX());
        primitiveProperties->setRotY(source.primitiveProperties->getRotY());
        primitiveProperties->setRotZ(source.primitiveProperties->getRotZ());
    }
    speakerType = source.speakerType;
    isLoudspeaker = source.isLoudspeaker;
}

void QelSystemObject::UpdatePreviewData(QelSystemObject *source)
{
    if (!source)
        return;
    CopyPreviewSettings(*source);
    if (isLoudspeaker)
        MakeLoudspeakerPreview(source);
    else
        MakeMicrophonePreview(*source);
}

void QelSystemObject::MakeLoudspeakerPreview(QelSystemObject *source)
{
    QelSystemLoudSpeakerArray *from = source->GetLsArray();
    if (!from || !from->getAnchor())
        return;
    const QelSystemLoudSpeakerAnchor *a = from->getAnchor();
    auto *anchor = new QelSystemLoudSpeakerAnchor(QStringLiteral("Preview"), QStringLiteral("LoudSpeaker"), a->getX(),
                                                  a->getY(), a->getZ(), a->getTiltAngle(), a->getToeAngle(),
                                                  a->getRollAngle(), true, true, QEL_FOS_STANDARD_BGV_C1,
                                                  QEL_PICKUP_POINTS_0);
    anchor->setAnchorPoint(a->getAnchorPoint());
    // The preview's record lists the real cabinets but never deletes them;
    // the anchor is its own and goes with it.
    auto *record = new QelSystemLoudSpeakerArray(anchor, from->getLsSystemelement(), QMap<QString, int>());
    record->setOwnsCabinets(false);
    record->ConnectToModel(this);
    delete lsArray;
    lsArray = record;

    const QelSpeakerSystemMathModel *model = source->mathModel;
    if (!model || model->GetNumberOfSpeakers() == 0)
        return;
    const QString first = model->GetSpeakerMathModel(0)->modelName;
    const LoudSpeakerData *d = QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(first);
    if (!d)
        return;
    const int point = static_cast<int>(a->getAnchorPoint());
    const QelProductDefinition &def = QelProductDefinition::BuiltIn();
    double p[3] = {speakerAnchorPoint[0], speakerAnchorPoint[1], speakerAnchorPoint[2]};
    // In this order, a later rule overriding an earlier one.
    if (speakerAnchorIsPlainReference)
        d->GetAnchorPoint(point, p);
    switch (speakerType) {
    case QEL_SPEAKER_FLOWN:
    case QEL_SPEAKER_GRADIENT:
    case QEL_SPEAKER_POINT_SOURCE:
    case QEL_SPEAKER_N_POINT_SOURCE:
        d->GetAnchorPoint(point, p);
        if (point == 14)
            p[0] = -d->depth;
        if (speakerType == QEL_SPEAKER_N_POINT_SOURCE) {
            const QelSystemLoudSpeakerElement *e = record->getLsSystemelement().value(0, nullptr);
            if (e && def.HasRole(e->getModel(), QStringLiteral("previewNPointSourceModel")))
                p[2] = 14.2;
        }
        break;
    case QEL_SPEAKER_GROUND_STACKED:
        d->GetAnchorPoint(5, p);
        if (def.HasRole(first, QStringLiteral("previewGroundStackModel"))) {
            if (point == 11)
                p[0] = -d->depth;
            p[2] = -0.5 * d->frontHeight;
        }
        break;
    default:
        break;
    }
    SetSpeakerAnchorPoint(p);
}

void QelSystemObject::MakeMicrophonePreview(const QelSystemObject &source)
{
    const QelPrimitiveProperties *at = source.primitiveProperties;
    const QString layerGuid = source.GetLayer() ? source.GetLayer()->GetGUID() : QString();
    // Linked here and owned by the preview: the project's microphone map and
    // name list never see it, so no panel lists or removes it.
    auto *record = new QelMicrophone(QStringLiteral("Preview"), 2, layerGuid, at ? at->getX() : 0.0f,
                                     at ? at->getY() : 0.0f, at ? at->getZ() : 0.0f);
    record->systemObject = this;
    delete microphone;
    microphone = record;
}
