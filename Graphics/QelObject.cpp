#include "Graphics/QelObject.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelCrossLineMarker.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelLSFaceRecord.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelPrimitivePropertiesSnapshot.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSpeakerSystemMathModel.h"

#include <QUuid>

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDataSet.h>
#include <vtkDataSetMapper.h>
#include <vtkFieldData.h>
#include <vtkGeometryFilter.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkReflectionFilter.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <iostream>
#include <utility>

namespace {
void Log(QEL_LOG_LEVELS level, const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(level, message);
}

// The world position a record places the pivot at.
void RecordPosition(const QelPrimitiveProperties &p, vtkTransform *current, const double *pivot, double *position)
{
    const double record[3] = {p.getX(), p.getY(), p.getZ()};
    // The record keeps the position in single precision. Where the pivot
    // stands now rounds to the record's value, the record names that place
    // (it was written from it, or typed as it stands): the place is kept to
    // the full precision. Translating by the rounded value instead would
    // move the object by the rounding (up to some 1e-7 m at 3 m), each time
    // the record is applied.
    double standing[3] = {pivot[0], pivot[1], pivot[2]};
    if (current)
        current->TransformPoint(pivot, standing);
    for (int i = 0; i < 3; ++i)
        position[i] = std::isfinite(standing[i]) && static_cast<float>(standing[i]) == record[i] ? standing[i]
                                                                                                  : record[i];
}

} // namespace

QelObject::QelObject()
    : objectId(QUuid::createUuid().toString()),
      centerLinePolyData(vtkSmartPointer<vtkPolyData>::New()),
      centerLineCells(vtkSmartPointer<vtkCellArray>::New()),
      centerLinePoints(vtkSmartPointer<vtkPoints>::New()),
      transform(vtkTransform::New()),
      cogLinePolyData(vtkSmartPointer<vtkPolyData>::New()),
      cogLineCells(vtkSmartPointer<vtkCellArray>::New()),
      cogLinePoints(vtkSmartPointer<vtkPoints>::New()),
      objectPoints(vtkPoints::New()),
      shape(new TopoDS_Shape())
{
    faceNameCursor = faceNames.end();
    centerLinePolyData->SetPoints(centerLinePoints);
    centerLinePolyData->SetLines(centerLineCells);
    cogLinePolyData->SetPoints(cogLinePoints);
    cogLinePolyData->SetLines(cogLineCells);
    const double black[3] = {0.0, 0.0, 0.0};
    colour.XOR(black);
    if (QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject())
        meshPath = QelProject::MeshFolderFor(project->workingFolder);
}

QelObject::~QelObject()
{
    if (transform) {
        transform->Delete();
        transform = nullptr;
    }
    delete primitiveProperties;
    primitiveProperties = nullptr;
    delete referenceProperties;
    referenceProperties = nullptr;
    RemoveListeningAndTroughSurfaceActors();
    qDeleteAll(faceDataList);
    faceDataList.clear();
    delete mathModel;
    mathModel = nullptr;
    for (QelCrossLineMarker **marker : {&folMarker, &rolMarker, &cogMarker, &baseMarker}) {
        delete *marker;
        *marker = nullptr;
    }
    for (auto &entry : predictionSurfaceRecords)
        delete entry.second;
    predictionSurfaceRecords.clear();
    for (auto &entry : throughSurfaceRecords)
        delete entry.second;
    throughSurfaceRecords.clear();
    delete shape;
    shape = nullptr;
    if (objectPoints) {
        objectPoints->Delete();
        objectPoints = nullptr;
    }
    DeleteActors(viewPort1Actors);
    DeleteActors(viewPort2Actors);
    DeleteActors(viewPort3Actors);
    DeleteActors(viewPort4Actors);
    DeleteActors(centerLineActors);
    DeleteActors(cogLineActors);
    for (std::vector<vtkActor *> *beam : {&beamCenterLine1Actor, &beamCenterLine2Actor, &beamEdge1Actor,
                                          &beamEdge2Actor, &beamEdge3Actor, &beamEdge4Actor})
        DeleteActors(*beam);
    if (dataMapper) {
        dataMapper->Delete();
        dataMapper = nullptr;
    }
    if (surfaceMapper) {
        surfaceMapper->Delete();
        surfaceMapper = nullptr;
    }
}

