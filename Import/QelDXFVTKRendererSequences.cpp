// Polylines and polyface meshes of the DXF renderer. They arrive as a
// sequence (the polyline, its vertices and face records, then its end), are
// buffered, and are drawn as straight segments with a mid point each when
// the sequence ends.
#include "Import/QelDXFVTKRenderer.h"

#include "Import/QelDXFGeometry.h"

#include <vtkFloatArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <iterator>

void QelDXFVTKRenderer::AddPolyline(const QelDXFPolyline &polyline)
{
    QelDXFGeometry::Trace(QStringLiteral("Quitting AddPolyline"));
    EndSequence();
    inPolyline = true;
    closedFlag = (polyline.flags & QEL_DXF_POLYLINE_CLOSED) != 0;
}

void QelDXFVTKRenderer::AddVertex(const QelDXFVertex &vertex)
{
    const double f = conversionFactor;
    sequenceVertices->InsertNextPoint(vertex.x * f, vertex.y * f, vertex.z * f);
    sequenceColours->InsertNextValue(EntityColour());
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
    vtkPolyData *target = nullptr;
    const bool drawsSomething = faceIndices.empty() ? count > 0 : faceIndices.size() >= 4;
    if (drawsSomething)
        target = TargetFor("TRIANGLE");

    auto segment = [&](vtkIdType from, vtkIdType to) {
        double start[3], end[3];
        sequenceVertices->GetPoint(from, start);
        sequenceVertices->GetPoint(to, end);
        QelDXFGeometry::AddSegment(target, start, end, sequenceColours->GetValue(from),
                                   sequenceColours->GetValue(to));
        CalculateMidPointOfLine(start, end);
    };

    if (target && faceIndices.empty()) {
        for (vtkIdType i = 0; i + 1 < count; ++i)
            segment(i, i + 1);
        if (closedFlag)
            segment(count - 1, 0);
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

    sequenceVertices->Reset();
    sequenceColours->Reset();
    faceIndices.clear();
    closedFlag = false;
    inPolyline = false;
    QelDXFGeometry::Trace(QStringLiteral("Exiting EndSequence"));
}
