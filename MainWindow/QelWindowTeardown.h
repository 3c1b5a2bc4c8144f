// The first step of the destructor of a window whose fields commit on leaving:
// a shown window destroyed hides in QWidget's destructor, after the derived
// destructors ran, and a field that had the keyboard focus then reports its
// open edit (editingFinished, a spin box's commit) to the half-destroyed
// window, whose form record and members are gone. Static operations only; GUI
// thread.
#pragma once

#include <QObject>

class QelWindowTeardown
{
public:
    QelWindowTeardown() = delete;

    // Every signal of the window's descendants cut off from the window: an
    // edit left open goes, and no slot of the window runs from its tree.
    static void DisconnectChildren(QObject *window) { DisconnectChildren(window, window); }
    // The same for a tree the window owns outside its own (a page it keeps
    // apart): the tree's descendants cut off from the window.
    static void DisconnectChildren(QObject *tree, QObject *window)
    {
        for (QObject *child : tree->findChildren<QObject *>())
            QObject::disconnect(child, nullptr, window, nullptr);
    }
};
