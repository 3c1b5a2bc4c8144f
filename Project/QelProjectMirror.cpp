// The Mirror command: a mirror-image copy of one scene object across a plane
// through the origin, made by the object's own mirror operation; the project
// adds the venue-limit checks, the reversal of point-source and N-point-source
// cabinets, group members, the free-draw position, face states and the undo
// record (one paste, whose undo removes the copy).
#include "Project/QelProject.h"

#include "Application/QelNotice.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"

#include <TopoDS_Shape.hxx>
#include <vtkDataSet.h>

#include <vector>

namespace {

const QString kOutOfLimits =
    QStringLiteral("Cannot perform Mirror Operation. Mirror Object is outside of Model View Axis Limits");

QelViewRequests *CanvasProjectMirror()
{
    return QelViewRequests::Exist() ? QelViewRequests::Views() : nullptr;
}

int AxisIndex(QEL_Mirror_Axis axis)
{
    return axis == QEL_MIRROR_Y ? 1 : axis == QEL_MIRROR_Z ? 2 : 0;
}

float Coordinate(const QelPrimitiveProperties *p, int axis)
{
    return axis == 0 ? p->getX() : axis == 1 ? p->getY() : p->getZ();
}

void SetCoordinate(QelPrimitiveProperties *p, int axis, float value)
{
    if (axis == 0)
        p->setX(value);
    else if (axis == 1)
        p->setY(value);
    else
        p->setZ(value);
}

bool HasShapeProjectMirror(const QelObject *object)
{
    return object->GetShape() && !object->GetShape()->IsNull();
}

// One cabinet's values as the reversed order hands them on.
struct CabinetValues {
    QString model;
    QString splay;
    bool centreLine = false;
    QString processor;
    QString output;
};

CabinetValues ValuesOf(const QelSystemLoudSpeakerElement *cabinet)
{
    return {cabinet->getModel(), cabinet->getSplayAngle(), cabinet->getIsCenterLine(), cabinet->getProcessorName(),
            cabinet->getOutputChannel()};
}

void Assign(QelSystemLoudSpeakerElement *cabinet, const CabinetValues &values)
{
    cabinet->setSplayAngle(values.splay);
    cabinet->setModel(values.model);
    cabinet->setIsCenterLine(values.centreLine);
    cabinet->setProcessorName(values.processor);
    cabinet->setOutputChannel(values.output);
}

bool IsHalfWayReference(const QelSystemLoudSpeakerAnchor *anchor)
{
    const QelAnchorPoints point = anchor->getAnchorPoint();
    return point == QEL_ANCHOR_MIDPOINT_FRONT_REFERENCE || point == QEL_ANCHOR_MIDPOINT_REAR_REFERENCE;
}

// Each cabinet's values in the given order, written into the record's
// cabinets of the same position.
void WriteCabinets(QelSystemLoudSpeakerArray *record, const QList<CabinetValues> &values)
{
    const QList<QelSystemLoudSpeakerElement *> cabinets = record->getLsSystemelement();
    for (int i = 0; i < cabinets.size() && i < values.size(); ++i)
        if (cabinets[i])
            Assign(cabinets[i], values[i]);
}

// A drawing's mirror copy: the project's copy of the drawing (its world
// vertices, open or closed, on the source's layer) given the mirrored outline.
// With flip every vertex is reflected; without it the outline is moved so
// that its first vertex lands on that vertex's mirror image. A copy rebuilt
// from the reflected display data alone would lose the world vertices that
// the drawing is saved and edited by, and a closed drawing's surface.
QelObject *MirroredDrawing(QelProject &project, QelFreeDraw *source, int axis, bool flip)
{
    std::vector<float> outline;
    source->GetPoints(outline);
    if (outline.size() < 3)
        return nullptr;
    auto *copy = dynamic_cast<QelFreeDraw *>(project.GetObjectDuplicate(source, true, false, false));
    if (!copy)
        return nullptr;
    const float shift = -2.0f * outline[size_t(axis)];
    for (size_t i = size_t(axis); i < outline.size(); i += 3)
        outline[i] = flip ? -outline[i] : outline[i] + shift;
    copy->AddPoints(outline, source->IsClosedSurface());
    copy->SetName(project.GetNameForObjectType(QEL_FREE_DRAW));
    return copy;
}

} // namespace

