// Polylines and polyface meshes of the DXF renderer. They arrive as a
// sequence (the polyline, its vertices and face records, then its end), are
// buffered, and are drawn as straight segments with a mid point each when
// the sequence ends, on the polyline's layer. A flat polyline lies in its
// entity coordinate system at its elevation; one with a thickness is drawn
// as the outline, the outline moved by the thickness and an edge between
// the two at each vertex.
#include "Import/QelDXFVTKRenderer.h"

#include "Import/QelDXFGeometry.h"

#include <vtkFloatArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <iterator>
#include <vector>

namespace {

// The segments of the sequence being drawn: their ends (x, y, z), one colour
// number per end, and their mid points.
struct SequenceSegments {
    std::vector<double> ends;
    std::vector<float> colours;
    std::vector<double> mids;
};

// Emptied for the next sequence; their storage is kept from one to the next.
// Not inlined, for the reason CurvePoints is not.
__attribute__((noinline)) SequenceSegments &GatheredSegments()
{
    thread_local SequenceSegments run;
    run.ends.clear();
    run.colours.clear();
    run.mids.clear();
    return run;
}

} // namespace

void QelDXFVTKRenderer::AddPolyline(const QelDXFPolyline &polyline)
{
    QelDXFGeometry::Trace(QStringLiteral("Quitting AddPolyline"));
    EndSequence();
    inPolyline = true;
    closedFlag = (polyline.flags & QEL_DXF_POLYLINE_CLOSED) != 0;
    sequenceLayer = currentLayer;
    sequenceColour = EntityColour();
    const int inSpace = QEL_DXF_POLYLINE_3D | QEL_DXF_POLYLINE_MESH | QEL_DXF_POLYLINE_POLYFACE;
    sequenceFlat = (polyline.flags & inSpace) == 0;
    sequenceFrame = QelDXFGeometry::FrameOf(polyline.extrusionX, polyline.extrusionY, polyline.extrusionZ);
    sequenceElevation = polyline.elevation;
    sequenceThickness = sequenceFlat ? polyline.thickness : 0.0;
}

void QelDXFVTKRenderer::AddVertex(const QelDXFVertex &vertex)
{
    const double f = conversionFactor;
    double p[3] = {vertex.x, vertex.y, vertex.z};
    if (inPolyline && sequenceFlat) {
        p[2] = sequenceElevation;
        QelDXFGeometry::ToWorld(sequenceFrame, p);
    }
    sequenceVertices->InsertNextPoint(p[0] * f, p[1] * f, p[2] * f);
    // A vertex without a colour of its own has its polyline's.
    sequenceColours->InsertNextValue(inPolyline && currentColour == 256 ? sequenceColour : EntityColour());
}

void QelDXFVTKRenderer::AddPolyFaceMesh(const QelDXFPolyFace &face)
{
    if (!inPolyline)
        return;
    faceIndices.insert(faceIndices.end(), std::begin(face.index), std::end(face.index));
}

