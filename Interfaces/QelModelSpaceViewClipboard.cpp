// QelModelSpaceView: mirror, align, cut, copy and paste. The view only
// chooses the axis, the flip, the reference and the paste point; the active
// project changes the document and records each change for undo.
#include "Interfaces/QelModelSpaceView.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <QVector3D>

namespace {

QelProject *ActiveProjectModelSpaceViewClipboard()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    return projects ? projects->GetActiveProject() : nullptr;
}

} // namespace

void QelModelSpaceView::MirrorAlongXAxis()
{
    mirrorAxis = QEL_MIRROR_X;
    MirrorObject();
}

void QelModelSpaceView::MirrorAlongYAxis()
{
    mirrorAxis = QEL_MIRROR_Y;
    MirrorObject();
}

void QelModelSpaceView::MirrorAlongZAxis()
{
    mirrorAxis = QEL_MIRROR_Z;
    MirrorObject();
}

void QelModelSpaceView::FlipMirroredObject()
{
    mirrorFlipped = !mirrorFlipped;
}

void QelModelSpaceView::MirrorObject()
{
    QelProject *project = ActiveProjectModelSpaceViewClipboard();
    QelActor *actor = selectedObject ? QelActor::SafeDownCast(selectedObject->GetActor()) : nullptr;
    if (project && actor) {
        const QString id = actor->GetActorID();
        project->MirrorObject(id, mirrorAxis, mirrorFlipped);
        // The source stays the selection, not its mirror image.
        project->AddToPickedList(id, true);
        project->HighLightActors(true);
        emit RenderObject(false);
        emit RefreshCanvas();
    }
    // The main window's escape handling takes the user back to the arrow tool.
    emit escKeyPress();
}

void QelModelSpaceView::AlignOnXAxis()
{
    alignAxis = QEL_ALIGN_X;
    AlignObjects();
}

void QelModelSpaceView::AlignOnYAxis()
{
    alignAxis = QEL_ALIGN_Y;
    AlignObjects();
}

void QelModelSpaceView::AlignOnZAxis()
{
    alignAxis = QEL_ALIGN_Z;
    AlignObjects();
}

void QelModelSpaceView::AlignObjects()
{
    QelProject *project = ActiveProjectModelSpaceViewClipboard();
    if (project && currentActor && project->layerManager) {
        if (QelObject *reference = project->layerManager->GetObjectWithId(currentActor->GetActorID()))
            project->AlignSelectedObjects(reference, static_cast<QEL_Align_Axis>(alignAxis));
    }
    emit escKeyPress();
}

void QelModelSpaceView::CutOperation()
{
    QelProject *project = ActiveProjectModelSpaceViewClipboard();
    if (!project)
        return;
    emit clearAdvancedPropsModelView();
    project->CutSelectedObjects();
}

void QelModelSpaceView::CopyOperation()
{
    if (QelProject *project = ActiveProjectModelSpaceViewClipboard())
        project->CopySelectedObjects();
}

void QelModelSpaceView::PasteOperation()
{
    QelProject *project = ActiveProjectModelSpaceViewClipboard();
    if (!project)
        return;
    double point[3];
    interactorStyle->GetRightClickPosition(point);
    project->PasteSelectedObjects(QVector3D(float(point[0]), float(point[1]), float(point[2])));
    emit clearAllInventorySelections();
}
