// The ruler of a plan or elevation view: a line along the bottom and one along
// the left edge of the view, on the view's reference plane, numbered at grid
// divisions in the current distance unit. Owned by the view's grid, which
// shows it in views of type 1 to 7 and recomputes it at every grid update.
// GUI thread only.
#pragma once

#include "Graphics/QelViewTypes.h"

#include <vtkSmartPointer.h>

#include <cstdint>

class vtkActor;
class vtkActor2D;
class vtkDoubleArray;
class vtkLabeledDataMapper;
class vtkPoints;
class vtkPolyData;
class vtkRenderWindowInteractor;
class vtkRenderer;

class QelRuler
{
public:
    QelRuler();
    ~QelRuler();

    QelRuler(const QelRuler &) = delete;
    QelRuler &operator=(const QelRuler &) = delete;

    // Adds the four actors to, or removes them from, the current renderer of
    // the interactor's style, and flips the visible flag.
    void ToggleVisibility(vtkRenderWindowInteractor *interactor);
    int IsVisible() const { return visible; }

    // Rebuilds lines and labels for a cell size spacing (metres) whose
    // on-screen length is divisionLength pixels. Nothing without an interactor.
    void CalculateMarkers(vtkRenderWindowInteractor *interactor, double spacing, QEL_VIEW_TYPES view,
                          double divisionLength);

    // Read by the views and tests.
    vtkActor *GetBottomLineActor() const { return bottomLineActor; }
    vtkActor *GetLeftLineActor() const { return leftLineActor; }
    vtkActor2D *GetBottomLabelActor() const;
    vtkActor2D *GetLeftLabelActor() const;
    vtkPoints *GetBottomLabelPoints() const { return bottomLabelPoints; }
    vtkPoints *GetLeftLabelPoints() const { return leftLabelPoints; }
    vtkPoints *GetBottomLinePoints() const { return bottomLinePoints; }
    vtkPoints *GetLeftLinePoints() const { return leftLinePoints; }
    vtkDoubleArray *GetBottomValues() const { return bottomValues; }
    vtkDoubleArray *GetLeftValues() const { return leftValues; }
    vtkLabeledDataMapper *GetBottomLabelMapper() const;
    vtkLabeledDataMapper *GetLeftLabelMapper() const;

private:
    void AddActorsTo(vtkRenderer *renderer);
    // The numbers' mappers and actors, made when first needed: a labelled
    // mapper makes fifty text mappers at once, and most views' rulers are
    // never shown.
    void MakeLabels() const;

    vtkActor *bottomLineActor = nullptr;
    vtkActor *leftLineActor = nullptr;
    mutable vtkActor2D *leftLabelActor = nullptr;
    mutable vtkActor2D *bottomLabelActor = nullptr;
    vtkPoints *bottomLabelPoints = nullptr;
    vtkPoints *leftLabelPoints = nullptr;
    vtkPoints *bottomLinePoints = nullptr;
    vtkPoints *leftLinePoints = nullptr;
    vtkDoubleArray *leftValues = nullptr;
    vtkDoubleArray *bottomValues = nullptr;
    vtkPolyData *bottomLabelData = nullptr;
    vtkPolyData *leftLabelData = nullptr;
    vtkPolyData *bottomLineData = nullptr;
    vtkPolyData *leftLineData = nullptr;
    mutable vtkSmartPointer<vtkLabeledDataMapper> bottomLabelMapper;
    mutable vtkSmartPointer<vtkLabeledDataMapper> leftLabelMapper;
    std::int32_t visible = 0;
    bool addedToRenderer = false;
};

// The current renderer of the interactor's style, or null.
vtkRenderer *StyleRenderer(vtkRenderWindowInteractor *interactor);

// Maps the display points (display[0], display[1]) and (display[2],
// display[3]) onto the reference plane of the interactor's style: world[0..2]
// and world[3..5] receive the points whose rays meet the plane; the others keep
// what the caller put there.
void CalculateWorldSpacePoints(vtkRenderWindowInteractor *interactor, const double *display, double *world);
