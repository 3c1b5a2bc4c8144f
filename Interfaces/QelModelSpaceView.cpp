/*
 * Builds and tears down one VTK view of the model and handles its grid, zoom, cursor and tool
 * queries. The constructor sets up the render window first, then the interactor style, the axes
 * triad, the legend and the cross-line marker, and connects the style's signals last. From then on
 * mouse input reaches the style, whose signals call the view's slots; these update the grid, the
 * bound viewport or the cursor, or emit signals of the view. Smart pointers and raw pointers are
 * mixed, so the destructor releases the raw ones by hand, in a fixed order.
 */
#include "Interfaces/QelModelSpaceView.h"

#include "Application/QelCommonUtils.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelCrossLineMarker.h"
#include "Graphics/QelGrid.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelBorderWidget.h"
#include "Interfaces/QelCrossLineWidget.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Interfaces/QelScalarBarActor.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QBitmap>

#include <vtkAxesActor.h>
#include <vtkCaptionActor2D.h>
#include <vtkCommand.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkImageActor.h>
#include <vtkOrientationMarkerWidget.h>
#include <vtkProp3DCollection.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkTextActor.h>
#include <vtkTextProperty.h>

namespace {

QelProject *ActiveProject()
{
    // Null when there is no project manager as well as when no project is active; callers test
    // only the result.
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    return projects ? projects->GetActiveProject() : nullptr;
}

// The font file of the views' texts, or empty where it is not installed.
QString ViewFontFile()
{
    // A path filled in by a failed look-up is dropped, so an empty result is the one sign of a
    // missing font.
    QString path;
    return QelCommonUtils::GetFontFileName(QStringLiteral("Helvetica.ttc"), path) ? path : QString();
}

// Both settings are needed: the family VTK_FONT_FILE makes VTK read the file instead of a built-in
// family. The UTF-8 buffer lives only until the end of the statement, which is enough because the
// text property keeps its own copy of the path.
void UseFontFile(vtkTextProperty *text, const QString &fontFile)
{
    text->SetFontFamily(VTK_FONT_FILE);
    text->SetFontFile(fontFile.toUtf8().constData());
}

} // namespace

// Works with or without an active project. The grid stays null here, and UpdateGrid does nothing
// until there is one.
QelModelSpaceView::QelModelSpaceView(QWidget *parent, const QEL_VIEW_TYPES &type)
    : QVTKOpenGLNativeWidget(parent, Qt::WindowFlags())
    , viewType(type)
{
    currentRenderer = vtkSmartPointer<vtkRenderer>::New();
    // The logo renderer is only created here; it is not added to the window along with the scene
    // renderer.
    logoRenderer = vtkSmartPointer<vtkRenderer>::New();
    logoImageActor = vtkSmartPointer<vtkImageActor>::New();

    // New() hands the view one reference, which the destructor gives back with Delete(). The
    // interactor takes a reference of its own further down.
    interactorStyle = QelInteractorStyle::New();
    interactorStyle->SetDefaultRenderer(currentRenderer);
    interactorStyle->SetCurrentRenderer(currentRenderer);
    interactorStyle->UpdateDynamicScaleFactor();

    setContentsMargins(0, 0, 0, 0);
    vtkSmartPointer<vtkGenericOpenGLRenderWindow> window = vtkSmartPointer<vtkGenericOpenGLRenderWindow>::New();
    // This must come before the uses of interactor() below, which returns the interactor of the
    // widget's current window.
    setRenderWindow(window);
    window->AddRenderer(currentRenderer);
    // Whatever draws the view (a frame asked for by RequestRender, a drag, a
    // capture) meets a pending request: it shows the scene as it is.
    renderStartObserver = window->AddObserver(vtkCommand::StartEvent, this, &QelModelSpaceView::RenderStarted);
    RegisterRenderWindow(true);
    interactor()->SetInteractorStyle(interactorStyle);
    // The axes and cross-line widgets each draw the view when they are
    // switched on and off below: a view not shown yet has nothing to draw,
    // and it draws its first frame when it is first painted.
    interactor()->EnableRenderOff();
    currentRenderer->GradientBackgroundOn();

    // Without a project the two colours stay at the renderer's defaults. With the gradient on,
    // equal colours give a flat background, as in the white case; the dark mode fades from grey to
    // black.
    if (QelProject *project = ActiveProject()) {
        if (project->projectSettings && project->projectSettings->backgroundMode) {
            currentRenderer->SetBackground(0.136, 0.136, 0.136);
            currentRenderer->SetBackground2(0.0, 0.0, 0.0);
        } else {
            currentRenderer->SetBackground(1.0, 1.0, 1.0);
            currentRenderer->SetBackground2(1.0, 1.0, 1.0);
        }
    }

    CreateModelViewUCS();

    pickList = vtkSmartPointer<vtkPropCollection>::New();
    createColourBarActor();
    colourBarActor->VisibilityOff();

    crossLineMarker = new QelCrossLineMarker;
    crossLineMarker->Initialize();
    crossLineMarker->markerActor->VisibilityOn();
    crossLineMarker->markerActor->GetProperty()->SetOpacity(0.1);
    // Components above 1 render at full intensity: magenta.
    crossLineMarker->markerActor->GetProperty()->SetColor(128.0, 0.0, 128.0);
    crossLineWidget = vtkSmartPointer<QelCrossLineWidget>::New();
    crossLineWidget->SetOrientationMarker(crossLineMarker->markerActor);
    crossLineWidget->SetInteractor(interactor());
    // Fractions of the window, giving the middle 40 percent each way: in a 1000 x 800 window, x
    // from 300 to 700 and y from 240 to 560.
    crossLineWidget->SetViewport(0.3, 0.3, 0.7, 0.7);
    // Enabled only for a moment: VTK's orientation marker widget accepts a change of its
    // interactivity only while it is enabled. It is then switched off again, so the marker starts
    // hidden.
    crossLineWidget->SetEnabled(1);
    crossLineWidget->InteractiveOff();
    crossLineWidget->SetEnabled(0);
    // Rendering comes back only after both widgets are set up. An early return added above this
    // line would leave the interactor unable to draw.
    interactor()->EnableRenderOn();

    MakeConnections();
}

