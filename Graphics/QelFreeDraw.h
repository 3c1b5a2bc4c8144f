// A free drawing (scene object kind 23): an outline drawn vertex by vertex in
// a model view or entered as coordinates, either an open polyline or a closed
// planar polygon shown filled. Keeps its vertices twice, in object
// coordinates (followed by the snapping points once finished) and in world
// coordinates, with the line and polygon cells over them. While drawn, the
// project holds it as its current free drawing and forwards every step of the
// free-draw tool to AddPoint. Owned by its layer; GUI thread, except that the
// mesh worker calls BuildOCCShape and IsPlanarSurface while the GUI waits.
#pragma once

#include "Graphics/QelObject.h"
#include "Graphics/QelViewTypes.h"

#include <QVector3D>

#include <cstdint>
#include <vector>

class vtkPolygon;

class QelFreeDraw : public QelObject
{
public:
    QelFreeDraw();
    ~QelFreeDraw() override;

    vtkDataSet *GetData(const bool &flag) override;
    vtkDataSet *GetDataAsItIs() override;
    void CalculateCenterAndSideReferencePoints() override;
    bool Initialize() override;
    void Update(std::vector<vtkRenderWindowInteractor *> interactors, bool singleView) override;
    void SetInput(vtkDataSet *input) override;
    vtkActor *GetActor() override;
    QelObject *GetClone(bool freshIdentity) override;
    vtkDataSet *GetCloneData() override;
    void GetScaleInTransform(vtkTransform *t) override;
    void UpdatePropertiesWithTransform() override;
    void GetScaleFromTransform() override;
    bool IsClosedSurface() override { return closedSurface; }
    void ToggleAppearance(const QEL_ACTOR_REPRESENTATION &r) override;
    void UpdateMappers() override;
    void UpdateOCCShape() override {}
    bool BuildOCCShape(TopoDS_Shape &output) override;
    bool IsPlanarSurface() override;

    // One drawing step at the world point (x, y, z); false only when an added
    // vertex lands on a placed one (then nothing else changes).
    bool AddPoint(double x, double y, double z, QEL_FREE_DRAW_OPERATIONS operation);
    // Replaces the outline by the world vertices xyz (x, y, z per vertex; a
    // trailing partial triple is ignored) and ends any drawing. closed makes
    // a polygon of three vertices or more; fewer stay an open polyline.
    void AddPoints(const std::vector<float> &xyz, bool closed);
    // Restores an earlier outline of world vertices (null: nothing). While
    // drawing an open outline, a floating vertex follows the points: cursor
    // when points holds more vertices than the object, else its last one.
    // reopen shows a closed outline open.
    void RevertToPoints(vtkPoints *points, bool closed, bool reopen, QVector3D cursor);
    // Appends x, y, z of every world vertex; does not clear out first.
    void GetPoints(std::vector<float> &out);
    vtkPoints *GetVTKPoints() const { return worldPoints; }
    // Empties out and fills it with the world vertices taken back through the
    // object transform.
    void GetOriginalPoints(vtkPoints *out);
    bool IsDrawingInProgress() const { return drawingInProgress; }
    // A duplicate of the actor of view 1, attached to interactor with t for
    // its handle when both are given. The caller owns it.
    QelActor *GetDuplicateActor(vtkRenderWindowInteractor *interactor, vtkTransform *t);

private:
    QelActor *Actor() const;
    // Sets local vertex index to p, appending when the list ends there.
    void SetLocalVertex(vtkIdType index, const double *p);
    // Keeps the first count vertices of the local list.
    void KeepLocalVertices(vtkIdType count);
    // Point normals of surfaceData (point normals on, cell normals off).
    void ComputeSurfaceNormals();
    // lineData shows the local vertices with lineCells (and no polygon).
    void ShowLines();
    // lineData becomes a copy of surfaceData on the local vertex list, so
    // that snapping points appended later belong to both.
    void ShowSurface();
    // Marks the data, the actor's mapper and the actor as modified.
    void MarkDrawn();
    // A closed loop of line cells over vertices 0 to k - 1 and the polygon
    // of them (closing cell left out unless closing).
    void BuildCells(vtkIdType k, bool closing, bool withPolygon);
    // Shared end of AddPoints and RevertToPoints.
    void FinishReplacedOutline();

    QelActor *actor = nullptr;
    vtkPolyData *data = nullptr;
    vtkPoints *localPoints = nullptr;
    vtkPoints *worldPoints = nullptr;
    vtkCellArray *lineCells = nullptr;
    vtkCellArray *polygonCells = nullptr;
    vtkPolygon *polygon = nullptr;
    std::int32_t lastPointIndex = 0;
    vtkPolyData *lineData = nullptr;
    vtkPolyData *surfaceData = nullptr;
    bool closedSurface = false;
    bool drawingInProgress = false;
};
