/*
 * Stores what may be rigged after one model and within which limits, together with its weight,
 * power and the objects for its offset, links and factor-of-safety references. Both constructors
 * end in the long one, which sets the lists, numbers and owned pointers; setters can later change
 * flags, power and the list of additions. The getters return these fields as they stand, and the
 * lookups by name go to the context map. The owned objects live as long as this one, so pointers
 * obtained from it must not be kept longer.
 */
#include "Rigging/QelRigConstraints.h"

#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "Rigging/QelRigLink.h"

#include <QVector3D>

// With the empty names and lists below, a default-built object names no model and allows no
// successor.
const QString QelRigConstraints::MODEL_NAME_VT_DEFAULT;
const QString QelRigConstraints::MODEL_NAME_HZ_DEFAULT;
const bool QelRigConstraints::GRID_MODEL_VT_DEFAULT = false;
const bool QelRigConstraints::GRID_MODEL_HZ_DEFAULT = false;
const bool QelRigConstraints::ANGLE_EDITABLE_VT_DEFAULT = true;
const bool QelRigConstraints::ANGLE_EDITABLE_HZ_DEFAULT = true;
const int QelRigConstraints::NUMBER_IN_ARRAY_IF_ANCHOR_VT_DEFAULT = 2;
const int QelRigConstraints::NUMBER_IN_ARRAY_IF_ANCHOR_HZ_DEFAULT = 2;
const int QelRigConstraints::MINIMUM_NUMBER_IN_ARRAY_IF_ANCHOR_VT_DEFAULT = 1;
const int QelRigConstraints::MINIMUM_NUMBER_IN_ARRAY_IF_ANCHOR_HZ_DEFAULT = 1;
// Both upper limits come from QelRigConstraintsHash, so they are changed there and not here.
const int QelRigConstraints::MAXIMUM_NUMBER_IN_ARRAY_IF_ANCHOR_VT_DEFAULT = QelRigConstraintsHash::MAX_ARRAY_ELEMENTS_VT;
const int QelRigConstraints::MAXIMUM_NUMBER_IN_ARRAY_IF_ANCHOR_HZ_DEFAULT = QelRigConstraintsHash::MAX_ARRAY_ELEMENTS_HZ;
const QStringList QelRigConstraints::ALLOWED_NEXT_RIGGABLE_OBJECTS_VT_DEFAULT;
const QStringList QelRigConstraints::ALLOWED_NEXT_RIGGABLE_OBJECTS_HZ_DEFAULT;

// Delegates, so that the fields are set up in one place. The four null pointers make
// getFactorOfSafety, getOffset and both link getters return null for such an object, which callers
// must test for.
QelRigConstraints::QelRigConstraints()
    : QelRigConstraints(MODEL_NAME_VT_DEFAULT, GRID_MODEL_VT_DEFAULT, ANGLE_EDITABLE_VT_DEFAULT,
                        ANGLE_EDITABLE_HZ_DEFAULT, QelRigContextMap(), NUMBER_IN_ARRAY_IF_ANCHOR_VT_DEFAULT,
                        NUMBER_IN_ARRAY_IF_ANCHOR_HZ_DEFAULT, ALLOWED_NEXT_RIGGABLE_OBJECTS_VT_DEFAULT,
                        ALLOWED_NEXT_RIGGABLE_OBJECTS_HZ_DEFAULT, 0.0, nullptr, nullptr, nullptr, nullptr)
{
}

