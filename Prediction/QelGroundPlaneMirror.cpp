// The ground plane of a prediction, its pose, the mirror transform of a plane
// and the mirror (virtual) sources: each source mirrored in the plane, its
// orientation followed by the mirror.
#include "Prediction/QelPredictionWorkerThread.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelLogWriter.h"
#include "Systems/QelSpeakerSystemMathModel.h"

#include <vtkCellArray.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <cmath>

namespace {

void log(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, text);
}

double length(const double *v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

} // namespace

vtkPolyData *QelPredictionWorkerThread::CreateGroundPlane(double side)
{
    const double h = side / 2.0;
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(-h, -h, 0.0);
    points->InsertNextPoint(-h, h, 0.0);
    points->InsertNextPoint(h, h, 0.0);
    points->InsertNextPoint(h, -h, 0.0);
    vtkNew<vtkCellArray> polygons;
    const vtkIdType ids[4] = {0, 3, 2, 1};
    polygons->InsertNextCell(4, ids);
    vtkPolyData *plane = vtkPolyData::New();
    plane->SetPoints(points);
    plane->SetPolys(polygons);
    return plane;
}

bool QelPredictionWorkerThread::GroundPlanePose(const QList<double> &positions, const QList<double> &rotations,
                                                int index, vtkTransform *pose)
{
    if (!pose)
        return false;
    pose->Identity();
    pose->Update();
    const int first = 3 * index;
    if (index < 0 || positions.size() < first + 3 || rotations.size() < first + 3)
        return false;
    pose->Translate(positions.at(first), positions.at(first + 1), positions.at(first + 2));
    const double degrees[3] = {rotations.at(first), rotations.at(first + 1), rotations.at(first + 2)};
    QelSpeakerSystemMathModel::AppendXYZRotation(pose, degrees);
    pose->Update();
    return true;
}

bool QelPredictionWorkerThread::SelectedGroundPlanePose(vtkTransform *pose) const
{
    if (GroundPlanePose(settings.groundPlanePositions, settings.groundPlaneRotations, settings.groundPlaneIndex,
                        pose))
        return true;
    log(QStringLiteral("Prediction: ground plane %1 has no pose (%2 positions, %3 rotations); no mirror sources")
            .arg(settings.groundPlaneIndex)
            .arg(settings.groundPlanePositions.size())
            .arg(settings.groundPlaneRotations.size()));
    return false;
}

vtkTransform *QelPredictionWorkerThread::ApplyTransformationGroundPlane() const
{
    vtkTransform *pose = vtkTransform::New();
    SelectedGroundPlanePose(pose);
    return pose;
}

void QelPredictionWorkerThread::BuildReflectionTransform(double *plane, vtkTransform *transform)
{
    if (!transform)
        return;
    transform->Identity();
    transform->Update();
    const double n = length(plane);
    if (n == 0.0 || !std::isfinite(n))
        return;
    // d is scaled with the normal, so that the plane stays the one given.
    for (int i = 0; i < 4; ++i)
        plane[i] /= n;
    const double a = plane[0], b = plane[1], c = plane[2], d = plane[3];
    const double rows[4][4] = {{1 - 2 * a * a, -2 * a * b, -2 * a * c, -2 * a * d},
                               {-2 * a * b, 1 - 2 * b * b, -2 * b * c, -2 * b * d},
                               {-2 * a * c, -2 * b * c, 1 - 2 * c * c, -2 * c * d},
                               {0, 0, 0, 1}};
    vtkNew<vtkMatrix4x4> mirror;
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            mirror->SetElement(r, k, rows[r][k]);
    transform->SetMatrix(mirror);
    transform->Update();
}

