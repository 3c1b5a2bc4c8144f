// QelProject: default object names, the names handed out per kind, renames,
// and the one name rule of loudspeaker systems and groups.
#include "Project/QelProject.h"

#include "Graphics/QelObject.h"

// Hands out default names and keeps the per-kind name lists in step with renames.
// GetNameForObjectType starts from the counter CounterForKind finds, formats numbers with
// GetStringWithTypeAndCount until one is free, and records the result in objectNamesByType; it
// leaves the counter itself alone. Loudspeaker systems and groups go another way:
// DefaultLoudspeakerName probes IsLoudspeakerNameTaken and records nothing, so a proposed name is
// held only once something is stored under it.
QString QelProject::GetStringWithTypeAndCount(QEL_OBJECT_TYPE kind, int count) const
{
    QString pattern;
    switch (kind) {
    case QEL_CUBOID: pattern = QStringLiteral("Cuboid %1"); break;
    case QEL_CYLINDER: pattern = QStringLiteral("Cylinder %1"); break;
    case QEL_RECTANGLE: pattern = QStringLiteral("Rectangle %1"); break;
    case QEL_HALF_OCTAGON: pattern = QStringLiteral("Half Octagon %1"); break;
    case QEL_TRAPEZOID: pattern = QStringLiteral("Trapezoid %1"); break;
    case QEL_ELLIPSE: pattern = QStringLiteral("Ellipse %1"); break;
    case QEL_MODIFIED_OBJECT: pattern = QStringLiteral("Modified %1"); break;
    case QEL_GROUPED_OBJECT:
    case QEL_GROUPED_SYSTEM_OBJECT: pattern = QStringLiteral("Grouped Object %1"); break;
    case QEL_SYSTEM_OBJECT: pattern = QStringLiteral("SystemObject %1"); break;
    case QEL_FREE_DRAW: pattern = QStringLiteral("Free draw %1"); break;
    default: return QString();
    }
    return pattern.arg(count);
}

// Returns the member's address so that a caller can raise the counter as well as read it; null
// means the kind is not counted, which callers must test.
int *QelProject::CounterForKind(QEL_OBJECT_TYPE kind)
{
    switch (kind) {
    case QEL_CUBOID: return &cuboidCount;
    case QEL_CYLINDER: return &cylinderCount;
    case QEL_RECTANGLE: return &rectangleCount;
    case QEL_HALF_OCTAGON: return &halfOctagonCount;
    case QEL_TRAPEZOID: return &trapezoidCount;
    case QEL_ELLIPSE: return &ellipseCount;
    case QEL_MODIFIED_OBJECT: return &modifiedCount;
    case QEL_GROUPED_OBJECT: return &groupedCount;
    case QEL_SYSTEM_OBJECT: return &systemObjectCount;
    case QEL_FREE_DRAW: return &freeDrawCount;
    case QEL_GROUPED_SYSTEM_OBJECT: return &groupedSystemCount;
    default: break;
    }
    if (static_cast<int>(kind) == 1)
        return &kind1Count;
    return nullptr;
}

int QelProject::GetNumberOfPrimitives(QEL_OBJECT_TYPE kind) const
{
    // The cast only lets a const method use the non-const lookup; the counter is read and not
    // changed.
    int *counter = const_cast<QelProject *>(this)->CounterForKind(kind);
    return counter ? *counter : 0;
}

QString QelProject::GetNameForObjectType(QEL_OBJECT_TYPE kind)
{
    // The first name of a kind is number 1 whatever its counter says, and this entry starts the
    // kind's list.
    if (!objectNamesByType.contains(kind)) {
        const QString name = GetStringWithTypeAndCount(kind, 1);
        objectNamesByType.Append(kind, name);
        return name;
    }
    // Kind 1 has a creation counter but no default-name pattern start of its own.
    int *counter = (static_cast<int>(kind) == 1) ? nullptr : CounterForKind(kind);
    // With cuboidCount at 2 the search starts at "Cuboid 3"; if the list already holds that, the
    // loop below moves on to "Cuboid 4".
    int number = counter ? *counter + 1 : 1;
    QString name = GetStringWithTypeAndCount(kind, number);
    while (objectNamesByType.HasName(kind, name))
        name = GetStringWithTypeAndCount(kind, ++number);
    objectNamesByType.Append(kind, name);
    return name;
}

bool QelProject::IsAcceptableNameForObjectType(const QString &name, QEL_OBJECT_TYPE kind) const
{
    // A handed-out name whose object is gone may be given again.
    return !(objectNamesByType.HasName(kind, name) && geometryObjects.contains(name));
}

bool QelProject::RenameObject(QelObject *object, const QString &newName)
{
    if (!object)
        return false;
    const int kind = object->GetPrimitiveType();
    // The old name is looked up before SetName replaces it, since it is the only key to the list
    // entry. An object whose name is not listed keeps its name.
    const int index = objectNamesByType.IndexOf(kind, object->GetName());
    if (index < 0)
        return false;
    object->SetName(newName);
    objectNamesByType.Replace(kind, index, newName);
    return true;
}

void QelProject::RenameObjectInMapList(QEL_OBJECT_TYPE kind, const QString &oldName, const QString &newName)
{
    objectNamesByType.Replace(kind, objectNamesByType.IndexOf(kind, oldName), newName);
}

bool QelProject::IsLoudspeakerNameTaken(const QString &name, const QString &ownName) const
{
    // A system being renamed may keep the name it has; an empty ownName switches this exemption
    // off.
    if (!ownName.isEmpty() && name == ownName)
        return false;
    // One name space covers the systems of every record map and the loudspeaker objects, so a
    // flown system cannot share a name with a single loudspeaker.
    for (const auto *map : SystemRecordMaps()) {
        if (map->contains(name))
            return true;
    }
    return loudspeakerObjects.contains(name);
}

QString QelProject::DefaultLoudspeakerName(const QString &kindName, int count) const
{
    const QString stem = kindName + QLatin1Char(' ');
    // A count of 2 proposes number 3, and a negative count still gives 1. Taken numbers are
    // stepped over, so gaps below the start are not filled.
    int number = qMax(1, count + 1);
    QString name = stem + QString::number(number);
    while (IsLoudspeakerNameTaken(name))
        name = stem + QString::number(++number);
    return name;
}

QString QelProject::GetDefaultFlownLSName() const
{
    return DefaultLoudspeakerName(QStringLiteral("Flown Loudspeaker System"), flownCount);
}

QString QelProject::DefaultIndividualLsName() const
{
    return DefaultLoudspeakerName(QStringLiteral("Individual Loudspeaker"), singleCount);
}

QString QelProject::DefaultKolLsName() const
{
    return DefaultLoudspeakerName(QStringLiteral("KOL Loudspeaker"), kolCount);
}

// Reads the number at the end of a name by parsing an ever longer tail: "Array12" gives 2, then
// 12, and stops at "y12" with 12. A name without a final digit gives 0.
int QelProject::GetSpeakerval(const QString &name)
{
    int value = 0;
    for (int length = 1; length <= name.size(); ++length) {
        bool ok = false;
        const int tail = name.right(length).toInt(&ok, 10);
        // A tail too large for an int also ends the loop, leaving the value of the longest tail
        // that still fitted.
        if (!ok)
            break;
        value = tail;
    }
    return value;
}
