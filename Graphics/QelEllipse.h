// The flat, horizontal ellipse of the venue model (kind 15): a mesh from the
// ellipse source and a planar elliptic OpenCASCADE face that takes its
// rotation from the property record. Width runs along x, depth along y.
#pragma once

#include "Graphics/QelPrimitiveObject.h"

class QelEllipse : public QelPrimitiveObject
{
public:
    QelEllipse();

    bool Initialize() override;
    void GetScaleInTransform(vtkTransform *t) override;
    void GetScaleFromTransform() override;
    void UpdateOCCShape() override;

protected:
    const char *ClassName() const override { return "QelEllipse"; }
    QelPrimitiveObject *CreateSame() const override { return new QelEllipse(); }
    bool InputBeforeTransform() const override { return true; }

private:
    float width;
    float depth;
};
