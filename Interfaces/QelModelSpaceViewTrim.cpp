// QelModelSpaceView: trimming planar outlines. The view holds the whole
// interactive state of a trim (the pieces and their actors, the sources it
// froze, the cutter's highlight); the modifier cuts, the factory makes the new
// outlines, the project deletes the sources and records the change.
#include "Interfaces/QelModelSpaceView.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelModifier.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelTrimEntity.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Undo/QelActionExecution.h"

#include <vtkAreaPicker.h>
#include <vtkCoordinate.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProp3DCollection.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <exception>
#include <utility>

namespace {

QelProject *ActiveProjectModelSpaceViewTrim()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    return projects ? projects->GetActiveProject() : nullptr;
}

void Log(QEL_LOG_LEVELS level, const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(level, message);
}

void Warn(const char *text)
{
    QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QString::fromLatin1(text), QString());
}

bool Grouped(const QelObject *object)
{
    return object->GetPrimitiveType() == QEL_GROUPED_OBJECT;
}

// Every point of a free drawing at exactly z = 0 (a NaN fails).
bool DrawingFlat(QelObject *object)
{
    auto *drawing = dynamic_cast<QelFreeDraw *>(object);
    vtkPoints *points = drawing ? drawing->GetVTKPoints() : nullptr;
    if (!points)
        return true;
    for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i)
        if (!(points->GetPoint(i)[2] == 0.0))
            return false;
    return true;
}

// Both outlines in the plane z = 0: a free drawing by its points, the other
// kinds by their position.
bool Planar(QelObject *a, QelObject *b)
{
    if (a->GetPrimitiveType() == QEL_FREE_DRAW || b->GetPrimitiveType() == QEL_FREE_DRAW) {
        for (QelObject *o : {a, b})
            if (o->GetPrimitiveType() == QEL_FREE_DRAW && !DrawingFlat(o))
                return false;
        return true;
    }
    for (QelObject *o : {a, b}) {
        const QelPrimitiveProperties *p = o->GetPrimitiveProperties();
        if (!p || !(p->getZ() == 0.0f))
            return false;
    }
    return true;
}

// The target's outline cut by the cutter's: arcs for an ellipse, pieces of
// straight edges for every other kind.
int Cut(QelObject *target, vtkDataSet *cutter, bool cutterClosed, vtkDataSet *outline, bool closed,
        std::vector<QelTrimEntity *> &entities)
{
    if (target->GetPrimitiveType() == QEL_ELLIPSE)
        return QelModifier::GetIntersectionWithCircle(cutter, outline, entities, cutterClosed, closed);
    return QelModifier::GetIntersectedGeometry(cutter, outline, entities, cutterClosed, closed);
}

void Freeze(vtkActor *actor, bool hide)
{
    actor->PickableOff();
    if (hide)
        actor->VisibilityOff();
}

// Whole points of a flat x, y, z list.
std::vector<float> Reversed(const std::vector<float> &chain)
{
    std::vector<float> out;
    out.reserve(chain.size());
    for (size_t i = chain.size(); i >= 3; i -= 3)
        out.insert(out.end(), chain.begin() + long(i) - 3, chain.begin() + long(i));
    return out;
}

bool Same(const float *a, const float *b)
{
    double p[3] = {a[0], a[1], a[2]}, q[3] = {b[0], b[1], b[2]};
    return QelCommonUtils::ArePointsEqual(p, q);
}
const float *First(const std::vector<float> &chain) { return chain.data(); }
const float *Last(const std::vector<float> &chain) { return chain.data() + chain.size() - 3; }

// The kept pieces as chains of points, each piece's points in its own order
// or backwards, a new chain where a piece does not continue the last one.
std::vector<std::vector<float>> Chains(const std::vector<QelTrimEntity *> &pieces)
{
    std::vector<std::vector<float>> chains;
    std::vector<float> chain;
    for (QelTrimEntity *piece : pieces) {
        vtkPoints *points = piece && piece->polyData ? piece->polyData->GetPoints() : nullptr;
        if (!points || points->GetNumberOfPoints() == 0)
            continue;
        std::vector<float> own;
        for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
            const double *p = points->GetPoint(i);
            own.insert(own.end(), {float(p[0]), float(p[1]), float(p[2])});
        }
        if (Same(First(own), Last(own)))
            continue;
        while (true) {
            if (chain.empty()) {
                chain = std::move(own);
                break;
            }
            if (Same(First(own), Last(chain))) {
                chain.insert(chain.end(), own.begin() + 3, own.end());
                break;
            }
            if (Same(Last(own), Last(chain))) {
                const std::vector<float> back = Reversed(own);
                chain.insert(chain.end(), back.begin() + 3, back.end());
                break;
            }
            chains.push_back(chain);
            chain.clear();
        }
    }
    if (!chain.empty())
        chains.push_back(chain);
    return chains;
}

