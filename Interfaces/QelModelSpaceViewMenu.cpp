// QelModelSpaceView: the right-click menu. It is built afresh for every
// request from the current tool, the active project's selection, settings
// and layers, so that it never shows a stale state; its entries call the
// view's own commands.
#include "Interfaces/QelModelSpaceView.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelCustomMenu.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QAction>
#include <QCursor>

#include <vtkPoints.h>

#include <cstddef>

namespace {

QelProject *ActiveProjectModelSpaceViewMenu()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    return projects ? projects->GetActiveProject() : nullptr;
}

// One entry calling slot of view; the object name lets tests and style
// sheets find it.
template <typename Slot>
QAction *AddEntry(QMenu *menu, const QString &label, const char *name, QelModelSpaceView *view, Slot slot)
{
    QAction *action = menu->addAction(label);
    action->setObjectName(QLatin1String(name));
    QObject::connect(action, &QAction::triggered, view, slot);
    return action;
}

QAction *AddCheckableEntry(QMenu *menu, const QString &label, const char *name, bool checked)
{
    QAction *action = menu->addAction(label);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

QelCustomMenu *AddSubMenu(QMenu *menu, const QString &title, const char *name)
{
    auto *sub = new QelCustomMenu(menu);
    sub->setTitle(title);
    sub->setObjectName(QLatin1String(name));
    sub->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Action"));
    menu->addMenu(sub);
    return sub;
}

// The sub-menus' entries: label, object name (the slot's name), slot.
struct MenuEntry
{
    const char *label;
    const char *name;
    void (QelModelSpaceView::*slot)(bool);
};

const MenuEntry kPrimitives[] = {
    {"    Cuboid", "OnCuboidPrimitiveClick", &QelModelSpaceView::OnCuboidPrimitiveClick},
    {"    Cylinder", "OnCylinderPrimitiveClick", &QelModelSpaceView::OnCylinderPrimitiveClick},
    {"    Trapezoid", "OnTrapezoidPrimitiveClick", &QelModelSpaceView::OnTrapezoidPrimitiveClick},
    {"    HalfOctagon", "OnHalfOctagonPrimitiveClick", &QelModelSpaceView::OnHalfOctagonPrimitiveClick},
    {"    Rectangle", "OnRectanglePrimitiveClick", &QelModelSpaceView::OnRectanglePrimitiveClick},
    {"    Ellipse", "OnEllipsePrimitiveClick", &QelModelSpaceView::OnEllipsePrimitiveClick},
    {"    FreeDraw", "OnFreeDrawClick", &QelModelSpaceView::OnFreeDrawClick},
};

const MenuEntry kTools[] = {
    {"    Select", "OnSelectContextMenuClick", &QelModelSpaceView::OnSelectContextMenuClick},
    {"    Scale", "OnScaleContextMenuClick", &QelModelSpaceView::OnScaleContextMenuClick},
    {"    Rotate", "OnRotateContextMenuClick", &QelModelSpaceView::OnRotateContextMenuClick},
    {"    Array", "OnPlaceholderContextMenuClick", &QelModelSpaceView::OnPlaceholderContextMenuClick},
    {"    Pan", "OnPanContextMenuClick", &QelModelSpaceView::OnPanContextMenuClick},
    {"    Align", "OnAlignContextMenuClick", &QelModelSpaceView::OnAlignContextMenuClick},
    {"    Orbit", "OnOrbitContextMenuClick", &QelModelSpaceView::OnOrbitContextMenuClick},
    {"    Zoom In", "OnZoomInContextMenuClick", &QelModelSpaceView::OnZoomInContextMenuClick},
    {"    Zoom Out", "OnZoomOutContextMenuClick", &QelModelSpaceView::OnZoomOutContextMenuClick},
    {"    Zoom to Extents", "OnZoomToExtentsContextMenuClick", &QelModelSpaceView::OnZoomToExtentsContextMenuClick},
    {"    Distance Tape Measure", "OnDistanceTapeMeasureContextMenuClick",
     &QelModelSpaceView::OnDistanceTapeMeasureContextMenuClick},
};

const MenuEntry kModifiers[] = {
    {"    Extrude", "OnExtrudeContextMenuClick", &QelModelSpaceView::OnExtrudeContextMenuClick},
    {"    Trim", "OnTrimContextMenuClick", &QelModelSpaceView::OnTrimContextMenuClick},
    {"    Offset", "OnOffsetContextMenuClick", &QelModelSpaceView::OnOffsetContextMenuClick},
    {"    Union", "OnUnionContextMenuClick", &QelModelSpaceView::OnUnionContextMenuClick},
    {"    Intersect", "OnIntersectContextMenuClick", &QelModelSpaceView::OnIntersectContextMenuClick},
    {"    Subtract", "OnSubtractContextMenuClick", &QelModelSpaceView::OnSubtractContextMenuClick},
};

template <std::size_t N>
void AddEntries(QMenu *menu, const MenuEntry (&entries)[N], QelModelSpaceView *view)
{
    for (const MenuEntry &entry : entries)
        AddEntry(menu, QString::fromLatin1(entry.label), entry.name, view, entry.slot);
}

bool IsDrawingLayer(const QelLayer *layer)
{
    return layer && (layer->HasDXFModel() || layer->HasSKPModel());
}

// Snapping serves drawings the user can see and work on.
bool HasSnappableDrawingLayer(const QelLayerManager *layers)
{
    for (QelLayer *layer : layers->GetLayerList()) {
        if (IsDrawingLayer(layer) && layer->GetLayerVisibility() && !layer->IsLocked())
            return true;
    }
    return false;
}

bool IsSystem(const QelObject *object)
{
    return object->GetPrimitiveType() == QEL_SYSTEM_OBJECT;
}

bool IsLoudspeakerSystem(const QelObject *object)
{
    return IsSystem(object) && object->IsLoudspeakerObject();
}

} // namespace