// The scene renderer is still alive throughout this body, since smart pointer members go only
// after it; the clean-up steps rely on that to take actors out. The bound viewport is not deleted
// here.
QelModelSpaceView::~QelModelSpaceView()
{
    // The widgets leave the interactor before the objects they show go.
    if (axesWidget)
        axesWidget->SetEnabled(0);
    if (crossLineWidget)
        crossLineWidget->SetEnabled(0);
    if (colourBarActor) {
        // The renderer holds its own reference, so Delete() alone would leave the legend in the
        // scene.
        currentRenderer->RemoveActor2D(colourBarActor);
        colourBarActor->Delete();
    }
    // The markers of picking, snapping, the tape and a trim are the view's own.
    ClearTrimEntityList();
    SetTrimmableProps(nullptr);
    if (trimPreviewActor)
        trimPreviewActor->Delete();
    ClearAllDistanceTapeActors();
    RemoveSnapMarker();
    RemoveVertexHighlight();
    // From here RequestRenderOf must no longer find this view through its window.
    RegisterRenderWindow(false);
    // The observer calls a member function through a plain pointer to this view, and the window is
    // held by the base class, which is destroyed later.
    if (renderWindow() && renderStartObserver)
        renderWindow()->RemoveObserver(renderStartObserver);
    // The interactor lets go of the style before the view drops its own reference.
    if (interactor())
        interactor()->SetInteractorStyle(nullptr);
    interactorStyle->Delete();
    if (borderWidget)
        borderWidget->Delete();
    delete grid;
    delete crossLineMarker;
}

vtkRenderer *QelModelSpaceView::GetCurrentRenderer() const
{
    return currentRenderer;
}

vtkOrientationMarkerWidget *QelModelSpaceView::GetAxesWidget() const
{
    return axesWidget;
}

vtkOrientationMarkerWidget *QelModelSpaceView::GetCrossLineWidget() const
{
    return crossLineWidget;
}

