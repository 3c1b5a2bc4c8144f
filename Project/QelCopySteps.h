// Steps the copying commands (Duplicate, paste and the copy routine itself)
// share. Project-internal.
#pragma once

class QelObject;
class QelObjectAssembly;
class QelProject;
class QelSystemObject;

// The id of the reference point the object's handle shows; -1 for none.
long long ReferencePointIdOf(QelObject *object);

// A column-array copy asks for its processor, named after its first cabinet's
// model and its anchor; other copies ask for none.
void RequestColumnArrayProcessor(QelSystemObject *copy);

// Opens the group and closes it again, so that its members carry its present
// placement and surfaces; false when the group did not survive that (a group
// left with fewer than two members is gone).
bool RegroupKeepsGroup(QelProject &project, QelObjectAssembly *group);