// Chains that meet end to end joined, pass after pass, until none meet; the
// shared point stays doubled for the caller to drop.
void Join(std::vector<std::vector<float>> &chains)
{
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t a = 0; a < chains.size(); ++a) {
            for (size_t b = a + 1; b < chains.size(); ++b) {
                std::vector<float> &A = chains[a];
                const std::vector<float> &B = chains[b];
                // A's end meeting B is appended to in place; A's start meeting B turns A round.
                if (Same(First(A), Last(B))) {
                    std::vector<float> result = Reversed(A);
                    const std::vector<float> back = Reversed(B);
                    result.insert(result.end(), back.begin(), back.end());
                    A = std::move(result);
                } else if (Same(First(A), First(B))) {
                    std::vector<float> result = Reversed(A);
                    result.insert(result.end(), B.begin(), B.end());
                    A = std::move(result);
                } else if (Same(Last(A), First(B))) {
                    A.insert(A.end(), B.begin(), B.end());
                } else if (Same(Last(A), Last(B))) {
                    const std::vector<float> back = Reversed(B);
                    A.insert(A.end(), back.begin(), back.end());
                } else {
                    continue;
                }
                chains.erase(chains.begin() + long(b));
                joined = true;
                break;
            }
        }
    }
}

} // namespace

void QelModelSpaceView::ClearTrimEntityList()
{
    for (QelTrimEntity *entity : trimEntities) {
        if (!entity)
            continue;
        if (entity->actor) {
            currentRenderer->RemoveActor(entity->actor);
            entity->actor->Delete();
            entity->actor = nullptr;
        }
    }
    // The entities and their poly data.
    QelTrimEntity::DeleteEntities(trimEntities);
}

void QelModelSpaceView::AddTrimPieceActors()
{
    for (QelTrimEntity *entity : trimEntities) {
        if (!entity || entity->actor || !entity->polyData)
            continue;
        vtkNew<vtkPolyDataMapper> mapper;
        mapper->SetInputData(entity->polyData);
        vtkActor *actor = vtkActor::New();
        actor->SetMapper(mapper);
        actor->GetProperty()->SetRepresentationToWireframe();
        actor->GetProperty()->SetColor(1.0, 1.0, 1.0);
        actor->GetProperty()->SetLineWidth(3.0f);
        // Only pieces that end at a crossing can be clicked away.
        actor->SetPickable(entity->trimmable);
        currentRenderer->AddActor(actor);
        entity->actor = actor;
    }
}

int QelModelSpaceView::PrepareForTrim(QelActor *first, QelActor *second)
{
    if (!ActiveProjectModelSpaceViewTrim())
        return 0;
    int code = 0;
    try {
        code = EnableTrimmableObjects(first, second);
        if (code == 0)
            return 0;
        switch (code) {
        case 27: Warn("Modifier operation can't be performed on grouped objects"); break;
        case 40: Warn("Trim operation cannot be performed on 3D objects"); break;
        case 41: Warn("Trim can be performed only on two intersecting 2D objects"); break;
        case 42: Warn("Trim operation can be performed only if objects are in same layer"); break;
        case 43: Warn("Please complete the previous trim operation"); return code;
        case 44: Warn("Trim cannot be performed on non planar objects"); break;
        default: break;
        }
        RefuseTrim(QString());
    } catch (const std::exception &e) {
        Log(QEL_LOG_ERROR, QStringLiteral("Trim Operation Error") + QString::fromUtf8(e.what()));
    }
    return code;
}

