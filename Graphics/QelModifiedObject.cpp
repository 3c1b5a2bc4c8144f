#include "Graphics/QelModifiedObject.h"
#include "Graphics/QelShapeConversionUtil.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelPrimitiveProperties.h"

#include <vtkAppendPolyData.h>
#include <vtkCellArray.h>
#include <vtkDataSetMapper.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkTransform.h>
#include <vtkUnstructuredGrid.h>

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>

#include <exception>

namespace {
void LogModifiedObject(QEL_LOG_LEVELS level, const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(level, message);
}
} // namespace

QelModifiedObject::QelModifiedObject()
{
    objectType = QEL_MODIFIED_OBJECT;
    isInteractive = true;
    constraint = QEL_SCALE_GROUP;
    UseDefaultRecords(QEL_MODIFIED_OBJECT);
}

QelModifiedObject::~QelModifiedObject()
{
    // The actor heads view list 1, which the base releases.
    modifiedActor = nullptr;
    if (modifiedData) {
        modifiedData->Delete();
        modifiedData = nullptr;
    }
    delete referenceShape;
    referenceShape = nullptr;
}

QelActor *QelModifiedObject::Primary() const
{
    return PrimaryIfHeading(modifiedActor);
}

vtkActor *QelModifiedObject::GetActor()
{
    return Primary();
}

void QelModifiedObject::SetInput(vtkDataSet *data)
{
    if (modifiedData || !data)
        return;
    if (vtkPolyData::SafeDownCast(data)) {
        vtkPolyData *copy = vtkPolyData::New();
        copy->DeepCopy(data);
        modifiedData = copy;
    } else if (vtkUnstructuredGrid::SafeDownCast(data)) {
        vtkUnstructuredGrid *copy = vtkUnstructuredGrid::New();
        copy->DeepCopy(data);
        modifiedData = copy;
    }
}

vtkDataSet *QelModifiedObject::GetData(const bool &)
{
    if (!modifiedData)
        return nullptr;
    try {
        QelActor *actor = Primary();
        return TransformedCopy(modifiedData, actor ? vtkTransform::SafeDownCast(actor->GetUserTransform()) : nullptr);
    } catch (const std::exception &e) {
        LogModifiedObject(QEL_LOG_ERROR, QStringLiteral("Error on Get Modified Data") + QString::fromUtf8(e.what()));
        return nullptr;
    }
}

vtkDataSet *QelModifiedObject::GetCloneData()
{
    if (!modifiedData)
        return nullptr;
    vtkPolyData *copy = vtkPolyData::New();
    if (vtkPolyData::SafeDownCast(modifiedData)) {
        copy->DeepCopy(modifiedData);
    } else {
        vtkNew<vtkTransform> identity;
        vtkPolyData *surface = TransformedCopy(modifiedData, identity);
        copy->DeepCopy(surface);
        surface->Delete();
    }
    return copy;
}

void QelModifiedObject::SetRefShape(TopoDS_Shape *s)
{
    if (!s || s->IsNull())
        return;
    TopoDS_Shape copy;
    if (!CopyShape(*s, copy))
        return;
    if (!referenceShape)
        referenceShape = new TopoDS_Shape();
    *referenceShape = copy;
}

bool QelModifiedObject::Initialize()
{
    UpdateMappers();
    return true;
}

void QelModifiedObject::UpdateMappers()
{
    if (!shape || shape->IsNull())
        return;
    if (dataMapper)
        dataMapper->Delete();
    dataMapper = vtkDataSetMapper::New();
    dataMapper->SetInputData(modifiedData);

    vtkNew<vtkAppendPolyData> append;
    int added = 0;
    for (TopoDS_Iterator parts(*shape, Standard_True, Standard_True); parts.More(); parts.Next()) {
        for (TopExp_Explorer faces(parts.Value(), TopAbs_FACE); faces.More(); faces.Next()) {
            try {
                vtkNew<vtkPolyData> piece;
                if (!QelShapeConversionUtil::MeshFace(TopoDS::Face(faces.Current()), piece))
                    continue;
                append->AddInputData(piece);
                ++added;
            } catch (const Standard_Failure &failure) {
                LogModifiedObject(QEL_LOG_ERROR, QStringLiteral("Meshing a face of ") + GetName() + QStringLiteral(" failed: ")
                                       + QString::fromUtf8(failure.GetMessageString()));
            }
        }
    }
    if (added == 0) {
        vtkNew<vtkPolyData> empty;
        append->AddInputData(empty);
    }
    append->Update();
    if (surfaceMapper)
        surfaceMapper->Delete();
    surfaceMapper = vtkDataSetMapper::New();
    vtkNew<vtkPolyData> surface;
    surface->DeepCopy(append->GetOutput());
    surfaceMapper->SetInputData(surface);
    // Views already drawing the object take the new meshes.
    if (isRendered)
        ShowWithSurfaceOrDataMapper(Primary(), representation);
}

void QelModifiedObject::UpdateOCCShape()
{
    if (!shape || shape->IsNull()) {
        LogModifiedObject(QEL_LOG_DEBUG, QStringLiteral("Occ shape is NULL"));
        return;
    }
    if (!referenceShape || referenceShape->IsNull())
        SetRefShape(shape);
    vtkTransform *t = GetTransform();
    if (!t || !referenceShape)
        return;
    if (PlaceReferenceShape(*referenceShape, t, QStringLiteral("QelModifiedObject")))
        UpdateLSTransform(transform);
}

void QelModifiedObject::ToggleAppearance(const QEL_ACTOR_REPRESENTATION &r)
{
    ShowWithSurfaceOrDataMapper(Primary(), r);
}

void QelModifiedObject::Update(std::vector<vtkRenderWindowInteractor *> interactors, bool previewOnly)
{
    if (isRendered)
        return;
    try {
        // The duplicates of views 2 to 4 copy the mesh chosen here.
        RenderInViews(modifiedActor, interactors, previewOnly, nullptr,
                      [this](QelActor *actor) { ShowWithSurfaceOrDataMapper(actor, representation); });
    } catch (const std::exception &e) {
        LogModifiedObject(QEL_LOG_ERROR, QStringLiteral("Error on Modified Object update ") + QString::fromUtf8(e.what()));
    }
}

QelActor *QelModifiedObject::GetDuplicateActor(vtkRenderWindowInteractor *interactor)
{
    return DuplicateForView(Primary(), interactor, nullptr);
}