void QelObject::DeleteActors(std::vector<vtkActor *> &list)
{
    for (vtkActor *&actor : list) {
        if (actor) {
            actor->Delete();
            actor = nullptr;
        }
    }
    list.clear();
}

void QelObject::SetListVisibility(const std::vector<vtkActor *> &list, bool visible)
{
    for (vtkActor *actor : list) {
        if (QelActor *renderActor = QelActor::SafeDownCast(actor))
            renderActor->SetVisibility(visible);
    }
}

vtkPolyData *QelObject::TransformedCopy(vtkDataSet *d, vtkTransform *t)
{
    if (!d)
        return nullptr;
    // A surface needs no pipeline: its points (and point normals and
    // vectors) are moved as the transform filter moves them, into arrays of
    // the copy's own, the other point, cell and field arrays are copied, and
    // the copy shares the surface's cells, which no one edits in place. A
    // delete of many objects records each one's surface this way: a filter
    // and a deep copy for each cost a fifth of it. Cell normals and vectors,
    // which the filter turns too, take the filter.
    auto *surface = vtkPolyData::SafeDownCast(d);
    if (surface && surface->GetPoints() && !surface->GetCellData()->GetNormals()
        && !surface->GetCellData()->GetVectors()) {
        vtkNew<vtkTransform> identity;
        vtkTransform *placement = t ? t : identity.GetPointer();
        vtkPoints *points = surface->GetPoints();
        vtkPointData *attributes = surface->GetPointData();
        vtkDataArray *normals = attributes->GetNormals();
        vtkDataArray *vectors = attributes->GetVectors();
        vtkNew<vtkPoints> moved;
        moved->SetDataType(points->GetDataType());
        vtkSmartPointer<vtkDataArray> turnedNormals, turnedVectors;
        for (auto pair : {std::make_pair(normals, &turnedNormals), std::make_pair(vectors, &turnedVectors)}) {
            if (!pair.first)
                continue;
            pair.second->TakeReference(pair.first->NewInstance());
            (*pair.second)->SetNumberOfComponents(3);
            (*pair.second)->SetName(pair.first->GetName());
        }
        placement->TransformPointsNormalsVectors(points, moved, normals, turnedNormals, vectors, turnedVectors, 0,
                                                 nullptr, nullptr);
        vtkPolyData *out = vtkPolyData::New();
        out->CopyStructure(surface);
        out->SetPoints(moved);
        // The arrays in the filter's order and with its copy flags: the
        // turned ones first, then the others, each a copy of its own.
        vtkPointData *outAttributes = out->GetPointData();
        if (turnedNormals) {
            outAttributes->SetNormals(turnedNormals);
            outAttributes->CopyNormalsOff();
        }
        if (turnedVectors) {
            outAttributes->SetVectors(turnedVectors);
            outAttributes->CopyVectorsOff();
        }
        vtkNew<vtkPointData> pointCopies;
        pointCopies->DeepCopy(attributes);
        outAttributes->PassData(pointCopies);
        vtkNew<vtkCellData> cellCopies;
        cellCopies->DeepCopy(surface->GetCellData());
        out->GetCellData()->PassData(cellCopies);
        vtkNew<vtkFieldData> fieldCopies;
        fieldCopies->DeepCopy(surface->GetFieldData());
        out->GetFieldData()->PassData(fieldCopies);
        return out;
    }
    vtkNew<vtkTransformFilter> filter;
    vtkNew<vtkTransform> identity;
    filter->SetInputData(d);
    filter->SetTransform(t ? t : identity.GetPointer());
    filter->Update();
    vtkPolyData *out = vtkPolyData::New();
    if (vtkPolyData *pd = vtkPolyData::SafeDownCast(filter->GetOutput())) {
        out->DeepCopy(pd);
    } else {
        vtkNew<vtkGeometryFilter> geometry;
        geometry->SetInputData(filter->GetOutput());
        geometry->Update();
        out->DeepCopy(geometry->GetOutput());
    }
    return out;
}

