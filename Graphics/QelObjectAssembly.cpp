// Grouping, opening in place and ungrouping of scene objects.
#include "Graphics/QelObjectAssembly.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelShapeConversionUtil.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <vtkAppendFilter.h>
#include <vtkDataSetMapper.h>
#include <vtkGeometryFilter.h>
#include <vtkLinearTransform.h>
#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>
#include <vtkUnstructuredGrid.h>

#include <BRep_Builder.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>

#include <algorithm>
#include <cmath>

namespace {
void LogObjectAssembly(QEL_LOG_LEVELS level, const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(level, message);
}

// A venue group (kind 19) that holds a system object somewhere.
bool IsSystemGroup(QelObject *object)
{
    QelObjectAssembly *group =
        object->GetPrimitiveType() == QEL_GROUPED_OBJECT ? QelObjectAssembly::FromObject(object) : nullptr;
    return group && group->HasSystemObject();
}

enum class MemberClass { System, Venue, Neither };

MemberClass Classify(QelObject *member)
{
    switch (member->GetPrimitiveType()) {
    case QEL_SYSTEM_OBJECT: return MemberClass::System;
    case QEL_GROUPED_OBJECT: return IsSystemGroup(member) ? MemberClass::System : MemberClass::Venue;
    case QEL_DXF_MODEL:
    case QEL_SKP_MODEL: return MemberClass::Neither;
    default: return MemberClass::Venue;
    }
}
} // namespace

QelObjectAssembly::QelObjectAssembly(QEL_OBJECT_TYPE kind)
{
    objectType = kind;
    UseDefaultRecords(kind);
    isInteractive = true;
    constraint = QEL_SCALE_GROUP;
}

QelObjectAssembly::~QelObjectAssembly()
{
    if (groupMesh) {
        groupMesh->Delete();
        groupMesh = nullptr;
    }
    if (appendFilter) {
        appendFilter->Delete();
        appendFilter = nullptr;
    }
    // The actor heads view list 1, which the base releases.
    groupActor = nullptr;
    if (reference)
        *reference = nullptr;
    delete referenceShape;
    referenceShape = nullptr;
}

void QelObjectAssembly::ClearFaceLists()
{
    facePredictionStates.clear();
    faceThroughStates.clear();
    faceReflectiveProperties.clear();
    faceListeningSurfaceOffsets.clear();
    facePredictionPartialValues.clear();
    faceThroughPartialValues.clear();
    faceReflectivePartialValues.clear();
    faceOpacityValues.clear();
}

void QelObjectAssembly::AppendFaceSettings(QelObject *object)
{
    for (int face = 0; face < object->GetNumberOfFaces(); ++face) {
        facePredictionStates.push_back(object->GetFacePredictionState(face));
        faceThroughStates.push_back(object->GetFaceThroughState(face));
        faceReflectiveProperties.push_back(object->GetReflectiveProperty(face));
        faceListeningSurfaceOffsets.push_back(object->GetLSOffsetForFace(face));
        facePredictionPartialValues.push_back(object->GetPredictionPartialValues(face));
        faceThroughPartialValues.push_back(object->GetThroughPartialValues(face));
        faceReflectivePartialValues.push_back(object->GetReflectivePartialValues(face));
        faceOpacityValues.push_back(object->GetFaceListeningSurfaceOpacityValue(face));
    }
}

void QelObjectAssembly::AddObjects(const QList<QelObject *> &objects)
{
    members = objects;
    MakeAssembly();
}