int QelModelSpaceView::EnableTrimmableObjects(QelActor *first, QelActor *second)
{
    if (!trimmableActors.empty())
        return 43;
    if (!first || !second || !first->GetOwner() || !second->GetOwner())
        return 39;
    QelObject *a = first->GetOwner();
    QelObject *b = second->GetOwner();
    if (Grouped(a) || Grouped(b))
        return 27;
    if (!a->getIs2D() || !b->getIs2D())
        return 40;
    if (a->GetLayer() != b->GetLayer())
        return 42;
    if (!Planar(a, b))
        return 44;
    if (!ActiveProjectModelSpaceViewTrim())
        return 0;

    bool firstClosed = true, secondClosed = true;
    vtkSmartPointer<vtkDataSet> firstOutline = OutlineCopy(a, firstClosed);
    vtkSmartPointer<vtkDataSet> secondOutline = OutlineCopy(b, secondClosed);

    const auto aborts = [this](int result) {
        if (result != 41)
            return false;
        ClearTrimEntityList();
        return true;
    };
    if (b->GetPrimitiveType() == QEL_ELLIPSE) {
        QelModifier::GetIntersectionWithCircle(firstOutline, secondOutline, trimEntities, firstClosed, secondClosed);
        if (aborts(Cut(a, secondOutline, secondClosed, firstOutline, firstClosed, trimEntities)))
            return 41;
    } else {
        if (aborts(QelModifier::GetIntersectedGeometry(firstOutline, secondOutline, trimEntities, firstClosed,
                                                       secondClosed)))
            return 41;
        Cut(a, secondOutline, secondClosed, firstOutline, firstClosed, trimEntities);
    }

    AddTrimPieceActors();
    const bool hide = !trimEntities.empty();
    Freeze(first, hide);
    Freeze(second, hide);
    trimmableActors = {first, second};
    SetTrimmableProps(nullptr);
    return 0;
}

void QelModelSpaceView::SetTrimmableProps(vtkProp3DCollection *props)
{
    // The collection outlives the picker that filled it.
    if (props)
        props->Register(nullptr);
    if (trimmableProps)
        trimmableProps->UnRegister(nullptr);
    trimmableProps = props;
}

void QelModelSpaceView::RefuseTrim(const QString &warning)
{
    if (!warning.isEmpty())
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, warning, QString());
    emit EnableToolsAndMenus(true);
    emit selectTool(QEL_TOOLS_SELECT);
}

bool QelModelSpaceView::EnableTrimForSingleObj(QelActor *cutting)
{
    currentActor = cutting;
    if (!cutting)
        return false;
    QelObject *cutter = cutting->GetOwner();
    if (!cutter) {
        RefuseTrim(QStringLiteral("Failed verifying the selected primitive"));
        return false;
    }
    if (Grouped(cutter) || cutter->GetPrimitiveType() == QEL_GROUPED_SYSTEM_OBJECT) {
        RefuseTrim(QStringLiteral("Modifier operation cannot be performed on grouped objects"));
        return false;
    }
    if (!cutter->getIs2D()) {
        RefuseTrim(QStringLiteral("Trim operation cannot be performed on 3D objects"));
        return false;
    }

    // Every pickable prop whose bounds meet the cutter's box on the screen.
    double bounds[6];
    cutting->GetBounds(bounds);
    vtkNew<vtkCoordinate> corner;
    corner->SetCoordinateSystemToWorld();
    corner->SetValue(bounds[0], bounds[2], bounds[4]);
    const int *low = corner->GetComputedDisplayValue(currentRenderer);
    const int x0 = low[0], y0 = low[1];
    corner->SetValue(bounds[1], bounds[3], bounds[5]);
    const int *high = corner->GetComputedDisplayValue(currentRenderer);
    vtkNew<vtkAreaPicker> picker;
    picker->AreaPick(x0, y0, high[0], high[1], currentRenderer);
    SetTrimmableProps(picker->GetProp3Ds());
    if (!ActiveProjectModelSpaceViewTrim())
        return false;

    bool cutterClosed = true;
    vtkSmartPointer<vtkDataSet> cutterOutline = OutlineCopy(cutter, cutterClosed);
    if (!cutterOutline) {
        Log(QEL_LOG_DEBUG, QStringLiteral("Incompatible primitive selected for trimming"));
        return false;
    }
    trimmableProps->InitTraversal();
    trimCandidateCount = 0;
    trimRejectReason = 3;
    bool found = false;
    while (QelActor *candidate = GetNextTrimmableVTKProp(cutting)) {
        QelObject *target = candidate->GetOwner();
        if (!Planar(cutter, target)) {
            QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR, QStringLiteral("Trim cannot be performed on non planar objects"),
                                       QString());
            // Nothing cut so far may stay hidden or reach a later trim.
            FinaliseTrim(true);
            RefuseTrim(QString());
            return false;
        }
        bool closed = true;
        vtkSmartPointer<vtkDataSet> outline = OutlineCopy(target, closed);
        if (outline)
            Cut(target, cutterOutline, cutterClosed, outline, closed, trimEntities);
        if (!trimEntities.empty()) {
            AddTrimPieceActors();
            candidate->VisibilityOff();
            found = true;
        }
    }
    if (!found) {
        switch (trimRejectReason) {
        case 0: RefuseTrim(QStringLiteral("Trim operation can be performed only if objects are in same layer")); return false;
        case 1: RefuseTrim(QStringLiteral("Trim operation cannot be performed on 3D objects")); return false;
        case 2: RefuseTrim(QStringLiteral("Modifier operation cannot be performed on grouped objects")); return false;
        default: break;
        }
        if (trimCandidateCount == 0) {
            RefuseTrim(QStringLiteral("Trim operation can't be performed on non intersecting objects"));
            return false;
        }
        RefuseTrim(QString());
        return true;
    }

    if (trimPreviewActor) {
        currentRenderer->RemoveActor(trimPreviewActor);
        trimPreviewActor->Delete();
    }
    vtkNew<vtkPolyDataMapper> mapper;
    if (auto *own = vtkPolyDataMapper::SafeDownCast(cutting->GetMapper()))
        mapper->SetInputData(own->GetInput());
    mapper->ScalarVisibilityOff();
    trimPreviewActor = vtkActor::New();
    trimPreviewActor->SetMapper(mapper);
    trimPreviewActor->GetProperty()->SetRepresentationToWireframe();
    trimPreviewActor->GetProperty()->SetColor(0.0, 0.0, 0.0);
    trimPreviewActor->GetProperty()->SetLineWidth(2.0f);
    trimPreviewActor->PickableOff();
    trimPreviewActor->SetUserTransform(cutting->GetUserTransform());
    currentRenderer->AddActor(trimPreviewActor);
    cutting->GetProperty()->SetLineWidth(5.0f);
    cutting->PickableOff();
    trimmableActors = {cutting};
    return true;
}

