#include "MainWindow/QelHomePageTools.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Interfaces/QelArrayRectangle.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePageModifiers.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelPropertiesTab.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>

namespace {

void LogHomePageTools(QEL_LOG_LEVELS level, const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(level, message);
}

void TraceStart(const char *button, const char *slot)
{
    LogHomePageTools(QEL_LOG_DEBUG, QStringLiteral("On %1 Button Clicked... Method QelHomePageTools::%2 Start")
                           .arg(QLatin1String(button), QLatin1String(slot)));
}

void TraceEnd(const char *slot)
{
    LogHomePageTools(QEL_LOG_DEBUG, QStringLiteral("Method QelHomePageTools::%1 End").arg(QLatin1String(slot)));
}

void WarnHomePageTools(const QString &text)
{
    QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, text, QString());
}

QelProject *ActiveProjectHomePageTools()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

int PickedCount(const QelProject *project)
{
    return project->getPickedIdList().size();
}

} // namespace

QelHomePageTools::QelHomePageTools(Ui_QelHomePageSideBarWidget *form, QelPropertiesTab *tab, QelArrayRectangle *dialog,
                                   QelHomePageModifiers *modifiers)
    : QWidget(nullptr), propertiesTab(tab), arrayDialog(dialog), sideBarForm(form), modifiersPanel(modifiers)
{
    setObjectName(QStringLiteral("toolsController"));
    if (sideBarForm) {
        const QList<QPair<QPushButton *, void (QelHomePageTools::*)()>> buttons{
            {sideBarForm->arrowBtn, &QelHomePageTools::onArrowBtnClicked},
            {sideBarForm->moveBtn, &QelHomePageTools::onMoveBtnClicked},
            {sideBarForm->rotateBtn, &QelHomePageTools::onRotateBtnClicked},
            {sideBarForm->arrayBtn, &QelHomePageTools::onArrayBtnClicked},
            {sideBarForm->mirrorBtn, &QelHomePageTools::onMirrorBtnClicked},
            {sideBarForm->palmBtn, &QelHomePageTools::onPalmBtnClicked},
            {sideBarForm->alignBtn, &QelHomePageTools::onAlignBtnClicked},
            {sideBarForm->orbitBtn, &QelHomePageTools::onOrbitBtnClicked},
            {sideBarForm->zoomIn, &QelHomePageTools::onZoomInClicked},
            {sideBarForm->zoomOutBtn, &QelHomePageTools::onZoomOutBtnClicked},
            {sideBarForm->distanceBtn, &QelHomePageTools::onDistanceBtnClicked}};
        for (const auto &button : buttons)
            connect(button.first, &QPushButton::clicked, this, button.second);
    }
    HideAllProperties();
    // Watches the Tools page without taking any of its events.
    if (sideBarForm && sideBarForm->toolsWidget)
        sideBarForm->toolsWidget->installEventFilter(this);
}

// The canvas manager belongs to the main window, which deletes it once.
QelHomePageTools::~QelHomePageTools() = default;

QWidget *QelHomePageTools::Tab(const char *name) const
{
    return QelHomePageModifiers::TabWidget(propertiesTab, sideBarForm, name);
}

void QelHomePageTools::SetPage(const char *name, bool shown) const
{
    if (QWidget *page = Tab(name))
        page->setVisible(shown);
}

void QelHomePageTools::SetTool(QelTools tool) const
{
    QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentTool(tool);
}

void QelHomePageTools::MarkActive(QPushButton *button, bool shouldDisable, bool changeCursor)
{
    emit setModelButtonStateTools(button, shouldDisable, changeCursor);
}

void QelHomePageTools::HideAllProperties()
{
    QelHomePageModifiers::HidePropertyPages(propertiesTab, sideBarForm);
}

void QelHomePageTools::LeaveTransformPage() const
{
    if (!QelHomePageModifiers::IsTransformTool(QelHomePageModifiers::FirstViewTool()))
        return;
    SetPage("propertiesWidget", true);
    SetPage("RotateWidget", false);
    SetPage("ScaleWidget", false);
}

