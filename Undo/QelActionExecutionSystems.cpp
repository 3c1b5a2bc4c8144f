// The loudspeaker part of an undo record: a copy of a system's inventory
// record that shares nothing with the live one, and the inputs the system
// builders take when the system is re-created from the record.
#include "Undo/QelActionExecution.h"

#include "Application/QelConstants.h"
#include "Graphics/QelObjectTypes.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelIndividualLoudSpeakerAnchor.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelKolLoudSpeakerAnchor.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelObjectProperties.h"

#include <vtkMatrix4x4.h>
#include <vtkTransform.h>

namespace {

template <typename T>
void releaseCopy(T *&copy)
{
    delete copy;
    copy = nullptr;
}

// Forgets what an earlier recording wrote into the loudspeaker part.
void releaseSystemPart(QelObjectProperties *record)
{
    releaseCopy(record->flownArray);
    releaseCopy(record->groundStackedArray);
    releaseCopy(record->pointSourceArray);
    releaseCopy(record->nPointSourceArray);
    releaseCopy(record->individualArray);
    releaseCopy(record->kolArray);
    releaseCopy(record->gradientArray);
    record->models.clear();
    record->splayAngles.clear();
    record->elementCenterLines.clear();
    record->allowedSplayAngles.clear();
}

// What the typed anchor of the live system says about the copy: whether the
// array faces forwards (the rear rule needs it) and the kind text.
struct KindFacts
{
    QString anchorType;
    bool rearRule = true;  // false: the pick-up rule of singles and columns
    bool isFront = true;
};

// Builds the array copy of the system's kind around the anchor copy and the
// cabinet copies, and stores it in the record's field of that kind.
class SystemCopier
{
public:
    SystemCopier(QelSystemLoudSpeakerArray *live, QEL_SPEAKER_TYPE type, bool kol) : live(live), type(type), kol(kol)
    {
    }

    KindFacts Facts() const
    {
        KindFacts facts;
        switch (type) {
        case QEL_SPEAKER_FLOWN:
            facts.anchorType = QelConst::NAME_FLOWN_SYSTEM;
            break;
        case QEL_SPEAKER_GROUND_STACKED:
            facts.anchorType = QelConst::NAME_GROUND_STACKED_SYSTEM;
            break;
        case QEL_SPEAKER_POINT_SOURCE:
            facts.anchorType = QelConst::NAME_POINT_SOURCE_ARRAY;
            break;
        case QEL_SPEAKER_N_POINT_SOURCE:
            facts.anchorType = QelConst::NAME_N_POINT_SOURCE_ARRAY;
            break;
        case QEL_SPEAKER_SINGLE:
            facts.anchorType = kol ? QStringLiteral("KOL Loudspeaker System") : QelConst::NAME_SINGLE_LOUDSPEAKER;
            facts.rearRule = false;
            break;
        case QEL_SPEAKER_GRADIENT:
            facts.anchorType = QelConst::NAME_GRADIENT_ARRAY;
            break;
        default:
            break;
        }
        facts.isFront = TypedAnchorIsFront(type, live);
        return facts;
    }