// ---------------------------------------------------------------- identity

void QelObject::SetObjectID(const QString &id)
{
    objectId = id;
    for (auto *list : {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors}) {
        if (QelActor *actor = QelActor::SafeDownCast(list->empty() ? nullptr : list->front()))
            actor->SetActorID(id);
    }
}

QString QelObject::GetName() const
{
    return QString::fromUtf8(name.c_str(), static_cast<int>(name.size()));
}

void QelObject::SetName(QString newName)
{
    const QByteArray utf8 = newName.toUtf8();
    name.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
    RefreshNameActor(false, false);
}

// ---------------------------------------------------------------- records

void QelObject::UseDefaultRecords(QEL_OBJECT_TYPE kind)
{
    delete primitiveProperties;
    delete referenceProperties;
    primitiveProperties = QelPrimitivePropertiesSnapshot::GetDefaultPropertiesForPrimitive(kind);
    primitiveProperties->SetType(kind);
    referenceProperties = QelPrimitivePropertiesSnapshot::GetDefaultPropertiesForPrimitive(kind);
    referenceProperties->SetType(kind);
}

void QelObject::SetPrimitiveProperties(QelPrimitiveProperties *props)
{
    if (!primitiveProperties || !props)
        return;
    primitiveProperties->DeepCopy(props);
}

void QelObject::SetCenterPosition(const QVector3D &centre)
{
    centerPosition = centre;
    if (primitiveProperties) {
        primitiveProperties->setX(centre.x());
        primitiveProperties->setY(centre.y());
        primitiveProperties->setZ(centre.z());
    }
}

void QelObject::SetRotation(double x, double y, double z)
{
    if (!primitiveProperties)
        return;
    primitiveProperties->setRotX(static_cast<float>(x));
    primitiveProperties->setRotY(static_cast<float>(y));
    primitiveProperties->setRotZ(static_cast<float>(z));
}

void QelObject::SetPrimitives(double *values, QEL_OBJECT_TYPE kind)
{
    if (!primitiveProperties || !values)
        return;
    const double f = QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), 2,
                                                   QEL_UNIT_DISTANCE);
    if (kind == QEL_ELLIPSE) {
        primitiveProperties->setWidth(static_cast<float>(values[5] * f));
        primitiveProperties->setDepth(static_cast<float>(values[6] * f));
    } else {
        primitiveProperties->setDepth(static_cast<float>(values[0] * f));
        primitiveProperties->setWidth(static_cast<float>(values[1] * f));
    }
    primitiveProperties->setHeight(static_cast<float>(values[2] * f));
    primitiveProperties->setRadius(static_cast<float>(values[3] * f));
    primitiveProperties->SetWidth2(static_cast<float>(values[4] * f));
}