void QelDXFVTKRenderer::EndSequence()
{
    QelDXFGeometry::Trace(QStringLiteral("Inside EndSequence"));
    const vtkIdType count = sequenceVertices->GetNumberOfPoints();
    if (count == 0 && faceIndices.empty()) {
        // Nothing to draw (a polyline ends the sequence before it, open or not): only the state goes.
        closedFlag = false;
        inPolyline = false;
        sequenceLayer.clear();
        sequenceFlat = false;
        sequenceThickness = 0.0;
        QelDXFGeometry::Trace(QStringLiteral("Exiting EndSequence"));
        return;
    }
    vtkPolyData *target = nullptr;
    vtkPolyData *midPoints = nullptr;
    const bool drawsSomething = faceIndices.empty() ? count > 0 : faceIndices.size() >= 4;
    // A polyline is drawn on its own layer; vertices without one on the current layer.
    const std::string &layer = inPolyline ? sequenceLayer : currentLayer;
    if (drawsSomething && inBlock) {
        CreateInsertPolyData();
        target = blockGeometry;
    } else if (drawsSomething) {
        target = LayerEntry("TRIANGLE", layer);
        midPoints = LayerEntry("MID_POINT", layer);
    }
    const float midColour = inPolyline ? sequenceColour : EntityColour();
    // The thickness moves a copy of the outline along the frame's z axis.
    double lift[3] = {0.0, 0.0, 0.0};
    if (sequenceThickness != 0.0 && inPolyline && faceIndices.empty()) {
        const double t = sequenceThickness * conversionFactor;
        for (int i = 0; i < 3; ++i)
            lift[i] = sequenceFrame.az[i] * t;
    }
    const bool lifted = lift[0] != 0.0 || lift[1] != 0.0 || lift[2] != 0.0;

    // The segments and their mid points are gathered, then appended at once.
    // Block geometry takes no snap points: they would lie in block coordinates.
    SequenceSegments &run = GatheredSegments();
    auto segmentBetween = [&](const double start[3], const double end[3], float startColour, float endColour) {
        run.ends.insert(run.ends.end(), start, start + 3);
        run.ends.insert(run.ends.end(), end, end + 3);
        run.colours.push_back(startColour);
        run.colours.push_back(endColour);
        if (midPoints) {
            for (int i = 0; i < 3; ++i)
                run.mids.push_back(double(float((start[i] + end[i]) / 2.0)));
        }
    };
    auto segment = [&](vtkIdType from, vtkIdType to) {
        double start[3], end[3];
        sequenceVertices->GetPoint(from, start);
        sequenceVertices->GetPoint(to, end);
        segmentBetween(start, end, sequenceColours->GetValue(from), sequenceColours->GetValue(to));
        if (lifted) {
            for (int i = 0; i < 3; ++i) {
                start[i] += lift[i];
                end[i] += lift[i];
            }
            segmentBetween(start, end, sequenceColours->GetValue(from), sequenceColours->GetValue(to));
        }
    };

    if (target && faceIndices.empty()) {
        for (vtkIdType i = 0; i + 1 < count; ++i)
            segment(i, i + 1);
        if (closedFlag)
            segment(count - 1, 0);
        for (vtkIdType i = 0; lifted && i < count; ++i) {
            double bottom[3], top[3];
            sequenceVertices->GetPoint(i, bottom);
            for (int k = 0; k < 3; ++k)
                top[k] = bottom[k] + lift[k];
            const float colour = sequenceColours->GetValue(i);
            segmentBetween(bottom, top, colour, colour);
        }
    } else if (target) {
        for (size_t face = 0; face + 3 < faceIndices.size(); face += 4) {
            const int *corner = &faceIndices[face];
            const int corners = corner[3] == 0 ? 3 : 4;
            for (int j = 0; j < corners; ++j) {
                if (corner[j] <= 0)
                    continue;
                const vtkIdType from = corner[j] - 1;
                const vtkIdType next = corner[(j + 1) % corners];
                const vtkIdType to = (next < 0 ? -next : next) - 1;
                // An index past the buffered vertices, or a 0 where an edge should
                // end, names no vertex: that one edge is left out.
                if (from >= count || to < 0 || to >= count)
                    continue;
                segment(from, to);
            }
        }
    }

    if (target)
        QelDXFGeometry::AddSegments(target, run.ends.data(), run.colours.data(), run.colours.size());
    if (midPoints)
        QelDXFGeometry::AddVertices(midPoints, run.mids.data(), run.mids.size() / 3, midColour);

    sequenceVertices->Reset();
    sequenceColours->Reset();
    faceIndices.clear();
    closedFlag = false;
    inPolyline = false;
    sequenceLayer.clear();
    sequenceFlat = false;
    sequenceThickness = 0.0;
    QelDXFGeometry::Trace(QStringLiteral("Exiting EndSequence"));
}
