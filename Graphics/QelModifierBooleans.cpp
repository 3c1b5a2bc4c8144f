// The boolean modelling commands of QelModifier: union, intersection and the
// two steps of a subtraction, and the steps every modifier result shares
// (made into a modified object, recorded, inputs deleted, result selected).
#include "Graphics/QelModifier.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelShapeConversionUtil.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Undo/QelActionExecution.h"

#include <vtkNew.h>
#include <vtkPolyData.h>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>

#include <exception>
#include <vector>

namespace {

void LogModifierBooleans(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

QelViewRequests *Canvas()
{
    return QelViewRequests::Exist() ? QelViewRequests::Views() : nullptr;
}

// A result is built with its actors (its handle takes the pivot from them),
// and the views' walk over the layers passes built objects by: it goes into
// the views here, where model view 0 announces it to the geometry inventory
// as it announces every drawn object.
void ShowInViews(QelObject *object)
{
    if (QelViewRequests *canvas = Canvas())
        canvas->ShowObjectInViews(object, !object->IsHidden(), true);
}

enum class Boolean { Fuse, Common, Cut };

// Runs the boolean of a and b (a less b for a cut) into out. False, out
// untouched, when an operand has no shape or the kernel reports an error or
// throws (logged).
bool RunBoolean(Boolean kind, const TopoDS_Shape *a, const TopoDS_Shape *b, TopoDS_Shape &out)
{
    if (!a || !b || a->IsNull() || b->IsNull())
        return false;
    try {
        auto finish = [&out](BRepAlgoAPI_BooleanOperation &op) {
            if (!op.IsDone() || op.HasErrors())
                return false;
            out = op.Shape();
            return true;
        };
        switch (kind) {
        case Boolean::Fuse: {
            BRepAlgoAPI_Fuse op(*a, *b);
            return finish(op);
        }
        case Boolean::Common: {
            BRepAlgoAPI_Common op(*a, *b);
            return finish(op);
        }
        case Boolean::Cut: {
            BRepAlgoAPI_Cut op(*a, *b);
            return finish(op);
        }
        }
    } catch (const Standard_Failure &failure) {
        LogModifierBooleans(QEL_LOG_ERROR, QStringLiteral("Boolean operation failed: ") + QString::fromUtf8(failure.GetMessageString()));
    } catch (const std::exception &e) {
        LogModifierBooleans(QEL_LOG_ERROR, QStringLiteral("Boolean operation failed: ") + QString::fromUtf8(e.what()));
    }
    return false;
}

// The outline mesh of a boolean's result, sampled every 0.5 m; false when
// the kernel throws (logged) or nothing comes of it.
bool MeshOfResult(const TopoDS_Shape &shape, vtkPolyData *mesh)
{
    try {
        QelShapeConversionUtil::ConvertOCCTToVTK(shape, mesh, 0.5);
    } catch (const Standard_Failure &failure) {
        LogModifierBooleans(QEL_LOG_ERROR, QStringLiteral("Boolean result not meshed: ") + QString::fromUtf8(failure.GetMessageString()));
        return false;
    } catch (const std::exception &e) {
        LogModifierBooleans(QEL_LOG_ERROR, QStringLiteral("Boolean result not meshed: ") + QString::fromUtf8(e.what()));
        return false;
    }
    return mesh->GetNumberOfPoints() > 0;
}

// The direct sub-shapes of s, with cumulated orientation and location.
int CountSubShapes(const TopoDS_Shape &s)
{
    int count = 0;
    if (s.IsNull())
        return count;
    for (TopoDS_Iterator it(s, Standard_True, Standard_True); it.More(); it.Next())
        ++count;
    return count;
}

bool IsGroup(const QelObject *object)
{
    const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
    return kind == QEL_GROUPED_OBJECT || kind == QEL_GROUPED_SYSTEM_OBJECT;
}

void TraceOperands(const QString &first, const QString &second)
{
    LogModifierBooleans(QEL_LOG_DEBUG, QStringLiteral("Performing boolean operation between objects  ") + first
                           + QStringLiteral(" and ") + second);
}

} // namespace

int QelModifier::SingleSelection(QelProject *project, int manyCode, QelObject *&source)
{
    source = nullptr;
    if (!project)
        return NO_PROJECT;
    const QList<QString> picked = project->getPickedIdList();
    if (picked.isEmpty())
        return NOTHING_SELECTED;
    if (picked.size() > 1)
        return manyCode;
    source = project->layerManager ? project->layerManager->GetObjectWithId(picked.first()) : nullptr;
    return source ? MODIFIER_DONE : OBJECT_MISSING;
}

int QelModifier::CheckOperands(QelObject *first, QelObject *second)
{
    if (IsGroup(first) || IsGroup(second))
        return GROUPED_OBJECT;
    if (first->GetPrimitiveType() == QEL_SYSTEM_OBJECT || second->GetPrimitiveType() == QEL_SYSTEM_OBJECT)
        return SYSTEM_OBJECT;
    if (first->getIs2D() || second->getIs2D())
        return PLANAR_OPERAND;
    if (first->GetLayer() != second->GetLayer())
        return DIFFERENT_LAYERS;
    TopoDS_Shape common;
    if (!RunBoolean(Boolean::Common, first->GetShape(), second->GetShape(), common))
        return BOOLEAN_FAILED;
    if (CountSubShapes(common) == 0)
        return NOT_INTERSECTING;
    LogModifierBooleans(QEL_LOG_DEBUG, QStringLiteral("Is not null"));
    return MODIFIER_DONE;
}

bool QelModifier::StillPresent(QelProject *project, QelObject *object, const QString &id)
{
    // Only the pointer's value is compared: the object may be gone.
    return object && project->layerManager && project->layerManager->GetObjectWithId(id) == object;
}

QelObject *QelModifier::MakeModifiedObject(QelProject *project, const TopoDS_Shape &shape, vtkDataSet *mesh,
                                           QelLayer *layer)
{
    // The layer owns the result: without one there is no place for it.
    if (!layer)
        return nullptr;
    QelObject *result = QelObjectFactory::CreateObject(QEL_MODIFIED_OBJECT, true);
    if (!result)
        return nullptr;
    result->SetPrimitiveType(QEL_MODIFIED_OBJECT);
    result->SetInput(mesh);
    result->CalculateFaces();
    result->ComputeFaceNormals();
    if (project->projectSettings)
        result->SetRepresentation(project->projectSettings->geometryRepresentation);
    result->SetShape(&shape);
    result->UpdateOCCShape();
    layer->InsertObject(result);
    result->SetLayer(layer);
    if (project->projectSettings)
        result->SetLayerColourFlag(project->projectSettings->showLayerColour);

    // The mesh is in world coordinates: placed at its own centre, the
    // object's transform stays the identity.
    double bounds[6];
    mesh->GetBounds(bounds);
    const QVector3D centre(float((bounds[0] + bounds[1]) / 2.0), float((bounds[2] + bounds[3]) / 2.0),
                           float((bounds[4] + bounds[5]) / 2.0));
    if (QelPrimitiveProperties *properties = result->GetPrimitiveProperties()) {
        properties->setX(centre.x());
        properties->setY(centre.y());
        properties->setZ(centre.z());
    }
    result->SetCenterPosition(centre);
    // Drawn once its meshes exist: the handle takes its pivot from them.
    result->UpdateMappers();
    if (!result->IsRendered())
        result->Update(QelProject::ModelViewInteractors(), false);
    result->ApplyPrimitiveProperties(true, false);
    ShowInViews(result);
    return result;
}

void QelModifier::RecordResult(QelProject *project, QelObject *result)
{
    if (QelViewRequests *canvas = Canvas())
        canvas->Render(false, false, false);
    if (QelActionExecution *executor = project->getActionExe())
        executor->RecordObjectModifier(result, QList<QelObject *>(), false, std::vector<vtkActor *>(), nullptr,
                                       nullptr);
}

void QelModifier::DeleteSelection(QelProject *project, const QList<QString> &ids)
{
    if (QelViewRequests *canvas = Canvas())
        canvas->ClearViews(true, false);
    bool prediction = false;
    project->DeleteSelectedObjects(prediction, false);
    if (prediction) {
        if (QelViewRequests *canvas = Canvas())
            canvas->ClearPressureMapForObject(ids);
    }
}

void QelModifier::SelectResult(QelProject *project, QelObject *result)
{
    project->AddToPickedList(result->GetObjectGUID(), true);
    project->HighLightActors(true);
    if (QelViewRequests *canvas = Canvas())
        canvas->Refresh();
}

int QelModifier::PerformBooleanOperation(QelProject *project, const QEL_MODIFIERS &kind)
{
    LogModifierBooleans(QEL_LOG_DEBUG, QStringLiteral("Perform boolean operation... Method QelModifier::PerformBooleanOperation Start"));
    if (!project) {
        LogModifierBooleans(QEL_LOG_ERROR, QString());
        return NO_PROJECT;
    }
    const QList<QString> picked = project->getPickedIdList();
    if (picked.isEmpty())
        return NOTHING_SELECTED;
    if (picked.size() != 2)
        return NOT_TWO_SELECTED;
    QelObject *first = project->layerManager ? project->layerManager->GetObjectWithId(picked.at(0)) : nullptr;
    QelObject *second = project->layerManager ? project->layerManager->GetObjectWithId(picked.at(1)) : nullptr;
    if (!first || !second)
        return OBJECT_MISSING;
    firstOperand = first;
    secondOperand = second;
    firstOperandName = first->GetName();
    firstOperandId = first->GetObjectGUID();
    secondOperandId = second->GetObjectGUID();
    TraceOperands(first->GetName(), second->GetName());

    const int checked = CheckOperands(first, second);
    if (checked != MODIFIER_DONE)
        return checked;
    if (kind == QEL_MODIFIERS_SUBTRACTION) {
        LogModifierBooleans(QEL_LOG_DEBUG, QStringLiteral("Method QelModifier::PerformBooleanOperation End"));
        return SUBTRACT_READY;
    }
    if (kind != QEL_MODIFIERS_UNION && kind != QEL_MODIFIERS_INTERSECTION)
        return BOOLEAN_FAILED;

    TopoDS_Shape shape;
    const Boolean op = kind == QEL_MODIFIERS_UNION ? Boolean::Fuse : Boolean::Common;
    if (!RunBoolean(op, first->GetShape(), second->GetShape(), shape) || CountSubShapes(shape) == 0)
        return BOOLEAN_FAILED;
    vtkNew<vtkPolyData> mesh;
    if (!MeshOfResult(shape, mesh))
        return BOOLEAN_FAILED;
    QelObject *result = MakeModifiedObject(project, shape, mesh, first->GetLayer());
    if (!result)
        return BOOLEAN_FAILED;

    RecordResult(project, result);
    DeleteSelection(project, {firstOperandId, secondOperandId});
    // The operands are gone: nothing may reach them through this modifier.
    firstOperand = nullptr;
    secondOperand = nullptr;
    SelectResult(project, result);
    LogModifierBooleans(QEL_LOG_DEBUG, QStringLiteral("Method QelModifier::PerformBooleanOperation End"));
    return MODIFIER_DONE;
}

int QelModifier::PerformSubtract(QelProject *project, QelObject *picked, bool selectionHoldsOperands)
{
    if (!project) {
        LogModifierBooleans(QEL_LOG_ERROR, QString());
        return NO_PROJECT;
    }
    // Only one of the two operands the check found counts as a pick, and
    // only while both are still in the project.
    if (!picked || !StillPresent(project, firstOperand, firstOperandId)
        || !StillPresent(project, secondOperand, secondOperandId))
        return OBJECT_MISSING;
    QelObject *other = nullptr;
    if (picked == firstOperand)
        other = secondOperand;
    else if (picked == secondOperand)
        other = firstOperand;
    if (!other)
        return OBJECT_MISSING;
    TraceOperands(other->GetName(), picked->GetName());

    const int checked = CheckOperands(other, picked);
    if (checked != MODIFIER_DONE)
        return checked;
    TopoDS_Shape shape;
    if (!RunBoolean(Boolean::Cut, other->GetShape(), picked->GetShape(), shape) || CountSubShapes(shape) == 0)
        return BOOLEAN_FAILED;
    vtkNew<vtkPolyData> mesh;
    if (!MeshOfResult(shape, mesh))
        return BOOLEAN_FAILED;

    // The caller's word that the selection is the two operands is taken only
    // when it is so: deleting "the selection" must never take a third object.
    const QList<QString> selection = project->getPickedIdList();
    const bool holdsOperands = selectionHoldsOperands && selection.size() == 2
                               && selection.contains(firstOperandId) && selection.contains(secondOperandId);
    if (!holdsOperands) {
        // Each operand gets an action of its own below; the result's takes
        // only the operands among what the picking left selected, or its
        // redo would delete objects the subtraction never touched.
        QList<QString> operandsSelected;
        for (const QString &id : selection) {
            if (id == firstOperandId || id == secondOperandId)
                operandsSelected << id;
        }
        project->setPickedIdList(operandsSelected);
    }
    QelObject *result = MakeModifiedObject(project, shape, mesh, other->GetLayer());
    if (!result) {
        project->setPickedIdList(selection);
        return BOOLEAN_FAILED;
    }
    RecordResult(project, result);

    const QList<QString> ids{other->GetObjectGUID(), picked->GetObjectGUID()};
    if (holdsOperands) {
        DeleteSelection(project, ids);
    } else {
        if (QelViewRequests *canvas = Canvas())
            canvas->ClearViews(true, false);
        bool prediction = false;
        for (QelObject *operand : {firstOperand, secondOperand}) {
            project->AddToPickedList(operand->GetObjectGUID(), true);
            RecordResult(project, operand);
            if (QelViewRequests *canvas = Canvas())
                canvas->ClearViews(true, false);
            bool carried = false;
            project->DeleteSelectedObjects(carried, false);
            prediction |= carried;
        }
        if (prediction) {
            if (QelViewRequests *canvas = Canvas())
                canvas->ClearPressureMapForObject(ids);
        }
    }
    firstOperand = nullptr;
    secondOperand = nullptr;
    SelectResult(project, result);
    return MODIFIER_DONE;
}
