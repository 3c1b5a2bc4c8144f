// Test helper: what a loudspeaker scene object shows after a build (face
// transforms with their element indices and centre-line flags, cabinet
// entries, the cabinet model's placement, mesh bounds) in comparable numbers,
// so that an inserted object can be held against its own rebuild.
#pragma once

#include "Graphics/QelFrontRearCenter.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemObject.h"

#include <QList>
#include <QStringList>
#include <QVector3D>
#include <QVector>

#include <vtkMatrix4x4.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <cmath>

struct SystemSnapshot
{
    QList<QVector<double>> transforms;
    QList<int> elementIndices;
    QList<bool> centerLines;
    QStringList entries;
    QList<QVector3D> centres;  // acoustic centres
    QVector<double> placement;  // the cabinet model's position and rotation
    QVector<double> bounds;
};

inline SystemSnapshot TakeSnapshot(QelSystemObject *o)
{
    SystemSnapshot s;
    for (QelFrontRearCenter *r : o->GetSpeakerFaceData()) {
        QVector<double> m;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                m << r->transform->GetMatrix()->GetElement(i, j);
        s.transforms << m;
        s.elementIndices << r->elementIndex;
        s.centerLines << r->cabinetCenterLine;
    }
    s.centres = o->GetSpeakerPosition();
    if (QelSpeakerSystemMathModel *model = o->GetMathModel()) {
        for (unsigned long i = 0; i < model->GetNumberOfSpeakers(); ++i)
            s.entries << model->GetSpeakerMathModel(i)->modelName;
        s.placement = QVector<double>(model->GetPosition(), model->GetPosition() + 3)
                      + QVector<double>(model->GetRotation(), model->GetRotation() + 3);
    }
    double b[6] = {0, 0, 0, 0, 0, 0};
    if (vtkPolyData *mesh = vtkPolyData::SafeDownCast(o->GetDataAsItIs()))
        mesh->GetBounds(b);
    s.bounds = QVector<double>(b, b + 6);
    return s;
}

inline bool CloseValues(const QVector<double> &a, const QVector<double> &b, double tolerance = 1e-9)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

inline bool ClosePoints(const QList<QVector3D> &a, const QList<QVector3D> &b, double tolerance)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (std::abs(double(a[i][k]) - double(b[i][k])) > tolerance)
                return false;
    return true;
}

// Empty when the two agree, else what differs first. Without a tolerance
// the acoustic centres must be equal; with one, every number may differ by
// that much (a system whose position passed through a file's digits).
inline QString SnapshotDifference(const SystemSnapshot &a, const SystemSnapshot &b, double tolerance = 0.0)
{
    const double close = tolerance > 0.0 ? tolerance : 1e-9;
    if (a.entries != b.entries)
        return QStringLiteral("entries: ") + a.entries.join(QLatin1Char(',')) + QStringLiteral(" / ")
               + b.entries.join(QLatin1Char(','));
    if (a.elementIndices != b.elementIndices)
        return QStringLiteral("element indices differ");
    if (tolerance > 0.0 ? !ClosePoints(a.centres, b.centres, tolerance) : a.centres != b.centres)
        return QStringLiteral("acoustic centres differ");
    if (a.centerLines != b.centerLines)
        return QStringLiteral("centre-line flags differ");
    if (a.transforms.size() != b.transforms.size())
        return QStringLiteral("record counts %1 / %2").arg(a.transforms.size()).arg(b.transforms.size());
    for (int i = 0; i < a.transforms.size(); ++i)
        if (!CloseValues(a.transforms[i], b.transforms[i], close))
            return QStringLiteral("transform of record %1").arg(i);
    if (!CloseValues(a.placement, b.placement, close))
        return QStringLiteral("placement of the cabinet model");
    if (!CloseValues(a.bounds, b.bounds, close))
        return QStringLiteral("mesh bounds");
    return QString();
}
