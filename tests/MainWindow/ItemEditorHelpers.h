// Shared by the item-delegate tests: whether an in-place editor is still up,
// and a loss of focus sent to an editor as the toolkit sends it.
#pragma once

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace ItemEditor {

// Closed editors are deleted later; they are gone before the view is asked.
inline bool Open(const QWidget *viewport)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QLineEdit *editor : viewport->findChildren<QLineEdit *>()) {
        if (editor->isVisible())
            return true;
    }
    return false;
}

inline void LoseFocus(QWidget *editor)
{
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(editor, &focusOut);
}

} // namespace ItemEditor
