// The entities and tables of a drawing as QelDXF hands them to its renderer:
// each handler takes the groups read for one entity (QelDXF.cpp reads them)
// into the renderer's record of that kind.
#include "Import/QelDXF.h"

#include "Import/QelDXFGeometry.h"
#include "Import/QelDXFVTKRenderer.h"

#include <algorithm>
#include <string>

// Fills a plain record from the groups gathered for one entity or table entry and passes it
// straight to the renderer, so calls must come in file order. Absent groups take the default given
// at the lookup. Some calls form brackets: entities between AddBlock and EndBlock belong to that
// block, and vertices follow their AddPolyline until EndSequence. Splines and lightweight
// polylines also draw on buffers filled before the call (splineBuffer, vertexBuffer with
// vertexCount and vertexIndex). Records without a needed name or enough points are held back, and
// for splines and dimensions that is counted.
void QelDXF::AddLayer()
{
    QelDXFLayerInfo info;
    info.name = GetGroupValue(2, std::string());
    info.flags = GetGroupValue(70, 0);
    if (!info.name.empty())
        renderer->AddLayer(info);
}

void QelDXF::AddBlock()
{
    QelDXFBlock block;
    block.name = GetGroupValue(2, std::string());
    block.flags = GetGroupValue(70, 0);
    ReadTriple(10, block.baseX, block.baseY, block.baseZ);
    // Inserts and dimensions refer to a block by its name, so one without a name could not be
    // placed.
    if (!block.name.empty())
        renderer->AddBlock(block);
}

void QelDXF::EndBlock()
{
    renderer->EndBlock();
}

void QelDXF::AddHeaderParameter()
{
    if (groupCount == 0)
        return;
    // The lowest group code decides the variable's type, whatever order the groups came in: 10, 20
    // and 30 give 10 and so a vector, a lone 70 gives an integer. Codes outside the ranges below,
    // such as 9 or 11 to 39, set nothing.
    int smallest = groups[0].code;
    for (size_t i = 1; i < groupCount; ++i)
        smallest = std::min(smallest, groups[i].code);
    if (smallest >= 1 && smallest <= 8) {
        renderer->SetVariableString(variableName, GetGroupValue(smallest, std::string()), smallest);
    } else if (smallest == 10) {
        const double x = GetGroupValue(10, 0.0);
        const double y = GetGroupValue(20, 0.0);
        const double z = GetGroupValue(30, 0.0);
        renderer->SetVariableVector(variableName, x, y, z, 10);
    } else if (smallest >= 40 && smallest <= 59) {
        renderer->SetVariableDouble(variableName, GetGroupValue(smallest, 0.0), smallest);
    } else if (smallest >= 60 && smallest <= 99) {
        renderer->SetVariableInt(variableName, GetGroupValue(smallest, 0), smallest);
    } else if (smallest >= 100) {
        renderer->SetVariableString(variableName, GetGroupValue(smallest, std::string()), smallest);
    }
}

void QelDXF::AddPoint()
{
    QelDXFPoint point;
    ReadTriple(10, point.x, point.y, point.z);
    renderer->AddPoint(point);
}

void QelDXF::AddLine()
{
    QelDXFLine line;
    ReadTriple(10, line.startX, line.startY, line.startZ);
    ReadTriple(11, line.endX, line.endY, line.endZ);
    renderer->AddLine(line);
}

void QelDXF::AddPolyline()
{
    QelDXFPolyline polyline;
    polyline.vertexCount = vertexCount;
    polyline.mVertexCount = GetGroupValue(71, 0);
    polyline.nVertexCount = GetGroupValue(72, 0);
    polyline.flags = GetGroupValue(70, 0);
    // The two kinds differ in where the elevation stands (group 38 or 30) and in who delivers the
    // vertices.
    const bool lightweight = currentKind == KIND_LWPOLYLINE;
    // A lightweight polyline is always flat.
    if (lightweight)
        polyline.flags &= ~(QEL_DXF_POLYLINE_3D | QEL_DXF_POLYLINE_MESH | QEL_DXF_POLYLINE_POLYFACE);
    polyline.elevation = GetGroupValue(lightweight ? 38 : 30, 0.0);
    polyline.thickness = GetGroupValue(39, 0.0);
    ReadTriple(210, polyline.extrusionX, polyline.extrusionY, polyline.extrusionZ, 1.0);
    renderer->AddPolyline(polyline);
    // Bounds the loop below by the last vertex index reached: a count of 5 with vertexIndex 2
    // sends three vertices, and an index of -1 sends none. The member itself is lowered, not a
    // copy.
    vertexCount = std::min(vertexCount, vertexIndex + 1);
    // The vertices of other polylines arrive through AddVertex and are closed by EndSequence, so
    // nothing more is due here.
    if (currentKind != KIND_LWPOLYLINE)
        return;
    for (int i = 0; i < vertexCount; ++i) {
        // Four doubles per vertex: x, y, z and bulge, so vertex 2 starts at element 8.
        const double *v = &vertexBuffer[size_t(i) * 4];
        QelDXFVertex vertex;
        vertex.x = float(v[0]);
        vertex.y = float(v[1]);
        vertex.z = float(v[2]);
        vertex.bulge = v[3];
        renderer->AddVertex(vertex);
    }
    // A lightweight polyline holds its vertices itself, so its sequence is closed here.
    renderer->EndSequence();
}

