// The settings of an extrusion: linear length along z, tilts, type, axis,
// sweep angle and centre of an angular extrusion. The project and the
// properties tab own one each. Plain record.
#pragma once

enum QEL_EXTRUSION_TYPE {
    QEL_LINEAR_EXTRUSION = 0,
    QEL_ANGULAR_EXTRUSION = 1
};

enum QelExtrusionAxis {
    X_Axis = 0,
    Y_Axis = 1,
    Z_Axis = 2
};

class QelExtrudeModifierProperties
{
public:
    double getLengthInZ() const { return lengthInZ; }
    void setLengthInZ(double v) { lengthInZ = v; }
    double getXRot() const { return xRot; }
    void setXRot(double v) { xRot = v; }
    double getYRot() const { return yRot; }
    void setYRot(double v) { yRot = v; }
    QEL_EXTRUSION_TYPE getExtrusionType() const { return extrusionType; }
    void setExtrusionType(QEL_EXTRUSION_TYPE v) { extrusionType = v; }
    QelExtrusionAxis getExtrusionAxis() const { return extrusionAxis; }
    void setExtrusionAxis(QelExtrusionAxis v) { extrusionAxis = v; }
    double getSweepAngle() const { return sweepAngle; }
    void setSweepAngle(double v) { sweepAngle = v; }
    void SetCenterForAngularExtrusion(const double *c);
    void GetCenterForAngularExtrusion(double *out) const;

    void DeepCopy(const QelExtrudeModifierProperties *source);

private:
    double lengthInZ = 0.0;
    double xRot = 0.0;
    double yRot = 0.0;
    // The properties tab sets type, sweep and centre before an extrusion runs.
    // A record nobody filled is a linear extrusion along z with no sweep, so
    // that an angular extrusion nobody set up is refused, not swept through a
    // full turn.
    QEL_EXTRUSION_TYPE extrusionType = QEL_LINEAR_EXTRUSION;
    QelExtrusionAxis extrusionAxis = Z_Axis;
    double sweepAngle = 0.0;
    double centerForAngularExtrusion[3] = {0.0, 0.0, 0.0};
};
