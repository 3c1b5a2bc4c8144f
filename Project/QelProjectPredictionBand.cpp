// QelProject: the prediction band handed to the driver, the reflective face
// of the ground-plane prediction and the highlighted camera.
#include "Project/QelProject.h"

#include "Graphics/QelCameraObject.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelReflectiveProperty.h"

// Keeps the chosen frequency, bandwidth, reflective face and highlighted camera, passing the first
// two on to the prediction driver. A frequency is dropped while there is no driver, whereas a
// bandwidth index is stored regardless.
void QelProject::SetCurrentFrequency(double frequency, int index)
{
    if (!prediction)
        return;
    currentFrequency = static_cast<float>(frequency);
    currentIndex = index;
    prediction->SetFrequencyValue(frequency);
}

int QelProject::BandwidthDivisor(int index)
{
    static const int divisors[] = {1, 3, 6, 12, 24};
    // Index 2 gives 6; an index outside 0 to 4 falls back to 24.
    return (index >= 0 && index < 5) ? divisors[index] : 24;
}

void QelProject::SetBandwidthIndex(int index)
{
    bandwidthIndex = index;
    if (prediction)
        prediction->SetBandwidthDenominatorValue(BandwidthDivisor(index));
}

void QelProject::SetReflectiveProperty(const QString &objectId, int faceIndex)
{
    if (!reflectiveProperty)
        reflectiveProperty = new QelReflectiveProperty;
    reflectiveProperty->objectId = objectId;
    reflectiveProperty->faceIndex = faceIndex;
}

void QelProject::DeleteReflectiveProperty()
{
    delete reflectiveProperty;
    // Nulled so that SetReflectiveProperty allocates a new record and a repeated delete does
    // nothing.
    reflectiveProperty = nullptr;
}

void QelProject::SelectCamera(QelCameraObject *camera)
{
    // The former camera loses its highlight before the pointer moves on; passing null just
    // deselects.
    if (selectedCamera)
        selectedCamera->Highlight(false);
    selectedCamera = camera;
    if (selectedCamera)
        selectedCamera->Highlight(true);
}
