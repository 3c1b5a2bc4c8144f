#include "MainWindow/QelHomePageViewPorts.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelViewManagement.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QLayoutItem>
#include <QPushButton>

namespace {

// The blanks inside the first and the last are part of the looks the
// application style sheet expects.
const char normalViewStyle[] = "QPushButton{background-color:#6a6a6a;        border:1px solid #404040;"
                               "color:#dedede;border-radius:3px;font-size:10px;}";
const char normalCreateViewStyle[] = "QPushButton{background-color: #404040;font-size: 10px;color: #dedede;"
                                     "border: 1px solid #222222;border-radius: 3px;}";
const char selectedStyle[] = "QPushButton{background-color:#5a85d6;        color:#ffffff;border:1px solid #404040;"
                             "border-radius:3px;font-size:11px;}";

void trace(const QString &line)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, line);
}

QelProject *activeProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

QelCanvasManager *canvasesHomePageViewPorts()
{
    return QelCanvasManager::GetCanvasManager(nullptr);
}

QString slotName(int slot)
{
    return QStringLiteral("Viewport ") + QString::number(slot + 1);
}

// The view of a slot: the one the project chose for it, or the slot's
// default (isometric, top, front, left) when the project has no view of
// that id.
QString slotViewId(const QelViewManager &views, int slot)
{
    const QString chosen = views.GetIdOfCanvas(slot);
    if (views.HasViewport(chosen))
        return chosen;
    switch (slot) {
    case 0:
        return views.getIdOfDefaultIsoView();
    case 1:
        return views.getIdOfDefaultTopView();
    case 2:
        return views.getIdOfDefaultFrontView();
    default:
        return views.getIdOfDefaultLeftView();
    }
}

} // namespace

QelHomePageViewPorts::QelHomePageViewPorts(Ui_QelHomePageSideBarWidget *sideBarForm, QWidget *viewContainer,
                                           QelViewManagement *viewManagement)
    : sideBarForm(sideBarForm)
    , viewContainer(viewContainer)
    , viewManagement(viewManagement)
{
    setObjectName(QStringLiteral("viewPortsController"));
    capturePosition = QEL_CANVAS_POSITION_FIRST;
    unsavedViewShown = false;
    viewpointActive = false;
    singleViewLayout = new QHBoxLayout;
    singleViewLayout->setObjectName(QStringLiteral("singleViewLayout"));
    singleViewLayout->setContentsMargins(0, 0, 0, 0);
    if (viewContainer)
        viewContainer->setLayout(singleViewLayout);
    gridViewLayout = new QGridLayout;
    gridViewLayout->setObjectName(QStringLiteral("gridViewLayout"));
    gridViewLayout->setContentsMargins(0, 0, 0, 0);
    if (!sideBarForm)
        return;
    connect(sideBarForm->frontBtn, &QPushButton::clicked, this, &QelHomePageViewPorts::onFrontBtnClicked);
    connect(sideBarForm->topBtn, &QPushButton::clicked, this, &QelHomePageViewPorts::onTopBtnClicked);
    connect(sideBarForm->sideBtn, &QPushButton::clicked, this, &QelHomePageViewPorts::onSideBtnClicked);
    connect(sideBarForm->isoBtn, &QPushButton::clicked, this, &QelHomePageViewPorts::onIsoBtnClicked);
    connect(sideBarForm->gridViewBtn, &QPushButton::clicked, this, &QelHomePageViewPorts::onGridViewBtnClicked);
    connect(sideBarForm->createViewBtn, &QPushButton::clicked, this, &QelHomePageViewPorts::onCreateViewBtnClicked);
}

QelHomePageViewPorts::~QelHomePageViewPorts()
{
    // Installed on the grid's container, which the model area owns; the
    // canvases inside stay the canvas manager's.
    delete gridViewLayout.data();
    // Never installed when the model area was missing.
    if (singleViewLayout && !singleViewLayout->parent())
        delete singleViewLayout.data();
}

void QelHomePageViewPorts::SetViewButtonState(QPushButton *button, bool reset)
{
    if (reset && sideBarForm) {
        for (QPushButton *view : {sideBarForm->frontBtn, sideBarForm->topBtn, sideBarForm->sideBtn,
                                  sideBarForm->isoBtn, sideBarForm->gridViewBtn}) {
            view->setStyleSheet(QLatin1String(normalViewStyle));
            view->setEnabled(true);
        }
        sideBarForm->createViewBtn->setStyleSheet(QLatin1String(normalCreateViewStyle));
        sideBarForm->createViewBtn->setEnabled(true);
    }
    if (button) {
        button->setEnabled(true);
        button->setStyleSheet(QLatin1String(selectedStyle));
    }
}

void QelHomePageViewPorts::clearLayout(QLayout *layout)
{
    if (!layout)
        return;
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Spacers and nested layouts are only taken out.
        if (item->widget())
            delete item;
    }
}

void QelHomePageViewPorts::onIsoBtnClicked()
{
    ShowSingleView(sideBarForm->isoBtn, 0);
}

void QelHomePageViewPorts::onTopBtnClicked()
{
    ShowSingleView(sideBarForm->topBtn, 1);
}

void QelHomePageViewPorts::onFrontBtnClicked()
{
    ShowSingleView(sideBarForm->frontBtn, 2);
}

void QelHomePageViewPorts::onSideBtnClicked()
{
    ShowSingleView(sideBarForm->sideBtn, 3);
}

