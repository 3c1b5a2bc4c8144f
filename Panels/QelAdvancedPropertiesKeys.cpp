// The advanced-properties panel's keys and pointer: the Tab order through
// the dimension fields, the free-draw points, the faces and back to the name,
// the faint highlight of the face under the pointer, and the event filter
// that routes them (keys meant for the preview view stay there).
#include "Panels/QelAdvancedProperties.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Interfaces/QelModelSpaceView.h"
#include "ui_QelAdvancedProperties.h"
#include "ui_QelAdvancedPropertiesSwitch.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTableWidget>

#include <vtkProperty.h>
#include <vtkRenderer.h>

namespace {

bool AdvancedKeysIsKeyEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

bool AdvancedKeysIsTabEvent(QEvent *event)
{
    return AdvancedKeysIsKeyEvent(event) && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab;
}

} // namespace

QWidget *QelAdvancedProperties::LastDimensionField() const
{
    switch (curFocusObject ? curFocusObject->GetPrimitiveType() : QEL_UNSPECIFIED_OBJECT) {
    case QEL_RECTANGLE:
        return ui->dimensionSpinbox1;
    case QEL_ELLIPSE:
        return ui->dimensionSpinbox4;
    case QEL_MODIFIED_OBJECT:
    case QEL_GROUPED_OBJECT:
    case QEL_FREE_DRAW:
        return ui->toe;
    default:
        return ui->dimensionSpinbox2;
    }
}

bool QelAdvancedProperties::HandleTab(QObject *watched, QEvent *event)
{
    QTableWidget *points = switchUi->freeDrawGeometryTable;
    if (event->type() == QEvent::KeyPress && tabToFreeDrawTablePending) {
        if (QWidget *cell = points->cellWidget(0, 1))
            cell->setFocus(Qt::TabFocusReason);
        tabToFreeDrawTablePending = false;
        return true;
    }
    if (tabToPositionPending) {
        ui->positionDataWidget->setFocus(Qt::TabFocusReason);
        tabToPositionPending = false;
        return true;
    }
    if (tabToNamePending) {
        ui->widget_3->setFocus(Qt::TabFocusReason);
        tabToNamePending = false;
        return true;
    }
    if (!curFocusObject)
        return false;
    if (watched == LastDimensionField()) {
        tabToPositionPending = true;
        return true;
    }
    if (curFocusObject->GetPrimitiveType() == QEL_FREE_DRAW) {
        if (watched == ui->objectName)
            return true;
        if (lastFreeDrawZField && watched == lastFreeDrawZField) {
            tabToFreeDrawTablePending = true;
            return true;
        }
    }
    QTableWidget *faces = switchUi->objectFaceTable;
    if (curFocusObject->GetNumberOfFaces() > 0) {
        if (faces->rowCount() > 0 && watched == faces->cellWidget(faces->rowCount() - 1, 2)) {
            tabToNamePending = true;
            return true;
        }
    } else if (points->isVisible()) {
        const int row = points->currentRow();
        QTableWidgetItem *item = row >= 0 && row < points->rowCount() ? points->item(row, 0) : nullptr;
        if (item && item->isSelected())
            return true;
    }
    return false;
}

void QelAdvancedProperties::RemoveHoverHighlight()
{
    if (!hoverHighlightActor)
        return;
    if (vtkRenderer *renderer = PreviewRenderer())
        renderer->RemoveActor(hoverHighlightActor);
    hoverHighlightActor->Delete();
    hoverHighlightActor = nullptr;
}

void QelAdvancedProperties::HoverFace(QObject *watched, bool entering)
{
    if (!entering) {
        RemoveHoverHighlight();
        RenderPreview();
        return;
    }
    RemoveHoverHighlight();
    if (!localObject)
        return;
    hoverHighlightActor = QelActor::New();
    localObject->CreateTemporaryHighlightedSurface(watched->property("TableRow").toInt(), hoverHighlightActor);
    if (vtkActor *actor = localObject->GetActor())
        hoverHighlightActor->GetProperty()->SetColor(actor->GetProperty()->GetColor());
    hoverHighlightActor->GetProperty()->SetOpacity(0.1);
    if (vtkRenderer *renderer = PreviewRenderer())
        renderer->AddActor(hoverHighlightActor);
    RenderPreview();
}

bool QelAdvancedProperties::eventFilter(QObject *watched, QEvent *event)
{
    // The preview view's events reach this filter while ~QWidget tears it down; asking qobject_cast
    // first keeps the guarded pointer from being cast to a view that is no longer one.
    if (!previewView.isNull() && qobject_cast<QelModelSpaceView *>(watched) && watched == previewView.data())
        return AdvancedKeysIsKeyEvent(event);
    if (AdvancedKeysIsTabEvent(event))
        return HandleTab(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::Leave)
        return false;
    const QString name = watched->property("name").toString();
    if (name == QLatin1String("TableItem"))
        HoverFace(watched, type == QEvent::Enter);
    else if (name == QLatin1String("CentralWidget") && type == QEvent::Enter)
        emit enableToolsForOS(true);
    return false;
}