void QelHomePageTools::CloseModifierPage() const
{
    if (modifiersPanel && modifiersPanel->modifierPageOpen && propertiesTab)
        QelHomePageModifiers::HidePropertyPages(propertiesTab, sideBarForm);
}

void QelHomePageTools::RestoreSelectTool()
{
    // The page is judged under the tool being left, before the select tool
    // replaces it.
    LeaveTransformPage();
    MarkActive(sideBarForm->arrowBtn, false, true);
    SetTool(QEL_TOOLS_SELECT);
}

void QelHomePageTools::onArrowBtnClicked()
{
    TraceStart("Arrow", "onArrowBtnClicked");
    if (activeButton != sideBarForm->arrowBtn) {
        CloseModifierPage();
        MarkActive(sideBarForm->arrowBtn, false, true);
        LeaveTransformPage();
        SetTool(QEL_TOOLS_SELECT);
    }
    TraceEnd("onArrowBtnClicked");
}

void QelHomePageTools::onPalmBtnClicked()
{
    TraceStart("Palm", "onPalmBtnClicked");
    CloseModifierPage();
    if (activeButton != sideBarForm->palmBtn) {
        LeaveTransformPage();
        SetTool(QEL_TOOLS_PAN);
        MarkActive(sideBarForm->palmBtn, false, true);
    }
    TraceEnd("onPalmBtnClicked");
}

void QelHomePageTools::onOrbitBtnClicked()
{
    TraceStart("Orbit", "onOrbitBtnClicked");
    if (activeButton != sideBarForm->orbitBtn) {
        CloseModifierPage();
        LeaveTransformPage();
        SetTool(QEL_TOOLS_ORBIT);
        MarkActive(sideBarForm->orbitBtn, false, true);
    }
    TraceEnd("onOrbitBtnClicked");
}

void QelHomePageTools::ChooseZoom(QelTools tool, QPushButton *button)
{
    if (activeButton == button)
        return;
    if (QelHomePageModifiers::IsTransformTool(QelHomePageModifiers::FirstViewTool())) {
        for (const char *name : {"propertiesWidget", "RotateWidget", "ScaleWidget"})
            SetPage(name, false);
    }
    SetTool(tool);
    MarkActive(button, false, true);
    CloseModifierPage();
}

void QelHomePageTools::onZoomInClicked()
{
    TraceStart("Zoom In", "onZoomInClicked");
    ChooseZoom(QEL_TOOLS_ZOOM_IN, sideBarForm->zoomIn);
    TraceEnd("onZoomInClicked");
}

void QelHomePageTools::onZoomOutBtnClicked()
{
    TraceStart("Zoom Out", "onZoomOutBtnClicked");
    ChooseZoom(QEL_TOOLS_ZOOM_OUT, sideBarForm->zoomOutBtn);
    TraceEnd("onZoomOutBtnClicked");
}

void QelHomePageTools::onZoomToExtentBtnClicked()
{
    TraceStart("Zoom to Extent", "onZoomToExtentBtnClicked");
    QelCanvasManager::GetCanvasManager(nullptr)->ZoomToExtents();
    const QelTools tool = QelHomePageModifiers::FirstViewTool();
    if (QelHomePageModifiers::IsTransformTool(tool)) {
        SetPage("propertiesWidget", false);
        SetPage("RotateWidget", tool == QEL_TOOLS_ROTATE);
        SetPage("ScaleWidget", tool == QEL_TOOLS_MOVE);
    }
    TraceEnd("onZoomToExtentBtnClicked");
}