// Takes ownership of the four pointers: they must come from new, belong to no other object and
// differ from one another, because the destructor deletes each. The vertical list fills both the
// flown and the ground-stack list, so the two start out equal. The minimum and maximum numbers
// have no parameter and come from the defaults.
QelRigConstraints::QelRigConstraints(const QString &modelName, bool gridModel, bool angleEditableVt,
                                     bool angleEditableHz, QelRigContextMap rigContextMap,
                                     int defaultNumberInArrayIfAnchorVt, int defaultNumberInArrayIfAnchorHz,
                                     const QStringList &allowedNextVt, const QStringList &allowedNextHz,
                                     double weight, QVector3D *offset, QelFactorOfSafetyReferences *factorOfSafety,
                                     QelRigLink *rigLink, QelRigLink *rigLinkExtended)
    : modelName(modelName), gridModel(gridModel), angleEditableVt(angleEditableVt), angleEditableHz(angleEditableHz),
      defaultNumberInArrayIfAnchorVt(defaultNumberInArrayIfAnchorVt),
      defaultNumberInArrayIfAnchorHz(defaultNumberInArrayIfAnchorHz),
      minimumNumberInArrayIfAnchorVt(MINIMUM_NUMBER_IN_ARRAY_IF_ANCHOR_VT_DEFAULT),
      minimumNumberInArrayIfAnchorHz(MINIMUM_NUMBER_IN_ARRAY_IF_ANCHOR_HZ_DEFAULT),
      maximumNumberInArrayIfAnchorVt(MAXIMUM_NUMBER_IN_ARRAY_IF_ANCHOR_VT_DEFAULT),
      maximumNumberInArrayIfAnchorHz(MAXIMUM_NUMBER_IN_ARRAY_IF_ANCHOR_HZ_DEFAULT),
      allowedNextRiggableObjectsFlown(allowedNextVt), allowedNextRiggableObjectsGroundStack(allowedNextVt),
      allowedNextRiggableObjectsHz(allowedNextHz), rigContextMap(rigContextMap), factorOfSafety(factorOfSafety),
      weight(weight), offset(offset), rigLink(rigLink), rigLinkExtended(rigLinkExtended)
{
}

// Deleting null does nothing, so an object built without these parts needs no test here.
QelRigConstraints::~QelRigConstraints()
{
    delete factorOfSafety;
    delete offset;
    delete rigLink;
    delete rigLinkExtended;
}

QStringList QelRigConstraints::GetallowedNextRiggableObjectsPS() { return {}; }
QelRigContextMap QelRigConstraints::GetRigContextMapPS() { return {}; }
QStringList QelRigConstraints::GetallowedNextRiggableObjectsNPS() { return {}; }
QelRigContextMap QelRigConstraints::GetRigContextMapNPS() { return {}; }
QStringList QelRigConstraints::GetallowedNextRiggableObjectsGS() { return {}; }
QelRigContextMap QelRigConstraints::GetRigContextMapGS() { return {}; }

QString QelRigConstraints::getModelName() const { return modelName; }
bool QelRigConstraints::isGridModel() const { return gridModel; }
bool QelRigConstraints::getIsRearBottomRigPoint() const { return isRearBottomRigPoint; }
void QelRigConstraints::setIsRearBottomRigPoint(bool value) { isRearBottomRigPoint = value; }
bool QelRigConstraints::getIsFrontAttachmentPoint() const { return isFrontAttachmentPoint; }
int QelRigConstraints::getMaxInFlownArray() const { return maxInFlownArray; }
void QelRigConstraints::setMaxInFlownArray(int value) { maxInFlownArray = value; }
void QelRigConstraints::setIsFrontAttachmentPoint(bool value) { isFrontAttachmentPoint = value; }
bool QelRigConstraints::getIsRearAttachmentPoint() const { return isRearAttachmentPoint; }
void QelRigConstraints::setIsRearAttachmentPoint(bool value) { isRearAttachmentPoint = value; }
bool QelRigConstraints::getIsOneRotationPoint() const { return isOneRotationPoint; }
void QelRigConstraints::setIsOneRotationPoint(bool value) { isOneRotationPoint = value; }
bool QelRigConstraints::getDiffRotPoint() const { return diffRotPoint; }
void QelRigConstraints::setDiffRotPoint(bool value) { diffRotPoint = value; }
// Ownership stays with this object, so the caller must not delete the result.
QelFactorOfSafetyReferences *QelRigConstraints::getFactorOfSafety() const { return factorOfSafety; }

// The order of storage is what getPower indexes: after setPower(900, 1000, 1800), getPower(0)
// returns 900, getPower(2) returns 1800 and getPower(3) returns 0.0.
void QelRigConstraints::setPower(double at100V, double at115V, double at230V)
{
    power[0] = at100V;
    power[1] = at115V;
    power[2] = at230V;
}

