// The one path by which code that must not know the main window (the project
// document, the undo executor, the views, the modifiers) tells the user
// interface that something changed: each operation emits a signal, the main
// window and the panels connect to them and do the visible work. A
// process-wide singleton without parent, created on first use; it holds no
// state but the record below. GUI thread only.
#pragma once

#include <QObject>
#include <QString>

class QelPrimitiveProperties;

class QelObjectPropertiesMapper : public QObject
{
    Q_OBJECT
public:
    static QelObjectPropertiesMapper *GetSharedInstance();
    // Drops the instance with all its connections; a later GetSharedInstance
    // makes a fresh one without receivers.
    static void DeleteSharedInstance();

    // An object of that name was re-created by an undo or redo step.
    void onUndoRedoGeometryTableRefresh(QString objectName);
    // The objects of that layer changed their visibility.
    void ToggleObjectsInInventory(QString layerName);

    // The record last applied to a picked object (not owned); new primitives
    // take their properties from it while it is set.
    QelPrimitiveProperties *currentPrimitiveProperties = nullptr;

signals:
    void onUndoRedoGeometryRefresh(QString objectName);
    void toggleObjectsInInventory(QString layerName);

private:
    QelObjectPropertiesMapper() = default;
    ~QelObjectPropertiesMapper() override = default;

    static QelObjectPropertiesMapper *sharedInstance;
};
