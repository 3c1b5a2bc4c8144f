// The axis-aligned bounds of the model meshes a rigging walk places, for the
// span, depth and width of an array. A model without loaded 3D geometry adds
// nothing; bounds with nothing in them have extent 0. A value type.
#pragma once

#include <QString>

#include <limits>

class QelRigMatrix;

class QelRigBounds
{
public:
    void Add(const QString &model, const QelRigMatrix &t);
    double Extent(int axis) const;

private:
    double lo[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                    std::numeric_limits<double>::max()};
    double hi[3] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
                    std::numeric_limits<double>::lowest()};
    bool empty = true;
};