QString QelProject::MirroredSplayText(const QString &splay)
{
    QString number = splay;
    if (number.endsWith(QChar(0x00B0)))
        number.chop(1);
    // Adding 0 turns a negated 0 into 0, so no "-0°" appears.
    const double mirrored = -number.toDouble() + 0.0;
    return QString::number(mirrored, 'g', 6) + QChar(0x00B0);
}

void QelProject::ReversePointSourceCabinets(QelSystemObject *copy)
{
    QelSystemLoudSpeakerArray *own = copy->GetLsArray();
    QelSystemLoudSpeakerAnchor *anchor = own ? own->getAnchor() : nullptr;
    const QList<QelSystemLoudSpeakerElement *> cabinets = own ? own->getLsSystemelement() : QList<QelSystemLoudSpeakerElement *>();
    if (!anchor || cabinets.isEmpty())
        return;
    const int n = cabinets.size();
    const int k = anchor->getSpeakerIndex();
    QList<CabinetValues> reversed;
    for (int i = n - 1; i >= 0; --i) {
        CabinetValues values = ValuesOf(cabinets[i]);
        values.splay = MirroredSplayText(values.splay);
        reversed << values;
    }
    QelSystemLoudSpeakerArray *filed = pointSourceArrays.value(anchor->getName(), nullptr);
    if (!filed)
        filed = own;
    int turned = k < n ? n - 1 - k : k;
    const bool halfWay = IsHalfWayReference(anchor);
    if (halfWay && k != 0 && n == 2) {
        turned = 0;
    } else if (halfWay) {
        auto *ps = dynamic_cast<QelPointSourceLoudSpeakerArray *>(filed);
        if (ps && ps->getPointSourceAnchor())
            ps->getPointSourceAnchor()->setReferenceLs(QString::number(turned + 0.5, 'g', 6));
    } else if (turned >= 0 && turned < n) {
        reversed[turned].splay = QStringLiteral("0") + QChar(0x00B0);
    }
    if (QelSystemLoudSpeakerAnchor *filedAnchor = filed->getAnchor())
        filedAnchor->setSpeakerIndex(turned);
    WriteCabinets(filed, reversed);
    copy->UpdateDataWithChangeInModelForPS(turned);
}

void QelProject::ReverseNPointSourceCabinets(QelSystemObject *copy)
{
    QelSystemLoudSpeakerArray *own = copy->GetLsArray();
    QelSystemLoudSpeakerAnchor *anchor = own ? own->getAnchor() : nullptr;
    const QList<QelSystemLoudSpeakerElement *> cabinets = own ? own->getLsSystemelement() : QList<QelSystemLoudSpeakerElement *>();
    if (!anchor || cabinets.isEmpty())
        return;
    const QelProductDefinition &products = QelProductDefinition::BuiltIn();
    if (products.HasRole(cabinets.first()->getModel(), QStringLiteral("nPointSourceMirrorFixed")))
        return;
    const int n = cabinets.size();
    const int k = anchor->getSpeakerIndex();
    QList<CabinetValues> reversed;
    bool setAside = false;
    CabinetValues bottom;
    int special = 0;
    for (int i = n - 1; i >= 0; --i) {
        const CabinetValues values = ValuesOf(cabinets[i]);
        const bool isSpecial = products.HasRole(values.model, QStringLiteral("nPointSourceMirrorBottom"));
        if (isSpecial)
            ++special;
        if (isSpecial && i == n - 1) {
            setAside = true;
            bottom = values;
            continue;
        }
        reversed << values;
    }
    if (setAside) {
        // The bottom piece stays at the bottom, unlinked.
        bottom.centreLine = false;
        bottom.processor.clear();
        bottom.output.clear();
        reversed << bottom;
    }
    const int turned = k <= n - 1 - special ? n - 1 - special - k : k;
    QelSystemLoudSpeakerArray *filed = nPointSourceArrays.value(anchor->getName(), nullptr);
    if (!filed)
        filed = own;
    if (QelSystemLoudSpeakerAnchor *filedAnchor = filed->getAnchor())
        filedAnchor->setSpeakerIndex(turned);
    WriteCabinets(filed, reversed);
    copy->UpdateDataWithChangeInModelForNPS(turned);
}