void QelHomePageViewPorts::ShowSingleView(QPushButton *button, int slot)
{
    SetViewButtonState(button, true);
    QelProject *project = activeProject();
    QelViewManager *views = project ? project->viewManager : nullptr;
    if (!views)
        return;
    QelCanvasManager *canvasManager = canvasesHomePageViewPorts();
    views->setCurrentViewport(slotName(slot));
    canvasManager->SetGridViewShown(false);
    views->SetIsGridViewShown(false);
    const QString id = slotViewId(*views, slot);
    // Whichever slot is chosen, the single layout shows the top-left canvas.
    canvasManager->SetViewportToCanvas(id, QEL_CANVAS_POSITION_FIRST);
    // Follows the view shown now: a flag left from an earlier unsaved view
    // would let the create-view button save an unchanged saved view.
    const QelViewport *shown = views->GetViewportSettings(id);
    unsavedViewShown = shown && shown->isUnsavedView;
    if (unsavedViewShown) {
        sideBarForm->createViewBtn->setEnabled(true);
        sideBarForm->createViewBtn->setStyleSheet(QLatin1String(selectedStyle));
    }
    PlaceFirstCanvas();
    if (QelModelSpaceView *first = canvasManager->GetCanvas(QEL_CANVAS_POSITION_FIRST))
        first->UpdateGrid();
    sideBarForm->createViewBtn->setEnabled(true);
    emit refreshViewportButton();
    canvasManager->Refresh();
}

void QelHomePageViewPorts::PlaceFirstCanvas()
{
    clearLayout(singleViewLayout);
    // Out of every layout now, but still a child of the model area: hidden,
    // it takes the other three canvases out of sight and out of the requests
    // that reach visible views only.
    if (gridContainer)
        gridContainer->hide();
    QWidget *first = canvasesHomePageViewPorts()->GetParentView(QEL_CANVAS_POSITION_FIRST);
    if (!first || !singleViewLayout)
        return;
    singleViewLayout->addWidget(first);
    // A widget that changes parent is hidden until shown again.
    first->show();
}

void QelHomePageViewPorts::onGridViewBtnClicked()
{
    QelProject *project = activeProject();
    QelViewManager *views = project ? project->viewManager : nullptr;
    if (!views || !singleViewLayout || !gridViewLayout)
        return;
    QelCanvasManager *canvasManager = canvasesHomePageViewPorts();
    if (!gridContainer) {
        gridContainer = new QWidget;
        gridContainer->setObjectName(QStringLiteral("gridViewContainer"));
        gridContainer->setLayout(gridViewLayout);
    }
    views->SetIsGridViewShown(true);
    // The cells are filled afresh, so a canvas never holds two of them.
    clearLayout(gridViewLayout);
    for (int slot = 0; slot < 4; ++slot) {
        const auto position = static_cast<QEL_CANVAS_POSITION>(slot);
        const QString id = slotViewId(*views, slot);
        views->setCurrentViewport(slotName(slot));
        canvasManager->SetViewportToCanvas(id, position);
        if (QWidget *container = canvasManager->GetParentView(position)) {
            gridViewLayout->addWidget(container, slot / 2, slot % 2);
            container->show();
        }
    }
    clearLayout(singleViewLayout);
    singleViewLayout->addWidget(gridContainer);
    gridContainer->show();
    SetViewButtonState(sideBarForm->gridViewBtn, true);
    canvasManager->SetGridViewShown(true);
    canvasManager->Render(false, true, false);
    sideBarForm->createViewBtn->setEnabled(false);
    emit refreshViewportButton();
    canvasManager->Refresh();
    canvasManager->UpdateGrid();
}

void QelHomePageViewPorts::ForgetCaptureRequest()
{
    viewpointActive = false;
    capturePosition = QEL_CANVAS_POSITION_FIRST;
}

void QelHomePageViewPorts::onCreateViewBtnClicked()
{
    trace(QStringLiteral("On Create View Button Clicked... Method QelHomePageViewPorts::onCreateViewBtnClicked Start"));
    try {
        QelProject *project = activeProject();
        if (!project) {
            ForgetCaptureRequest();
            return;
        }
        QelCanvasManager *canvasManager = canvasesHomePageViewPorts();
        const bool grid = canvasManager->IsGridViewShown();
        const bool gridRequest = viewpointActive && grid;
        if (!gridRequest && (grid || !unsavedViewShown)) {
            ForgetCaptureRequest();
            return;
        }
        unsavedViewShown = false;
        const QString name = QStringLiteral("Camera ") + QString::number(project->GetNumberOfCustomViews() + 1);
        const QelViewport *saved = canvasManager->CaptureViewport(name, false, capturePosition);
        // Counted also when nothing was captured.
        ++project->numberOfCustomViews;
        if (saved)
            emit addViewEntrytoViewManagement(saved->cameraViewName, saved->cameraViewId);
        if (!gridRequest)
            PlaceFirstCanvas();
        if (viewManagement)
            viewManagement->showNormal();
        ForgetCaptureRequest();
    } catch (...) {
        QelLogWriter::GetWriter()->WriteLog(
            QEL_LOG_ERROR, QStringLiteral("Exception occured in QelHomePageViewPorts::onCreateViewBtnClicked "));
        // A failed save must not leave its canvas for the next one to capture.
        ForgetCaptureRequest();
        return;
    }
    trace(QStringLiteral("Method QelHomePageViewPorts::onCreateViewBtnClicked End"));
}
