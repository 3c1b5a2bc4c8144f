// The upright prism over half a regular octagon (kind 9): a straight back
// edge, two half sides and three whole sides. Built shape first; its outline
// is the render mesh. Width is across flats (y), the x extent is half of it.
#pragma once

#include "Graphics/QelPrimitiveObject.h"

#include <QList>

class QelHalfOctagon : public QelPrimitiveObject
{
public:
    QelHalfOctagon();

    bool Initialize() override;
    void CalculateCenterAndSideReferencePoints() override;
    void GetScaleInTransform(vtkTransform *t) override;
    void GetScaleFromTransform() override;
    void UpdateMappers() override {}
    void UpdateOCCShape() override;

    // Indices of the mesh points the model views treat as corners; picked
    // points at or past FirstReferencePointIndex are accepted as well.
    QList<int> getEndPoints() const { return endPoints; }
    static constexpr int FirstReferencePointIndex = 312;

protected:
    const char *ClassName() const override { return "QelHalfOctagon"; }
    QelPrimitiveObject *CreateSame() const override { return new QelHalfOctagon(); }
    bool UsesDataMapper() const override { return false; }

private:
    QList<int> endPoints;
};
