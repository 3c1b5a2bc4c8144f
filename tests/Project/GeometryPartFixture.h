// Test helper of the geometry-part tests: an active project (InsertionFixture)
// with a layer "Stage" and venue objects of every kind the part stores, each
// with a fixed identity and name, sizes set through its property record, so
// that what the part holds can be worked out by hand.
#pragma once

#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/InsertionFixture.h"

#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelModifiedObject.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelShapeConversionUtil.h"
#include "Layers/QelLayer.h"
#include "Project/QelGeometryXMLParser.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <BRepPrimAPI_MakeBox.hxx>
#include <TopoDS_Shape.hxx>
#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <vector>

namespace GeometryFixture {

// A fixed braced identity ending in the number n.
inline QString Id(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// The object the last insertion into layer put there.
inline QelObject *NewestOn(QelLayer *layer, const std::vector<QString> &before)
{
    for (const QString &id : layer->GetObjectIDList())
        if (std::find(before.begin(), before.end(), id) == before.end())
            return layer->GetObjectWithId(id);
    return nullptr;
}

// The sizes of a property record, in metres, and its rotation about z.
struct Sizes
{
    float length = 1.0f, width = 1.0f, height = 1.0f, depth = 1.0f, radius = 0.5f, rearWidth = 1.0f;
    float rotZ = 0.0f;
};

// A primitive of the kind through the insertion gate, then placed at
// (x, y, z) and sized through its property record, and drawn into its actors
// (no views) as the canvas draws an inserted object.
inline QelObject *AddSized(QelProject *project, QelLayer *layer, QEL_OBJECT_TYPE kind, int id, const QString &name,
                           float x, float y, float z, const Sizes &sizes)
{
    const std::vector<QString> before = layer->GetObjectIDList();
    if (!project->AddPrimitive(x, y, z, kind, layer->GetLayerName()))
        return nullptr;
    QelObject *object = NewestOn(layer, before);
    if (!object)
        return nullptr;
    layer->RemoveObjectWithID(object->GetObjectGUID());
    object->SetObjectID(Id(id));
    object->SetName(name);
    layer->InsertObject(object);
    QelPrimitiveProperties *p = object->GetPrimitiveProperties();
    p->setX(x);
    p->setY(y);
    p->setZ(z);
    p->setLength(sizes.length);
    p->setWidth(sizes.width);
    p->setHeight(sizes.height);
    p->setDepth(sizes.depth);
    p->setRadius(sizes.radius);
    p->SetWidth2(sizes.rearWidth);
    p->setRotZ(sizes.rotZ);
    if (!object->GetActor())
        object->Update({nullptr, nullptr, nullptr, nullptr}, false);
    object->ApplyPrimitiveProperties(true, false);
    object->UpdateOCCShape();
    return object;
}

// Gives an object of the layer the identity Id(id) and the name.
inline void Reidentify(QelLayer *layer, QelObject *object, int id, const QString &name)
{
    layer->RemoveObjectWithID(object->GetObjectGUID());
    object->SetObjectID(Id(id));
    object->SetName(name);
    layer->InsertObject(object);
}

inline void SetSizes(QelObject *object, const Sizes &sizes)
{
    QelPrimitiveProperties *p = object->GetPrimitiveProperties();
    p->setLength(sizes.length);
    p->setWidth(sizes.width);
    p->setHeight(sizes.height);
    p->setDepth(sizes.depth);
    p->setRadius(sizes.radius);
    p->SetWidth2(sizes.rearWidth);
    p->setRotZ(sizes.rotZ);
}

// The cuboid "Riser" (1): 1 x 2 x 0.5 m at (2, 3, 0), turned by 225 degrees
// (kept as typed); face 0 a listening surface "Stalls" 0.25 m above the
// face with its partial prediction value on, face 5 a reflective face that
// lets no ray through.
inline QelObject *AddRiser(QelProject *project, QelLayer *layer)
{
    QelObject *riser = AddSized(project, layer, QEL_CUBOID, 1, QStringLiteral("Riser"), 2, 3, 0,
                                {1, 2, 0.5f, 0.25f, 0.75f, 1.5f, 225});
    if (!riser || riser->GetNumberOfFaces() != 6)
        return nullptr;
    riser->SetFaceAsListeningSurface(0, 1, 0.25, true, false);
    riser->SetOffsetForListeningSurface(0, 0.25);
    riser->ChangeListeningSurfaceName(riser->GetListeningSurfaceName(0), QStringLiteral("Stalls"));
    riser->SetPredictionPartialValues(0, 1);
    riser->SetAsThrough(5, 0, true, false);
    riser->SetReflectiveProperty(5, 1);
    return riser;
}

// "Block A" (3) and "Block B" (4), 2 m cubes at x -4 and -8, grouped into
// "Blocks" (5), whose record holds 6 x 2 x 2 m.
inline QelObjectAssembly *AddBlocks(QelProject *project, QelLayer *layer)
{
    QelObject *a = AddSized(project, layer, QEL_CUBOID, 3, QStringLiteral("Block A"), -4, 0, 0, {2, 2, 2, 1, 0.5f, 1});
    QelObject *b = AddSized(project, layer, QEL_CUBOID, 4, QStringLiteral("Block B"), -8, 0, 0, {2, 2, 2, 1, 0.5f, 1});
    if (!a || !b)
        return nullptr;
    QelObjectAssembly *group = project->GetObjectsAssembly({a, b}, QEL_GROUPED_OBJECT);
    if (!group)
        return nullptr;
    Reidentify(layer, group, 5, QStringLiteral("Blocks"));
    SetSizes(group, {6, 2, 2, 0, 0, 0});
    return group;
}

// Two loudspeaker objects (11, 12), bare scene objects of kind 20, grouped
// into "Speaker Group" (13).
inline QelObjectAssembly *AddSpeakerGroup(QelProject *project, QelLayer *layer)
{
    QList<QelObject *> speakers;
    for (int id : {11, 12}) {
        auto *speaker = new TestObject(QEL_SYSTEM_OBJECT, QStringLiteral("LS %1").arg(id));
        speaker->SetObjectID(Id(id));
        speaker->SetLayer(layer);
        layer->InsertObject(speaker);
        speakers << speaker;
    }
    QelObjectAssembly *group = project->GetObjectsAssembly(speakers, QEL_GROUPED_SYSTEM_OBJECT);
    if (!group)
        return nullptr;
    Reidentify(layer, group, 13, QStringLiteral("Speaker Group"));
    SetSizes(group, {1, 1, 1, 1, 1, 1});
    return group;
}

// "Outline" (21): a closed drawing of 2 x 3 m with its corner at the origin,
// one face, meshed into 2 triangles.
inline QelObject *AddOutline(QelProject *project, QelLayer *layer)
{
    if (!project->AddPrimitive(0, 0, 0, QEL_FREE_DRAW, layer->GetLayerName()))
        return nullptr;
    project->AddPointToFreeDrawObject({0, 0, 0, 2, 0, 0, 2, 3, 0, 0, 3, 0}, true, true);
    QelObject *drawing = project->getCurFreeDrawObject();
    if (!drawing)
        return nullptr;
    project->setCurFreeDrawObject(nullptr);
    Reidentify(layer, drawing, 21, QStringLiteral("Outline"));
    if (!drawing->GetActor())
        drawing->Update({nullptr, nullptr, nullptr, nullptr}, false);
    SetSizes(drawing, {2, 3, 0, 0, 0, 0});
    drawing->CalculateFaces();
    drawing->SetNoOfTriangles(2);
    drawing->SetIsMeshed(true);
    return drawing->GetNumberOfFaces() == 1 ? drawing : nullptr;
}

// The surface of "Cut Riser": the unit square at the origin as one polygon
// and one line along its diagonal, with a normal per point.
inline void FillCutSurface(vtkPolyData *surface)
{
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(0, 0, 0);
    points->InsertNextPoint(1, 0, 0);
    points->InsertNextPoint(1, 1, 0);
    points->InsertNextPoint(0, 1, 0);
    surface->SetPoints(points);
    vtkNew<vtkCellArray> polygons;
    const vtkIdType square[4] = {0, 1, 2, 3};
    polygons->InsertNextCell(4, square);
    surface->SetPolys(polygons);
    vtkNew<vtkCellArray> lines;
    const vtkIdType diagonal[2] = {0, 2};
    lines->InsertNextCell(2, diagonal);
    surface->SetLines(lines);
    vtkNew<vtkFloatArray> normals;
    normals->SetName("Normals");
    normals->SetNumberOfComponents(3);
    for (int i = 0; i < 4; ++i)
        normals->InsertNextTuple3(0, 0, 1);
    surface->GetPointData()->AddArray(normals);
}

// "Cut Riser" (31): a modified object with the surface above whose shape is
// a box of the shape kernel, 2 x 3 x 1.5 m at (1, 1, 0); not drawn, so it
// has no actor to take a position from.
inline QelObject *AddCutRiser(QelLayer *layer)
{
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(1, 1, 0), 2.0, 3.0, 1.5).Shape();
    QelObject *object = QelObjectFactory::CreateObject(QEL_MODIFIED_OBJECT, false);
    vtkNew<vtkPolyData> surface;
    FillCutSurface(surface);
    object->SetConversionFactor(1.0);
    object->SetInput(surface);
    object->SetShape(&box);
    object->UpdateOCCShape();
    object->SetObjectID(Id(31));
    object->SetName(QStringLiteral("Cut Riser"));
    object->SetLayer(layer);
    layer->InsertObject(object);
    SetSizes(object, {1, 1, 1, 1, 1, 1});
    return object;
}

// One test's world: the project with its layer "Stage" and a folder for the
// part and its side files.
struct GeometryProject
{
    InsertionFixture fixture;
    QelLayer *stage = nullptr;
    QTemporaryDir folder;

    GeometryProject() : stage(NewNamedLayer(fixture.project->layerManager, "Stage")) {}

    QelProject *Project() const { return fixture.project; }
    QString PartPath() const { return folder.filePath(QStringLiteral("geometry.xml")); }
};

// The writer's root for the project, as text.
inline QString WrittenRoot(QelProject *project, const QString &folder, bool *ok = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    QString error;
    const bool written = QelGeometryXMLParser::WriteRoot(*project, xml, folder, &error);
    if (ok)
        *ok = written;
    return QString::fromUtf8(buffer.data());
}

} // namespace GeometryFixture