void QelDXF::AddVertex()
{
    const int flags = GetGroupValue(70, 0);
    // Bit 128 without bit 64 marks a face record of a polyface mesh, which has corner indices in
    // place of a position. Flags of 128 go this way; 192 (128 + 64) is a mesh vertex with
    // coordinates and goes on below.
    if ((flags & 128) && !(flags & 64)) {
        QelDXFPolyFace face;
        for (int i = 0; i < 4; ++i)
            face.index[i] = GetGroupValue(71 + i, 0);
        renderer->AddPolyFaceMesh(face);
        return;
    }
    QelDXFVertex vertex;
    ReadTriple(10, vertex.x, vertex.y, vertex.z);
    vertex.bulge = GetGroupValue(42, 0.0);
    renderer->AddVertex(vertex);
}

void QelDXF::AddArc()
{
    QelDXFArc arc;
    ReadTriple(10, arc.centreX, arc.centreY, arc.centreZ);
    // An arc without extrusion groups has none at all (the renderer draws it as +z).
    ReadTriple(210, arc.extrusionX, arc.extrusionY, arc.extrusionZ, 0.0);
    arc.radius = GetGroupValue(40, 0.0);
    arc.startAngle = GetGroupValue(50, 0.0);
    arc.endAngle = GetGroupValue(51, 0.0);
    renderer->AddArc(arc);
}

void QelDXF::AddCircle()
{
    QelDXFCircle circle;
    ReadTriple(10, circle.centreX, circle.centreY, circle.centreZ);
    ReadTriple(210, circle.extrusionX, circle.extrusionY, circle.extrusionZ, 1.0);
    circle.radius = GetGroupValue(40, 0.0);
    renderer->AddCircle(circle);
}

void QelDXF::AddEllipse()
{
    QelDXFEllipse ellipse;
    ReadTriple(10, ellipse.centreX, ellipse.centreY, ellipse.centreZ);
    ReadTriple(11, ellipse.majorX, ellipse.majorY, ellipse.majorZ);
    ellipse.ratio = GetGroupValue(40, 1.0);
    ellipse.startParameter = GetGroupValue(41, 0.0);
    // Without groups 41 and 42 the parameters run from 0 to two pi, a full ellipse.
    ellipse.endParameter = GetGroupValue(42, 6.283185307179586);
    ReadTriple(210, ellipse.extrusionX, ellipse.extrusionY, ellipse.extrusionZ, 1.0);
    renderer->AddEllipse(ellipse);
}

void QelDXF::AddInsert()
{
    QelDXFInsert insert;
    insert.blockName = GetGroupValue(2, std::string());
    ReadTriple(10, insert.x, insert.y, insert.z);
    // Scales default to 1 and the array to one column and one row, so a bare insert places its
    // block once at its own size.
    insert.scaleX = float(GetGroupValue(41, 1.0));
    insert.scaleY = float(GetGroupValue(42, 1.0));
    insert.scaleZ = float(GetGroupValue(43, 1.0));
    insert.rotation = GetGroupValue(50, 0.0);
    ReadTriple(210, insert.extrusionX, insert.extrusionY, insert.extrusionZ, 1.0);
    insert.columns = GetGroupValue(70, 1);
    insert.rows = GetGroupValue(71, 1);
    insert.columnSpacing = GetGroupValue(44, 0.0);
    insert.rowSpacing = GetGroupValue(45, 0.0);
    if (!insert.blockName.empty())
        renderer->AddInsert(insert);
}

void QelDXF::AddSpline()
{
    splineBuffer.flags = GetGroupValue(70, 0);
    splineBuffer.degree = GetGroupValue(71, 3);
    // Tangents count only as a pair; with just one given, the flag is false and the tangent fields
    // keep whatever they held.
    splineBuffer.tangents = ContainsGroupValue(12) && ContainsGroupValue(13);
    if (splineBuffer.tangents) {
        ReadTriple(12, splineBuffer.startTangent.x, splineBuffer.startTangent.y, splineBuffer.startTangent.z);
        ReadTriple(13, splineBuffer.endTangent.x, splineBuffer.endTangent.y, splineBuffer.endTangent.z);
    }
    // Either two control points or two fit points are enough to go on.
    if (splineBuffer.controlPoints.size() < 2 && splineBuffer.fitPoints.size() < 2) {
        CountLeftOut("SPLINE");
        return;
    }
    renderer->AddSpline(splineBuffer);
}

void QelDXF::AddDimension()
{
    // A dimension is drawn by its anonymous block, placed at the dimension's
    // insertion point (group 12, in its entity coordinate system).
    QelDXFInsert insert;
    insert.blockName = GetGroupValue(2, std::string());
    ReadTriple(12, insert.x, insert.y, insert.z);
    ReadTriple(210, insert.extrusionX, insert.extrusionY, insert.extrusionZ, 1.0);
    // Outside a block the named block must already be known to the renderer. Inside one that check
    // is skipped, and only an empty name holds the dimension back.
    if (insert.blockName.empty() || (!renderer->IsInBlock() && !renderer->HasBlock(insert.blockName))) {
        CountLeftOut("DIMENSION");
        return;
    }
    renderer->AddInsert(insert);
}

void QelDXF::Add3dFace()
{
    QelDXF3dFace face;
    // Corner i has its x in group 10 + i, so corner 2 is read from group 12.
    for (int i = 0; i < 4; ++i)
        ReadTriple(10 + i, face.corner[i][0], face.corner[i][1], face.corner[i][2]);
    renderer->Add3dFace(face);
}

void QelDXF::EndSequence()
{
    renderer->EndSequence();
}
