// Test helper: a modified object made as the modifiers make one, from a box
// of the shape kernel, on a layer.
#pragma once

#include "Graphics/QelObject.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelShapeConversionUtil.h"
#include "Layers/QelLayer.h"

#include <QString>
#include <QVector3D>

#include <BRepPrimAPI_MakeBox.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>
#include <vtkNew.h>
#include <vtkPolyData.h>

inline QelObject *NewModifiedObject(QelLayer *layer, const QString &name = QStringLiteral("Modified 4"))
{
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(1, 1, 0), 2.0, 3.0, 1.5).Shape();
    vtkNew<vtkPolyData> outline;
    QelShapeConversionUtil::ConvertOCCTToVTK(box, outline, 0.5);
    QelObject *object = QelObjectFactory::CreateObject(QEL_MODIFIED_OBJECT, false);
    object->SetName(name);
    object->SetInput(outline);
    object->CalculateFaces();
    object->ComputeFaceNormals();
    object->SetShape(&box);
    object->UpdateOCCShape();
    object->UpdateMappers();
    double b[6];
    outline->GetBounds(b);
    object->SetCenterPosition(QVector3D((b[0] + b[1]) / 2, (b[2] + b[3]) / 2, (b[4] + b[5]) / 2));
    object->SetLayer(layer);
    layer->InsertObject(object);
    return object;
}
