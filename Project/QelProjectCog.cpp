// The centre of gravity of one loudspeaker system as the project stores it:
// the rigging calculation's point for the system's kind, turned by the
// system's toe for hung and gradient arrays.
#include "Project/QelProject.h"

#include "Rigging/QelFactorOfSafetyResult.h"
#include "Rigging/QelRiggingCalculation.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QVector2D>

#include <vtkNew.h>
#include <vtkTransform.h>

void QelProject::CalculateCOG(double &x, double &y, double &z, const QList<QelSystemLoudSpeakerElement *> &elements,
                              QelSystemLoudSpeakerAnchor *anchor)
{
    Q_UNUSED(elements)
    if (!anchor)
        return;
    const QString type = anchor->getType();
    const QEL_SPEAKER_TYPE kind = type == QLatin1String("Flown Loudspeaker System") ? QEL_SPEAKER_FLOWN
                                  : type == QLatin1String("Gradient Flown Subwoofer Array")
                                      ? QEL_SPEAKER_GRADIENT
                                      : QEL_SPEAKER_GROUND_STACKED;
    QelRiggingCalculation calculation;
    QelRelativeCenterOfGravity relative = QEL_COG_NOT_SUPPORTED;
    double rear = 0.0, front = 0.0;
    const double given[3] = {x, y, z};
    calculation.CalculateCog(anchor->getName(), kind, x, y, z, relative, rear, front, false, false);
    // A system the calculation cannot find leaves the caller's values, which
    // are no centre of gravity to turn.
    const bool found = x != given[0] || y != given[1] || z != given[2];
    const double toe = anchor->getToeAngle();
    if (found && toe != 0.0) {
        vtkNew<vtkTransform> turn;
        turn->Identity();
        turn->RotateWXYZ(toe, 0.0, 0.0, 1.0);
        const double in[3] = {x, y, z};
        double out[3];
        turn->TransformPoint(in, out);
        x = out[0];
        y = out[1];
        z = out[2];
    }
}

void QelProject::CalculateCOGForGroundStacked(double &x, double &y, double &z,
                                              const QList<QelSystemLoudSpeakerElement *> &elements,
                                              QelSystemLoudSpeakerAnchor *anchor)
{
    x = y = z = 0.0;
    if (!anchor)
        return;
    QelRiggingCalculation calculation;
    double weight = 0, span = 0, depth = 0, width = 0, rear = 0, front = 0, ec100 = 0, ec115 = 0, ec230 = 0;
    QList<double> weights, frontTension, frontCompression, rearTension, rearCompression, shear, angles;
    QList<QVector2D> cogs, topLeft, topRight, bottomLeft, bottomRight;
    QList<bool> facingLeft;
    QelRelativeCenterOfGravity relative = QEL_COG_NOT_SUPPORTED;
    QelFactorOfSafetyResult result;
    calculation.CalculateLSPropertiesGroundStacked(
        anchor, QList<QelSystemLoudSpeakerElement *>(elements), weight, span, depth, width, x, y, z, rear, front,
        ec100, ec115, ec230, weights, frontTension, frontCompression, rearTension, rearCompression, shear, cogs,
        topLeft, topRight, bottomLeft, bottomRight, facingLeft, angles, anchor->getPickUpPoint(),
        anchor->getFactorofSafety(), relative, result);
}
