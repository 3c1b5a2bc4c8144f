// The editable record of one scene object: kind, position (metres), rotations
// about the fixed x, y and z axes (degrees) and dimensions (depth along x,
// width along y, height along z). Every scene object owns two: the current one
// and the reference one its mesh was built at. Travels through queued signals
// as "QelPrimitiveProperties*".
#pragma once

#include "Graphics/QelObjectTypes.h"

#include <QObject>

class QelPrimitiveProperties : public QObject
{
    Q_OBJECT
public:
    explicit QelPrimitiveProperties(QObject *parent = nullptr);

    float getWidth() const { return width; }
    void setWidth(float v) { width = v; }
    float getLength() const { return length; }
    void setLength(float v) { length = v; }
    float getHeight() const { return height; }
    void setHeight(float v) { height = v; }
    float getDepth() const { return depth; }
    void setDepth(float v) { depth = v; }
    float GetWidth2() const { return width2; }
    void SetWidth2(float v) { width2 = v; }
    float getRadius() const { return radius; }
    void setRadius(float v) { radius = v; }
    float getTotalAngle() const { return totalAngle; }
    void setTotalAngle(float v) { totalAngle = v; }
    float getX() const { return x; }
    void setX(float v) { x = v; }
    float getY() const { return y; }
    void setY(float v) { y = v; }
    float getZ() const { return z; }
    void setZ(float v) { z = v; }
    float getRotX() const { return rotX; }
    void setRotX(float v) { rotX = v; }
    float getRotY() const { return rotY; }
    void setRotY(float v) { rotY = v; }
    float getRotZ() const { return rotZ; }
    void setRotZ(float v) { rotZ = v; }
    QEL_OBJECT_TYPE GetType() const { return type; }
    void SetType(QEL_OBJECT_TYPE v) { type = v; }

    // Copies every field but the type.
    void DeepCopy(QelPrimitiveProperties *source);
    // Multiplies the dimensions and the position by f (a change of distance unit).
    void ApplyFactor(const double &f);
    void PrintValues();

private:
    float width = 1.0f;
    float length = 1.0f;
    float height = 1.0f;
    float depth = 1.0f;
    float width2 = 1.0f;
    float radius = 1.0f;
    float totalAngle = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    float rotZ = 0.0f;
    QEL_OBJECT_TYPE type = QEL_UNSPECIFIED_OBJECT;
};

Q_DECLARE_METATYPE(QelPrimitiveProperties *)
