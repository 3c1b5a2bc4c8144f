#include "Insert/QelInsertCommitSteps.h"

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelObject.h"
#include "Insert/QelFlownLSInsert.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Rigging/QelRiggingReport.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemObject.h"

#include <QDir>
#include <QDoubleSpinBox>

#include <vtkTransform.h>

bool InsertCommitBegins(QDoubleSpinBox *x, QDoubleSpinBox *y, QDoubleSpinBox *z)
{
    const double toMetres =
        QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), 2, QEL_UNIT_DISTANCE);
    if (!QelVenueLimiter::GetLimiterInstance()->IsValidPosition(x->value() * toMetres, y->value() * toMetres,
                                                                z->value() * toMetres)) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   QStringLiteral("Insert position is outside Model View Axis Limits"),
                                   QStringLiteral("Insert loudspeaker error"));
        x->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->ClearPressureMap(true);
    return true;
}

void InsertAnchorPosition(QelSystemObject *preview, const QString &depthModel, bool rear, const double *fields,
                          double *out)
{
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
    if (!anchor) {
        for (int axis = 0; axis < 3; ++axis)
            out[axis] = fields[axis];
        return;
    }
    const double at[3] = {anchor->getX(), anchor->getY(), anchor->getZ()};
    double offset[3] = {0.0, 0.0, 0.0};
    LoudSpeakerData *data = depthModel.isEmpty()
                                ? nullptr
                                : QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(depthModel);
    if (data) {
        data->GetAnchorPoint(anchor->getAnchorPoint(), offset);
        if (rear) {
            if (double *p = preview->GetReferencePoint(false)) {
                const double moved[3] = {p[0] + data->depth * 0.001, p[1], p[2]};
                double world[3] = {moved[0], moved[1], moved[2]};
                if (vtkTransform *transform = preview->GetTransform()) {
                    transform->Update();
                    QelObject::GetTransformedPoint(transform->GetMatrix(), moved, world);
                }
                for (int axis = 0; axis < 3; ++axis)
                    offset[axis] = world[axis] - at[axis];
            }
        }
    }
    for (int axis = 0; axis < 3; ++axis)
        out[axis] = at[axis] + offset[axis];
}

QelRiggingData RiggingDataFromRigResult(const QelRigCalculatorResult &r, bool withPoints)
{
    QelRiggingData data;
    data.totalWeight = r.totalWeight;
    data.arraySpan = r.arraySpan;
    data.arrayDepth = r.arrayDepth;
    data.arrayWidth = r.arrayWidth;
    data.individualModelWeight = r.individualModelWeight;
    data.elementFrontTensionCapacity = r.element_Front_Tension_Capacity;
    data.elementFrontCompressionCapacity = r.element_Front_Compression_Capacity;
    data.elementRearTensionCapacity = r.element_Rear_Tension_Capacity;
    data.elementRearCompressionCapacity = r.element_Rear_Compression_Capacity;
    data.elementTotalShearCapacity = r.element_Total_Shear_Capacity;
    if (!withPoints)
        return data;
    data.elementCoG = r.elementCoG;
    data.topFrontConnection = r.topLeftConnection;
    data.topRearConnection = r.topRightConnection;
    data.bottomFrontConnection = r.bottomLeftConnection;
    data.bottomRearConnection = r.bottomRightConnection;
    data.elementIsFacingLeft = r.element_Is_Facing_Left;
    data.elementAngleOverall = r.element_Angel_Overall;
    data.elementLinksExtendFromTop = r.element_Links_Extend_from_Top;
    data.elementFOS = r.elementFOS;
    data.elementFOSOverall = r.element_FOS_Overall;
    MirrorRiggingPointsToLeftFacing(data);
    return data;
}

bool AskReplaceRiggingOutline(const QString &outlineFile)
{
    return QelMessageBox::Ask(QStringLiteral("Rigging Report"),
                              QStringLiteral("The file ") + QDir::toNativeSeparators(outlineFile)
                                  + QStringLiteral(" already exists. Do you want to replace it?"),
                              QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}
