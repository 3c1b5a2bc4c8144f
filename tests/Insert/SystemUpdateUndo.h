// Test helper for the insert pages' update path and the Edit menu: what a
// user and the project file can tell of a loudspeaker system (name, kind,
// position and angles, layer, each cabinet's model, splay, centre line and
// routing, the scene object and its name), and the main window's Undo and
// Redo as the Edit menu triggers them.
#pragma once

// The main window and its form (the Edit menu's actions).
#include "tests/MainWindow/InventoryWindow.h"

#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelHomePage.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QAction>
#include <QString>
#include <QStringList>

namespace SystemUpdateUndo {

inline QStringList Describe(const QelSystemLoudSpeakerArray *array)
{
    QStringList lines;
    if (!array || !array->getAnchor())
        return {QStringLiteral("no system")};
    const QelSystemLoudSpeakerAnchor *anchor = array->getAnchor();
    lines << QStringLiteral("name %1 type %2").arg(anchor->getName(), anchor->getType());
    lines << QStringLiteral("at %1 %2 %3 angles %4 %5 %6")
                 .arg(anchor->getX(), 0, 'f', 6)
                 .arg(anchor->getY(), 0, 'f', 6)
                 .arg(anchor->getZ(), 0, 'f', 6)
                 .arg(anchor->getTiltAngle())
                 .arg(anchor->getToeAngle())
                 .arg(anchor->getRollAngle());
    for (const QelSystemLoudSpeakerElement *cabinet : array->getLsSystemelement()) {
        if (!cabinet)
            continue;
        lines << QStringLiteral("cabinet %1 splay %2 centre %3 routed %4 / %5")
                     .arg(cabinet->getModel(), cabinet->getSplayAngle())
                     .arg(cabinet->getIsCenterLine())
                     .arg(cabinet->getProcessorName(), cabinet->getOutputChannel());
    }
    QelSystemObject *object = array->GetModelObject();
    lines << (object ? QStringLiteral("object %1 on %2")
                           .arg(object->GetName(),
                                object->GetLayer() ? QString::fromStdString(object->GetLayer()->GetLayerName())
                                                   : QStringLiteral("no layer"))
                     : QStringLiteral("no object"));
    return lines;
}

inline void Undo(QelHomePage *window)
{
    window->ui->actionUndo->trigger();
}

inline void Redo(QelHomePage *window)
{
    window->ui->actionRedo->trigger();
}

} // namespace SystemUpdateUndo