void QelHomePageTools::onMoveBtnClicked()
{
    TraceStart("Move", "onMoveBtnClicked");
    QelProject *project = ActiveProjectHomePageTools();
    if (project && project->layerManager && PickedCount(project) != 1) {
        WarnHomePageTools(QStringLiteral("Select one object to perform Scale"));
        SetTool(QEL_TOOLS_SELECT);
        return;
    }
    if (activeButton != sideBarForm->moveBtn) {
        CloseModifierPage();
        SetTool(QEL_TOOLS_MOVE);
        MarkActive(sideBarForm->moveBtn, false, true);
        SetPage("ScaleWidget", true);
        for (const char *name : {"RotateWidget", "propertiesWidget", "freeDrawWidget"})
            SetPage(name, false);
        emit selectedObject();
        if (currentObj)
            FillScalePage();
    }
    TraceEnd("onMoveBtnClicked");
}

void QelHomePageTools::FillScalePage()
{
    if (!propertiesTab)
        return;
    // The tab takes the bases of the object's kind from its record of the
    // selected object (a free drawing's from its point table, in metres),
    // resets the kind's sliders and shows the Z row for solids only.
    propertiesTab->setObjSelected(currentObj);
    propertiesTab->UpdateScaleSliderFromUI();
}

void QelHomePageTools::onRotateBtnClicked()
{
    TraceStart("Rotate", "onRotateBtnClicked");
    QelProject *project = ActiveProjectHomePageTools();
    if (project && project->layerManager) {
        if (PickedCount(project) != 1) {
            WarnHomePageTools(QStringLiteral("Select one object to perform Rotate"));
            SetTool(QEL_TOOLS_SELECT);
            return;
        }
        const QelObject *object = project->layerManager->GetObjectWithId(project->getPickedIdList().first());
        // A microphone has no orientation to turn.
        if (!object
            || (object->GetPrimitiveType() == QEL_SYSTEM_OBJECT && object->getSpeakerType() == QEL_SPEAKER_MICROPHONE))
            return;
    }
    if (activeButton != sideBarForm->rotateBtn) {
        CloseModifierPage();
        SetTool(QEL_TOOLS_ROTATE);
        MarkActive(sideBarForm->rotateBtn, false, true);
        SetPage("propertiesWidget", false);
        SetPage("RotateWidget", true);
        SetPage("freeDrawWidget", false);
        SetPage("ScaleWidget", false);
        if (propertiesTab)
            propertiesTab->UpdateRotateSliderFromUI();
    }
    TraceEnd("onRotateBtnClicked");
}

void QelHomePageTools::onArrayBtnClicked()
{
    TraceStart("Array", "onArrayBtnClicked");
    QelProject *project = ActiveProjectHomePageTools();
    if (project && activeButton != sideBarForm->arrayBtn) {
        const bool underTransformTool = QelHomePageModifiers::IsTransformTool(QelHomePageModifiers::FirstViewTool());
        const int picked = PickedCount(project);
        if (picked == 1) {
            if (!arrayDialog && arrayDialogSource)
                arrayDialog = arrayDialogSource();
            if (arrayDialog) {
                if (underTransformTool)
                    RestoreSelectTool();
                arrayDialog->UnitUpdate();
                arrayDialog->show();
            }
        } else {
            WarnHomePageTools(picked >= 2 ? QStringLiteral("Select only One object for Array Operation")
                             : QStringLiteral("Select at least One object for Array Operation"));
            if (underTransformTool)
                RestoreSelectTool();
        }
    }
    TraceEnd("onArrayBtnClicked");
}

void QelHomePageTools::onAlignBtnClicked()
{
    TraceStart("Align", "onAlignBtnClicked");
    QelProject *project = ActiveProjectHomePageTools();
    if (project && activeButton != sideBarForm->alignBtn) {
        if (PickedCount(project) >= 2) {
            LeaveTransformPage();
            SetTool(QEL_TOOLS_ALIGN);
            MarkActive(sideBarForm->alignBtn, false, true);
        } else {
            WarnHomePageTools(QStringLiteral("Minimun two objects are required for align operation"));
            if (QelHomePageModifiers::IsTransformTool(QelHomePageModifiers::FirstViewTool()))
                RestoreSelectTool();
        }
    }
    TraceEnd("onAlignBtnClicked");
}

