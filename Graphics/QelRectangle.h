// The flat, horizontal rectangle of the venue model (kind 6): a four-corner
// polygon mesh and a planar OpenCASCADE face. Depth runs along x, width
// along y, the plane at the centre's z.
#pragma once

#include "Graphics/QelPrimitiveObject.h"

class QelRectangle : public QelPrimitiveObject
{
public:
    QelRectangle();
    ~QelRectangle() override;

    bool Initialize() override;
    void CalculateCenterAndSideReferencePoints() override;
    void GetScaleInTransform(vtkTransform *t) override;
    void GetScaleFromTransform() override;
    void UpdateOCCShape() override;

protected:
    const char *ClassName() const override { return "QelRectangle"; }
    QelPrimitiveObject *CreateSame() const override { return new QelRectangle(); }

private:
    float width;
    float depth;
    vtkPoints *cornerPoints = nullptr;
};
