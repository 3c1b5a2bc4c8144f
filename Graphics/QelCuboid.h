// The solid box of the venue model (kind 2): a cube-source mesh at the
// reference size and an OpenCASCADE box in world coordinates. Depth runs
// along x, width along y, height along z.
#pragma once

#include "Graphics/QelPrimitiveObject.h"

class QelCuboid : public QelPrimitiveObject
{
public:
    QelCuboid();

    bool Initialize() override;
    void CalculateCenterAndSideReferencePoints() override;
    void GetScaleInTransform(vtkTransform *t) override;
    void GetScaleFromTransform() override;
    void UpdateOCCShape() override;

    // The plane through the centre that a mirrored box is reflected in
    // (0 x, 1 y, 2 z; any other value none).
    void SetMirrorAxis(int axis) { mirrorAxis = axis; }
    int GetMirrorAxis() const { return mirrorAxis; }

protected:
    const char *ClassName() const override { return "QelCuboid"; }
    QelPrimitiveObject *CreateSame() const override { return new QelCuboid(); }

private:
    double depth;
    double width;
    double height;
    int mirrorAxis = 0;
};