QelActor *QelModelSpaceView::GetNextTrimmableVTKProp(QelActor *cutting)
{
    currentActor = cutting;
    if (!trimmableProps)
        return nullptr;
    QelObject *cutter = cutting ? cutting->GetOwner() : nullptr;
    while (vtkProp3D *prop = trimmableProps->GetNextProp3D()) {
        if (!prop->IsA("QelActor"))
            continue;
        auto *actor = static_cast<QelActor *>(prop);
        QelObject *object = actor->GetOwner();
        if (!object || object->GetPrimitiveType() == QEL_DXF_MODEL || object->GetPrimitiveType() == QEL_SKP_MODEL
            || actor == cutting)
            continue;
        if (Grouped(object)) {
            trimRejectReason = 2;
        } else if (object->getIs2D()) {
            if (cutter && object->GetLayer() == cutter->GetLayer()) {
                ++trimCandidateCount;
                return actor;
            }
            trimRejectReason = 0;
        } else {
            trimRejectReason = 1;
        }
    }
    return nullptr;
}

void QelModelSpaceView::TakeBackCutter()
{
    if (singleTrimActor)
        currentActor = singleTrimActor;
    // Choosing the trim tool lets go of the picked actor; without the main
    // window's answer the frozen cutter is still known here.
    if (!currentActor && !trimmableActors.empty())
        currentActor = trimmableActors.front();
}

void QelModelSpaceView::FinaliseTrim(bool cancel)
{
    Log(QEL_LOG_DEBUG, QStringLiteral("Perform trim operation... Method QelModelSpaceView::FinaliseTrim Start"));
    const bool single = trimmableProps != nullptr;
    if (cancel) {
        ClearTrimEntityList();
        if (single) {
            trimmableProps->InitTraversal();
            trimCandidateCount = 0;
            emit singleTrim();
            TakeBackCutter();
            while (QelActor *candidate = GetNextTrimmableVTKProp(currentActor))
                candidate->VisibilityOn();
        } else {
            for (QelActor *actor : trimmableActors) {
                actor->PickableOn();
                actor->VisibilityOn();
            }
        }
        trimmableActors.clear();
    } else {
        QelProject *project = ActiveProjectModelSpaceViewTrim();
        if (!project)
            return;
        ApplyTrim(project, single);
    }

    if (currentActor) {
        currentActor->PickableOn();
        currentActor->GetProperty()->SetLineWidth(1.0f);
    }
    if (trimPreviewActor) {
        currentRenderer->RemoveActor(trimPreviewActor);
        trimPreviewActor->Delete();
        trimPreviewActor = nullptr;
    }
    // The candidates' actors may belong to deleted objects now: no later
    // call may walk them.
    SetTrimmableProps(nullptr);
    emit RefreshCanvas();
    Log(QEL_LOG_DEBUG, QStringLiteral("Method QelModelSpaceView::FinaliseTrim End"));
}