void QelModelSpaceView::CreateModelViewUCS()
{
    // The local pointer may go at the end of the method, because the widget keeps its own
    // reference to the axes.
    vtkSmartPointer<vtkAxesActor> axes = vtkSmartPointer<vtkAxesActor>::New();
    axes->GetXAxisShaftProperty()->SetColor(1.0, 0.0, 0.0);
    axes->GetXAxisTipProperty()->SetColor(1.0, 0.0, 0.0);
    axes->GetYAxisShaftProperty()->SetColor(0.0, 1.0, 0.0);
    axes->GetYAxisTipProperty()->SetColor(0.0, 1.0, 0.0);
    axes->GetZAxisShaftProperty()->SetColor(0.0, 0.0, 1.0);
    axes->GetZAxisTipProperty()->SetColor(0.0, 0.0, 1.0);
    const QString fontFile = ViewFontFile();
    if (!fontFile.isEmpty()) {
        for (vtkCaptionActor2D *caption :
             {axes->GetXAxisCaptionActor2D(), axes->GetYAxisCaptionActor2D(), axes->GetZAxisCaptionActor2D()})
            UseFontFile(caption->GetCaptionTextProperty(), fontFile);
    }
    axesWidget = vtkSmartPointer<vtkOrientationMarkerWidget>::New();
    axesWidget->SetOrientationMarker(axes);
    // The interactor must be set before the widget is enabled, and InteractiveOff follows the
    // enabling for the same reason as with the cross-line widget.
    axesWidget->SetInteractor(interactor());
    axesWidget->SetViewport(0.0, 0.0, 0.2, 0.2);
    axesWidget->SetEnabled(1);
    axesWidget->InteractiveOff();
}

// May be called again: the previous legend leaves the renderer and is released first, so there is
// at most one. The view owns the reference from New() and the renderer adds another.
void QelModelSpaceView::createColourBarActor()
{
    if (colourBarActor) {
        currentRenderer->RemoveActor2D(colourBarActor);
        colourBarActor->Delete();
    }
    colourBarActor = QelScalarBarActor::New();
    colourBarActor->SetMaximumNumberOfColors(256);
    colourBarActor->DrawFrameOn();
    colourBarActor->DrawBackgroundOn();
    const QString fontFile = ViewFontFile();
    for (vtkTextProperty *text : {colourBarActor->GetTitleTextProperty(), colourBarActor->GetLabelTextProperty()}) {
        if (!fontFile.isEmpty())
            UseFontFile(text, fontFile);
        else
            text->SetFontFamilyAsString("Arial");
        text->SetJustificationToLeft();
    }
    // The colour bar takes 45 percent of the legend's thickness, leaving the rest to the labels.
    colourBarActor->SetBarRatio(0.45);
    currentRenderer->AddActor2D(colourBarActor);
}

// A second call would double the connections, and each signal of the style would then run its slot
// twice.
void QelModelSpaceView::MakeConnections()
{
    // Rows towards the main window come with the slots that carry them out.
    connect(interactorStyle, &QelInteractorStyle::drawObject, this, &QelModelSpaceView::AddPrimitive);
    connect(interactorStyle, &QelInteractorStyle::AddPoint, this, &QelModelSpaceView::AddPointToFreeDraw);
    connect(interactorStyle, &QelInteractorStyle::highlightObj, this, &QelModelSpaceView::highlightObj);
    connect(interactorStyle, &QelInteractorStyle::pickedActor, this, &QelModelSpaceView::onActorPicked);
    connect(interactorStyle, &QelInteractorStyle::pickObject, this, &QelModelSpaceView::onPickPrimitive);
    connect(interactorStyle, &QelInteractorStyle::snapDXFObject, this, &QelModelSpaceView::onSnapDXFObject);
    connect(interactorStyle, &QelInteractorStyle::snapDistanceTape, this, &QelModelSpaceView::onSnapDistanceMeasure);
    connect(interactorStyle, &QelInteractorStyle::popupMenu, this, &QelModelSpaceView::MouseEvent);
    connect(interactorStyle, &QelInteractorStyle::ShowPositionError, this,
            &QelModelSpaceView::ShowPositionErrorMessage);
    connect(interactorStyle, &QelInteractorStyle::updateGrid, this, &QelModelSpaceView::UpdateGrid);
    connect(interactorStyle, &QelInteractorStyle::saveZoomLevels, this, &QelModelSpaceView::UpdateZoomLevel);
    connect(interactorStyle, &QelInteractorStyle::ChangePanIcon, this, &QelModelSpaceView::ChangePanIcon);
    connect(interactorStyle, &QelInteractorStyle::viewPointModified, this, &QelModelSpaceView::onViewPointModified);
    connect(interactorStyle, &QelInteractorStyle::leftUpMousePos, this, &QelModelSpaceView::onMouseUpPosChanged);
}

