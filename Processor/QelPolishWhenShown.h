// Every widget asks to be polished at the event loop's next turn after it is
// made. A hidden tool window polished then takes the style sheet's rules for
// each of its widgets while the window that made it opens, though none of
// them shows. Without the request it is polished when it is first shown (or
// when a widget of it asks for its size hint, as before), so it looks the
// same. GUI thread.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QWidget>

inline void QelPolishWhenShown(QWidget *tool)
{
    if (!tool || tool->isVisible())
        return;
    QCoreApplication::removePostedEvents(tool, QEvent::PolishRequest);
    const QList<QWidget *> widgets = tool->findChildren<QWidget *>();
    for (QWidget *widget : widgets)
        QCoreApplication::removePostedEvents(widget, QEvent::PolishRequest);
}
