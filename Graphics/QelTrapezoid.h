// The upright prism over an isosceles trapezoid (kind 11): back edge width at
// x = -depth/2, front edge width2 at x = +depth/2. Unlike the other
// primitives it rebuilds its 24 mesh points whenever its size changes instead
// of scaling through the transform.
#pragma once

#include "Graphics/QelPrimitiveObject.h"

class QelTrapezoid : public QelPrimitiveObject
{
public:
    QelTrapezoid();
    ~QelTrapezoid() override;

    vtkDataSet *GetData(const bool &flag) override;
    bool WorldPolygonCount(int &count) override;
    bool Initialize() override;
    void CalculateCenterAndSideReferencePoints() override;
    void GetScaleInTransform(vtkTransform *t) override;
    void GetScaleFromTransform() override;
    void UpdateOCCShape() override;

    // Recomputes the 24 mesh points from the dimensions and the centre.
    void UpdateGeometry();

protected:
    const char *ClassName() const override { return "QelTrapezoid"; }
    QelPrimitiveObject *CreateSame() const override { return new QelTrapezoid(); }

private:
    float width;
    float width2;
    float height;
    float depth;
    vtkPoints *meshPoints = nullptr;
};