void QelObjectAssembly::MakeAssembly()
{
    ClearFaceLists();
    int systems = 0;
    int venues = 0;
    for (QelObject *member : members) {
        if (!member)
            continue;
        switch (Classify(member)) {
        case MemberClass::System: ++systems; break;
        case MemberClass::Venue: ++venues; break;
        case MemberClass::Neither: break;
        }
    }
    const int counted = static_cast<int>(std::count_if(members.begin(), members.end(), [](QelObject *m) { return m; }));

    if (groupMesh)
        groupMesh->Delete();
    groupMesh = vtkPolyData::New();
    QList<QelObject *> hidden;

    // Members of kinds 20 and 25 have no faces of their own to hand over.
    auto gather = [this](QelObject *member) {
        member->SetIsGrouped(true);
        const QEL_OBJECT_TYPE kind = member->GetPrimitiveType();
        if (kind != QEL_SYSTEM_OBJECT && kind != QEL_GROUPED_SYSTEM_OBJECT)
            AppendFaceSettings(member);
    };

    if (systems == counted) {
        if (appendFilter)
            appendFilter->Delete();
        appendFilter = vtkAppendFilter::New();
        for (QelObject *member : members) {
            if (!member)
                continue;
            // Every member here was classified as a system (kind 20 or a
            // venue group holding one).
            holdsNoSystemObject = false;
            if (member->IsVisible()) {
                if (vtkDataSet *data = member->GetData(false)) {
                    appendFilter->AddInputData(data);
                    data->Delete();
                }
                gather(member);
            } else {
                hidden.append(member);
            }
            member->ClearListeningSurface();
        }
        if (appendFilter->GetNumberOfInputConnections(0) > 0) {
            appendFilter->Update();
            vtkNew<vtkGeometryFilter> geometry;
            geometry->SetInputData(appendFilter->GetOutput());
            geometry->Update();
            groupMesh->DeepCopy(geometry->GetOutput());
        }
    } else if (venues == counted) {
        TopoDS_Compound compound;
        BRep_Builder builder;
        builder.MakeCompound(compound);
        for (QelObject *member : members) {
            if (!member)
                continue;
            if (member->IsVisible()) {
                const TopoDS_Shape *memberShape = member->GetShape();
                if (memberShape && !memberShape->IsNull()) {
                    builder.Add(compound, *memberShape);
                } else if (member->GetPrimitiveType() == QEL_FREE_DRAW) {
                    TopoDS_Shape built;
                    if (!member->BuildOCCShape(built) || built.IsNull()) {
                        LogObjectAssembly(QEL_LOG_ERROR, QStringLiteral("ERROR: Non-planar free draw primitive is not fully supported "));
                        return;
                    }
                    builder.Add(compound, built);
                }
                gather(member);
            } else {
                hidden.append(member);
            }
            member->ClearListeningSurface();
        }
        try {
            SetShape(&compound);
            vtkNew<vtkPolyData> outline;
            QelShapeConversionUtil::ConvertOCCTToVTK(compound, outline, 0.5);
            groupMesh->DeepCopy(outline);
        } catch (const Standard_Failure &failure) {
            LogObjectAssembly(QEL_LOG_ERROR, QStringLiteral("Building the shape of group ") + GetName() + QStringLiteral(" failed: ")
                                   + QString::fromUtf8(failure.GetMessageString()));
        }
    }
    // A mix of systems and venue objects, or a drawing, gathers nothing.

    for (QelObject *member : hidden)
        members.removeOne(member);

    double centre[3];
    groupMesh->GetCenter(centre);
    primitiveProperties->setX(static_cast<float>(centre[0]));
    primitiveProperties->setY(static_cast<float>(centre[1]));
    primitiveProperties->setZ(static_cast<float>(centre[2]));
    constraint = QEL_SCALE_GROUP;

    UpdateMappers();
    RebindMesh();
    if (QelActor *actor = Primary()) {
        if (QelAxesIndicator *handle = actor->GetAxisIndicator())
            handle->SetPivot(centre, centre);
    }
}

void QelObjectAssembly::RebindMesh()
{
    QelActor *actor = Primary();
    if (!actor)
        return;
    if (vtkMapper *mapper = actor->GetMapper()) {
        mapper->SetInputDataObject(groupMesh);
        mapper->Modified();
    }
    actor->Modified();
    // The other views draw duplicates with mappers of their own; without
    // this they would keep the mesh of the previous grouping.
    for (const auto &list : {viewPort2Actors, viewPort3Actors, viewPort4Actors}) {
        if (list.empty() || !list.front())
            continue;
        if (vtkMapper *mapper = list.front()->GetMapper()) {
            mapper->SetInputDataObject(groupMesh);
            mapper->Modified();
        }
    }
}

void QelObjectAssembly::UpdateListeningSurfaceForGroupedObject()
{
    SetFaceAsListeningSurfaceforAllFaces(facePredictionStates, faceThroughStates, faceReflectiveProperties,
                                         facePredictionPartialValues, faceThroughPartialValues,
                                         faceReflectivePartialValues, faceOpacityValues, 0,
                                         static_cast<int>(facePredictionStates.size()), faceListeningSurfaceOffsets,
                                         true);
}

void QelObjectAssembly::GroupPlacement(vtkTransform *out)
{
    QelActor *actor = Primary();
    if (actor && actor->GetUserTransform()) {
        out->SetInput(nullptr);
        out->Identity();
        out->Concatenate(actor->GetUserTransform()->GetMatrix());
        return;
    }
    // A group never rendered has no actor: its own transform places it.
    if (vtkTransform *own = GetTransform())
        out->DeepCopy(own);
    else
        out->Identity();
}

void QelObjectAssembly::MemberPlacement(QelObject *member, vtkTransform *out)
{
    GroupPlacement(out);
    if (vtkTransform *own = member->GetTransform()) {
        own->Update();
        // The member's own placement applies first, the group's after it.
        out->Concatenate(own->GetMatrix());
    }
}

