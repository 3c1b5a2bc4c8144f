#include "Graphics/QelPrimitiveObject.h"

#include "Application/QelLogWriter.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelPrimitiveProperties.h"

#include <vtkDataSetMapper.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkTransform.h>
#include <vtkSmartPointer.h>
#include <vtkUnstructuredGrid.h>

#include <BRepBuilderAPI_Transform.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_TShape.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#ifdef __linux__
#include <sched.h>
#endif

namespace {
bool shapeHoldsHonoured = true;
} // namespace

QelPrimitiveObject::QelPrimitiveObject(QEL_OBJECT_TYPE kind, QEL_SCALE_CONSTRAINTS scaleConstraint, bool planar)
{
    isInteractive = true;
    objectType = kind;
    UseDefaultRecords(kind);
    constraint = scaleConstraint;
    is2D = planar;
}

QelPrimitiveObject::~QelPrimitiveObject()
{
    // The primary actor is the first actor of view list 1, which the base
    // releases; the data set is this object's own reference.
    primaryActor = nullptr;
    if (dataSet) {
        dataSet->Delete();
        dataSet = nullptr;
    }
}

QelActor *QelPrimitiveObject::Primary() const
{
    return PrimaryIfHeading(primaryActor);
}

vtkActor *QelPrimitiveObject::GetActor()
{
    return Primary();
}

vtkDataSet *QelPrimitiveObject::GetData(const bool &)
{
    if (!dataSet)
        return nullptr;
    QelActor *actor = Primary();
    vtkTransform *t = actor ? vtkTransform::SafeDownCast(actor->GetUserTransform()) : nullptr;
    return TransformedCopy(dataSet, t);
}

bool QelPrimitiveObject::WorldPolygonCount(int &count)
{
    if (auto *poly = vtkPolyData::SafeDownCast(dataSet)) {
        count = static_cast<int>(poly->GetNumberOfPolys());
        return true;
    }
    // An unstructured grid reaches poly data through a geometry filter.
    return QelObject::WorldPolygonCount(count);
}

vtkDataSet *QelPrimitiveObject::GetCloneData()
{
    if (!dataSet)
        return nullptr;
    vtkPolyData *copy = vtkPolyData::New();
    if (vtkPolyData::SafeDownCast(dataSet)) {
        copy->DeepCopy(dataSet);
        return copy;
    }
    copy->Delete();
    vtkUnstructuredGrid *grid = vtkUnstructuredGrid::New();
    grid->DeepCopy(dataSet);
    return grid;
}

void QelPrimitiveObject::SetInput(vtkDataSet *input)
{
    if (dataSet || !input)
        return;
    try {
        if (vtkPolyData::SafeDownCast(input)) {
            vtkPolyData *copy = vtkPolyData::New();
            copy->DeepCopy(input);
            dataSet = copy;
        } else if (vtkUnstructuredGrid::SafeDownCast(input)) {
            vtkUnstructuredGrid *copy = vtkUnstructuredGrid::New();
            copy->DeepCopy(input);
            dataSet = copy;
        }
    } catch (...) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Exception occured in %1::SetInput ")
                                                               .arg(QString::fromLatin1(ClassName())));
    }
}

void QelPrimitiveObject::UpdateMappers()
{
    if (!dataSet)
        return;
    if (!dataMapper)
        dataMapper = vtkDataSetMapper::New();
    dataMapper->SetInputData(dataSet);
}

void QelPrimitiveObject::HoldSurfaceMesh(bool hold)
{
    surfaceMeshHeld = hold;
    // Unseen, the surface waits for its first reader (FreshenSurface).
    if (!hold && surfaceMeshStale && isRendered) {
        if (representation == QEL_WIREFRAME) {
            // A wireframe draws the render mesh: the views take it as an
            // unheld UpdateMappers gives it them, and the surface still waits.
            ShowWithSurfaceOrDataMapper(Primary(), representation);
        } else {
            surfaceMeshStale = false;
            UpdateMappers();
        }
    }
}