double QelRigConstraints::getPower(int index) const
{
    // An index outside 0 to 2 gives the same answer as a stored power of zero.
    return index >= 0 && index < 3 ? power[index] : 0.0;
}

QelRigLink *QelRigConstraints::getRigLink() const { return rigLink; }
QelRigLink *QelRigConstraints::getRigLinkExtended() const { return rigLinkExtended; }
double QelRigConstraints::getWeight() const { return weight; }
QVector3D *QelRigConstraints::getOffset() const { return offset; }

QStringList QelRigConstraints::getAllowedNextRiggableObjectsFlown() const { return allowedNextRiggableObjectsFlown; }
QStringList QelRigConstraints::getAllowedNextRiggableObjectsGroundStack() const { return allowedNextRiggableObjectsGroundStack; }
QStringList QelRigConstraints::getAllowedNextRiggableObjectsHz() const { return allowedNextRiggableObjectsHz; }
// Kept apart from the flown list: getAllowedNextRiggableObjectsFlown does not include these names,
// and the flown default is not taken from them.
QStringList QelRigConstraints::getAllowedNextRiggableObjectsFlownAdditions() const { return allowedNextRiggableObjectsFlownAdditions; }
void QelRigConstraints::setAllowedNextRiggableObjectsFlownAdditions(const QStringList &value) { allowedNextRiggableObjectsFlownAdditions = value; }
// The first entry of a list is its default, so the order of the names matters. On an empty list
// value(0) gives an empty string, where at(0) would be out of range.
QString QelRigConstraints::getDefaultNextRiggableObjectFlown() const { return allowedNextRiggableObjectsFlown.value(0); }
QString QelRigConstraints::getDefaultNextRiggableObjectGroundStack() const { return allowedNextRiggableObjectsGroundStack.value(0); }
QString QelRigConstraints::getDefaultNextRiggableObjectHz() const { return allowedNextRiggableObjectsHz.value(0); }
// The numbers are returned as stored. The constructor does not fit a default passed to it into the
// minimum and maximum, so its caller has to choose one within them.
int QelRigConstraints::getDefaultNumberInArrayIfAnchorVt() const { return defaultNumberInArrayIfAnchorVt; }
int QelRigConstraints::getDefaultNumberInArrayIfAnchorHz() const { return defaultNumberInArrayIfAnchorHz; }
int QelRigConstraints::getMinimumNumberInArrayIfAnchorVt() const { return minimumNumberInArrayIfAnchorVt; }
int QelRigConstraints::getMinimumNumberInArrayIfAnchorHz() const { return minimumNumberInArrayIfAnchorHz; }
int QelRigConstraints::getMaximumNumberInArrayIfAnchorVt() const { return maximumNumberInArrayIfAnchorVt; }
int QelRigConstraints::getMaximumNumberInArrayIfAnchorHz() const { return maximumNumberInArrayIfAnchorHz; }
bool QelRigConstraints::isAngleEditableVt() const { return angleEditableVt; }
bool QelRigConstraints::isAngleEditableHz() const { return angleEditableHz; }
void QelRigConstraints::setAngleEditableVt(bool value) { angleEditableVt = value; }
void QelRigConstraints::setAngleEditableHz(bool value) { angleEditableHz = value; }

// An unknown name gives an empty list, the same answer as a name stored with an empty list;
// hasRigContext tells the two apart.
QList<QelRigContext> QelRigConstraints::getRigContextArray(const QString &name) const
{
    return rigContextMap.value(name);
}

bool QelRigConstraints::hasRigContext(const QString &name) const
{
    return !name.isEmpty() && containsHashMapKey(name);
}

// An empty name is refused before the lookup, so it counts as absent even if the map held an entry
// under an empty key.
bool QelRigConstraints::containsHashMapKey(const QString &name) const
{
    return !name.isEmpty() && !rigContextMap.isEmpty() && rigContextMap.contains(name);
}
