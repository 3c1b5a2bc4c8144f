/*
 * Stores one splay angle and two codes as a plain value, compared field by field.
 */
#include "Rigging/QelRigContext.h"

QelRigContext::QelRigContext(double splayAngleDegrees, int pivotFrom, int rigLinkName)
    : splayAngleDegrees(splayAngleDegrees), pivotFrom(pivotFrom), rigLinkName(rigLinkName)
{
}

double QelRigContext::getSplayAngleDegrees() const { return splayAngleDegrees; }
int QelRigContext::getPivotFrom() const { return pivotFrom; }
int QelRigContext::getRigLinkName() const { return rigLinkName; }

// The angles are compared exactly, without a tolerance: 2.5 and 2.5000001 make different contexts.
bool QelRigContext::operator==(const QelRigContext &other) const
{
    return splayAngleDegrees == other.splayAngleDegrees && pivotFrom == other.pivotFrom
        && rigLinkName == other.rigLinkName;
}
