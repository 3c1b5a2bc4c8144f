// Test helper: the objects the signal hub was asked to put on and take off
// the mesh queue while the log lives, in order. (Scene objects are not Qt
// meta types, so a signal spy cannot hold them.)
#pragma once

#include "Project/QelObjectPropertiesMapper.h"

#include <QList>
#include <QObject>

class MeshQueueLog
{
public:
    MeshQueueLog()
    {
        QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
        addConnection = QObject::connect(hub, &QelObjectPropertiesMapper::addObjToMeshList,
                                         [this](QelObject *object) { added << object; });
        removeConnection = QObject::connect(hub, &QelObjectPropertiesMapper::removeObjFromMeshList,
                                            [this](QelObject *object) { removed << object; });
    }
    ~MeshQueueLog()
    {
        QObject::disconnect(addConnection);
        QObject::disconnect(removeConnection);
    }
    MeshQueueLog(const MeshQueueLog &) = delete;
    MeshQueueLog &operator=(const MeshQueueLog &) = delete;

    QList<QelObject *> added;
    QList<QelObject *> removed;

private:
    QMetaObject::Connection addConnection;
    QMetaObject::Connection removeConnection;
};