bool QelObject::ApplyPrimitiveProperties(const bool &updateProperties, bool testOnly)
{
    if (!primitiveProperties)
        return false;
    // The point of the data that the record's position places.
    double pivot[3] = {0.0, 0.0, 0.0};
    if (vtkActor *actor = GetActor()) {
        QelActor *renderActor = QelActor::SafeDownCast(actor);
        if (renderActor && renderActor->GetAxisIndicator()) {
            QelAxesIndicator *gizmo = renderActor->GetAxisIndicator();
            for (int i = 0; i < 3; ++i)
                pivot[i] = gizmo->pivot[i];
        } else {
            // No handle (the actor was never shown in a view with an
            // interactor): the record places the centre of the data, where
            // a handle would have put its pivot.
            DefaultPivot(pivot);
        }
    } else if (objectType != QEL_SYSTEM_OBJECT) {
        pivot[0] = centerPosition.x();
        pivot[1] = centerPosition.y();
        pivot[2] = centerPosition.z();
    }
    double position[3];
    RecordPosition(*primitiveProperties, GetTransform(), pivot, position);

    // Held so that a kind's scale or data that throws leaks nothing.
    vtkNew<vtkTransform> t;
    t->Translate(position);

    // Rotations about the fixed axes, x first, as one rotation.
    const double rotation[3] = {primitiveProperties->getRotX(), primitiveProperties->getRotY(),
                                primitiveProperties->getRotZ()};
    QelSpeakerSystemMathModel::AppendXYZRotation(t, rotation);

    GetScaleInTransform(t);
    t->Translate(-pivot[0], -pivot[1], -pivot[2]);

    // The limits are judged on the points alone: a primitive's clone data
    // is a copy of its data as it is, so that data serves without the copy.
    bool valid;
    if (QelPrimitiveObject *primitive = dynamic_cast<QelPrimitiveObject *>(this)) {
        valid = QelVenueLimiter::GetLimiterInstance()->IsValidTransform(primitive->GetDataAsItIs(), t);
    } else {
        vtkSmartPointer<vtkDataSet> cloneData;
        cloneData.TakeReference(GetCloneData());
        valid = QelVenueLimiter::GetLimiterInstance()->IsValidTransform(cloneData, t);
    }

    if (valid && !testOnly) {
        UpdateAllActors(QEL_ACTOR_ROTATION, false, 0.0f);
        SetTransform(t, updateProperties);
    }
    return valid;
}

bool QelObject::ArePropertiesValid()
{
    return ApplyPrimitiveProperties(false, true);
}

void QelObject::TransformOCCShape(QelPrimitiveProperties *)
{
    UpdateOCCShape();
}

// ---------------------------------------------------------------- placement

vtkTransform *QelObject::GetTransform()
{
    if (QelActor *actor = QelActor::SafeDownCast(GetActor())) {
        if (actor->GetTransform() && transform)
            transform->DeepCopy(actor->GetTransform());
        if (transform)
            return transform;
    }
    if (transform)
        return transform;
    Log(QEL_LOG_ERROR, QStringLiteral("Transform of ") + GetName() + QStringLiteral(" doesnot exist"));
    return nullptr;
}

void QelObject::SetTransform(vtkTransform *t, const bool &updateProperties)
{
    if (!t)
        return;
    if (t != transform)
        transform->DeepCopy(t);
    for (auto *list : {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors}) {
        if (QelActor *actor = QelActor::SafeDownCast(list->empty() ? nullptr : list->front())) {
            actor->SetTransformToAxisIndicator(transform);
            actor->UpdateNamePosition(transform);
        }
    }
    if (updateProperties)
        UpdatePropertiesWithTransform();
    if (objectType != QEL_SYSTEM_OBJECT && objectType != QEL_GROUPED_SYSTEM_OBJECT)
        UpdateLSTransform(transform);
    if (objectType == QEL_SYSTEM_OBJECT && isLoudspeaker) {
        UpdateCenteralLines();
        UpdateSpeakerPositions(nullptr);
    }
}

double QelObject::ScaleRatio(float current, float reference)
{
    return reference != 0.0f ? static_cast<double>(current) / reference : 1.0;
}

