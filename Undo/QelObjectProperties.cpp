/*
 * Frees what a saved object record owns when the record dies: its VTK objects by giving up a
 * reference, its shape and array copies by deleting them. The array headers are included because
 * delete needs the complete types to run their destructors.
 */
#include "Undo/QelObjectProperties.h"

#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"

#include <TopoDS_Shape.hxx>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

namespace {
// Delete() drops only this record's reference, so a VTK object that something else has registered
// lives on.
template <typename T>
void releaseVtk(T *&object)
{
    if (object) {
        object->Delete();
        object = nullptr;
    }
}

template <typename T>
void release(T *&object)
{
    delete object;
    object = nullptr;
}
} // namespace

QelObjectProperties::~QelObjectProperties()
{
    releaseVtk(transform);
    releaseVtk(polyData);
    releaseVtk(freeDrawPoints);
    releaseVtk(previousPoints);
    release(shape);
    // Each array copy takes its anchor and cabinet records with it.
    release(flownArray);
    release(groundStackedArray);
    release(pointSourceArray);
    release(nPointSourceArray);
    release(individualArray);
    release(kolArray);
    release(gradientArray);
}
