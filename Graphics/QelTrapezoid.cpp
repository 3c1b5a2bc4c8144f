#include "Graphics/QelTrapezoid.h"

#include "Application/QelCommonUtils.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelPrimitiveProperties.h"

#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>
#include <vtkTransform.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <gp.hxx>
#include <gp_Pln.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

namespace {

// The corners of the six faces, four each; the reference points follow them.
constexpr vtkIdType kTrapezoidCorners = 24;

} // namespace

QelTrapezoid::QelTrapezoid()
    : QelPrimitiveObject(QEL_TRAPEZOID, QEL_SCALE_FREE, false),
      meshPoints(vtkPoints::New())
{
    width = primitiveProperties->getWidth();
    width2 = primitiveProperties->GetWidth2();
    height = primitiveProperties->getHeight();
    depth = primitiveProperties->getDepth();
}

QelTrapezoid::~QelTrapezoid()
{
    meshPoints->Delete();
}

vtkDataSet *QelTrapezoid::GetData(const bool &)
{
    if (!dataSet)
        return nullptr;
    return TransformedCopy(dataSet, GetTransform());
}

bool QelTrapezoid::WorldPolygonCount(int &count)
{
    // Its GetData takes the actor's transform into the object's own first.
    if (dataSet)
        GetTransform();
    return QelPrimitiveObject::WorldPolygonCount(count);
}

bool QelTrapezoid::Initialize()
{
    if (!dataSet) {
        static const vtkIdType faces[6][4] = {{0, 3, 2, 1},     {8, 11, 10, 9},   {7, 4, 5, 6},
                                              {15, 12, 13, 14}, {20, 21, 22, 23}, {16, 19, 18, 17}};
        vtkNew<vtkCellArray> cells;
        for (const auto &face : faces)
            cells->InsertNextCell(4, face);
        vtkPolyData *mesh = vtkPolyData::New();
        dataSet = mesh;
        UpdateGeometry();
        mesh->SetPoints(meshPoints);
        mesh->SetPolys(cells);
        vtkNew<vtkPolyDataNormals> normals;
        vtkNew<vtkPolyData> input;
        input->DeepCopy(mesh);
        normals->SetInputData(input);
        normals->ComputePointNormalsOn();
        normals->ComputeCellNormalsOff();
        normals->SplittingOff();
        normals->Update();
        vtkDataArray *computed = normals->GetOutput()->GetPointData()->GetNormals();
        if (computed && computed->GetNumberOfTuples() == mesh->GetNumberOfPoints())
            mesh->GetPointData()->SetNormals(computed);
    }
    CalculateCenterAndSideReferencePoints();
    UpdateOCCShape();
    UpdateMappers();
    return true;
}

void QelTrapezoid::UpdateGeometry()
{
    const double a = depth / 2.0;
    const double b = width / 2.0;
    const double b2 = width2 / 2.0;
    const double e = height / 2.0;
    if (primitiveProperties) {
        for (QelPrimitiveProperties *p : {primitiveProperties, referenceProperties}) {
            if (!p)
                continue;
            p->setHeight(height);
            p->setWidth(width);
            p->SetWidth2(width2);
            p->setDepth(depth);
        }
    }
    const double offsets[24][3] = {
        {-a, -b, -e},  {-a, +b, -e},  {-a, +b, +e},  {-a, -b, +e},  {+a, -b2, -e}, {+a, +b2, -e},
        {+a, +b2, +e}, {+a, -b2, +e}, {-a, +b, -e},  {+a, +b2, -e}, {+a, +b2, +e}, {-a, +b, +e},
        {-a, -b, -e},  {+a, -b2, -e}, {+a, -b2, +e}, {-a, -b, +e},  {-a, -b, +e},  {-a, +b, +e},
        {+a, +b2, +e}, {+a, -b2, +e}, {-a, -b, -e},  {-a, +b, -e},  {+a, +b2, -e}, {+a, -b2, -e}};
    const double c[3] = {centerPosition.x(), centerPosition.y(), centerPosition.z()};
    // The reference points (edge midpoints, centre, face centres) follow the
    // corners once they have been added: left as they were, they would keep
    // the former size, which snapping and the venue-limit check then read.
    const bool referencePointsAdded = meshPoints->GetNumberOfPoints() > kTrapezoidCorners;
    // In double, so that the corners stand where they were typed.
    meshPoints->SetDataTypeToDouble();
    if (referencePointsAdded)
        meshPoints->SetNumberOfPoints(kTrapezoidCorners);
    for (int i = 0; i < kTrapezoidCorners; ++i)
        meshPoints->InsertPoint(i, c[0] + offsets[i][0], c[1] + offsets[i][1], c[2] + offsets[i][2]);
    meshPoints->Modified();
    if (vtkPolyData *mesh = vtkPolyData::SafeDownCast(dataSet)) {
        mesh->SetPoints(meshPoints);
        if (referencePointsAdded) {
            // The point arrays (the corners' normals, padded for the reference
            // points) are cut back with the points and padded again.
            vtkPointData *pointData = mesh->GetPointData();
            for (int a = 0; a < pointData->GetNumberOfArrays(); ++a) {
                vtkDataArray *array = pointData->GetArray(a);
                if (array && array->GetNumberOfTuples() > kTrapezoidCorners)
                    array->SetNumberOfTuples(kTrapezoidCorners);
            }
            CalculateCenterAndSideReferencePoints();
        }
        mesh->Modified();
    }
    QelActor *actor = Primary();
    if (actor && dataMapper) {
        if (actor->GetMapper()) {
            if (actor->GetMapper()->GetInput())
                actor->GetMapper()->GetInput()->Modified();
            actor->GetMapper()->Modified();
        }
        actor->Modified();
    }
}