// Copies the window size and the project's grid limits into the grid's own property object, then
// has the grid update itself. Without a project or grid it returns early, and the selected
// objects' handles are not resized either.
void QelModelSpaceView::UpdateGrid()
{
    QelProject *project = ActiveProject();
    if (!project || !grid)
        return;
    QelGridLimits *property = grid->GetProperty();
    const int *size = renderWindow()->GetSize();
    property->viewportWidth = size[0];
    property->viewportHeight = size[1];
    // A project without grid limits leaves the grid's earlier values in place; only the window
    // size and view type are then refreshed.
    if (const QelGridLimits *settings = project->gridLimits) {
        property->showGrid = settings->showGrid;
        property->showAxis = settings->showAxis;
        property->showGridScale = settings->showGridScale;
        property->xMin = settings->xMin;
        property->yMin = settings->yMin;
        property->planeZ = settings->planeZ;
        property->zMin = settings->zMin;
        property->xLength = settings->xLength;
        property->yLength = settings->yLength;
        property->zLength = settings->zLength;
        property->gridOpacity = settings->gridOpacity;
        property->resolutionType = settings->resolutionType;
    }
    // A perspective viewport overrides the view's own type: a top view turned off its axis, for
    // instance, gets the isometric grid.
    property->viewType = (currentViewSettings && currentViewSettings->isPerspectiveView) ? QEL_VIEW_TYPES_ISOMETRIC_1
                                                                                         : viewType;
    grid->Update({interactor()}, false);
    UpdateSelectedObjects();
}

void QelModelSpaceView::UpdateZoomLevel(const double &distance, const double &parallelScale)
{
    if (!currentViewSettings || currentViewSettings->isStandardView)
        return;
    currentViewSettings->zoomRatio = distance;
    currentViewSettings->cameraParallelScale = parallelScale;
}

// Silent without a bound viewport. The canvas position tells the receiver which view has moved.
void QelModelSpaceView::onViewPointModified(bool orbit)
{
    if (currentViewSettings)
        emit viewPointModified(currentViewSettings, orbit, canvasPosition);
}

// State 1 shows the pressed icon and other values the plain one. The cursor kept in viewCursor is
// not changed.
void QelModelSpaceView::ChangePanIcon(const int &state)
{
    const QBitmap image(state == 1 ? QStringLiteral(":/Images/pan_on-click.png") : QStringLiteral(":/Images/pan.png"));
    setCursor(QCursor(image));
}

void QelModelSpaceView::onMouseUpPosChanged(float x, float y, float z)
{
    mouseUpPosition[0] = x;
    mouseUpPosition[1] = y;
    mouseUpPosition[2] = z;
}

void QelModelSpaceView::setModelspaceViewName(const QString &name)
{
    modelspaceViewName = name;
    interactorStyle->setInteractorStyleName(name);
}

// The style holds the tool; the view keeps no copy that could get out of step.
QelTools QelModelSpaceView::GetCurrentTool() const
{
    return interactorStyle->currentTool;
}

void QelModelSpaceView::SetCursor(QCursor &newCursor)
{
    viewCursor = newCursor;
    setCursor(viewCursor);
    // Every view follows the navigation tool of the first canvas.
    const QelModelSpaceView *first =
        QelCanvasManager::Exists() ? QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(QEL_CANVAS_POSITION_FIRST)
                                   : nullptr;
    // Falls back to this view's own tool when there is no canvas manager or no first canvas. If
    // the first canvas is orbiting while this view is in another tool, the marker still follows
    // the orbit.
    const QelTools tool = (first ? first : this)->GetCurrentTool();
    crossLineWidget->Restart(tool == QEL_TOOLS_ORBIT || tool == QEL_TOOLS_PAN);
    RequestRender();
}

// The empty body keeps the base class's handler from running.
void QelModelSpaceView::mouseDoubleClickEvent(QMouseEvent *)
{
}
