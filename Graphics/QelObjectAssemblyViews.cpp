// The group's actors, mappers, data and shape.
#include "Graphics/QelObjectAssembly.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelShapeConversionUtil.h"

#include <vtkAppendPolyData.h>
#include <vtkDataSetMapper.h>
#include <vtkLinearTransform.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>
#include <vtkUnstructuredGrid.h>

#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>

namespace {
void LogObjectAssemblyViews(QEL_LOG_LEVELS level, const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(level, message);
}
} // namespace

QelActor *QelObjectAssembly::Primary() const
{
    return PrimaryIfHeading(groupActor);
}

vtkActor *QelObjectAssembly::GetActor()
{
    return Primary();
}

vtkDataSet *QelObjectAssembly::GetDataAsItIs()
{
    return groupMesh;
}

vtkDataSet *QelObjectAssembly::GetData(const bool &)
{
    if (!groupMesh)
        return nullptr;
    vtkNew<vtkTransform> placement;
    if (QelActor *actor = Primary()) {
        if (vtkLinearTransform *user = actor->GetUserTransform())
            placement->SetInput(user);
    }
    return TransformedCopy(groupMesh, placement);
}

vtkDataSet *QelObjectAssembly::GetCloneData()
{
    if (!groupMesh)
        return nullptr;
    if (vtkPolyData::SafeDownCast(groupMesh)) {
        vtkPolyData *copy = vtkPolyData::New();
        copy->DeepCopy(groupMesh);
        return copy;
    }
    return TransformedCopy(groupMesh, nullptr);
}

void QelObjectAssembly::SetInput(vtkDataSet *input)
{
    if (groupMesh || !input)
        return;
    if (vtkPolyData::SafeDownCast(input))
        groupMesh = vtkPolyData::New();
    else if (vtkUnstructuredGrid::SafeDownCast(input))
        groupMesh = vtkUnstructuredGrid::New();
    else
        return;
    groupMesh->DeepCopy(input);
}

void QelObjectAssembly::Update(std::vector<vtkRenderWindowInteractor *> interactors, bool preview)
{
    // The actors join the lists only once all of them were made, so that a
    // retry after a failure does not list them twice.
    RenderWithClonePlacement(groupActor, interactors, preview, "QelObjectAssembly", [this](QelActor *actor) {
        actor->SetMapper(dataMapper);
        SetSurfaceLook(actor, representation != QEL_WIREFRAME);
    });
}

QelActor *QelObjectAssembly::GetDuplicateActor(vtkRenderWindowInteractor *interactor, vtkTransform *t)
{
    const bool bind = interactor && t;
    return DuplicateForView(Primary(), bind ? interactor : nullptr, bind ? t : nullptr);
}

void QelObjectAssembly::ToggleAppearance(const QEL_ACTOR_REPRESENTATION &r)
{
    SetSurfaceLook(Primary(), r != QEL_WIREFRAME);
}

void QelObjectAssembly::UpdateMappers()
{
    if (!groupMesh)
        return;
    if (!dataMapper)
        dataMapper = vtkDataSetMapper::New();
    dataMapper->SetInputData(groupMesh);
    if (shape->IsNull())
        return;

    vtkNew<vtkAppendPolyData> append;
    int added = 0;
    try {
        for (TopoDS_Iterator parts(*shape, Standard_True, Standard_True); parts.More(); parts.Next()) {
            for (TopExp_Explorer faces(parts.Value(), TopAbs_FACE); faces.More(); faces.Next()) {
                vtkNew<vtkPolyData> piece;
                if (!QelShapeConversionUtil::MeshFace(TopoDS::Face(faces.Current()), piece)) {
                    LogObjectAssemblyViews(QEL_LOG_DEBUG, QStringLiteral("triangulation.IsNull() is true"));
                    continue;
                }
                append->AddInputData(piece);
                ++added;
            }
        }
    } catch (const Standard_Failure &failure) {
        LogObjectAssemblyViews(QEL_LOG_ERROR, QStringLiteral("Meshing the faces of group ") + GetName() + QStringLiteral(" failed: ")
                               + QString::fromUtf8(failure.GetMessageString()));
    }
    if (added == 0) {
        vtkNew<vtkPolyData> empty;
        append->AddInputData(empty);
    }
    append->Update();
    if (!surfaceMapper)
        surfaceMapper = vtkDataSetMapper::New();
    surfaceMapper->SetInputConnection(append->GetOutputPort());
}

void QelObjectAssembly::UpdateOCCShape()
{
    if (shape->IsNull()) {
        LogObjectAssemblyViews(QEL_LOG_DEBUG, QStringLiteral("Occ shape is NULL"));
        return;
    }
    if (!referenceShape)
        referenceShape = new TopoDS_Shape();
    if (referenceShape->IsNull() && !CopyShape(*shape, *referenceShape))
        return;
    vtkTransform *t = GetTransform();
    if (!t)
        return;
    PlaceReferenceShape(*referenceShape, t, QStringLiteral("QelObjectAssembly"));
}