QelObject *QelProject::MirrorCopyOf(QelObject *source, QEL_Mirror_Axis axis, bool flip, QelLayer *layer)
{
    const QEL_OBJECT_TYPE kind = source->GetPrimitiveType();
    if (auto *drawing = dynamic_cast<QelFreeDraw *>(source))
        return MirroredDrawing(*this, drawing, AxisIndex(axis), flip);
    if (QelObjectAssembly *group = QelObjectAssembly::FromObject(source)) {
        QList<QelObject *> mirrored;
        QelObjectAssembly *made =
            QelObjectAssembly::FromObject(QelObjectFactory::CreateObject(kind, false));
        if (!made)
            return nullptr;
        for (QelObject *member : group->GetIndependentObjects()) {
            if (!member)
                continue;
            QelObject *memberCopy = MirrorCopyOf(member, axis, flip, layer);
            if (!memberCopy)
                continue;
            memberCopy->SetIsGrouped(true);
            SettleMirrorCopy(memberCopy, layer);
            mirrored << memberCopy;
        }
        if (mirrored.isEmpty()) {
            delete made;
            return nullptr;
        }
        made->AddObjects(mirrored);
        made->SetName(GetNameForObjectType(kind));
        return made;
    }
    if (kind == QEL_SYSTEM_OBJECT || kind == QEL_HALF_OCTAGON || kind == QEL_TRAPEZOID) {
        const QEL_ACTOR_REPRESENTATION representation =
            projectSettings ? (kind == QEL_SYSTEM_OBJECT ? projectSettings->objectRepresentation
                                                         : projectSettings->geometryRepresentation)
                            : source->GetRepresentation();
        return source->GetMirrorObject(axis, flip, representation);
    }
    return source->GetMirrorObject(axis, flip);
}

void QelProject::SettleMirrorCopy(QelObject *copy, QelLayer *layer)
{
    if (!layer->GetObjectWithId(copy->GetObjectGUID()))
        layer->InsertObject(copy);
    copy->SetIsBeingDuplicated(true);
    copy->SetLayer(layer);
    if (projectSettings)
        copy->SetLayerColourFlag(projectSettings->showLayerColour);
    if (copy->GetPrimitiveType() == QEL_MODIFIED_OBJECT)
        copy->UpdateMappers();
    copy->UpdateOCCShape();
    copy->UpdateMappers();
}

