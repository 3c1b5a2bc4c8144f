// Which inventory kind a scene object is listed under: the kind of a
// loudspeaker system by its speaker type, and whether a group of systems is
// a group of microphones. Free functions, shared by the project's rebuilds
// and the main window's inventory.
#pragma once

#include "Graphics/QelObjectTypes.h"
#include "Systems/QelInventoriesBase.h"

class QelObject;

namespace QelInventoryKinds {

// The inventory kind of a loudspeaker system of the speaker type (single
// loudspeakers and column arrays share kind 2); none for microphones and
// unknown types.
QEL_INVENTORY_TYPE OfSpeaker(QEL_SPEAKER_TYPE type);
// A group of systems is a microphone group when its first member is a
// system object that is not a loudspeaker; false for anything but a group.
bool IsMicrophoneGroup(QelObject *object);

} // namespace QelInventoryKinds
