/*
 * Widens one box over every transformed mesh point, so calls to Add accumulate and their order
 * does not matter.
 */
#include "Rigging/QelRigBounds.h"

#include "Rigging/QelRigMatrix.h"
#include "SpeakerData/QelSystemObjectManager.h"

#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>

void QelRigBounds::Add(const QString &model, const QelRigMatrix &t)
{
    const systemObject *object = QelSystemObjectManager::GetCurrentInstance()->Getval(model);
    vtkPoints *points = object && object->polyData ? object->polyData->GetPoints() : nullptr;
    if (!points)
        return;
    const vtkIdType count = points->GetNumberOfPoints();
    double p[3], q[3];
    for (vtkIdType k = 0; k < count; ++k) {
        points->GetPoint(k, p);
        t.Apply(p, q);
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], q[a]);
            hi[a] = std::max(hi[a], q[a]);
        }
        empty = false;
    }
}

double QelRigBounds::Extent(int axis) const
{
    // The start values put lo above hi; without this test their difference would overflow to
    // infinity. With lo -1.5 and hi 2.0 the extent is 3.5.
    return empty ? 0.0 : std::fabs(hi[axis] - lo[axis]);
}
