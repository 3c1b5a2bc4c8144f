// QelModelSpaceView: placing primitives and free drawings where the user
// clicked, through the active project's insertion gate.
#include "Interfaces/QelModelSpaceView.h"

#include "Graphics/QelPrimitiveProperties.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelPropertiesTab.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <vtkActor.h>

namespace {

QelProject *ActiveProjectModelSpaceViewPlacing()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    return projects ? projects->GetActiveProject() : nullptr;
}

} // namespace

bool QelModelSpaceView::SnapMarkerCentre(double *point) const
{
    if (!snappedProp)
        return false;
    const double *centre = snappedProp->GetCenter();
    for (int i = 0; i < 3; ++i)
        point[i] = centre[i];
    return true;
}

void QelModelSpaceView::AddPrimitive(double &x, double &y, double &z, const QEL_OBJECT_TYPE &kind,
                                     bool usePanelValues)
{
    QelProject *project = ActiveProjectModelSpaceViewPlacing();
    if (!project)
        return;
    double position[3] = {x, y, z};
    double rotation[3] = {0.0, 0.0, 0.0};
    double dimensions[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    bool given = false;
    if (SnapMarkerCentre(position)) {
        // A snapped point places the object with the project's defaults.
    } else if (usePanelValues) {
        QelPropertiesTab *tab = emit getPrimitiveProperties();
        QelPrimitiveProperties *record = tab ? tab->getPrimitivePropertiesOnUI() : nullptr;
        if (!record) {
            lastPrimitiveAdded = false;
            return;
        }
        rotation[0] = record->getRotX();
        rotation[1] = record->getRotY();
        rotation[2] = record->getRotZ();
        const double values[7] = {record->getDepth(),  record->getWidth(), record->getHeight(), record->getRadius(),
                                  record->GetWidth2(), record->getWidth(), record->getDepth()};
        for (int i = 0; i < 7; ++i)
            dimensions[i] = values[i];
        given = true;
    }
    const bool added = project->AddPrimitive(position[0], position[1], position[2], kind, std::string(), nullptr,
                                             false, nullptr, QString(), true, 0.0, 0.0, 0.0, nullptr, {}, false, 0,
                                             QEL_SPEAKER_FLOWN, false, true, false, false,
                                             given ? rotation : nullptr, given ? dimensions : nullptr, given);
    lastPrimitiveAdded = added;
    if (!added)
        return;
    emit RenderObject(false);
    if (kind != QEL_FREE_DRAW)
        emit selectTool(QEL_TOOLS_SELECT);
}

void QelModelSpaceView::AddPointToFreeDraw(double x, double y, double z, const QEL_FREE_DRAW_OPERATIONS &step)
{
    if (step == QEL_FREE_DRAW_OPERATIONS_START && !lastPrimitiveAdded) {
        // The drawing was refused just before: the tools go back.
        emit escKeyPress();
        return;
    }
    double point[3] = {x, y, z};
    SnapMarkerCentre(point);
    emit AddPointSignal(point[0], point[1], point[2], step);
    QelProject *project = ActiveProjectModelSpaceViewPlacing();
    if (!project)
        return;
    project->AddPointToFreeDrawObject(point[0], point[1], point[2], static_cast<int>(step));
    if (step == QEL_FREE_DRAW_OPERATIONS_CLOSE || step == QEL_FREE_DRAW_OPERATIONS_STOP)
        project->FinaliseFreeDrawObject();
    emit RenderObject(false);
}

void QelModelSpaceView::ShowPositionErrorMessage()
{
    QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                               QStringLiteral("Primitives cannot be inserted outside Model View Axis Limits"), QString());
}