    void Store(QelObjectProperties *record, QelSystemLoudSpeakerAnchor *anchor,
               const QList<QelSystemLoudSpeakerElement *> &cabinets) const
    {
        const QMap<QString, int> count = live->getCountModel();
        switch (type) {
        case QEL_SPEAKER_FLOWN: {
            auto *a = dynamic_cast<QelFlownLoudSpeakerArray *>(live);
            QelFlownLoudSpeakerAnchor *t = a ? a->getFlownAnchor() : nullptr;
            record->flownArray = new QelFlownLoudSpeakerArray(
                anchor, t ? new QelFlownLoudSpeakerAnchor(t->getIsFront(), t->getBottomBoxAngle(), t->getCurrLayerGUID())
                          : nullptr,
                cabinets, count);
            break;
        }
        case QEL_SPEAKER_GROUND_STACKED: {
            auto *a = dynamic_cast<QelGroundLoudSpeakerArray *>(live);
            QelGroundLoudSpeakerAnchor *t = a ? a->getGroundAnchor() : nullptr;
            record->groundStackedArray = new QelGroundLoudSpeakerArray(
                anchor, t ? new QelGroundLoudSpeakerAnchor(t->getIsFront(), t->getTopBoxAngle(), t->getCurrLayerGUID())
                          : nullptr,
                cabinets, count);
            break;
        }
        case QEL_SPEAKER_POINT_SOURCE: {
            auto *a = dynamic_cast<QelPointSourceLoudSpeakerArray *>(live);
            QelPointSourceLoudSpeakerAnchor *t = a ? a->getPointSourceAnchor() : nullptr;
            record->pointSourceArray = new QelPointSourceLoudSpeakerArray(
                anchor,
                t ? new QelPointSourceLoudSpeakerAnchor(t->getIsFront(), t->getTopSplayAngle(), t->getCurrLayerGUID(),
                                                        t->getReferenceLs())
                  : nullptr,
                cabinets, count);
            break;
        }
        case QEL_SPEAKER_N_POINT_SOURCE: {
            auto *a = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(live);
            QelNPointSourceLoudSpeakerAnchor *t = a ? a->getNPointSourceAnchor() : nullptr;
            record->nPointSourceArray = new QelNPointSourceLoudSpeakerArray(
                anchor,
                t ? new QelNPointSourceLoudSpeakerAnchor(t->getIsFront(), t->getTopSplayAngle(),
                                                         t->getCurrLayerGUID(), t->getReferenceLs())
                  : nullptr,
                cabinets, count);
            break;
        }
        case QEL_SPEAKER_SINGLE:
            if (kol) {
                auto *a = dynamic_cast<QelKolLoudSpeakerArray *>(live);
                QelKolLoudSpeakerAnchor *t = a ? a->getKolAnchor() : nullptr;
                record->kolArray = new QelKolLoudSpeakerArray(
                    anchor, t ? new QelKolLoudSpeakerAnchor(t->getIsInverted(), t->getCurrLayerGUID()) : nullptr,
                    cabinets, count);
            } else {
                auto *a = dynamic_cast<QelIndividualLoudSpeakerArray *>(live);
                QelIndividualLoudSpeakerAnchor *t = a ? a->getIndividualAnchor() : nullptr;
                record->individualArray = new QelIndividualLoudSpeakerArray(
                    anchor, t ? new QelIndividualLoudSpeakerAnchor(t->getIsInverted(), t->getCurrLayerGUID()) : nullptr,
                    cabinets, count);
            }
            break;
        case QEL_SPEAKER_GRADIENT: {
            auto *a = dynamic_cast<QelGradientLoudSpeakerArray *>(live);
            QelGradientLoudSpeakerAnchor *t = a ? a->getGradientAnchor() : nullptr;
            auto *copy = new QelGradientLoudSpeakerArray(
                anchor, t ? new QelGradientLoudSpeakerAnchor(t->getIsFront(), t->getIsNormal(), t->getCurrLayerGUID())
                          : nullptr,
                cabinets, count);
            if (a) {
                copy->setQuantity(a->getQuantity());
                copy->setRearIsCenterLine(a->getRearIsCenterLine());
                copy->setRearProcessorName(a->getRearProcessorName());
                copy->setRearOutputChannel(a->getRearOutputChannel());
                copy->setSteered(a->getSteered());
            }
            record->gradientArray = copy;
            break;
        }
        default:
            // Not reached: the caller checked the kind. Nothing must leak.
            delete anchor;
            qDeleteAll(cabinets);
            break;
        }
    }

private:
    QelSystemLoudSpeakerArray *live;
    QEL_SPEAKER_TYPE type;
    bool kol;
};

// Where the anchor copy goes: the live anchor's position, or, when the
// system is measured from the rear of its top cabinet or from a pick-up
// point, the point the live system is drawn from, carried through the
// object's transform.
void CorrectedPosition(QelSystemObject *object, QelSystemLoudSpeakerArray *live, const KindFacts &facts, double *out)
{
    QelSystemLoudSpeakerAnchor *anchor = live->getAnchor();
    out[0] = anchor->getX();
    out[1] = anchor->getY();
    out[2] = anchor->getZ();
    const QList<QelSystemLoudSpeakerElement *> cabinets = live->getLsSystemelement();
    if (cabinets.isEmpty() || !cabinets.first())
        return;
    const LoudSpeakerData *data =
        QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(cabinets.first()->getModel());
    if (!data)
        return;
    const double *r = object->GetReferencePoint(false);
    double p[3] = {r[0], r[1], r[2]};
    if (facts.rearRule) {
        if (facts.isFront)
            return;
        p[0] += data->depth * 0.001;
    } else {
        const int index = anchor->getAnchorPoint();
        if (index == 0)
            return;
        double pick[3] = {0.0, 0.0, 0.0};
        data->GetAnchorPoint(index, pick);
        for (int i = 0; i < 3; ++i)
            p[i] -= 0.001 * pick[i];
    }
    vtkTransform *transform = object->GetTransform();
    if (!transform)
        return;
    transform->Update();
    QelObject::GetTransformedPoint(transform->GetMatrix(), p, out);
}

// The cabinet's splay as the re-creation takes it: 0 for a model the rig
// registry does not know or for a grid, otherwise the splay negated (point-
// source kinds keep it here; their sign is settled around the reference).
double SplayEntry(const QelSystemLoudSpeakerElement *cabinet, bool pointSource)
{
    const QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(cabinet->getModel());
    if (!constraints || constraints->isGridModel())
        return 0.0;
    const double v = cabinet->GetSplayAngleValue();
    return pointSource ? v : -v;
}

} // namespace

