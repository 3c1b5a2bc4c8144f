#include "Insert/QelInsertCommitSteps.h"

#include "Application/QelVenueLimiter.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertCommitSupport.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Rigging/QelRiggingReport.h"

#include <QDir>
#include <QDoubleSpinBox>

bool InsertPositionIsValid(const QDoubleSpinBox *x, const QDoubleSpinBox *y, const QDoubleSpinBox *z)
{
    const double toMetres = InsertCommitToMetres();
    return QelVenueLimiter::GetLimiterInstance()->IsValidPosition(x->value() * toMetres, y->value() * toMetres,
                                                                  z->value() * toMetres);
}

bool InsertCommitBegins(QDoubleSpinBox *x, QDoubleSpinBox *y, QDoubleSpinBox *z)
{
    if (!InsertPositionIsValid(x, y, z)) {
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

double InsertCommitSplay(const QString &text)
{
    bool ok = false;
    const double value = text.left(text.size() - 1).toDouble(&ok);
    return ok ? -value : 0.0;
}
