// Test helper: the signals of the object-properties hub that undo and redo
// steps emit, one "name(arguments)" line each, in order, while the log lives.
// (Scene objects and inventory kinds are no Qt meta types, so a signal spy
// cannot hold all of them.)
#pragma once

#include "Project/QelObjectPropertiesMapper.h"

#include <QList>
#include <QObject>
#include <QStringList>

class HubSignalLog
{
public:
    HubSignalLog()
    {
        QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
        using Hub = QelObjectPropertiesMapper;
        on(QObject::connect(hub, &Hub::clearLoudSpeakerArray, [this] { lines << QStringLiteral("clearLoudSpeakerArray"); }));
        on(QObject::connect(hub, &Hub::ClearMVTrace, [this] { lines << QStringLiteral("ClearMVTrace"); }));
        on(QObject::connect(hub, &Hub::hidePropertiesWidgetUI, [this] { lines << QStringLiteral("hideProperties"); }));
        on(QObject::connect(hub, &Hub::showAdvancedProp, [this] { lines << QStringLiteral("showAdvancedProp"); }));
        on(QObject::connect(hub, &Hub::onUndoRedoGeometryRefresh,
                            [this](QString name) { lines << QStringLiteral("geometryRefresh(%1)").arg(name); }));
        on(QObject::connect(hub, &Hub::updateFreeDrawPoints, [this](vtkPoints *points, bool editing) {
            lines << QStringLiteral("freeDrawPoints(%1,%2)").arg(points ? QStringLiteral("points") : QStringLiteral("none")).arg(editing);
        }));
        on(QObject::connect(hub, &Hub::micInserted, [this](QString name, bool visible, QEL_INVENTORY_TYPE kind) {
            lines << QStringLiteral("micInserted(%1,%2,%3)").arg(name).arg(visible).arg(int(kind));
        }));
        on(QObject::connect(hub, &Hub::removeKmicFromInventory,
                            [this](QString name) { lines << QStringLiteral("removeKmic(%1)").arg(name); }));
        on(QObject::connect(hub, &Hub::addObjToMeshList, [this](QelObject *object) { meshed << object; }));
    }
    ~HubSignalLog()
    {
        for (const QMetaObject::Connection &c : connections)
            QObject::disconnect(c);
    }
    HubSignalLog(const HubSignalLog &) = delete;
    HubSignalLog &operator=(const HubSignalLog &) = delete;

    QStringList lines;
    // The objects queued for meshing.
    QList<QelObject *> meshed;

private:
    void on(const QMetaObject::Connection &c) { connections << c; }
    QList<QMetaObject::Connection> connections;
};
