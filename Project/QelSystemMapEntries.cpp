#include "Project/QelSystemMapEntries.h"

#include "Project/QelProject.h"

void ForgetSystemMapEntriesOf(QelProject &project, const QelObject *object)
{
    if (!object)
        return;
    for (QMap<QString, QelObject *> *map : {&project.loudspeakerObjects, &project.microphoneObjects}) {
        for (auto it = map->begin(); it != map->end();) {
            if (it.value() == object)
                it = map->erase(it);
            else
                ++it;
        }
    }
}