void QelTrapezoid::CalculateCenterAndSideReferencePoints()
{
    AppendReferencePoints(QStringLiteral("TrapezoidCalculateCenterAndSideReferencePoints"),
                          QStringLiteral("Error while updating reference point for trapezoid"), true);
}

void QelTrapezoid::GetScaleInTransform(vtkTransform *t)
{
    if (!primitiveProperties)
        return;
    width = primitiveProperties->getWidth();
    width2 = primitiveProperties->GetWidth2();
    height = primitiveProperties->getHeight();
    depth = primitiveProperties->getDepth();
    if (t)
        t->Scale(1.0, 1.0, 1.0);
    UpdateGeometry();
}

void QelTrapezoid::GetScaleFromTransform()
{
    double s[3];
    if (!ScaleOfTransform(s))
        return;
    primitiveProperties->setWidth(static_cast<float>(referenceProperties->getWidth() * s[1]));
    primitiveProperties->setDepth(static_cast<float>(referenceProperties->getDepth() * s[0]));
    primitiveProperties->setHeight(static_cast<float>(referenceProperties->getHeight() * s[2]));
    primitiveProperties->SetWidth2(static_cast<float>(referenceProperties->GetWidth2() * s[1]));
}

void QelTrapezoid::UpdateOCCShape()
{
    if (!primitiveProperties || ShapeHeld())
        return;
    double c[3];
    CentreFromActor(c);
    // The record's sizes are single precision; the corners are worked out
    // in double from them and the centre, so that they stand where typed.
    const double W = primitiveProperties->getWidth();
    const double W2 = primitiveProperties->GetWidth2();
    const double D = primitiveProperties->getDepth();
    double H = primitiveProperties->getHeight();
    const double cx = c[0];
    const double cy = c[1];
    const double cz = c[2];
    double z0 = cz - H / 2.0;
    double q[4][2] = {{cx - D / 2.0, cy - W / 2.0},
                      {cx - D / 2.0, cy + W / 2.0},
                      {cx + D / 2.0, cy + W2 / 2.0},
                      {cx + D / 2.0, cy - W2 / 2.0}};
    if (QelCommonUtils::IsEqual(cy - W / 2.0, cy + W / 2.0))
        q[0][1] -= 5e-05;
    if (QelCommonUtils::IsEqual(cy - W2 / 2.0, cy + W2 / 2.0))
        q[3][1] -= 5e-05;
    if (QelCommonUtils::IsEqual(cx - D / 2.0, cx + D / 2.0)) {
        q[0][0] -= 5e-05;
        q[1][0] -= 5e-05;
    }
    if (QelCommonUtils::IsEqual(H, 0.0)) {
        H = 5e-05;
        z0 = cz - H / 2.0;
    }
    try {
        BRepBuilderAPI_MakePolygon polygon;
        for (const auto &p : q)
            polygon.Add(gp_Pnt(p[0], p[1], z0));
        polygon.Close();
        if (!polygon.IsDone()) {
            LogShapeFailure("UpdateOCCShape", "degenerate outline");
            return;
        }
        // On its known plane: finding the plane of the outline and fitting its
        // edges to it again cost more than the prism (an undo makes back
        // thousands of them).
        BRepBuilderAPI_MakeFace face(gp_Pln(gp_Pnt(0.0, 0.0, z0), -gp::DZ()), polygon.Wire(), Standard_True);
        if (!face.IsDone()) {
            LogShapeFailure("UpdateOCCShape", "degenerate face");
            return;
        }
        BRepPrimAPI_MakePrism prism(face.Face(), gp_Vec(0.0, 0.0, H), Standard_False, Standard_True);
        PlaceShape(prism.Shape(), c);
    } catch (const Standard_Failure &failure) {
        LogShapeFailure("UpdateOCCShape", failure.GetMessageString());
    }
}