QelCustomMenu *QelModelSpaceView::BuildContextMenu(bool showNow, bool &showAtOnce)
{
    showAtOnce = false;
    QelProject *project = ActiveProjectModelSpaceViewMenu();
    if (!project)
        return nullptr;
    const QelTools tool = interactorStyle->currentTool;
    if (tool != QEL_TOOLS_MIRROR && tool != QEL_TOOLS_ALIGN && tool != QEL_TOOLS_SELECT_VERTEX
        && tool != QEL_TOOLS_SELECT && tool != QEL_TOOLS_FREE_DRAW_ACTIVE)
        return nullptr;

    auto *menu = new QelCustomMenu(this);
    menu->setObjectName(QStringLiteral("ModelViewContextMenu"));
    const QList<QelObject *> selected = project->GetSelectedObjects();
    const int count = selected.size();
    QelObject *single = count == 1 ? selected.first() : nullptr;
    QelLayerManager *layers = project->layerManager;
    const QelProjectSettings *settings = project->projectSettings;

    if (tool == QEL_TOOLS_SELECT) {
        if (single && IsLoudspeakerSystem(single))
            AddEntry(menu, QStringLiteral("      Edit Loudspeaker Properties"), "OnEditLoudSpeakerContextMenuClick",
                     this, &QelModelSpaceView::OnEditLoudSpeakerContextMenuClick);
        else if (single && IsSystem(single))
            AddEntry(menu, QStringLiteral("      Edit Microphone Properties"), "OnEditMicContextMenuClick", this,
                     &QelModelSpaceView::OnEditMicContextMenuClick);
        else if (single)
            AddEntry(menu, QStringLiteral("      Edit Geometry Properties"), "OnEditPrimitiveContextMenuClick", this,
                     &QelModelSpaceView::OnEditPrimitiveContextMenuClick);
        if (count >= 2) {
            AddEntry(menu, QStringLiteral("      Cut"), "CutOperation", this, &QelModelSpaceView::CutOperation);
            AddEntry(menu, QStringLiteral("      Copy"), "CopyOperation", this, &QelModelSpaceView::CopyOperation);
        }
        if (!project->IsCopiedItemsEmpty())
            AddEntry(menu, QStringLiteral("      Paste"), "PasteOperation", this, &QelModelSpaceView::PasteOperation);
    }

    if (tool == QEL_TOOLS_SELECT_VERTEX || tool == QEL_TOOLS_SELECT) {
        const QelTools previous = interactorStyle->previousSelectionTool;
        const bool noSelectionContext = count == 0 && previous != QEL_TOOLS_SELECT_VERTEX
                                        && previous != QEL_TOOLS_SELECT && !vertexHighlighted;
        const bool systemAlone = single && IsSystem(single);
        if (!noSelectionContext && !systemAlone && !project->geometryObjects.isEmpty()) {
            const QelTools selectionTool = interactorStyle->currentSelectionTool;
            connect(AddCheckableEntry(menu, QStringLiteral("      Select Object"), "UpdateSelectTool",
                                      selectionTool == QEL_TOOLS_SELECT),
                    &QAction::triggered, this, &QelModelSpaceView::UpdateSelectTool);
            if (single)
                connect(AddCheckableEntry(menu, QStringLiteral("      Select Vertex"), "UpdateSetSelectVertex",
                                          selectionTool == QEL_TOOLS_SELECT_VERTEX),
                        &QAction::triggered, this, &QelModelSpaceView::UpdateSetSelectVertex);
        }
    }

    if (tool == QEL_TOOLS_FREE_DRAW_ACTIVE) {
        if (!layers || !IsDrawingLayer(layers->GetCurrentLayer())) {
            // The vertex following the pointer counts: three points are two
            // placed ones, too few for a closed outline.
            QelFreeDraw *drawing = project->getCurFreeDrawObject();
            vtkPoints *points = drawing ? drawing->GetVTKPoints() : nullptr;
            const vtkIdType pointCount = points ? points->GetNumberOfPoints() : 0;
            if (pointCount >= 4)
                AddEntry(menu, QStringLiteral("      Close Geometry"), "CloseGeometry", this,
                         &QelModelSpaceView::CloseGeometry);
            AddEntry(menu, QStringLiteral("      End Drawing"), "StopFreeDraw", this, &QelModelSpaceView::StopFreeDraw);
        }
        showAtOnce = true;
    }

    if (tool == QEL_TOOLS_ALIGN && currentActor && !showNow) {
        QelLayer *holder = nullptr;
        QelObject *reference = layers ? layers->GetObjectWithId(currentActor->GetActorID(), &holder) : nullptr;
        if (reference && holder && !holder->IsLocked()) {
            AddEntry(menu, QStringLiteral("Align on X"), "AlignOnXAxis", this, &QelModelSpaceView::AlignOnXAxis);
            AddEntry(menu, QStringLiteral("Align on Y"), "AlignOnYAxis", this, &QelModelSpaceView::AlignOnYAxis);
            AddEntry(menu, QStringLiteral("Align on Z"), "AlignOnZAxis", this, &QelModelSpaceView::AlignOnZAxis);
            showAtOnce = true;
        }
    }

    if (tool != QEL_TOOLS_SELECT)
        return menu;

    if (layers && HasSnappableDrawingLayer(layers))
        connect(AddCheckableEntry(menu, QStringLiteral("      Select Snapping Tool"), "OnSnappingToolClick",
                                  interactorStyle->snappingEnabled),
                &QAction::triggered, this, &QelModelSpaceView::OnSnappingToolClick);
    if (count <= 1) {
        AddEntry(menu, QStringLiteral("      Insert Loudspeaker System"), "OnLoudSpeakerContextMenuClick", this,
                 &QelModelSpaceView::OnLoudSpeakerContextMenuClick);
        AddEntry(menu, QStringLiteral("      Insert Microphone"), "OnMicrophoneContextMenuClick", this,
                 &QelModelSpaceView::OnMicrophoneContextMenuClick);
    }
    if (currentViewSettings && currentViewSettings->isUnsavedView)
        AddEntry(menu, QStringLiteral("      Create View Point"), "OnCameraContextMenuClick", this,
                 &QelModelSpaceView::OnCameraContextMenuClick);
    if (project->GetNumberOfVisibleLoudSpeakerSystems() > 0) {
        if (settings && settings->centreLinesVisible)
            AddEntry(menu, QStringLiteral("      Hide Center Lines"), "OnHideCentreLinesContextMenuClick", this,
                     &QelModelSpaceView::OnHideCentreLinesContextMenuClick);
        else
            AddEntry(menu, QStringLiteral("      Show Center Lines"), "OnShowCentreLinesContextMenuClick", this,
                     &QelModelSpaceView::OnShowCentreLinesContextMenuClick);
    }
    if (count <= 1) {
        AddEntries(AddSubMenu(menu, QStringLiteral("      Insert Primitives"), "InsertPrimitivesMenu"), kPrimitives,
                   this);
        AddEntry(menu, QStringLiteral("      Insert Free Draw Geometry"), "OnGeometryClick", this,
                 &QelModelSpaceView::OnGeometryClick);
        AddEntry(menu, QStringLiteral("      Insert Multilevel Visual Aid"), "OnMultilevelVisualAidClick", this,
                 &QelModelSpaceView::OnMultilevelVisualAidClick);
        AddEntries(AddSubMenu(menu, QStringLiteral("      Tools"), "ToolsMenu"), kTools, this);
        AddEntries(AddSubMenu(menu, QStringLiteral("      Modifiers"), "ModifiersMenu"), kModifiers, this);
    }
    AddEntry(menu,
             settings && settings->showLayerColour ? QStringLiteral("      Hide Layer Color")
                                                   : QStringLiteral("      Show Layer Color"),
             "OnDisplayLayerColors", this, &QelModelSpaceView::OnDisplayLayerColors);
    AddEntry(menu, QStringLiteral("      Set Max SPL"), "OnShowMaxSPLContextMenuClick", this,
             &QelModelSpaceView::OnShowMaxSPLContextMenuClick);
    if (single && IsLoudspeakerSystem(single)) {
        if (!single->getIsKOL())
            AddEntry(menu, QStringLiteral("      Loudspeaker System Report"), "OnExportLoudspeakerDataContextMenuClick",
                     this, &QelModelSpaceView::OnExportLoudspeakerDataContextMenuClick);
        if (settings && settings->IsDevelopmentMode() && single->getSpeakerType() == QEL_SPEAKER_FLOWN)
            AddEntry(menu, QStringLiteral("      Loudspeaker Rigging Report"), "OnExportRiggingReportContextMenuClick",
                     this, &QelModelSpaceView::OnExportRiggingReportContextMenuClick);
    }
    return menu;
}

void QelModelSpaceView::MouseEvent(const bool &showNow)
{
    bool showAtOnce = false;
    QelCustomMenu *menu = BuildContextMenu(showNow, showAtOnce);
    if (!menu)
        return;
    if (!showNow && !showAtOnce) {
        delete menu;
        return;
    }
    // The chosen entry's slot runs before the deferred deletion.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->setFocus(Qt::OtherFocusReason);
    menu->popup(QCursor::pos());
}
