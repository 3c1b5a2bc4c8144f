// Steps every array page of the Insert Loudspeaker window takes alike when it
// commits: OK and Apply begin with the venue-limit check of the reference
// point (refused with a warning and the focus on X; otherwise the pressure
// map goes), and a row's splay text becomes the value the project takes.
// GUI thread only.
#pragma once

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"

#include <QString>

// False (with the warning shown and X focused) for a reference point, in
// the current distance unit, outside the venue limits.
inline bool InsertCommitBegins(QelCustomDoubleSpinBox *x, QelCustomDoubleSpinBox *y, QelCustomDoubleSpinBox *z)
{
    const double toMetres =
        QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), 2, QEL_UNIT_DISTANCE);
    if (!QelVenueLimiter::GetLimiterInstance()->IsValidPosition(x->value() * toMetres, y->value() * toMetres,
                                                               z->value() * toMetres)) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("Insert position is outside Model View Axis Limits"),
                                   QStringLiteral("Insert loudspeaker error"));
        x->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->ClearPressureMap(true);
    return true;
}

// A splay text without its last character (the degree sign), negated; 0 for no number.
inline double InsertCommitSplay(const QString &text)
{
    bool ok = false;
    const double value = text.left(text.size() - 1).toDouble(&ok);
    return ok ? -value : 0.0;
}
