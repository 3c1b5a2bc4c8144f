#include "Graphics/QelObject.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelLSFaceRecord.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelPrimitivePropertiesSnapshot.h"
#include "Interfaces/QelAxesIndicator.h"
#include "Interfaces/QelCrossLineMarker.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSpeakerSystemMathModel.h"

#include <QUuid>

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCellArray.h>
#include <vtkDataSet.h>
#include <vtkDataSetMapper.h>
#include <vtkGeometryFilter.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkReflectionFilter.h>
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

namespace {
void Log(QEL_LOG_LEVELS level, const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(level, message);
}

QelActor *FirstRenderActor(const std::vector<vtkActor *> &list)
{
    if (list.empty())
        return nullptr;
    return QelActor::SafeDownCast(list.front());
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
        if (QelActor *actor = FirstRenderActor(*list))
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
        if (QelActor *actor = FirstRenderActor(*list)) {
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

// ---------------------------------------------------------------- mirror copies

void QelObject::ApplyMirrorTransform(QelObject *target, QEL_Mirror_Axis axis, bool mirrorRotations)
{
    if (!target || !target->primitiveProperties || !primitiveProperties)
        return;
    QelPrimitiveProperties *s = primitiveProperties;
    QelPrimitiveProperties *d = target->primitiveProperties;
    if (axis == QEL_MIRROR_Z) {
        d->setZ(-s->getZ());
        if (mirrorRotations) {
            d->setRotX(180.0f - s->getRotX());
            d->setRotY(-s->getRotY());
        }
    } else if (axis == QEL_MIRROR_Y) {
        d->setY(-s->getY());
        if (mirrorRotations) {
            d->setRotX(-s->getRotX());
            d->setRotZ(-s->getRotZ());
        }
    } else {
        d->setX(-s->getX());
        if (mirrorRotations) {
            d->setRotX(-s->getRotX());
            d->setRotZ(180.0f - s->getRotZ());
        }
    }
    if (!target->GetActor() && target->GetPrimitiveType() != QEL_SYSTEM_OBJECT && !target->isBeingDuplicated)
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
    target->ApplyPrimitiveProperties(true, false);
}

QelObject *QelObject::GetMirrorObject(QEL_Mirror_Axis axis, bool reflect)
{
    vtkPolyData *d = vtkPolyData::SafeDownCast(GetDataAsItIs());
    if (!d) {
        std::cout << "NULL data found" << std::endl;
        return nullptr;
    }
    double c[3];
    d->GetCenter(c);
    if (vtkDataSet *world = GetData(false)) {
        if (vtkPolyData::SafeDownCast(world))
            world->GetCenter(c);
        world->Delete();
    }
    double rx = primitiveProperties ? primitiveProperties->getRotX() : 0.0;
    double ry = primitiveProperties ? primitiveProperties->getRotY() : 0.0;
    double rz = primitiveProperties ? primitiveProperties->getRotZ() : 0.0;

    vtkPolyData *m = vtkPolyData::New();
    if (reflect) {
        const double k = (objectType == QEL_FREE_DRAW) ? 0.0 : 180.0;
        vtkNew<vtkReflectionFilter> reflection;
        reflection->SetInputData(d);
        reflection->CopyInputOff();
        reflection->SetPlane(axis == QEL_MIRROR_X ? vtkReflectionFilter::USE_X
                             : axis == QEL_MIRROR_Y ? vtkReflectionFilter::USE_Y
                                                    : vtkReflectionFilter::USE_Z);
        vtkNew<vtkGeometryFilter> geometry;
        geometry->SetInputConnection(reflection->GetOutputPort());
        geometry->Update();
        m->DeepCopy(geometry->GetOutput());
        if (axis == QEL_MIRROR_X) {
            c[0] = -c[0];
            ry = -ry;
            rz = k - rz;
        } else if (axis == QEL_MIRROR_Y) {
            c[1] = -c[1];
            rx = -rx;
            rz = -rz;
        } else {
            c[2] = -c[2];
            rx = k - rx;
            ry = -ry;
        }
    } else {
        m->DeepCopy(d);
        c[axis == QEL_MIRROR_X ? 0 : axis == QEL_MIRROR_Y ? 1 : 2] *= -1.0;
    }

    QelObject *copy = QelObjectFactory::CreateObject(objectType, true);
    if (!copy) {
        m->Delete();
        return nullptr;
    }
    if (objectType == QEL_MODIFIED_OBJECT) {
        gp_Trsf mirror;
        if (reflect) {
            const gp_Dir normal = axis == QEL_MIRROR_X ? gp::DX() : axis == QEL_MIRROR_Y ? gp::DY() : gp::DZ();
            mirror.SetMirror(gp_Ax2(gp::Origin(), normal));
        }
        copy->SetInput(m);
        try {
            if (shape && !shape->IsNull()) {
                BRepBuilderAPI_Transform transformer(*shape, mirror, Standard_True);
                if (transformer.IsDone()) {
                    const TopoDS_Shape mirrored = transformer.Shape();
                    copy->SetShape(&mirrored);
                }
            }
        } catch (const Standard_Failure &failure) {
            Log(QEL_LOG_ERROR, QStringLiteral("Mirroring the shape of ") + GetName() + QStringLiteral(" failed: ")
                                   + QString::fromUtf8(failure.GetMessageString()));
        }
    } else {
        copy->SetInput(m);
    }

    if (objectType == QEL_SYSTEM_OBJECT)
        copy->speakerType = speakerType;
    copy->centerPosition = QVector3D(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
    copy->representation = representation;
    if (copy->primitiveProperties && primitiveProperties) {
        copy->primitiveProperties->DeepCopy(primitiveProperties);
        copy->primitiveProperties->setX(static_cast<float>(c[0]));
        copy->primitiveProperties->setY(static_cast<float>(c[1]));
        copy->primitiveProperties->setZ(static_cast<float>(c[2]));
        copy->primitiveProperties->setRotX(static_cast<float>(rx));
        copy->primitiveProperties->setRotY(static_cast<float>(ry));
        copy->primitiveProperties->setRotZ(static_cast<float>(rz));
    }
    copy->isMirrored = !isMirrored;
    copy->CalculateFaces();
    if (copy->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
        copy->ComputeFaceNormals();
    m->Delete();
    return copy;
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

// ---------------------------------------------------------------- layer and colour

void QelObject::SetLayer(QelLayer *l)
{
    layer = l;
    vtkActor *actor = GetActor();
    if (actor && layer) {
        const double *c = layer->GetLayerColor();
        actor->GetProperty()->SetColor(c[0], c[1], c[2]);
    }
}

void QelObject::SetLayerColourFlag(const bool &flag)
{
    layerColourFlag = flag;
    if (objectType == QEL_DXF_MODEL || objectType == QEL_SKP_MODEL)
        return;
    QelActor *actor = QelActor::SafeDownCast(GetActor());
    if (!actor)
        return;
    if ((flag || actor->GetPicked() == 1) && layer) {
        const double *c = layer->GetLayerColor();
        actor->GetProperty()->SetColor(c[0], c[1], c[2]);
    } else {
        actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
    }
}

// ---------------------------------------------------------------- actors

void QelObject::UpdateActorProperty(std::vector<vtkActor *> &list, QEL_ACTOR_PROPERTY property, bool flag, float value)
{
    if (list.empty() || !list.front())
        return;
    vtkActor *first = list.front();
    QelActor *actor = QelActor::SafeDownCast(first);
    if (!actor) {
        if (property == QEL_ACTOR_VISIBILITY)
            first->SetVisibility(flag ? 1 : 0);
        return;
    }
    QelAxesIndicator *gizmo = actor->GetAxisIndicator();
    switch (property) {
    case QEL_ACTOR_LOCK:
        actor->SetLocked(flag);
        break;
    case QEL_ACTOR_VISIBILITY: {
        if (actor->GetName().isEmpty()) {
            const bool layerVisible = layer ? layer->visible : true;
            actor->ToggleVisibility(flag && layerVisible);
            if (objectType == QEL_SYSTEM_OBJECT) {
                SetLayerCenterlineVisibility(layerVisible);
                SetLayerBaseMarkerVisibility(layerVisible);
                SetLayerFOLMarkerVisibility(layerVisible);
                SetLayerROLMarkerVisibility(layerVisible);
                SetLayerCOGMarkerVisibility(layerVisible);
                SetLayerCOGLineVisibility(layerVisible);
            }
        }
        if (gizmo)
            gizmo->SetVisibility(flag);
        break;
    }
    case QEL_ACTOR_GRIPPER:
        actor->SetGripper(flag ? 1 : 0);
        break;
    case QEL_ACTOR_ID:
        actor->SetActorID(objectId);
        break;
    case QEL_ACTOR_ROTATION:
        if (gizmo && primitiveProperties)
            gizmo->SetEulerRotation(primitiveProperties->getRotX(), primitiveProperties->getRotY(),
                                    primitiveProperties->getRotZ());
        break;
    case QEL_ACTOR_TRANSFORM:
        actor->SetTransformToAxisIndicator(transform);
        actor->UpdateNamePosition(transform);
        break;
    case QEL_ACTOR_SCALE:
        if (gizmo) {
            double s[3] = {value, value, value};
            gizmo->ScaleObject(s);
        }
        break;
    case QEL_ACTOR_REFERENCE_POINT:
        if (gizmo) {
            if (vtkTransform *t = GetTransform()) {
                double world[3];
                t->TransformPoint(referencePoint, world);
                gizmo->SetPivot(world, referencePoint);
            }
        }
        break;
    }
}

void QelObject::UpdateAllActors(QEL_ACTOR_PROPERTY property, bool flag, float value)
{
    UpdateActorProperty(viewPort1Actors, property, flag, value);
    UpdateActorProperty(viewPort2Actors, property, flag, value);
    UpdateActorProperty(viewPort3Actors, property, flag, value);
    UpdateActorProperty(viewPort4Actors, property, flag, value);
}

void QelObject::SetVisible(const bool &visible)
{
    isVisible = visible;
    UpdateAllActors(QEL_ACTOR_VISIBILITY, visible, 0.0f);
    ToggleListeningAndThroughSurfaceVisibility(visible);
}

void QelObject::Lock(const bool &locked)
{
    for (auto *list : {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors}) {
        if (QelActor *actor = FirstRenderActor(*list))
            actor->SetLocked(locked);
    }
}

void QelObject::Highlight(const bool &highlight, const bool &marked)
{
    double c[4] = {colour.GetRed(), colour.GetGreen(), colour.GetBlue(), colour.GetAlpha()};
    const double *layerColour = layer ? layer->GetLayerColor() : nullptr;
    if (layerColourFlag && layerColour) {
        for (int i = 0; i < 4; ++i)
            c[i] = layerColour[i];
    }
    for (vtkActor *actor : viewPort1Actors) {
        if (!actor)
            continue;
        QelActor *renderActor = QelActor::SafeDownCast(actor);
        if (renderActor && !renderActor->IsHighlightable())
            continue;
        vtkProperty *property = actor->GetProperty();
        if (property->GetRepresentation() == VTK_SURFACE) {
            if (highlight) {
                property->SetOpacity(0.3);
                if (layerColour)
                    for (int i = 0; i < 4; ++i)
                        c[i] = layerColour[i];
            } else {
                property->SetOpacity(1.0);
            }
        } else {
            if (highlight) {
                if (layerColour)
                    for (int i = 0; i < 4; ++i)
                        c[i] = layerColour[i];
                property->SetLineWidth(3.0f);
            } else {
                property->SetLineWidth(1.0f);
            }
            property->SetOpacity(1.0);
        }
        property->SetColor(c[0], c[1], c[2]);
        if (marked) {
            property->SetOpacity(0.3);
            property->SetLineWidth(4.0f);
            property->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
        }
    }
    if (!marked) {
        for (auto *list : {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors}) {
            if (QelActor *actor = FirstRenderActor(*list))
                actor->SetGripper(highlight ? 1 : 0);
        }
    }
}

void QelObject::RescaleAxisIndicator(float value)
{
    UpdateAllActors(QEL_ACTOR_SCALE, false, value);
}

void QelObject::ClearActorList()
{
    DeleteActors(viewPort1Actors);
    DeleteActors(viewPort2Actors);
    DeleteActors(viewPort3Actors);
    DeleteActors(viewPort4Actors);
}

void QelObject::SetShowNames(const bool &show)
{
    for (vtkProp *label : textActors) {
        if (label)
            label->SetVisibility(show ? 1 : 0);
    }
    showNames = show;
}

void QelObject::RefreshNameActor(bool setColour, bool darkLabel)
{
    if (viewPort1Actors.empty() || viewPort2Actors.empty() || viewPort3Actors.empty() || viewPort4Actors.empty())
        return;
    for (auto *list : {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors}) {
        if (QelActor *actor = FirstRenderActor(*list))
            actor->UpdateNameActor(setColour, darkLabel);
    }
}

void QelObject::UpdateTextActors()
{
    if (!viewPort1Actors.empty() && !viewPort2Actors.empty() && !viewPort3Actors.empty() && !viewPort4Actors.empty()) {
        for (auto *list : {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors}) {
            QelActor *actor = FirstRenderActor(*list);
            if (actor && actor->GetNameActor())
                textActors.push_back(actor->GetNameActor());
        }
    }
    if (QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject())
        RefreshNameActor(true, !project->projectSettings->backgroundMode);
}

void QelObject::UpdateNameActors(vtkTransform *t)
{
    if (QelActor *actor = QelActor::SafeDownCast(GetActor()))
        actor->UpdateNamePosition(t);
}

void QelObject::ValidateNamePosition(double *position)
{
    if (layer)
        layer->ValidateNamePosition(position);
}

void QelObject::ToggleRepresentation(const QEL_ACTOR_REPRESENTATION &r, const bool &byAppearance)
{
    // A group holding loudspeakers is drawn by its members.
    const bool systemGroup = objectType == QEL_GROUPED_SYSTEM_OBJECT;
    if (byAppearance) {
        if (systemGroup)
            return;
        if (objectType != QEL_DXF_MODEL && objectType != QEL_SYSTEM_OBJECT && objectType != QEL_SKP_MODEL) {
            representation = r;
            ToggleAppearance(r);
        }
    } else if (objectType == QEL_SYSTEM_OBJECT) {
        if (vtkActor *actor = GetActor()) {
            representation = r;
            SetSurfaceLook(actor, r != QEL_WIREFRAME);
        }
    }
    QelCanvasManager::GetCanvasManager(nullptr)->RefreshDisplay();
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