QelPredictionWorkerThread::MirrorPlaneResult QelPredictionWorkerThread::GroundMirrorPlane(double *normal,
                                                                                         double *point) const
{
    vtkNew<vtkTransform> pose;
    if (!SelectedGroundPlanePose(pose))
        return MirrorPlaneNone;
    vtkPolyData *plane = CreateGroundPlane();
    double p[4][3];
    for (int i = 0; i < 4; ++i)
        pose->TransformPoint(plane->GetPoint(i), p[i]);
    plane->Delete();
    const double u[3] = {p[1][0] - p[2][0], p[1][1] - p[2][1], p[1][2] - p[2][2]};
    const double v[3] = {p[2][0] - p[3][0], p[2][1] - p[3][1], p[2][2] - p[3][2]};
    normal[0] = u[1] * v[2] - u[2] * v[1];
    normal[1] = u[2] * v[0] - u[0] * v[2];
    normal[2] = u[0] * v[1] - u[1] * v[0];
    const double n = length(normal);
    if (n == 0.0) {
        log(QStringLiteral("Prediction: the ground plane has no normal; no mirror sources"));
        return MirrorPlaneNone;
    }
    for (int i = 0; i < 3; ++i)
        normal[i] /= n;
    // The centre of the posed square's bounds.
    for (int i = 0; i < 3; ++i) {
        double low = p[0][i], high = p[0][i];
        for (int k = 1; k < 4; ++k) {
            low = std::min(low, p[k][i]);
            high = std::max(high, p[k][i]);
        }
        point[i] = (low + high) / 2.0;
    }
    return isCancelled ? MirrorPlaneCancelled : MirrorPlaneFound;
}

QelPredictionWorkerThread::MirrorPlaneResult
QelPredictionWorkerThread::ReflectiveFaceMirrorPlane(const std::vector<float> &faceNormal, double offset,
                                                     double *normal, double *point) const
{
    vtkNew<vtkTransform> pose;
    if (!SelectedGroundPlanePose(pose))
        return MirrorPlaneNone;
    normal[0] = normal[1] = normal[2] = 0.0;
    if (faceNormal.size() >= 3) {
        // A direction: turned by the pose's rotation, never moved by its translation.
        const double in[3] = {faceNormal[0], faceNormal[1], faceNormal[2]};
        pose->TransformVector(in, normal);
        QelCommonUtils::CheckZero(normal);
        const double n = length(normal);
        if (n != 0.0)
            for (int i = 0; i < 3; ++i)
                normal[i] /= n;
        QelCommonUtils::CheckZero(normal);
    }
    if (length(normal) == 0.0) {
        log(QStringLiteral("Prediction: the reflective face has no normal; no mirror sources"));
        return MirrorPlaneNone;
    }
    // The posed square's centre is the pose's translation.
    const double origin[3] = {0.0, 0.0, 0.0};
    pose->TransformPoint(origin, point);
    for (int i = 0; i < 3; ++i)
        point[i] -= offset * normal[i];
    return isCancelled ? MirrorPlaneCancelled : MirrorPlaneFound;
}

bool QelPredictionWorkerThread::AddMirrorSources(const double *normal, const double *point,
                                                 QVector<double> &virtualPositions,
                                                 std::vector<vtkTransform *> &reflections) const
{
    double plane[4] = {normal[0], normal[1], normal[2],
                       -(normal[0] * point[0] + normal[1] * point[1] + normal[2] * point[2])};
    if (length(plane) == 0.0) {
        log(QStringLiteral("Prediction: a mirror plane without a normal; no mirror sources"));
        return true;
    }
    vtkNew<vtkTransform> mirror;
    BuildReflectionTransform(plane, mirror);
    const int sources = speakerPositions.size() / 3;
    for (int s = 0; s < sources; ++s) {
        if (isCancelled)
            return false;
        vtkTransform *reflected = vtkTransform::New();
        reflected->Identity();
        reflected->Concatenate(mirror->GetMatrix());
        if (s < int(speakerTransforms.size()) && speakerTransforms[s])
            reflected->Concatenate(speakerTransforms[s]->GetMatrix());
        reflected->Update();
        reflections.push_back(reflected);
        const double *p = speakerPositions.constData() + 3 * s;
        const double t = plane[0] * (p[0] - point[0]) + plane[1] * (p[1] - point[1]) + plane[2] * (p[2] - point[2]);
        for (int i = 0; i < 3; ++i)
            virtualPositions << p[i] - 2.0 * t * plane[i];
    }
    return true;
}
