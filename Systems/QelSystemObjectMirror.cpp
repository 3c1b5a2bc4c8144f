// The system object's mirror copy: the project's copy with the mirrored
// record, then the copy's system (or microphone) moved to that record and its
// model rebuilt.
#include "Systems/QelSystemObject.h"

QelObject *QelSystemObject::GetMirrorObject(QEL_Mirror_Axis axis, bool mirrorRotations,
                                            const QEL_ACTOR_REPRESENTATION &representation)
{
    QelObject *made = QelObject::GetMirrorObject(axis, mirrorRotations, representation);
    auto *copy = dynamic_cast<QelSystemObject *>(made);
    if (!copy)
        return made;
    if (IsLoudspeaker()) {
        copy->UpdateSystemArrayWithProperties();
        copy->UpdateLSModelFromSettings();
    } else {
        copy->UpdateMicWithProperties();
        copy->UpdateMicModelFromSettings();
    }
    return copy;
}
