// Shared by the item-delegate tests: typing into the editor a view opened,
// whether an in-place editor is still up, and a loss of focus sent to an editor as the toolkit sends it.
#pragma once

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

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

// The editor the view just opened, its text replaced by text typed key by key.
inline QLineEdit *TypeInto(const QWidget *viewport, const QString &text)
{
    auto *editor = viewport->findChild<QLineEdit *>();
    if (editor) {
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    return editor;
}

inline void LoseFocus(QWidget *editor)
{
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(editor, &focusOut);
}

} // namespace ItemEditor
