// A venue object whose geometry is a modifier's result (kind 18): an
// OpenCASCADE shape with the reference copy every placement is applied to
// anew, the outline poly data made of it, and the faces of the shape meshed
// for the surface representation. Owned by its layer.
#pragma once

#include "Graphics/QelObject.h"

class QelModifiedObject : public QelObject
{
public:
    QelModifiedObject();
    ~QelModifiedObject() override;

    vtkDataSet *GetData(const bool &flag) override;
    vtkDataSet *GetDataAsItIs() override { return modifiedData; }
    vtkDataSet *GetUntransformedData() override { return modifiedData; }
    bool Initialize() override;
    void Update(std::vector<vtkRenderWindowInteractor *> interactors, bool previewOnly) override;
    void SetInput(vtkDataSet *data) override;
    vtkActor *GetActor() override;
    vtkDataSet *GetCloneData() override;
    void ToggleAppearance(const QEL_ACTOR_REPRESENTATION &r) override;
    void UpdateMappers() override;
    void UpdateOCCShape() override;

    // Replaces the reference shape by a copy of s (a null or empty s is ignored).
    void SetRefShape(TopoDS_Shape *s);
    TopoDS_Shape *GetRefShape() const { return referenceShape; }
    QelActor *GetDuplicateActor(vtkRenderWindowInteractor *interactor);

private:
    QelActor *Primary() const;

    vtkDataSet *modifiedData = nullptr;
    QelActor *modifiedActor = nullptr;
    TopoDS_Shape *referenceShape = nullptr;
};