void QelObject::ShowWithSurfaceOrDataMapper(QelActor *primary, const QEL_ACTOR_REPRESENTATION &r)
{
    if (!primary)
        return;
    const bool surface = r != QEL_WIREFRAME;
    vtkDataSetMapper *chosen = surface ? surfaceMapper : dataMapper;
    if (chosen)
        primary->SetMapper(chosen);
    SetSurfaceLook(primary, surface);
    // The actors of views 2 to 4 are duplicates with mappers of their own
    // (each view renders in its own window), so they take the chosen mesh
    // as input instead of sharing the mapper.
    vtkDataSet *mesh = chosen ? chosen->GetInput() : nullptr;
    for (auto *list : {&viewPort2Actors, &viewPort3Actors, &viewPort4Actors}) {
        if (list->empty() || !list->front() || list->front() == primary)
            continue;
        vtkActor *view = list->front();
        if (mesh) {
            vtkMapper *own = view->GetMapper();
            if (!own || own == chosen) {
                vtkNew<vtkDataSetMapper> mapper;
                view->SetMapper(mapper);
                own = mapper.GetPointer();
            }
            if (own->GetInput() != mesh) {
                own->SetInputDataObject(mesh);
                own->Modified();
            }
        }
        if (view->GetProperty() != primary->GetProperty()) {
            view->GetProperty()->SetRepresentation(primary->GetProperty()->GetRepresentation());
            view->GetProperty()->SetLighting(primary->GetProperty()->GetLighting());
        }
    }
}

bool QelObject::ScaleOfTransform(double *scale)
{
    if (!primitiveProperties || !referenceProperties)
        return false;
    vtkTransform *t = GetTransform();
    if (!t)
        return false;
    t->GetScale(scale);
    return true;
}

void QelObject::GetScaleInTransform(vtkTransform *t)
{
    if (!primitiveProperties || !referenceProperties || !t)
        return;
    t->Scale(ScaleRatio(primitiveProperties->getDepth(), referenceProperties->getDepth()),
             ScaleRatio(primitiveProperties->getWidth(), referenceProperties->getWidth()),
             ScaleRatio(primitiveProperties->getHeight(), referenceProperties->getHeight()));
}

void QelObject::GetScaleFromTransform()
{
    double s[3];
    if (!ScaleOfTransform(s))
        return;
    primitiveProperties->setWidth(static_cast<float>(referenceProperties->getWidth() * s[1]));
    primitiveProperties->setHeight(static_cast<float>(referenceProperties->getHeight() * s[2]));
    primitiveProperties->setDepth(static_cast<float>(referenceProperties->getDepth() * s[0]));
}

void QelObject::UpdatePropertiesWithTransform()
{
    if (!primitiveProperties)
        return;
    vtkActor *actor = GetActor();
    if (!actor) {
        Log(QEL_LOG_DEBUG, QStringLiteral("Properties of ") + GetName() + QStringLiteral("are not updated"));
        return;
    }
    vtkTransform *t = GetTransform();
    if (!t)
        return;
    // The record keeps its rotations as the user typed them: Euler angles
    // read back from the transform name the same turn by other numbers
    // ((0, 100, 0) would come back as (180, 80, 180)).
    QelActor *renderActor = QelActor::SafeDownCast(actor);
    if (renderActor) {
        double world[3];
        if (QelAxesIndicator *gizmo = renderActor->GetAxisIndicator())
            t->TransformPoint(gizmo->pivot, world);
        else {
            double pivot[3];
            DefaultPivot(pivot);
            t->TransformPoint(pivot, world);
        }
        primitiveProperties->setX(static_cast<float>(world[0]));
        primitiveProperties->setY(static_cast<float>(world[1]));
        primitiveProperties->setZ(static_cast<float>(world[2]));
        if (isLoudspeaker && mathModel) {
            // The cabinet model follows the drawn system; the anchor record
            // takes the record's placement.
            double wxyz[4], euler[3];
            t->GetOrientationWXYZ(wxyz);
            ConvertAxisAngleToEuler(wxyz + 1, wxyz[0], euler);
            mathModel->SetRotation(euler[0], euler[1], euler[2]);
            mathModel->SetPosition(world[0], world[1], world[2]);
            mathModel->CalculateWorldTransform();
            // The record takes the doubles: the floats above would move an
            // anchor by their rounding at every placement.
            UpdateSystemArrayWithPlacement(world);
        }
    }
    GetScaleFromTransform();
}

