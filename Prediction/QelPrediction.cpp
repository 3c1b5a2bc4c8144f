/*
 * Keeps a project's colour range and ground-plane poses, and passes the other inputs straight to
 * the calculation singleton. That singleton is shared, so inputs set through one QelPrediction
 * replace those set through another. The position, name and transform setters replace what was
 * held. The ground-plane setters append instead, so they depend on a clear before them.
 */
#include "Prediction/QelPrediction.h"

#include "Prediction/QelCalculation.h"
#include "Prediction/QelTeskLib.h"

#include <vtkTransform.h>

QelPrediction::QelPrediction()
{
    // The lists start empty, so this leaves 12 coordinates in each pose list and 4 names; plane
    // 3's x is at index 6.
    for (int plane = 1; plane <= 4; ++plane) {
        setGroundPlanePredictionPosition(0.0, 0.0, 0.0);
        setGroundPlanePredictionRotation(0.0, 0.0, 0.0);
        setGroundPlaneNames(QStringLiteral("Ground Plane %1").arg(plane));
    }
}

QelPrediction::~QelPrediction()
{
    ClearListeningSurfaces();
}

QelCalculation *QelPrediction::Calculation()
{
    // Tests end the singleton between cases: never keep its address.
    return QelCalculation::GetInstance();
}

// ---------------------------------------------------------------- inputs

namespace {

void replaceTransforms(std::vector<vtkTransform *> &held, const std::vector<vtkTransform *> &given)
{
    // The pointers are adopted without taking a new reference, so a transform that is in both
    // lists must arrive with a reference of its own, or this Delete could free it before it is
    // stored again.
    for (vtkTransform *transform : held)
        if (transform)
            transform->Delete();
    held = given;
}

} // namespace

void QelPrediction::SetSpeakerPositions(const QVector<double> &positions)
{
    // Both lists must change together, or the microphones and the map would be predicted from
    // different source positions.
    QelCalculation *calc = Calculation();
    *calc->speakerPositions = positions;
    *calc->mapSpeakerPositions = positions;
}

void QelPrediction::SetSpeakerTransforms(const std::vector<vtkTransform *> &transforms)
{
    replaceTransforms(Calculation()->speakerTransforms, transforms);
}

void QelPrediction::SetReflectionTransforms(const std::vector<vtkTransform *> &transforms)
{
    replaceTransforms(Calculation()->reflectionTransforms, transforms);
}

void QelPrediction::SetMicPositions(const QVector<double> &positions)
{
    *Calculation()->micPositions = positions;
}

void QelPrediction::SetMicNames(const QStringList &names)
{
    Calculation()->micNames = names;
}

QStringList QelPrediction::GetMicrophoneWarnings() const
{
    // Calculation() is not const, so this const method asks the singleton itself.
    return QelCalculation::GetInstance()->microphoneWarnings;
}

void QelPrediction::SetVirtualSpeakerPositions(const QVector<double> &positions)
{
    *Calculation()->virtualSpeakerPositions = positions;
}

void QelPrediction::SetIsKMic(bool composite)
{
    Calculation()->isKMic = composite;
}

void QelPrediction::SetEnvironmentVariables(double temperature, double humidity, double pressure, bool on)
{
    Calculation()->teskLib->SetNaturalEnvironmentParameters(temperature, humidity, pressure, on);
}

void QelPrediction::SetDitheringVariables(double value, bool on)
{
    Calculation()->teskLib->SetDitheringParameters(value, on);
}

// ---------------------------------------------------------------- band and range

void QelPrediction::GetSPLRange(double *range) const
{
    range[0] = splRange[0];
    range[1] = splRange[1];
}

void QelPrediction::SetSPLRange(const double *range)
{
    splRange[0] = range[0];
    splRange[1] = range[1];
}

void QelPrediction::CancelPrediction()
{
    // Only raises a flag and returns; it does not wait for the run to end.
    Calculation()->cancelRequested = true;
}

// ---------------------------------------------------------------- ground planes

void QelPrediction::clearGroundPlaneData()
{
    // Emptied together because a plane is known by its place in all three lists.
    groundPlanePositions.clear();
    groundPlaneRotations.clear();
    groundPlaneNames.clear();
}

void QelPrediction::setGroundPlanePredictionPosition(double x, double y, double z)
{
    groundPlanePositions << x << y << z;
}

void QelPrediction::setGroundPlanePredictionRotation(double x, double y, double z)
{
    groundPlaneRotations << x << y << z;
}

void QelPrediction::setGroundPlaneNames(const QString &name)
{
    groundPlaneNames << name;
}
