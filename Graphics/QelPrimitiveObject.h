// What the six venue primitives (cuboid, cylinder, rectangle, half-octagon,
// trapezoid, ellipse) share: the primary actor and the render mesh built once
// at the reference size and placed by the transform, the actors of the four
// views, mesh adoption, clones, appearance, mappers, reference points and the
// rotation of the world-space OpenCASCADE shape. Abstract; owned by a layer.
#pragma once

#include "Graphics/QelObject.h"

#include <vector>

class vtkPolyData;

class QelPrimitiveObject : public QelObject
{
public:
    ~QelPrimitiveObject() override;

    vtkDataSet *GetData(const bool &flag) override;
    vtkDataSet *GetDataAsItIs() override { return dataSet; }
    void Update(std::vector<vtkRenderWindowInteractor *> interactors, bool preview) override;
    void SetInput(vtkDataSet *input) override;
    vtkActor *GetActor() override;
    QelObject *GetClone(bool keepNewIdentity) override;
    vtkDataSet *GetCloneData() override;
    // GetData(false) of every kind moves the points of a copy of the render
    // mesh and keeps its cells: poly data keeps its polygons.
    bool WorldPolygonCount(int &count) override;
    void ToggleAppearance(const QEL_ACTOR_REPRESENTATION &r) override;
    void UpdateMappers() override;

    // A duplicate of the primary actor, shown on interactor with transform
    // for its handle when both are given. The caller owns it.
    QelActor *GetDuplicateActor(vtkRenderWindowInteractor *interactor, vtkTransform *t);

    // While held, a kind that triangulates its shape's faces for the surface
    // representation (the cylinder) leaves that surface stale in
    // UpdateMappers and builds it only where the surface is asked for (drawn,
    // or read through GetData(true)); letting go builds a stale surface once,
    // from the shape as it then stands, as an unheld UpdateMappers would,
    // where views already draw the object as a surface. An object no view
    // draws yet, or one drawn as a wireframe (the render mesh), keeps its
    // surface stale until it is first drawn as a surface or read: the shape no
    // longer changes unseen, so that surface is the one letting go would have
    // built. An object re-created from a file is reshaped several times before
    // it stands, and only its last surface is ever kept; a project opened
    // without views, or with the project's default wireframe look, triangulates
    // none.
    void HoldSurfaceMesh(bool hold);

    // The stale surfaces of objects about to be drawn as surfaces, built at
    // once: each object's mesh on a thread of its own (as many as the
    // process may run on), then installed here, on the calling thread, in
    // list order; the same meshes FreshenSurface builds one after the other.
    // Objects of one shape (its faces keep the triangulation the first made)
    // are built one after the other, in list order, on one thread; an object
    // whose build failed is left to its own FreshenSurface.
    static void FreshenSurfaces(const std::vector<QelPrimitiveObject *> &objects);

    // While held, a reshaping (UpdateOCCShape) leaves the shape as it stands
    // once the render mesh exists; the kinds whose render mesh is made from
    // their first shape (the cylinder, the half-octagon) still build that
    // one. Letting go builds nothing: the holder builds the shape once, from
    // the state it then has. An object re-created from a file is reshaped
    // three times (its default size, its placement, its stored size), and
    // nothing reads its shape before the last: it is built once.
    void HoldShape(bool hold) { shapeHeld = hold; }
    // Off, HoldShape holds nothing and every reshaping builds the shape, as
    // before holds existed; on by default. Tests compare the two.
    static void SetShapeHoldsHonoured(bool honoured);

protected:
    QelPrimitiveObject(QEL_OBJECT_TYPE kind, QEL_SCALE_CONSTRAINTS scaleConstraint, bool planar);

    // The class name used in log lines ("QelCuboid").
    virtual const char *ClassName() const = 0;
    // A new, default object of the same class.
    virtual QelPrimitiveObject *CreateSame() const = 0;
    // Whether the primary actor draws through the object's data mapper
    // (otherwise it gets its own mapper on the data set).
    virtual bool UsesDataMapper() const { return true; }
    // Whether GetClone sets the clone's input before its transform.
    virtual bool InputBeforeTransform() const { return false; }

    // Appends edge midpoints, the centre and (faceCentres) the polygon centres
    // of the mesh as snapping points; tag names the primitive in trace lines.
    void AppendReferencePoints(const QString &tag, const QString &errorText, bool faceCentres);
    // World centre of the mesh (GetData), or the record position.
    void CentreFromData(double *centre);
    // Centre of the primary actor, or the record position.
    void CentreFromActor(double *centre);
    // Turns s about the axis through centre by the orientation of the
    // object's transform and makes it the object's shape. A failure keeps the
    // previous shape and is logged.
    void PlaceShape(const TopoDS_Shape &s, const double *centre);
    // Logs an OpenCASCADE failure of op; the shape stays as it was.
    void LogShapeFailure(const char *op, const char *message);

    // True where UpdateOCCShape is to leave the shape as it stands: held,
    // with the render mesh made.
    bool ShapeHeld() const;
    // True while the shape is held (honoured), render mesh or not: a shape
    // built now only to make the render mesh from is replaced by the
    // holder's build, so nothing else reads it.
    bool ShapeHoldAsked() const;

    // The primary actor while it heads view list 1, else null.
    QelActor *Primary() const;

    // True while the surface mesh is held; the surface is then noted stale.
    bool DeferSurfaceMesh();
    // The stale surface, built now (by MeshSurface) where it is asked for.
    void FreshenSurface();
    // The surface built now, whether stale or not (an unheld UpdateMappers).
    void RemeshSurface();
    // Triangulates the shape's faces into the surface mesh; only kinds with
    // a separate surface mesh have one.
    virtual void MeshSurface() {}
    // The two halves of MeshSurface for kinds with a surface mesh: the mesh
    // built from the shape alone, touching no mapper or actor (safe on any
    // thread while nothing else changes the shape; a new reference, or null
    // without a shape), and the mesh made the surface mesh (GUI thread).
    virtual vtkPolyData *BuildSurfaceMesh() { return nullptr; }
    virtual void InstallSurfaceMesh(vtkPolyData *) {}

    QelActor *primaryActor = nullptr;
    vtkDataSet *dataSet = nullptr;

private:
    bool surfaceMeshHeld = false;
    bool surfaceMeshStale = false;
    bool shapeHeld = false;
};
