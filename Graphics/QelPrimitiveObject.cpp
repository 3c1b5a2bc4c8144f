#include "Graphics/QelPrimitiveObject.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelPrimitivePropertiesSnapshot.h"
#include "Layers/QelLayer.h"

#include <vtkCellArray.h>
#include <vtkCellCenters.h>
#include <vtkDataSetMapper.h>
#include <vtkIdList.h>
#include <vtkMath.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkTransform.h>
#include <vtkUnstructuredGrid.h>

#include <BRepBuilderAPI_Transform.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <exception>
#include <iostream>

QelPrimitiveObject::QelPrimitiveObject(QEL_OBJECT_TYPE kind, QEL_SCALE_CONSTRAINTS scaleConstraint, bool planar)
{
    isInteractive = true;
    objectType = kind;
    primitiveProperties = QelPrimitivePropertiesSnapshot::GetDefaultPropertiesForPrimitive(kind);
    primitiveProperties->SetType(kind);
    referenceProperties = QelPrimitivePropertiesSnapshot::GetDefaultPropertiesForPrimitive(kind);
    referenceProperties->SetType(kind);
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
    // ClearActorList releases the actors; the primary actor counts only while
    // it still heads view list 1 (or is being set up by Update).
    if (!primaryActor)
        return nullptr;
    if (viewPort1Actors.empty())
        return updating ? primaryActor : nullptr;
    return viewPort1Actors.front() == primaryActor ? primaryActor : nullptr;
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

void QelPrimitiveObject::ToggleAppearance(const QEL_ACTOR_REPRESENTATION &r)
{
    QelActor *actor = Primary();
    if (!actor)
        return;
    if (r == QEL_WIREFRAME) {
        actor->GetProperty()->SetRepresentationToWireframe();
        actor->GetProperty()->LightingOff();
    } else {
        actor->GetProperty()->SetRepresentationToSurface();
        actor->GetProperty()->LightingOn();
    }
}

void QelPrimitiveObject::Update(std::vector<vtkRenderWindowInteractor *> interactors, bool preview)
{
    if (isRendered)
        return;
    interactors.resize(4, nullptr);
    vtkTransform *handleTransform = vtkTransform::New();
    try {
        if (isClone) {
            isClone = false;
            if (vtkTransform *t = GetTransform())
                handleTransform->DeepCopy(t);
        }
        primaryActor = QelActor::New();
        updating = true;
        primaryActor->SetOwner(this);
        if (UsesDataMapper()) {
            if (!dataMapper)
                UpdateMappers();
            primaryActor->SetMapper(dataMapper);
        } else {
            vtkNew<vtkDataSetMapper> mapper;
            mapper->SetInputData(dataSet);
            primaryActor->SetMapper(mapper);
        }
        // The kind's own switch: a kind with a separate surface mesh also
        // chooses the mesh here, which the duplicates of views 2 to 4 copy.
        ToggleAppearance(representation);
        if (layer) {
            const double *c = layer->GetLayerColor();
            primaryActor->GetProperty()->SetColor(c[0], c[1], c[2]);
        }
        primaryActor->SetActorID(objectId);
        if (interactors[0]) {
            primaryActor->Update(interactors[0], preview);
            primaryActor->SetTransformToAxisIndicator(handleTransform);
        }
        isRendered = true;
        viewPort1Actors.push_back(primaryActor);
        updating = false;
        if (!preview) {
            std::vector<vtkActor *> *lists[3] = {&viewPort2Actors, &viewPort3Actors, &viewPort4Actors};
            for (int view = 1; view < 4; ++view) {
                QelActor *duplicate = primaryActor->GetDuplicate();
                if (interactors[view]) {
                    duplicate->Update(interactors[view], false);
                    duplicate->SetTransformToAxisIndicator(handleTransform);
                }
                lists[view - 1]->push_back(duplicate);
            }
        }
        handleTransform->Delete();
        handleTransform = nullptr;
        ApplyPrimitiveProperties(true, false);
    } catch (const std::exception &e) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Exception during update: ")
                                                               + QString::fromUtf8(e.what()));
        isRendered = false;
    } catch (...) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Exception occured in %1::Update ")
                                                               .arg(QString::fromLatin1(ClassName())));
        isRendered = false;
    }
    updating = false;
    if (handleTransform)
        handleTransform->Delete();
}