void QelActionExecution::RecordSystemObject(QelObject *sceneObject, QelObjectProperties *record)
{
    auto *object = dynamic_cast<QelSystemObject *>(sceneObject);
    if (!object || !record)
        return;
    record->isLoudspeaker = object->IsLoudspeaker();
    if (!record->isLoudspeaker)
        return;
    const QEL_SPEAKER_TYPE type = object->getSpeakerType();
    if (type < QEL_SPEAKER_FLOWN || type > QEL_SPEAKER_GRADIENT)
        return;
    record->speakerType = type;
    const bool kol = type == QEL_SPEAKER_SINGLE && object->getIsKOL();
    if (type == QEL_SPEAKER_SINGLE)
        record->isKol = kol;

    releaseSystemPart(record);
    QelSystemLoudSpeakerArray *live = object->GetLsArray();
    if (!live || !live->getAnchor())
        return;
    QelSystemLoudSpeakerAnchor *liveAnchor = live->getAnchor();
    const SystemCopier copier(live, type, kol);
    const KindFacts facts = copier.Facts();

    double position[3];
    CorrectedPosition(object, live, facts, position);

    // Every field of the live anchor, the rigging results with their
    // per-cabinet lists included (a duplicate drops those, an undo record
    // must not): the copy is the system as it stood.
    QelSystemLoudSpeakerAnchor *anchor = liveAnchor->GetDuplicate(liveAnchor->getName());
    anchor->setType(facts.anchorType);
    anchor->setX(position[0]);
    anchor->setY(position[1]);
    anchor->setZ(position[2]);
    anchor->setRigData(liveAnchor->getRigData());

    const QList<QelSystemLoudSpeakerElement *> liveCabinets = live->getLsSystemelement();
    QList<QelSystemLoudSpeakerElement *> cabinets;
    for (const QelSystemLoudSpeakerElement *cabinet : liveCabinets) {
        if (cabinet)
            cabinets << cabinet->GetDuplicate();
    }
    copier.Store(record, anchor, cabinets);

    record->anchorPointIndex = liveAnchor->getAnchorPoint();
    const int reference = liveAnchor->getSpeakerIndex();
    // A point source's index never set (-1) has the first cabinet as its
    // reference, which is what the re-creation's add operation must get.
    if (type == QEL_SPEAKER_POINT_SOURCE)
        record->pointSourceSpeakerIndex = qMax(reference, 0);
    else if (type == QEL_SPEAKER_N_POINT_SOURCE)
        record->nPointSourceSpeakerIndex = reference;

    if (type == QEL_SPEAKER_FLOWN) {
        // A flown array's turn lives in its scene object's property record.
        QelSystemObject *model = live->GetModelObject();
        QelPrimitiveProperties *properties = model ? model->GetPrimitiveProperties() : nullptr;
        if (properties) {
            record->rotX = properties->getRotX();
            record->rotY = properties->getRotY();
            record->rotZ = properties->getRotZ();
        }
    } else {
        record->rotX = liveAnchor->getRollAngle();
        record->rotY = liveAnchor->getTiltAngle();
        record->rotZ = liveAnchor->getToeAngle();
    }
    record->isCenterLine = liveAnchor->getIsCenterLine();

    const double *cog = object->GetCOGPosition();
    record->cogX = cog[0];
    record->cogY = cog[1];
    record->cogZ = cog[2];
    record->allowedSplayAngles = object->GetAllowedSplayLists();
    const bool pointSource = type == QEL_SPEAKER_POINT_SOURCE || type == QEL_SPEAKER_N_POINT_SOURCE;
    for (const QelSystemLoudSpeakerElement *cabinet : liveCabinets) {
        if (!cabinet)
            continue;
        record->models << cabinet->getModel();
        record->splayAngles << SplayEntry(cabinet, pointSource);
        record->elementCenterLines << cabinet->getIsCenterLine();
    }
    if (pointSource) {
        // The reference cabinet and those after it splay the other way.
        for (int i = qMax(reference, 0); i < record->splayAngles.size(); ++i)
            record->splayAngles[i] = -record->splayAngles[i];
    }
}
