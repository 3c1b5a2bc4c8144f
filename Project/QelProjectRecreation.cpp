// Re-creating scene objects from their property records: venue primitives,
// modified objects, groups and system objects, for undo, redo and the project
// file's geometry part, with the file's face settings and the names in use.
// Free drawings are QelProjectRecreationFreeDraw.cpp's.
#include "Project/QelProject.h"
#include "Project/QelProjectRecreation.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelShapeConversionUtil.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelXMLSection.h"
#include "Undo/QelObjectProperties.h"

#include <TopoDS_Shape.hxx>
#include <vtkDataSet.h>
#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace QelProjectRecreation {

void LogProjectRecreation(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

void Render(bool refreshDrawn)
{
    QelViewRequests::Views()->Render(refreshDrawn, false, false);
}

void TakeReferencePoint(QelActor *actor, long long id, bool fromFile)
{
    if (!actor)
        return;
    const vtkMapper *mapper = actor->GetMapper();
    vtkDataSet *surface = mapper ? const_cast<vtkMapper *>(mapper)->GetInput() : nullptr;
    if (id >= 0 && surface && id >= surface->GetNumberOfPoints()) {
        if (fromFile)
            QelXMLSection::ValueTally::Note(QStringLiteral("refPointId"), QString::number(id));
        id = -1;
    }
    actor->SetRefPointId(id);
}

QelObjectPropertiesMapper *Hub()
{
    return QelObjectPropertiesMapper::GetSharedInstance();
}

bool HasShape(const QelObject *object)
{
    return object->GetShape() && !object->GetShape()->IsNull();
}

// Logs, once per list, a per-face list shorter than the faces it should
// describe: its missing entries are left as the object has them.
void LogShortList(const char *what, int size, int faces, const QString &objectName)
{
    if (size < faces) {
        LogProjectRecreation(QEL_LOG_ERROR, QStringLiteral("The %1 list of %2 holds %3 of %4 faces; the rest keep their state")
                               .arg(QLatin1String(what), objectName)
                               .arg(size)
                               .arg(faces));
    }
}

// The face's listening surface moves to the name read for it.
void RenameSurface(QelObject *object, int face, const QString &name)
{
    object->ChangeListeningSurfaceName(object->GetListeningSurfaceName(face), name);
}

// Prediction, through and reflective state (and the offset, where the list
// holds one) of each face below faces that the object has, each list read
// only as far as it reaches.
void ApplyFaceStates(QelObject *object, int faces, const QVector<int> &prediction, const QVector<double> &offsets,
                     const QVector<int> &through, const QVector<int> &reflective)
{
    // Faces the object does not have take nothing.
    faces = std::min(faces, object->GetNumberOfFaces());
    const QString name = object->GetName();
    LogShortList("listening-surface", prediction.size(), faces, name);
    LogShortList("offset", offsets.size(), faces, name);
    LogShortList("through", through.size(), faces, name);
    LogShortList("reflective", reflective.size(), faces, name);
    for (int face = 0; face < faces; ++face) {
        if (face < prediction.size())
            object->SetFaceAsListeningSurface(face, prediction[face], face < offsets.size() ? offsets[face] : 0.0,
                                              true, true);
        if (face < through.size())
            object->SetAsThrough(face, through[face], true, true);
        if (face < reflective.size())
            object->SetReflectiveProperty(face, reflective[face]);
    }
}

// The lower bound of the names handed out for a kind: the name joins the
// kind's list, and the counter rises, unless the list already holds it.
void CountNameInUse(QelProject &project, int kind, const QString &name, int *counter)
{
    if (project.objectNamesByType.HasName(kind, name))
        return;
    project.objectNamesByType.Append(kind, name);
    if (counter)
        ++*counter;
}

void SetTypedRotations(QelObject *object, const QelObjectProperties &record)
{
    if (QelPrimitiveProperties *properties = object->GetPrimitiveProperties()) {
        properties->setRotX(float(record.rotX));
        properties->setRotY(float(record.rotY));
        properties->setRotZ(float(record.rotZ));
    }
}

// Position, typed rotations and dimensions of the record into the object's
// property record, in the order the file gives them.
void SetRecordDimensions(QelObject *object, const QelObjectProperties &record)
{
    QelPrimitiveProperties *properties = object->GetPrimitiveProperties();
    if (!properties)
        return;
    properties->setX(record.centerPosition.x());
    properties->setY(record.centerPosition.y());
    properties->setZ(record.centerPosition.z());
    properties->setRotX(float(record.rotX));
    properties->setRotY(float(record.rotY));
    properties->setRotZ(float(record.rotZ));
    properties->setDepth(float(record.depth));
    properties->setWidth(float(record.width));
    properties->setHeight(float(record.height));
    properties->setLength(float(record.length));
    properties->SetWidth2(float(record.rearWidth));
    properties->setRadius(float(record.radius));
}

void SetMultiLevelPoints(QelObject *object, const QelObjectProperties &record)
{
    const QList<double> &points = record.mlvaPoints;
    for (int i = 0; i + 2 < points.size(); i += 3)
        object->setMLVApoints(points[i], points[i + 1], points[i + 2]);
}

namespace {

// Partial values and listening-surface names of each face below faces that
// the object has, each list read only as far as it reaches.
void ApplyPartialValuesAndNames(QelObject *object, int faces, const QVector<int> &predictionPartial,
                                const QVector<int> &throughPartial, const QVector<int> &reflectivePartial,
                                const QVector<QString> &names)
{
    faces = std::min(faces, object->GetNumberOfFaces());
    const QString name = object->GetName();
    LogShortList("prediction partial-value", predictionPartial.size(), faces, name);
    LogShortList("through partial-value", throughPartial.size(), faces, name);
    LogShortList("reflective partial-value", reflectivePartial.size(), faces, name);
    LogShortList("surface-name", names.size(), faces, name);
    for (int face = 0; face < faces; ++face) {
        if (face < predictionPartial.size())
            object->SetPredictionPartialValues(face, predictionPartial[face]);
        if (face < throughPartial.size())
            object->SetThroughPartialValues(face, throughPartial[face]);
        if (face < reflectivePartial.size())
            object->SetReflectivePartialValues(face, reflectivePartial[face]);
        if (face < names.size())
            RenameSurface(object, face, names[face]);
    }
}

// Whether the surface a file holds for a modified object outlines the same
// shape as the outline made of the object's own shape: the same bounds, to
// the six digits the file keeps, and one polygon per face. The file holds
// the surface where the object was drawn and its shape in the object's own
// frame: a moved object's surface lies elsewhere and is not taken.
bool OutlinesTheSameShape(vtkPolyData *stored, vtkPolyData *outline)
{
    if (!stored || !outline || stored->GetNumberOfPoints() == 0
        || stored->GetNumberOfPolys() != outline->GetNumberOfPolys()
        || stored->GetNumberOfLines() != outline->GetNumberOfLines())
        return false;
    double a[6], b[6];
    stored->GetBounds(a);
    outline->GetBounds(b);
    for (int i = 0; i < 6; ++i) {
        if (std::abs(a[i] - b[i]) > 1e-5 * std::max(1.0, std::abs(b[i])))
            return false;
    }
    return true;
}

// A primitive read from a file is reshaped three times before it stands (its
// default size, its placement, its stored size): its surface is triangulated
// once, at the release, from the shape it ends with.
void HoldSurfaceMesh(QelObject *object, bool hold)
{
    if (auto *primitive = dynamic_cast<QelPrimitiveObject *>(object))
        primitive->HoldSurfaceMesh(hold);
}

// Of the three reshapings, only the last (the stored size) is kept, and
// nothing reads the shape before it: the shape is built once, after the hold.
void HoldShape(QelObject *object, bool hold)
{
    if (auto *primitive = dynamic_cast<QelPrimitiveObject *>(object))
        primitive->HoldShape(hold);
}

} // namespace

QelLayer *ObjectRecreation::FindLayer(bool byNameWhileReading)
{
    QelLayerManager *manager = project.layerManager;
    if (!manager)
        return nullptr;
    if (byNameWhileReading && fromFile)
        return manager->GetLayerWithName(record.layerName.toStdString());
    return manager->GetLayerWithGUID(record.layerGUID.toStdString());
}

void ObjectRecreation::TakeRecordIdentity(QelObject *object)
{
    object->SetName(record.objectName);
    object->SetObjectID(record.objectGUID);
    object->SetLayer(layer);
}

void ObjectRecreation::LogIdentityHeld() const
{
    LogProjectRecreation(QEL_LOG_ERROR, QStringLiteral("The layer already holds an object with the identity of ") + record.objectName
                           + QStringLiteral("; it is not re-created"));
}

bool ObjectRecreation::IdentityFree() const
{
    if (!project.layerManager->GetObjectWithId(record.objectGUID))
        return true;
    LogIdentityHeld();
    return false;
}

bool ObjectRecreation::Place(QelObject *object)
{
    project.layerManager->AddObjectToLayer(layer, object);
    if (layer->GetObjectWithId(object->GetObjectGUID()) == object)
        return true;
    // The layer keeps the object it holds under that identity; a second one
    // would be lost, so none is made.
    LogIdentityHeld();
    DiscardHalfBuilt();
    return false;
}

void ObjectRecreation::TakeMemberFaceStates()
{
    for (QelObject *member : qAsConst(members)) {
        MemberFaces faces{member, {}, {}, {}};
        for (int face = 0; face < member->GetNumberOfFaces(); ++face) {
            faces.prediction << member->GetFacePredictionState(face);
            faces.through << member->GetFaceThroughState(face);
            faces.offsets << member->GetLSOffsetForFace(face);
        }
        memberFaces << faces;
    }
}

void ObjectRecreation::RestoreMemberFaceStates()
{
    for (const MemberFaces &faces : qAsConst(memberFaces)) {
        QelObject *member = faces.member;
        const int count = std::min(int(faces.prediction.size()), member->GetNumberOfFaces());
        for (int face = 0; face < count; ++face) {
            if (member->GetFacePredictionState(face) != faces.prediction[face])
                member->SetFaceAsListeningSurface(face, faces.prediction[face], faces.offsets[face], true, true);
            if (member->GetFaceThroughState(face) != faces.through[face])
                member->SetAsThrough(face, faces.through[face], true, true);
        }
    }
    memberFaces.clear();
}

void ObjectRecreation::TakeSystemMembersOutOfMaps()
{
    for (QelObject *member : qAsConst(members)) {
        if (member->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
            continue;
        const QString name = member->GetName();
        if (member->IsLoudspeakerObject()) {
            project.loudspeakerObjects.remove(name);
        } else {
            project.microphoneObjects.remove(name);
            project.microphones.remove(name);
            project.microphoneNames.removeAll(name);
        }
    }
}

void ObjectRecreation::FacePair(QelObject *object)
{
    object->CalculateFaces();
    if (object->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
        object->ComputeFaceNormals();
}

void ObjectRecreation::RecordFaceStates(QelObject *object)
{
    ApplyFaceStates(object, record.numberOfFaces, record.facePredictionStates, record.facePredictionOffsets,
                    record.faceThroughStates, record.faceReflectiveStates);
    ApplyPartialValuesAndNames(object, record.numberOfFaces, record.facePredictionPartialValues,
                               record.faceThroughPartialValues, record.faceReflectivePartialValues,
                               record.faceSurfaceNames);
}

void ObjectRecreation::DiscardHalfBuilt()
{
    QelObject *object = made;
    made = nullptr;
    if (!object)
        return;
    if (discardSystem) {
        discardSystem(object);
        return;
    }
    const QString id = object->GetObjectGUID();
    if (project.layerManager) {
        for (QelLayer *holder : project.layerManager->GetLayerList()) {
            if (holder && holder->GetObjectWithId(id) == object)
                holder->RemoveObjectWithID(id);
        }
    }
    if (object == project.getCurFreeDrawObject())
        project.setCurFreeDrawObject(nullptr);
    // The members stay on their layers as objects of their own, with the
    // surfaces they had.
    for (QelObject *member : qAsConst(members))
        member->SetIsGrouped(false);
    RestoreMemberFaceStates();
    delete object;
}

bool ObjectRecreation::Primitive()
{
    layer = FindLayer(true);
    if (!layer) {
        LogProjectRecreation(QEL_LOG_ERROR, QStringLiteral("Error:The layer in which the object was present does not exist"));
        return false;
    }
    if (!IdentityFree())
        return false;
    QelObject *object = QelObjectFactory::CreateObject(static_cast<QEL_OBJECT_TYPE>(record.objectType), false);
    if (!object)
        return false;
    made = object;
    // Let go once the stored size is applied (CompleteFromFile), or, made
    // back by an undo, once placed: the surface is triangulated once, from
    // the shape the object ends with, as an open does (an undo that makes
    // back thousands of cylinders meshed each surface twice).
    HoldSurfaceMesh(object, true);
    // Reshaped at its default size and again once placed: only the second
    // shape is kept, and nothing reads the shape before it (a file's object
    // waits for its stored size). An undo that makes back thousands of
    // objects built each box twice.
    HoldShape(object, true);
    QelProjectSettings *settings = project.projectSettings;
    object->SetConversionFactor(1.0);
    object->SetRepresentation(settings->geometryRepresentation);
    object->SetCenterPosition(record.centerPosition);
    SetTypedRotations(object, record);
    object->SetConversionFactor(1.0);
    object->Initialize();
    if (record.polyData)
        object->SetInput(record.polyData);
    TakeRecordIdentity(object);
    object->SetLayerColourFlag(settings->showLayerColour);
    object->SetShowNames(settings->showAnnotations);
    object->SetIsGrouped(record.isGrouped);

    if (!Place(object))
        return false;
    Render(false);
    object->setIsOffset(record.isOffset);
    if (record.transform)
        object->SetTransform(record.transform, true);
    // The typed rotations stand as recorded; the transform gives position
    // and scale only.
    SetTypedRotations(object, record);
    if (QelPrimitiveProperties *properties = object->GetPrimitiveProperties()) {
        properties->setX(record.centerPosition.x());
        properties->setY(record.centerPosition.y());
        properties->setZ(record.centerPosition.z());
    }
    if (!fromFile)
        HoldShape(object, false);
    object->UpdateOCCShape();
    object->UpdateMappers();
    if (!fromFile)
        HoldSurfaceMesh(object, false);
    if (HasShape(object))
        object->UpdateLSTransform(nullptr);
    if (!fromFile)
        FacePair(object);
    // The recorded face states come back as they do for every other kind:
    // a primitive must not lose its listening surfaces to an undo.
    RecordFaceStates(object);
    Hub()->UpdatePredictionAndThroughCheckBoxesInUI(object, false);
    return Complete(object);
}

bool ObjectRecreation::Modified()
{
    layer = FindLayer(true);
    if (!layer || !record.shape || record.shape->IsNull() || !IdentityFree())
        return false;
    QelObject *object = QelObjectFactory::CreateObject(QEL_MODIFIED_OBJECT, false);
    if (!object)
        return false;
    made = object;
    QelProjectSettings *settings = project.projectSettings;
    object->SetConversionFactor(1.0);
    object->SetShape(record.shape);
    TakeRecordIdentity(object);
    object->SetRepresentation(settings->geometryRepresentation);
    object->SetLayerColourFlag(settings->showLayerColour);
    object->SetIsGrouped(record.isGrouped);

    vtkNew<vtkPolyData> mesh;
    QelShapeConversionUtil::ConvertOCCTToVTK(*record.shape, mesh, 0.5);
    // An opened object is drawn with the surface it was saved with, not an
    // outline made anew (whose points need not be those of the command that
    // made it), where that surface outlines the shape as the file keeps it.
    vtkPolyData *drawn = fromFile && OutlinesTheSameShape(record.polyData, mesh) ? record.polyData : mesh.Get();
    object->SetInput(drawn);
    object->UpdateMappers();
    double centre[3];
    drawn->GetCenter(centre);
    // The object's centre goes with its property record's, so that the
    // placement below keeps the mesh where the shape put it.
    object->SetCenterPosition(QVector3D(float(centre[0]), float(centre[1]), float(centre[2])));
    object->ApplyPrimitiveProperties(true, false);
    object->UpdateOCCShape();

    if (!Place(object))
        return false;
    Render(false);
    object->UpdateOCCShape();
    if (!fromFile)
        FacePair(object);
    RecordFaceStates(object);
    if (HasShape(object))
        object->UpdateLSTransform(nullptr);
    Hub()->UpdatePredictionAndThroughCheckBoxesInUI(object, false);
    // The shape carries the placement: the record's transform is not applied.
    return Complete(object);
}

bool ObjectRecreation::Group()
{
    layer = FindLayer(true);
    // A held identity is refused before the members are touched.
    if (!layer || !IdentityFree())
        return false;
    Render(false);
    const auto kind = static_cast<QEL_OBJECT_TYPE>(record.objectType);
    QelObjectAssembly *group = QelObjectAssembly::FromObject(QelObjectFactory::CreateObject(kind, false));
    if (!group)
        return false;
    made = group;

    for (const QString &id : record.assemblyList) {
        QelObject *member = project.layerManager->GetObjectWithId(id);
        if (!member || members.contains(member))
            continue;
        members.append(member);
        // Grouping takes the members' listening surfaces into the group's
        // faces; which members had any is asked before that.
        if (member->ContainsPrediction())
            membersWithSurfaces.append(member);
    }
    TakeMemberFaceStates();

    QelProjectSettings *settings = project.projectSettings;
    if (kind == QEL_GROUPED_SYSTEM_OBJECT)
        group->SetRepresentation(settings->objectRepresentation);
    group->SetObjectID(record.objectGUID);
    group->AddObjects(members);
    group->SetName(record.objectName);
    if (!Place(group))
        return false;
    group->SetLayer(layer);
    group->SetRepresentation(group->HasSystemObject() ? settings->objectRepresentation
                                                      : settings->geometryRepresentation);
    if (kind == QEL_GROUPED_OBJECT && record.hasMlvaData) {
        SetMultiLevelPoints(group, record);
        group->setIsMultiLevelVA(true);
        group->setMlvaFaceCount(record.mlvaFaceCount);
    }

    Render(true);
    if (record.transform)
        group->SetTransform(record.transform, true);
    SetTypedRotations(group, record);
    group->UpdateOCCShape();
    group->UpdateMappers();
    group->SetLayerColourFlag(settings->showLayerColour);
    if (HasShape(group))
        group->UpdateLSTransform(nullptr);
    if (kind == QEL_GROUPED_OBJECT) {
        if (!fromFile)
            FacePair(group);
        RecordFaceStates(group);
        Hub()->UpdatePredictionAndThroughCheckBoxesInUI(group, false);
    }
    if (group->HasLoudSpeaker()) {
        QelViewRequests::Views()->ClearPressureMap(true);
        Hub()->ClearMeasurementViewTrace();
        project.isPressureMapCleared = true;
    }
    if (!Complete(group))
        return false;
    TakeSystemMembersOutOfMaps();
    return true;
}

bool ObjectRecreation::AdoptSystemObject(QelObject *object, std::function<void(QelObject *)> discard)
{
    made = object;
    layer = object->GetLayer();
    discardSystem = std::move(discard);
    return Complete(object);
}

bool ObjectRecreation::Complete(QelObject *object)
{
    if (fromFile && !CompleteFromFile(object))
        return false;
    Finish(object);
    made = nullptr;
    return true;
}

bool ObjectRecreation::CompleteFromFile(QelObject *object)
{
    const int kind = record.objectType;
    SetRecordDimensions(object, record);
    object->ApplyPrimitiveProperties(true, false);
    if (!object->ArePropertiesValid()) {
        DiscardHalfBuilt();
        return false;
    }
    if (HasShape(object))
        object->UpdateLSTransform(nullptr);
    HoldShape(object, false);
    if (kind != QEL_MODIFIED_OBJECT) {
        object->UpdateOCCShape();
        object->UpdateMappers();
    }
    // The object has its stored size: its surface is meshed now, before its
    // faces and reference point are taken from it.
    HoldSurfaceMesh(object, false);
    FacePair(object);
    if (kind == QEL_SYSTEM_OBJECT || object->ContainsPrediction())
        QelViewRequests::Views()->ClearPressureMap(true);

    const int count = std::min(int(faces.prediction.size()), object->GetNumberOfFaces());
    ApplyFaceStates(object, count, faces.prediction, faces.offsets, faces.through, faces.reflective);
    ApplyPartialValuesAndNames(object, count, faces.predictionPartial, faces.throughPartial, faces.reflectivePartial,
                               faces.names);
    object->SetIsMeshed(isMeshed);
    CountNameInUse(project, kind, record.objectName, project.CounterForKind(static_cast<QEL_OBJECT_TYPE>(kind)));
    return true;
}

bool ObjectRecreation::MeshWanted(QelObject *object) const
{
    return !fromFile || !object->GetIsMeshed();
}

void ObjectRecreation::Finish(QelObject *object)
{
    const int kind = record.objectType;
    const bool system = kind == QEL_SYSTEM_OBJECT;
    if (!system && !fromFile && object->ContainsThroughSurface() && throughSurfaceFound && !*throughSurfaceFound)
        *throughSurfaceFound = true;
    if (kind != QEL_SYSTEM_OBJECT && kind != QEL_GROUPED_SYSTEM_OBJECT) {
        TakeReferencePoint(QelActor::SafeDownCast(object->GetActor()), record.referencePointId, fromFile);
        if (object->getIsMultiLevelVA()) {
            double point[3] = {record.mlvaReferencePoint[0], record.mlvaReferencePoint[1],
                               record.mlvaReferencePoint[2]};
            object->SetReferencePoint(point);
            if (kind == QEL_GROUPED_OBJECT) {
                if (QelPrimitiveProperties *properties = object->GetPrimitiveProperties())
                    properties->setRotZ(float(record.mlvaRotZ));
                object->ApplyPrimitiveProperties(true, false);
            }
        }
    }
    QelObjectPropertiesMapper *hub = Hub();
    if (kind != QEL_SYSTEM_OBJECT && kind != QEL_GROUPED_OBJECT && object->ContainsPrediction()
        && MeshWanted(object))
        hub->AddObjectToMeshList(object);
    QelObjectAssembly *group = QelObjectAssembly::FromObject(object);
    if (group && !group->HasSystemObject()) {
        // The group is meshed as one; its members' own meshes are stale.
        if (group->ContainsPrediction() && MeshWanted(group))
            hub->AddObjectToMeshList(group);
        if (MeshWanted(group)) {
            for (QelObject *member : qAsConst(membersWithSurfaces)) {
                hub->RemoveObjectFromMeshList(member);
                project.DeleteMeshFiles(member, false);
            }
        }
    }
    object->SetVisible(true);
}

} // namespace QelProjectRecreation

bool QelProject::CreateObjectsFromProperties(const QelObjectProperties &record, bool fromFile, double *point,
                                             const QVector<int> &predictionStates,
                                             const QVector<double> &listeningOffsets,
                                             const QVector<int> &throughStates,
                                             const QVector<int> &reflectiveProperties,
                                             const QVector<int> &predictionPartialValues,
                                             const QVector<int> &throughPartialValues,
                                             const QVector<int> &reflectivePartialValues,
                                             const QVector<QString> &surfaceNames, bool isMeshed,
                                             bool *throughSurfaceFound)
{
    Q_UNUSED(point);
    const QelProjectRecreation::FaceLists faces{predictionStates,        listeningOffsets,
                                                throughStates,           reflectiveProperties,
                                                predictionPartialValues, throughPartialValues,
                                                reflectivePartialValues, surfaceNames};
    QelProjectRecreation::ObjectRecreation recreation(*this, record, fromFile, faces, isMeshed, throughSurfaceFound);
    try {
        if (!layerManager || !projectSettings)
            return false;
        switch (record.objectType) {
        case QEL_CUBOID:
        case QEL_CYLINDER:
        case QEL_RECTANGLE:
        case QEL_HALF_OCTAGON:
        case QEL_TRAPEZOID:
        case QEL_ELLIPSE:
            return recreation.Primitive();
        case QEL_MODIFIED_OBJECT:
            return recreation.Modified();
        case QEL_GROUPED_OBJECT:
        case QEL_GROUPED_SYSTEM_OBJECT:
            return recreation.Group();
        case QEL_FREE_DRAW:
            return recreation.FreeDraw();
        case QEL_SYSTEM_OBJECT: {
            // The branch takes back what it did when it makes nothing.
            QelObject *system = CreateSystemObjectFromProperties(record, fromFile);
            return system && recreation.AdoptSystemObject(system, [this](QelObject *object) {
                       DiscardRecreatedSystemObject(object);
                   });
        }
        default:
            // Listening objects, imported drawings and unknown kinds.
            return false;
        }
    } catch (...) {
        // Shape-kernel failures and standard exceptions alike.
    }
    QelProjectRecreation::LogProjectRecreation(
        QEL_LOG_ERROR, QStringLiteral("Exception occured in QelProject::CreateObjectsFromProperties"));
    // Nothing half built stays behind.
    recreation.DiscardHalfBuilt();
    return false;
}
