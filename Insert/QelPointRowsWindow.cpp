// The frame the free-draw and visual aid windows share (see the header).
#include "Insert/QelPointRowsWindow.h"
#include "Insert/QelInsertPointRows.h"

#include <QCloseEvent>
#include <QMouseEvent>

void QelPointRowsWindow::CloseAndReset()
{
    closingHandled = true;
    close();
    ResetRows();
}

void QelPointRowsWindow::on_cancelButton_clicked()
{
    CloseAndReset();
}

void QelPointRowsWindow::onCloseBtnClicked()
{
    CloseAndReset();
}

void QelPointRowsWindow::on_layerList_highlighted(const QString &)
{
    windowDrag.End();
}

void QelPointRowsWindow::closeEvent(QCloseEvent *event)
{
    QelInsertPointRows::HideOnClose(this, event, closingHandled, [this] { ResetRows(); });
}

void QelPointRowsWindow::mousePressEvent(QMouseEvent *event)
{
    windowDrag.Press(event);
}

void QelPointRowsWindow::mouseMoveEvent(QMouseEvent *event)
{
    windowDrag.Move(this, event);
}

void QelPointRowsWindow::mouseReleaseEvent(QMouseEvent *event)
{
    windowDrag.Release(event);
}
