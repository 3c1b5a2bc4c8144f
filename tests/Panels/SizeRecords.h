// What a system object's two property records say of its size (depth,
// width, height) against the size of the mesh it draws: a settings panel
// that rebuilds the mesh after a splay, angle or quantity change must leave
// the records at the new mesh's size, as the object built from the same
// record when the project is reopened is sized.
#pragma once

#include "Graphics/QelPrimitiveProperties.h"
#include "Systems/QelSystemObject.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vtkDataSet.h>

#include <cmath>

namespace sizerecords {

// Depth, width and height of the mesh's bounds (empty without a mesh).
inline QList<float> MeshSize(QelSystemObject *object)
{
    vtkDataSet *data = object ? object->GetDataAsItIs() : nullptr;
    if (!data)
        return {};
    double b[6];
    data->GetBounds(b);
    return {float(std::fabs(b[1] - b[0])), float(std::fabs(b[3] - b[2])), float(std::fabs(b[5] - b[4]))};
}

inline QList<float> Recorded(const QelPrimitiveProperties *record)
{
    if (!record)
        return {};
    return {record->getDepth(), record->getWidth(), record->getHeight()};
}

// Empty when both records hold the mesh's size; else what differs.
inline QString Stale(QelSystemObject *object)
{
    const QList<float> mesh = MeshSize(object);
    auto text = [](const QList<float> &size) {
        QStringList out;
        for (float value : size)
            out << QString::number(double(value), 'g', 7);
        return out.join(QLatin1Char(' '));
    };
    QStringList out;
    if (Recorded(object->GetPrimitiveProperties()) != mesh)
        out << QStringLiteral("primitive record %1").arg(text(Recorded(object->GetPrimitiveProperties())));
    if (Recorded(object->GetReferenceProperties()) != mesh)
        out << QStringLiteral("reference record %1").arg(text(Recorded(object->GetReferenceProperties())));
    return out.isEmpty() ? QString() : out.join(QStringLiteral(", ")) + QStringLiteral(" against the mesh's ") + text(mesh);
}

} // namespace sizerecords
