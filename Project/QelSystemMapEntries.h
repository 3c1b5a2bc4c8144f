#pragma once
// The project's two maps of systems by name (loudspeakerObjects and
// microphoneObjects) also hold groups of systems. An object on its way out
// drops its entries by value: a group renamed since it was entered, or one
// deleted without its actor ever leaving a view, leaves no pointer behind.

class QelObject;
class QelProject;

// Removes every entry of either map whose value is object; the pointer is
// only compared, so object may already be freed.
void ForgetSystemMapEntriesOf(QelProject &project, const QelObject *object);