void QelProject::MirrorObject(const QString &objectId, const QEL_Mirror_Axis &axis, bool flip)
{
    if (!layerManager)
        return;
    QelLayer *target = nullptr;
    QelObject *source = nullptr;
    for (QelLayer *layer : layerManager->GetLayerList()) {
        if (layer && (source = layer->GetObjectWithId(objectId))) {
            target = layer;
            break;
        }
    }
    if (!source || !target)
        return;
    QelPrimitiveProperties *record = source->GetPrimitiveProperties();
    const int a = AxisIndex(axis);
    if (record) {
        const float kept = Coordinate(record, a);
        SetCoordinate(record, a, -kept);
        const bool valid = source->ArePropertiesValid();
        SetCoordinate(record, a, kept);
        if (!valid) {
            QelNotice::Show(QEL_MESSAGE_WARNING, kOutOfLimits, QStringLiteral("Object out of bounds"));
            return;
        }
    }

    const QEL_OBJECT_TYPE kind = source->GetPrimitiveType();
    QelActor *sourceActor = QelActor::SafeDownCast(source->GetActor());
    long long keptTrapezoidId = -1;
    if (kind == QEL_TRAPEZOID && sourceActor) {
        keptTrapezoidId = sourceActor->GetRefPointId();
        sourceActor->ResetRefPointId();
    }
    std::vector<float> firstPoint;
    if (kind == QEL_FREE_DRAW) {
        if (auto *drawing = dynamic_cast<QelFreeDraw *>(source)) {
            std::vector<float> points;
            drawing->GetPoints(points);
            if (points.size() >= 3) {
                firstPoint.assign(points.begin(), points.begin() + 3);
                firstPoint[size_t(a)] = -firstPoint[size_t(a)];
            }
        }
    }

    QelObject *copy = MirrorCopyOf(source, axis, flip, target);
    if (!copy) {
        if (sourceActor && keptTrapezoidId >= 0)
            sourceActor->SetRefPointId(keptTrapezoidId);
        return;
    }

    if (auto *system = dynamic_cast<QelSystemObject *>(copy); system && system->IsLoudspeaker()) {
        const QEL_SPEAKER_TYPE type = system->getSpeakerType();
        QelSystemLoudSpeakerArray *array = system->GetLsArray();
        QelSystemLoudSpeakerAnchor *anchor = array ? array->getAnchor() : nullptr;
        if ((type == QEL_SPEAKER_FLOWN || type == QEL_SPEAKER_GRADIENT || type == QEL_SPEAKER_GROUND_STACKED)
            && anchor && !array->getLsSystemelement().isEmpty())
            StoreSystemCog(system);
        else if (type == QEL_SPEAKER_POINT_SOURCE && flip)
            ReversePointSourceCabinets(system);
        else if (type == QEL_SPEAKER_N_POINT_SOURCE && flip)
            ReverseNPointSourceCabinets(system);
    }

    QelObjectAssembly *groupCopy = QelObjectAssembly::FromObject(copy);
    if (QelObjectAssembly *group = QelObjectAssembly::FromObject(source)) {
        // The source group is opened and closed again, as every edit of a
        // group's members does, so that it is whole and shown afterwards.
        TempUngroupObject(group);
        GroupTempUngroupedObj(false);
        if (!layerManager->GetObjectWithId(objectId)) {
            source = nullptr;
            sourceActor = nullptr;
        }
    }

    SettleMirrorCopy(copy, target);
    EnterCopyInTables(copy);

    // The copy's own geometry where its placement puts it must lie inside the limits.
    bool inside = true;
    if (vtkDataSet *world = copy->GetData(false)) {
        // Geometry without points has no extent that could leave the venue.
        if (world->GetNumberOfPoints() > 0) {
            double bounds[6];
            world->GetBounds(bounds);
            inside = QelVenueLimiter::GetLimiterInstance()->IsValidBounds(bounds);
        }
        world->Delete();
    }
    if (!inside) {
        if (sourceActor && keptTrapezoidId >= 0)
            sourceActor->SetRefPointId(keptTrapezoidId);
        DiscardDuplicate(copy);
        QelNotice::Show(QEL_MESSAGE_WARNING, kOutOfLimits, QStringLiteral("Object out of bounds"));
        return;
    }

    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    auto *systemCopy = dynamic_cast<QelSystemObject *>(copy);
    if (systemCopy && systemCopy->getSpeakerType() == QEL_SPEAKER_SINGLE && systemCopy->getIsKOL()) {
        QelSystemLoudSpeakerArray *array = systemCopy->GetLsArray();
        if (array && array->getAnchor() && !array->getLsSystemelement().isEmpty())
            hub->InsertKOLProcessor(array->getLsSystemelement().first()->getModel(), array->getAnchor()->getName());
    }
    if (QelViewRequests *canvas = CanvasProjectMirror())
        canvas->Render(true, false, false);
    copy->UpdateOCCShape();
    if (HasShapeProjectMirror(copy))
        copy->UpdateLSTransform(nullptr);

    // The source keeps its reference point whether or not a view has drawn the copy.
    if (kind == QEL_TRAPEZOID && sourceActor && keptTrapezoidId >= 0)
        sourceActor->SetRefPointId(keptTrapezoidId);
    QelActor *copyActor = QelActor::SafeDownCast(copy->GetActor());
    if (copyActor && sourceActor && kind != QEL_SYSTEM_OBJECT) {
        const long long id = sourceActor->GetRefPointId();
        if (id < 0)
            copyActor->ResetRefPointId();
        else if (kind == QEL_TRAPEZOID)
            // The points of a trapezoid come in mirrored pairs (0 1, 2 3, ...).
            copyActor->SetRefPointId(id % 2 ? id - 1 : id + 1);
        else
            copyActor->SetRefPointId(id);
    }

    if (groupCopy) {
        const QString id = groupCopy->GetObjectGUID();
        TempUngroupObject(groupCopy);
        GroupTempUngroupedObj(false);
        // Closing it deletes a group left with fewer than two drawn members
        // (undoably): there is no copy left to record.
        if (!layerManager->GetObjectWithId(id))
            return;
    }

    if (source && kind != QEL_SYSTEM_OBJECT && kind != QEL_GROUPED_SYSTEM_OBJECT && kind != QEL_HALF_OCTAGON
        && kind != QEL_TRAPEZOID) {
        copy->CalculateFaces();
        for (int face = 0; face < copy->GetNumberOfFaces() && face < source->GetNumberOfFaces(); ++face) {
            copy->SetReflectiveProperty(face, source->GetReflectiveProperty(face));
            copy->SetAsThrough(face, source->GetFaceThroughState(face), true, true);
            copy->SetFaceAsListeningSurface(face, source->GetFacePredictionState(face),
                                            source->GetLSOffsetForFace(face), true, true);
        }
    }

    hub->UpdatePredictionAndThroughCheckBoxesInUI(copy, false);
    if (systemCopy && systemCopy->IsLoudspeaker()) {
        if (QelViewRequests *canvas = CanvasProjectMirror())
            canvas->ClearPressureMap(true);
        hub->ClearMeasurementViewTrace();
    }
    if (copy->ContainsPrediction())
        hub->AddObjectToMeshList(copy);
    if (copy->ContainsThroughSurface())
        UpdateCenterLinesOnPrimitiveThroughChanges();

    if (kind == QEL_FREE_DRAW && firstPoint.size() == 3) {
        if (copyActor)
            copyActor->SetRefPointId(0);
        // With a handle on its first vertex the record places that vertex.
        // Without a handle the record places the outline's centre: the copy
        // already stands where the mirror puts it and is left there.
        QelPrimitiveProperties *p = copyActor && copyActor->GetAxisIndicator() ? copy->GetPrimitiveProperties() : nullptr;
        if (p) {
            p->setX(firstPoint[0]);
            p->setY(firstPoint[1]);
            p->setZ(firstPoint[2]);
            copy->ApplyPrimitiveProperties(true, false);
        }
    }

    QelObjectOperands operands;
    actionExecution->UpdateInHistory(copy, operands, false);
    actionExecution->AddToHistory(QEL_MODEL_SPACE_OPERATOR_UNDO_PASTE, operands);
}

void QelProject::StoreSystemCog(QelSystemObject *system)
{
    QelSystemLoudSpeakerArray *array = system->GetLsArray();
    QelSystemLoudSpeakerAnchor *anchor = array ? array->getAnchor() : nullptr;
    if (!anchor || array->getLsSystemelement().isEmpty())
        return;
    double cog[3] = {0.0, 0.0, 0.0};
    CalculateCOG(cog[0], cog[1], cog[2], array->getLsSystemelement(), anchor);
    // The scene object keeps its centre of gravity in millimetres.
    const double factor = QelUnitManager::GetUnitFactor(2, 0, QEL_UNIT_DISTANCE);
    for (double &c : cog)
        c *= factor;
    system->SetCOGPosition(cog);
}