void QelModelSpaceView::TrimOutlines(const std::vector<QelTrimEntity *> &pieces,
                                     std::vector<std::vector<float>> &outlines, std::vector<bool> &closed)
{
    outlines = Chains(pieces);
    Join(outlines);
    closed.clear();
    for (std::vector<float> &points : outlines) {
        const bool ring = points.size() >= 6 && Same(First(points), Last(points));
        QelCommonUtils::RemoveDuplicates(points, ring);
        closed.push_back(ring);
    }
}

void QelModelSpaceView::ApplyTrim(QelProject *project, bool single)
{
    std::vector<std::vector<float>> outlines;
    std::vector<bool> closedOutlines;
    TrimOutlines(trimEntities, outlines, closedOutlines);
    QelCanvasManager *canvases = QelCanvasManager::Exists() ? QelCanvasManager::GetCanvasManager(nullptr) : nullptr;
    QList<QelObject *> made;
    for (size_t n = 0; n < outlines.size(); ++n) {
        auto *drawing = dynamic_cast<QelFreeDraw *>(QelObjectFactory::CreateObject(QEL_FREE_DRAW, true));
        if (!drawing)
            continue;
        drawing->SetPrimitiveType(QEL_FREE_DRAW);
        drawing->AddPoints(outlines[n], closedOutlines[n]);

        QelLayer *layer = nullptr;
        if (single) {
            emit singleTrim();
            TakeBackCutter();
            if (currentActor && currentActor->GetOwner())
                layer = currentActor->GetOwner()->GetLayer();
        } else if (!trimmableActors.empty() && trimmableActors.front() && trimmableActors.front()->GetOwner()) {
            layer = trimmableActors.front()->GetOwner()->GetLayer();
        }
        if (layer && !layer->HasDXFModel() && !layer->HasSKPModel())
            layer->InsertObject(drawing);
        drawing->SetLayer(layer);

        drawing->SetConversionFactor(1.0);
        if (QelProjectSettings *settings = project->projectSettings) {
            drawing->SetLayerColourFlag(settings->showLayerColour);
            drawing->SetShowNames(settings->showAnnotations);
            drawing->SetRepresentation(settings->geometryRepresentation);
        }
        drawing->Initialize();
        drawing->CalculateFaces();
        drawing->ComputeFaceNormals();
        if (canvases)
            canvases->Render(false, false, false);
        if (vtkActor *actor = drawing->GetActor()) {
            const double *centre = actor->GetCenter();
            if (QelPrimitiveProperties *p = drawing->GetPrimitiveProperties()) {
                p->setX(float(centre[0]));
                p->setY(float(centre[1]));
                p->setZ(float(centre[2]));
                drawing->ApplyPrimitiveProperties(true, false);
            }
        }
        made << drawing;
    }

    if (QelActionExecution *undo = project->getActionExe()) {
        if (single)
            undo->RecordObjectModifier(nullptr, made, true, {}, trimmableProps, currentActor);
        else
            undo->RecordObjectModifier(nullptr, made, true,
                                       std::vector<vtkActor *>(trimmableActors.begin(), trimmableActors.end()),
                                       nullptr, nullptr);
    }
    ClearTrimEntityList();

    std::vector<QelObject *> sources;
    if (single) {
        trimmableProps->InitTraversal();
        trimCandidateCount = 0;
        while (QelActor *candidate = GetNextTrimmableVTKProp(currentActor))
            sources.push_back(candidate->GetOwner());
    } else {
        for (QelActor *actor : trimmableActors) {
            QelObject *object = actor ? actor->GetOwner() : nullptr;
            if (!actor)
                Log(QEL_LOG_DEBUG, QStringLiteral("Actor is NULL"));
            else if (!object)
                Log(QEL_LOG_DEBUG, QStringLiteral("Object is NULL"));
            else if (object->GetPrimitiveType() != QEL_DXF_MODEL && object->GetPrimitiveType() != QEL_SKP_MODEL)
                sources.push_back(object);
            // The picked actor goes with its object.
            if (actor && actor == currentActor)
                currentActor = nullptr;
        }
    }
    QList<QString> predicted;
    for (QelObject *object : sources) {
        if (canvases)
            canvases->ClearByPrimitiveIds({object->GetObjectGUID()});
        if (object->ContainsPrediction())
            predicted << object->GetObjectGUID();
        // With no outline made nothing else records the sources: their
        // deletion must still be undoable.
        project->DeleteObject(object, made.isEmpty());
    }
    trimmableActors.clear();
    if (canvases && !predicted.isEmpty())
        canvases->ClearPressureMapForObject(predicted);
}
