// One allowed splay context between a model and the model directly before it:
// the splay angle (degrees, negative allowed) and two codes no one reads.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QelRigContext
{
public:
    QelRigContext() = default;
    QelRigContext(double splayAngleDegrees, int pivotFrom, int rigLinkName);

    double getSplayAngleDegrees() const;
    int getPivotFrom() const;
    int getRigLinkName() const;

    bool operator==(const QelRigContext &other) const;

private:
    double splayAngleDegrees = 0.0;
    int pivotFrom = 0;
    int rigLinkName = 0;
};

// Preceding model name -> the contexts a model may take below it, in offer order.
using QelRigContextMap = QHash<QString, QList<QelRigContext>>;