QelActor *QelPrimitiveObject::GetDuplicateActor(vtkRenderWindowInteractor *interactor, vtkTransform *t)
{
    QelActor *actor = Primary();
    if (!actor)
        return nullptr;
    QelActor *duplicate = actor->GetDuplicate();
    if (interactor && t) {
        duplicate->Update(interactor, false);
        duplicate->SetTransformToAxisIndicator(t);
    }
    return duplicate;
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
    vtkPolyData *mesh = vtkPolyData::SafeDownCast(dataSet);
    if (!mesh)
        return;
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Begin -> ") + tag);
    try {
        vtkPoints *points = mesh->GetPoints();
        if (!points)
            throw std::runtime_error("mesh without points");
        double bounds[6];
        mesh->GetBounds(bounds);
        const double centre[3] = {(bounds[0] + bounds[1]) * 0.5, (bounds[2] + bounds[3]) * 0.5,
                                  (bounds[4] + bounds[5]) * 0.5};
        std::vector<std::array<double, 3>> midpoints;
        vtkCellArray *polys = mesh->GetPolys();
        vtkNew<vtkIdList> ids;
        polys->InitTraversal();
        while (polys->GetNextCell(ids)) {
            const vtkIdType n = ids->GetNumberOfIds();
            for (vtkIdType k = 0; k < n; ++k) {
                double a[3], b[3];
                points->GetPoint(ids->GetId(k == 0 ? n - 1 : k - 1), a);
                points->GetPoint(ids->GetId(k), b);
                midpoints.push_back({(a[0] + b[0]) * 0.5, (a[1] + b[1]) * 0.5, (a[2] + b[2]) * 0.5});
            }
            // The closing edge comes last for each polygon.
            if (n > 0)
                std::rotate(midpoints.end() - n, midpoints.end() - n + 1, midpoints.end());
        }
        std::vector<std::array<double, 3>> cellCentres;
        if (faceCentres) {
            vtkNew<vtkCellCenters> centres;
            centres->SetInputData(mesh);
            centres->VertexCellsOff();
            centres->Update();
            vtkPoints *cp = centres->GetOutput()->GetPoints();
            const vtkIdType polyStart = mesh->GetNumberOfVerts() + mesh->GetNumberOfLines();
            for (vtkIdType i = 0; cp && i < mesh->GetNumberOfPolys(); ++i) {
                double p[3];
                cp->GetPoint(polyStart + i, p);
                cellCentres.push_back({p[0], p[1], p[2]});
            }
        }
        for (const auto &p : midpoints)
            points->InsertNextPoint(p.data());
        points->InsertNextPoint(centre);
        for (const auto &p : cellCentres)
            points->InsertNextPoint(p.data());
        PadPointArrays(mesh);
        points->Modified();
        polys->Modified();
    } catch (const std::exception &e) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, errorText + QString::fromUtf8(e.what()));
    }
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("End <- ") + tag);
}

void QelPrimitiveObject::CentreFromData(double *centre)
{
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

void QelPrimitiveObject::PadPointArrays(vtkPolyData *mesh)
{
    // Point arrays keep one tuple per point, so that drawing never reads past
    // their end; the snapping points carry an upward normal.
    if (!mesh || !mesh->GetPoints())
        return;
    vtkPointData *pointData = mesh->GetPointData();
    for (int a = 0; a < pointData->GetNumberOfArrays(); ++a) {
        vtkDataArray *array = pointData->GetArray(a);
        if (!array)
            continue;
        const int components = array->GetNumberOfComponents();
        std::vector<double> filler(static_cast<size_t>(components), 0.0);
        if (components == 3)
            filler[2] = 1.0;
        while (array->GetNumberOfTuples() < mesh->GetNumberOfPoints())
            array->InsertNextTuple(filler.data());
    }
}