void QelObject::SetReferencePoint(double *point)
{
    if (!point)
        return;
    for (int i = 0; i < 3; ++i)
        referencePoint[i] = point[i];
    UpdateAllActors(QEL_ACTOR_REFERENCE_POINT, false, 0.0f);
}

double *QelObject::GetReferencePoint(const bool &fromGizmo)
{
    if (!fromGizmo)
        return referencePoint;
    double *out = new double[3]{0.0, 0.0, 0.0};
    QelActor *actor = QelActor::SafeDownCast(GetActor());
    if (!actor || !actor->GetAxisIndicator())
        return out;
    QelAxesIndicator *gizmo = actor->GetAxisIndicator();
    const double *centre = actor->GetCenter();
    for (int i = 0; i < 3; ++i)
        out[i] = gizmo->pivot[i] - gizmo->objectCentre[i] + centre[i];
    return out;
}

void QelObject::DefaultPivot(double *pivot)
{
    vtkDataSet *data = GetDataAsItIs();
    if (data && data->GetNumberOfPoints() > 0) {
        double b[6];
        data->GetBounds(b);
        for (int i = 0; i < 3; ++i)
            pivot[i] = (b[2 * i] + b[2 * i + 1]) * 0.5;
        return;
    }
    pivot[0] = centerPosition.x();
    pivot[1] = centerPosition.y();
    pivot[2] = centerPosition.z();
}

void QelObject::GetTransformedPoint(vtkMatrix4x4 *matrix, const double *in, double *out)
{
    const double p[4] = {in[0], in[1], in[2], 1.0};
    double r[4];
    matrix->MultiplyPoint(p, r);
    out[0] = r[0];
    out[1] = r[1];
    out[2] = r[2];
}

// ---------------------------------------------------------------- geometry

void QelObject::SetShape(const TopoDS_Shape *s)
{
    if (!s || s->IsNull())
        return;
    try {
        BRepBuilderAPI_Copy copier(*s, Standard_True);
        *shape = copier.Shape();
    } catch (const Standard_Failure &failure) {
        Log(QEL_LOG_ERROR, QStringLiteral("Copying the shape of ") + GetName() + QStringLiteral(" failed: ")
                               + QString::fromUtf8(failure.GetMessageString()));
    }
}

void QelObject::CalculateBoundingBox(double *bounds)
{
    for (vtkActor *actor : viewPort1Actors) {
        if (!actor || actor->GetVisibility() != 1)
            continue;
        QelActor *renderActor = QelActor::SafeDownCast(actor);
        if (renderActor && renderActor->IsLineActor())
            continue;
        const double *b = actor->GetBounds();
        if (!b || !vtkMath::AreBoundsInitialized(b))
            continue;
        for (int i = 0; i < 3; ++i) {
            bounds[2 * i] = std::min(bounds[2 * i], b[2 * i]);
            bounds[2 * i + 1] = std::max(bounds[2 * i + 1], b[2 * i + 1]);
        }
    }
}

bool QelObject::IsPlanarSurface()
{
    return IsPlanarOutline(objectPoints);
}

bool QelObject::IsPlanarOutline(vtkPoints *points)
{
    if (!points)
        return false;
    try {
        BRepBuilderAPI_MakePolygon polygon;
        for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
            double p[3];
            points->GetPoint(i, p);
            polygon.Add(gp_Pnt(p[0], p[1], p[2]));
        }
        polygon.Close();
        polygon.Build();
        if (!polygon.IsDone())
            return false;
        BRepBuilderAPI_MakeFace face(polygon.Wire(), Standard_False);
        return face.IsDone();
    } catch (const Standard_Failure &) {
        return false;
    }
}

// ---------------------------------------------------------------- loudspeaker switches

void QelObject::SetSpeakerAnchorPoint(double *p)
{
    if (!p)
        return;
    for (int i = 0; i < 3; ++i)
        speakerAnchorPoint[i] = p[i];
}

void QelObject::setMLVApoints(double x, double y, double z)
{
    mlvAidPoints << x << y << z;
}