void QelObjectAssembly::BakePlacement(QelObject *member)
{
    vtkNew<vtkTransform> placed;
    MemberPlacement(member, placed);
    member->SetTransform(placed, true);

    double euler[3];
    TransformToEuler(placed, euler);
    if (QelPrimitiveProperties *props = member->GetPrimitiveProperties()) {
        props->setRotX(static_cast<float>(euler[0]));
        props->setRotY(static_cast<float>(euler[1]));
        props->setRotZ(static_cast<float>(euler[2]));
    }
    if (member->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
        return;
    // A column is found in the column map by its flag, not among the singles.
    QelSystemLoudSpeakerArray *record = member->ActiveProjectSystemRecord();
    QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
    if (!anchor)
        return;
    anchor->setRollAngle(euler[0]);
    anchor->setTiltAngle(euler[1]);
    anchor->setToeAngle(euler[2]);
}

void QelObjectAssembly::BreakAssembly(bool temporary)
{
    LogObjectAssembly(QEL_LOG_DEBUG, QStringLiteral("Ungroup the objects... Method QelObjectAssembly::BreakAssembly Start"));
    ClearFaceLists();
    AppendFaceSettings(this);
    ClearListeningSurface();

    int settingsStart = 0;
    int surfaceStart = 0;
    for (QelObject *member : members) {
        if (!member)
            continue;
        const int faces = member->GetNumberOfFaces();
        if (member->IsVisible() && member->GetPrimitiveType() != QEL_SYSTEM_OBJECT && !facePredictionStates.empty()) {
            member->SetFaceAsListeningSurfaceforAllFaces(
                facePredictionStates, faceThroughStates, faceReflectiveProperties, facePredictionPartialValues,
                faceThroughPartialValues, faceReflectivePartialValues, faceOpacityValues, settingsStart,
                settingsStart + faces, faceListeningSurfaceOffsets, false);
            settingsStart += faces;
        }
        if (!temporary)
            BakePlacement(member);
        member->CreateListeningSurfaceforFaces(faceListeningSurfaceOffsets, surfaceStart, surfaceStart + faces);
        surfaceStart += faces;

        member->SetVisible(true);
        member->SetIsGrouped(false);
        member->UpdateOCCShape();
        member->UpdateMappers();
        const TopoDS_Shape *memberShape = member->GetShape();
        if (memberShape && !memberShape->IsNull())
            member->UpdateLSTransform(nullptr);
    }
    if (!temporary)
        members.clear();
    if (QelActor *actor = Primary())
        actor->SetGripper(0);
    LogObjectAssembly(QEL_LOG_DEBUG, QStringLiteral("Method QelObjectAssembly::BreakAssembly End"));
}

void QelObjectAssembly::UpdateIndependentObjects()
{
    for (QelObject *member : members) {
        if (!member)
            continue;
        vtkNew<vtkTransform> placed;
        MemberPlacement(member, placed);
        member->UpdateSpeakerPositions(placed);
    }
}

QStringList QelObjectAssembly::GetIndependetObjectsID()
{
    if (members.isEmpty())
        return QStringList();
    independentObjectIds.clear();
    for (QelObject *member : members) {
        if (!member)
            continue;
        if (QelObjectAssembly *group = FromObject(member))
            independentObjectIds << group->GetIndependetObjectsID();
        else if (member->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
            independentObjectIds << member->GetObjectGUID();
    }
    return independentObjectIds;
}

bool QelObjectAssembly::IsGroupKind(QEL_OBJECT_TYPE kind)
{
    return kind == QEL_GROUPED_OBJECT || kind == QEL_GROUPED_SYSTEM_OBJECT;
}

QelObjectAssembly *QelObjectAssembly::FromObject(QelObject *object)
{
    if (!object || !IsGroupKind(object->GetPrimitiveType()))
        return nullptr;
    return dynamic_cast<QelObjectAssembly *>(object);
}

bool QelObjectAssembly::LastDecidingMember(bool loudspeakersOnly) const
{
    bool answer = false;
    for (QelObject *member : members) {
        if (!member)
            continue;
        if (member->GetPrimitiveType() == QEL_GROUPED_OBJECT)
            answer = IsSystemGroup(member);
        else if (member->GetPrimitiveType() == QEL_SYSTEM_OBJECT && (!loudspeakersOnly || member->IsLoudspeakerObject()))
            answer = true;
    }
    return answer;
}

bool QelObjectAssembly::HasSystemObject() const { return LastDecidingMember(false); }

bool QelObjectAssembly::HasLoudSpeaker() const { return LastDecidingMember(true); }