int QelHomePageTools::MeasurableObjectCount()
{
    const QelProject *project = ActiveProjectHomePageTools();
    if (!project)
        return 0;
    int count = project->geometryObjects.size() + project->loudspeakerObjects.size()
                + project->microphoneObjects.size();
    if (!project->layerManager)
        return count;
    for (const QelLayer *layer : project->layerManager->GetLayerList()) {
        if (!layer->GetLayerVisibility())
            count -= layer->GetNumberOfObjects();
        // An imported drawing is measured by its own points, hidden or not.
        if (layer->HasDXFModel() || layer->HasSKPModel())
            ++count;
    }
    return count;
}

void QelHomePageTools::onDistanceBtnClicked()
{
    TraceStart("Distance", "onDistanceBtnClicked");
    if (ActiveProjectHomePageTools() && activeButton != sideBarForm->distanceBtn) {
        if (MeasurableObjectCount() <= 0) {
            WarnHomePageTools(QStringLiteral("At least one object is required for distance tape measure operation"));
        } else {
            CloseModifierPage();
            // Only pan and orbit stay usable while the tape is out.
            emit enableRotatePan();
            MarkActive(sideBarForm->distanceBtn, true, false);
            LeaveTransformPage();
            SetTool(QEL_TOOLS_DISTANCE_TAPE);
        }
    }
    TraceEnd("onDistanceBtnClicked");
}

void QelHomePageTools::BuildMirrorMenu()
{
    mirrorMenu = new QMenu(this);
    mirrorMenu->setObjectName(QStringLiteral("mirrorMenu"));
    const QList<QPair<QString, void (QelHomePageTools::*)()>> entries{
        {QStringLiteral(" Mirror along X Axis (YZ Plane)"), &QelHomePageTools::xMirrorToolClicked},
        {QStringLiteral(" Mirror along Y Axis (XZ Plane)"), &QelHomePageTools::yMirrorToolClicked},
        {QStringLiteral(" Mirror along Z Axis (XY Plane)"), &QelHomePageTools::zMirrorToolClicked},
        {QStringLiteral(" Flip Object"), &QelHomePageTools::flipMirroredObjectClicked}};
    for (const auto &entry : entries)
        mirrorMenu->addAction(entry.first, this, entry.second, QKeySequence());
    flipAction = mirrorMenu->actions().last();
    flipAction->setCheckable(true);
}

void QelHomePageTools::onMirrorBtnClicked()
{
    TraceStart("Mirror", "onMirrorBtnClicked");
    if (activeButton != sideBarForm->mirrorBtn) {
        LeaveTransformPage();
        SetTool(QEL_TOOLS_MIRROR);
        // The mirror tool keeps the arrow cursor.
        MarkActive(sideBarForm->mirrorBtn, false, false);
    }
    emit selectedObject();
    if (!currentObj) {
        WarnHomePageTools(QStringLiteral("Select one object to perform mirror"));
        emit escKeyEnabled();
    } else {
        const QelLayer *layer = currentObj->GetLayer();
        // Objects on a locked layer cannot be mirrored: no menu, nothing said.
        if (ActiveProjectHomePageTools() && !(layer && layer->IsLocked())) {
            if (!mirrorMenu)
                BuildMirrorMenu();
            flipAction->setChecked(flipObjectStatus);
            mirrorMenuPos = QCursor::pos();
            mirrorMenu->popup(mirrorMenuPos);
        }
    }
    TraceEnd("onMirrorBtnClicked");
}

void QelHomePageTools::xMirrorToolClicked()
{
    emit xMirrorTool();
}

void QelHomePageTools::yMirrorToolClicked()
{
    emit yMirrorTool();
}

void QelHomePageTools::zMirrorToolClicked()
{
    emit zMirrorTool();
}

void QelHomePageTools::flipMirroredObjectClicked()
{
    flipObjectStatus = !flipObjectStatus;
    if (flipAction)
        flipAction->setChecked(flipObjectStatus);
    emit flipMirrorTool();
    // The user may go on choosing.
    if (mirrorMenu)
        mirrorMenu->popup(mirrorMenuPos);
}
