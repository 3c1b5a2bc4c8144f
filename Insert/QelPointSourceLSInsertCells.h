// The point-source page's element table, shared by its two source files
// (QelPointSourceLSInsertTable.cpp, QelPointSourceLSInsertReference.cpp):
// the columns and their cell keys, the preset and cap of the default rows,
// the product data's rig rules of a model, and the small combo-box steps the
// rows take (select, fill, read, make). Private to the page; GUI thread only.
#pragma once

#include "Application/QelUnitManager.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "Panels/QelPointSourceRules.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>
#include <QVector>

namespace QelPsInsertCells {

enum PsInsertColumn { kPsInsertId, kPsInsertModel, kPsInsertSplay, kPsInsertCentre, kPsInsertProcessor, kPsInsertOutput };

const char kPsInsertModelKey[] = "systemElementsModelsFrame";
const char kPsInsertSplayKey[] = "systemElementsSplayFrame";
const char kPsInsertCentreKey[] = "buttonFrame";
const char kPsInsertProcessorKey[] = "systemElementsProcessorNameFrame";
const char kPsInsertOutputKey[] = "systemElementsOutputChannelFrame";
constexpr int kPsInsertMinRows = 2;
constexpr int kPsInsertPresetItem = 4;
constexpr double kPsInsertPresetCap = 330.0;
constexpr int kPsInsertMetres = 2;
const QString kPsInsertCapWarning = QStringLiteral("Maximum angle exceeded      ");

const QString kPsInsertToggleStyle = QStringLiteral(
    "QPushButton{background: url(:/Images/Toggle_button_OFF.png);border:none;}"
    "QPushButton:checked{background: url(:/Images/Toggle_button_ON.png);}");

inline QelRigConstraints *PsInsertRig(const QString &model)
{
    return model.isEmpty() ? nullptr : QelRigConstraintsHash::getRigConstraints(model);
}

inline QStringList PsInsertAllowedNext(const QString &model)
{
    QelRigConstraints *constraints = PsInsertRig(model);
    return constraints ? constraints->GetallowedNextRiggableObjectsPS() : QStringList();
}

// The splay items of model's contexts under key, as they enter a row's list
// before the sign rule: the product data keeps point-source contexts with
// that sign already (downward negative), so they enter as stored, and the
// rows below the reference are then flipped to positive.
inline QStringList PsInsertContextItems(const QString &model, const QString &key)
{
    QVector<double> angles;
    if (QelRigConstraints *constraints = PsInsertRig(model)) {
        for (const QelRigContext &context : constraints->GetRigContextMapPS().value(key))
            angles << context.getSplayAngleDegrees();
    }
    return QelPointSourceRules::ScaledTexts(angles, 1.0);
}

inline bool PsInsertSelect(QComboBox *combo, const QString &text)
{
    const int at = combo ? combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
    if (at >= 0)
        combo->setCurrentIndex(at);
    return at >= 0;
}

inline void PsInsertFill(QComboBox *combo, const QStringList &items)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

inline QStringList PsInsertItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

inline QelCustomComboBox *PsInsertCombo()
{
    auto *combo = new QelCustomComboBox;
    combo->setItemDelegate(new QelComboBoxDelegate(combo));
    combo->setFixedHeight(28);
    return combo;
}

inline double PsInsertToDisplay()
{
    return QelUnitManager::GetUnitFactor(kPsInsertMetres, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
                                         QEL_UNIT_DISTANCE);
}
} // namespace QelPsInsertCells
