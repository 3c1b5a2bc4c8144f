// The upright solid cylinder of the venue model (kind 5), built shape first:
// the OpenCASCADE cylinder's outline is the render mesh, and a triangulated
// copy of its faces is the surface mesh the surface representation shows.
#pragma once

#include "Graphics/QelPrimitiveObject.h"

class QelCylinder : public QelPrimitiveObject
{
public:
    QelCylinder();

    vtkDataSet *GetData(const bool &flag) override;
    bool Initialize() override;
    void GetScaleInTransform(vtkTransform *t) override;
    void GetScaleFromTransform() override;
    void ToggleAppearance(const QEL_ACTOR_REPRESENTATION &r) override;
    void UpdateMappers() override;
    void UpdateOCCShape() override;

protected:
    const char *ClassName() const override { return "QelCylinder"; }
    QelPrimitiveObject *CreateSame() const override { return new QelCylinder(); }
    bool UsesDataMapper() const override { return false; }
    void MeshSurface() override;
    vtkPolyData *BuildSurfaceMesh() override;
    void InstallSurfaceMesh(vtkPolyData *mesh) override;
};