void QelPrimitiveObject::FreshenSurfaces(const std::vector<QelPrimitiveObject *> &objects)
{
    // The stale ones, grouped by shape, each object once.
    std::vector<std::vector<QelPrimitiveObject *>> groups;
    std::unordered_map<const void *, size_t> groupOfShape;
    std::unordered_set<const QelPrimitiveObject *> taken;
    for (QelPrimitiveObject *object : objects) {
        if (!object || !object->surfaceMeshStale || !object->HasShape() || !taken.insert(object).second)
            continue;
        const auto found = groupOfShape.emplace(object->shape->TShape().get(), groups.size());
        if (found.second)
            groups.emplace_back();
        groups[found.first->second].push_back(object);
    }
    if (groups.empty())
        return;
    // One mesh slot per object, in group order.
    std::vector<size_t> firstSlot(groups.size());
    size_t slotCount = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        firstSlot[g] = slotCount;
        slotCount += groups[g].size();
    }
    std::vector<vtkSmartPointer<vtkPolyData>> meshes(slotCount);
    std::atomic<size_t> nextGroup{0};
    auto build = [&] {
        for (size_t g = nextGroup++; g < groups.size(); g = nextGroup++) {
            for (size_t i = 0; i < groups[g].size(); ++i) {
                try {
                    meshes[firstSlot[g] + i].TakeReference(groups[g][i]->BuildSurfaceMesh());
                } catch (...) {
                    // Left stale: the object's own FreshenSurface builds it as before.
                }
            }
        }
    };
    size_t threads = 1;
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
        threads = size_t(std::max(1, CPU_COUNT(&allowed)));
#else
    threads = std::max(1u, std::thread::hardware_concurrency());
#endif
    threads = std::min(threads, groups.size());
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(build);
        } catch (const std::system_error &) {
            break; // fewer threads: the calling one builds the rest
        }
    }
    build();
    for (std::thread &helper : helpers)
        helper.join();
    // Installed in the list's order, as one FreshenSurface after the other would.
    for (size_t g = 0; g < groups.size(); ++g) {
        for (size_t i = 0; i < groups[g].size(); ++i) {
            QelPrimitiveObject *object = groups[g][i];
            if (vtkPolyData *mesh = meshes[firstSlot[g] + i]) {
                object->surfaceMeshStale = false;
                object->InstallSurfaceMesh(mesh);
            }
        }
    }
}

void QelPrimitiveObject::SetShapeHoldsHonoured(bool honoured)
{
    shapeHoldsHonoured = honoured;
}

bool QelPrimitiveObject::ShapeHeld() const
{
    return ShapeHoldAsked() && dataSet;
}

bool QelPrimitiveObject::ShapeHoldAsked() const
{
    return shapeHeld && shapeHoldsHonoured;
}

bool QelPrimitiveObject::DeferSurfaceMesh()
{
    if (surfaceMeshHeld)
        surfaceMeshStale = true;
    return surfaceMeshHeld;
}

void QelPrimitiveObject::FreshenSurface()
{
    if (!surfaceMeshStale)
        return;
    surfaceMeshStale = false;
    MeshSurface();
}

void QelPrimitiveObject::RemeshSurface()
{
    surfaceMeshStale = false;
    MeshSurface();
}

void QelPrimitiveObject::ToggleAppearance(const QEL_ACTOR_REPRESENTATION &r)
{
    SetSurfaceLook(Primary(), r != QEL_WIREFRAME);
}

void QelPrimitiveObject::Update(std::vector<vtkRenderWindowInteractor *> interactors, bool preview)
{
    RenderWithClonePlacement(primaryActor, interactors, preview, ClassName(), [this](QelActor *actor) {
        if (UsesDataMapper()) {
            if (!dataMapper)
                UpdateMappers();
            actor->SetMapper(dataMapper);
        } else {
            vtkNew<vtkDataSetMapper> mapper;
            mapper->SetInputData(dataSet);
            actor->SetMapper(mapper);
        }
        // The kind's own switch: a kind with a separate surface mesh also
        // chooses the mesh here, which the duplicates of views 2 to 4 copy.
        ToggleAppearance(representation);
    });
}

QelActor *QelPrimitiveObject::GetDuplicateActor(vtkRenderWindowInteractor *interactor, vtkTransform *t)
{
    const bool attach = interactor && t;
    return DuplicateForView(Primary(), attach ? interactor : nullptr, attach ? t : nullptr);
}

QelObject *QelPrimitiveObject::GetClone(bool keepNewIdentity)
{
    QelPrimitiveObject *clone = CreateSame();
    clone->SetPrimitiveType(GetPrimitiveType());
    vtkDataSet *data = GetCloneData();
    vtkNew<vtkTransform> t;
    if (vtkTransform *own = GetTransform())
        t->DeepCopy(own);
    if (InputBeforeTransform()) {
        clone->SetInput(data);
        clone->SetTransform(t, true);
    } else {
        clone->SetTransform(t, true);
        clone->SetInput(data);
    }
    if (data)
        data->Delete();
    isClone = true;
    if (!keepNewIdentity)
        clone->SetObjectID(GetObjectGUID());
    return clone;
}

