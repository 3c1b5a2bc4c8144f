#include "Dialogs/FocusForwarder.h"

FocusForwarder::FocusForwarder(QWidget *targetWidget)
    : QWidget(targetWidget ? targetWidget->parentWidget() : nullptr)
    , target(targetWidget)
{
    setFocusPolicy(Qt::TabFocus);
    setGeometry(0, 0, 1, 1);
    show();
}

void FocusForwarder::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}
