// Facing of the cabinets of a loudspeaker system: arrays turn by 180 degrees
// where a front-facing and a rear-facing cabinet meet.
#include "Project/QelProject.h"

#include "SpeakerData/QelProductDefinition.h"

bool QelProject::GetRearModelList(const QStringList &models, QList<bool> &rearFlags) const
{
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    const QString role = QStringLiteral("rearFacingVariant");
    QList<bool> flags;
    bool any = false;
    for (const QString &model : models) {
        const bool rear = definition.HasRole(model, role);
        flags.append(rear);
        any = any || rear;
    }
    // One run of flags over every group at once: callers read flag i as the
    // facing of cabinet i, which a run per group would break for mixed lists.
    if (any)
        rearFlags.append(flags);
    return any;
}
