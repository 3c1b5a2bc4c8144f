// What the auto-splay window's sources share: the prediction-plane table's
// columns, the cells' frames and styles, and the unit conversions of the
// window's position fields.
#ifndef QELAUTOSPLAYCELLS_H
#define QELAUTOSPLAYCELLS_H

#include "Application/QelUnitManager.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QString>

#include <cmath>

namespace QelAutoSplayCells {

inline const char kAutoSplayRowProperty[] = "Row";
inline const int kAutoSplayModelUnit = 2;
inline const QString kAutoSplayPlaceholder = QStringLiteral("Select Prediction Plane");
inline const QString kAutoSplayErrorTitle = QStringLiteral("Autosplay error");

// Columns of the prediction-plane table.
enum AutoSplayColumn {
    kAutoSplayPlaneColumn = 0,
    kAutoSplayAssignedColumn = 1,
    kAutoSplayAimingColumn = 2,
    kAutoSplaySmallestColumn = 3,
    kAutoSplayLargestColumn = 4,
    kAutoSplayCoverageColumn = 5
};

inline const char kAutoSplayComboStyle[] =
    "QComboBox{background-color:#6a6a6a;color:#dedede;padding-left:10px;border:1px solid #404040;font-size:11px;}"
    "QComboBox::drop-down{border:none;}QComboBox::down-arrow{image:url(:/Images/drop_down_arrow.png);}"
    "QComboBox QAbstractItemView{background-color:#404040;color:#dedede;selection-background-color:#5a85d6;"
    "selection-color:#ffffff;}";
inline const char kAutoSplaySystemComboStyle[] =
    "QComboBox{background-color:#6a6a6a;color:#dedede;padding-left:10px;border:1px solid #404040;font-size:11px;}"
    "QComboBox::drop-down{border:none;}QComboBox::down-arrow{image:url(:/Images/drop_down_arrow.png);}"
    "QComboBox QAbstractItemView{background-color:#404040;color:#dedede;selection-background-color:#5a85d6;}";

// Every cell widget sits centred in a frame of its own; the widget is found
// again as the frame's child.
inline QFrame *AutoSplayCellFrame(QWidget *child, const QMargins &margins, const QString &style)
{
    auto *frame = new QFrame;
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    layout->addWidget(child, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    if (!style.isEmpty())
        frame->setStyleSheet(style);
    return frame;
}

// The shortest text of a number ("0", "0.5", "4.5"); -0 is written "0".
inline QString AutoSplayShortText(double value)
{
    return QStringLiteral("%1").arg(value == 0.0 ? 0.0 : value, 0, 'g', -1);
}

inline double AutoSplayDistanceToShown()
{
    return QelUnitManager::GetUnitFactor(kAutoSplayModelUnit, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
                                         QEL_UNIT_DISTANCE);
}

inline double AutoSplayDistanceToModel()
{
    return QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), kAutoSplayModelUnit,
                                         QEL_UNIT_DISTANCE);
}

inline double AutoSplayDistance(const double *a, const double *b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

} // namespace QelAutoSplayCells

#endif // QELAUTOSPLAYCELLS_H
