#include "Insert/QelInsertCommitSteps.h"
#include "Insert/QelInsertCommitSupport.h"

#include "Application/QelVenueLimiter.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"

bool InsertPositionIsValid(const QelCustomDoubleSpinBox *x, const QelCustomDoubleSpinBox *y,
                           const QelCustomDoubleSpinBox *z)
{
    const double toMetres = InsertCommitToMetres();
    return QelVenueLimiter::GetLimiterInstance()->IsValidPosition(x->value() * toMetres, y->value() * toMetres,
                                                                  z->value() * toMetres);
}

bool InsertCommitBegins(QelCustomDoubleSpinBox *x, QelCustomDoubleSpinBox *y, QelCustomDoubleSpinBox *z)
{
    if (!InsertPositionIsValid(x, y, z)) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("Insert position is outside Model View Axis Limits"),
                                   QStringLiteral("Insert loudspeaker error"));
        x->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->ClearPressureMap(true);
    return true;
}