void QelPrimitiveObject::AppendReferencePoints(const QString &tag, const QString &errorText, bool faceCentres)
{
    AppendSnapPoints(vtkPolyData::SafeDownCast(dataSet), QStringLiteral("Begin -> ") + tag,
                     QStringLiteral("End <- ") + tag, errorText, faceCentres, false);
}

void QelPrimitiveObject::CentreFromData(double *centre)
{
    // A poly data's world bounds are those of its points moved by the
    // primary actor's transform, as GetData(false) would copy them: the copy
    // itself is not needed.
    if (vtkPolyData::SafeDownCast(dataSet) && dataSet->GetNumberOfPoints() > 0) {
        QelActor *actor = Primary();
        vtkTransform *t = actor ? vtkTransform::SafeDownCast(actor->GetUserTransform()) : nullptr;
        vtkNew<vtkTransform> identity;
        double b[6];
        QelVenueLimiter::TransformedBounds(dataSet, t ? t : identity.GetPointer(), b);
        centre[0] = (b[0] + b[1]) * 0.5;
        centre[1] = (b[2] + b[3]) * 0.5;
        centre[2] = (b[4] + b[5]) * 0.5;
        return;
    }
    if (vtkDataSet *world = GetData(false)) {
        if (vtkPolyData::SafeDownCast(world) && world->GetNumberOfPoints() > 0) {
            double b[6];
            world->GetBounds(b);
            centre[0] = (b[0] + b[1]) * 0.5;
            centre[1] = (b[2] + b[3]) * 0.5;
            centre[2] = (b[4] + b[5]) * 0.5;
            world->Delete();
            return;
        }
        world->Delete();
    }
    centre[0] = primitiveProperties->getX();
    centre[1] = primitiveProperties->getY();
    centre[2] = primitiveProperties->getZ();
}

void QelPrimitiveObject::CentreFromActor(double *centre)
{
    QelActor *actor = Primary();
    if (actor && actor->GetMapper() && actor->GetMapper()->GetInput()) {
        const double *c = actor->GetCenter();
        for (int i = 0; i < 3; ++i)
            centre[i] = c[i];
        return;
    }
    centre[0] = primitiveProperties->getX();
    centre[1] = primitiveProperties->getY();
    centre[2] = primitiveProperties->getZ();
}

void QelPrimitiveObject::PlaceShape(const TopoDS_Shape &s, const double *centre)
{
    // The live placement: a handle drag moves the actor before the object's
    // own transform is written back.
    vtkTransform *t = GetTransform();
    if (!t || s.IsNull())
        return;
    double wxyz[4];
    t->GetOrientationWXYZ(wxyz);
    for (double v : wxyz) {
        if (!std::isfinite(v)) {
            // A transform that flattens the object has no rotation to read.
            LogShapeFailure("UpdateOCCShape", "transform without a defined rotation");
            return;
        }
    }
    try {
        if (std::fabs(wxyz[0]) < 1e-12) {
            *shape = s;
            UpdateLSTransform(t);
            return;
        }
        const double n = std::sqrt(wxyz[1] * wxyz[1] + wxyz[2] * wxyz[2] + wxyz[3] * wxyz[3]);
        if (n == 0.0) {
            LogShapeFailure("UpdateOCCShape", "zero rotation axis");
            return;
        }
        gp_Trsf rotation;
        rotation.SetRotation(gp_Ax1(gp_Pnt(centre[0], centre[1], centre[2]),
                                    gp_Dir(wxyz[1] / n, wxyz[2] / n, wxyz[3] / n)),
                             wxyz[0] * 0.017453292519943295);
        BRepBuilderAPI_Transform transformer(s, rotation, Standard_False);
        if (!transformer.IsDone()) {
            LogShapeFailure("UpdateOCCShape", "rotation not done");
            return;
        }
        *shape = transformer.Shape();
    } catch (const Standard_Failure &failure) {
        LogShapeFailure("UpdateOCCShape", failure.GetMessageString());
        return;
    }
    // Surfaces of faces are meshed from the placed shape: follow it.
    UpdateLSTransform(t);
}

void QelPrimitiveObject::LogShapeFailure(const char *op, const char *message)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Exception occured in %1::%2 %3")
                                                           .arg(QString::fromLatin1(ClassName()),
                                                                QString::fromLatin1(op),
                                                                QString::fromUtf8(message ? message : "")));
}
