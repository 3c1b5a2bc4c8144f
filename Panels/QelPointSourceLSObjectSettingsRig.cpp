// The point-source panel's rig calculator (weight, extents, currents, the
// signed total splay and the cabinet count) over the rows the panel shows,
// and the write-back of the rows and fields into the live system, laid out
// about the reference cabinet.
#include "Panels/QelPointSourceLSObjectSettings.h"

#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertCommitSteps.h"
#include "Insert/QelInsertReadouts.h"
#include "Insert/QelRigCalculatorSupport.h"
#include "Panels/QelSettingsRowRouting.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Panels/QelPointSourceRules.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRiggingCalculation.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelPointSourceLSObjectSettings.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>
#include <memory>

namespace Support = QelObjectSettingsSupport;

namespace {

// Turns the table rows and placement fields into rig figures and writes both into the live system.
// UpdateLsData drives the path: ElementsFromRows makes elements of the rows, the fields go into
// the anchor, RigCalculator fills rigResult, and the stored figures, the scene object and the
// preview copy follow. RigCalculator can also run alone; it then changes rigResult and the
// read-outs but not the system. The table, road and rigResult are shared, so rigResult must be
// refreshed before its figures are copied into the anchor.
const QString kPsRigType = QStringLiteral("Point Source Array System");

} // namespace

// Call this after the fields have been written into the anchor, with exact holding the coordinates
// read before that write. A field within half a display step of exact restores exact; otherwise
// the newly written value stays. With metres and two decimals, an exact 1.2345 shows as 1.23: the
// difference of 0.0045 is within 0.005, so 1.2345 returns. A typed 1.24 differs by 0.0055 and is
// kept.
void QelPointSourceLSObjectSettings::KeepExactPosition(QelSystemLoudSpeakerAnchor *anchor, const double exact[3]) const
{
    // The fields show the anchor rounded to their decimals (a mid-point
    // reference fills them from the anchor before every write-back); a field
    // that still shows the anchor's own value leaves its exact value, so that
    // showing an array never moves it.
    const double toDisplay = Support::ToDisplay();
    const QelCustomDoubleSpinBox *const fields[3] = {ui->xRefPos, ui->yRefPos, ui->zRefPos};
    const double now[3] = {anchor->getX(), anchor->getY(), anchor->getZ()};
    double kept[3];
    for (int axis = 0; axis < 3; ++axis) {
        // The tiny factor lets a value lying exactly halfway between two display steps count as
        // unchanged despite floating-point error.
        const double halfStep = 0.5 * std::pow(10.0, -fields[axis]->decimals()) * (1.0 + 1e-9);
        kept[axis] = std::fabs(fields[axis]->value() - exact[axis] * toDisplay) <= halfStep ? exact[axis] : now[axis];
    }
    anchor->setX(kept[0]);
    anchor->setY(kept[1]);
    anchor->setZ(kept[2]);
}

// Gives null when no project is active, the trimmed name is empty, the map lacks it or the entry
// has another type, so callers must test the result.
QelPointSourceLoudSpeakerArray *QelPointSourceLSObjectSettings::SystemUnderBoundName() const
{
    QelProject *project = Support::ActiveProject();
    const QString name = road.systemName.trimmed();
    return project && !name.isEmpty()
               ? dynamic_cast<QelPointSourceLoudSpeakerArray *>(project->pointSourceArrays.value(name, nullptr))
               : nullptr;
}

// The caller owns the returned elements: RigCalculator deletes its set after calculating, while
// UpdateLsData hands its set to the system. A row without a model combo is skipped, so an
// element's index equals its table row only while no earlier row is skipped.
QList<QelSystemLoudSpeakerElement *> QelPointSourceLSObjectSettings::ElementsFromRows(bool forWriteBack,
                                                                                      QMap<QString, int> *counts) const
{
    QTableWidget *table = Table();
    QList<QelSystemLoudSpeakerElement *> elements;
    for (int row = 0; row < table->rowCount(); ++row) {
        auto *model = QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(table, row, 1), "systemElementsModelsFrame");
        if (!model)
            continue;
        auto *splay = QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(table, row, 2), "systemElementsSplayFrame");
        const QString splayText = splay ? splay->currentText() : QelPointSourceRules::SplayText(0.0);
        // A model not yet in the map starts at 0, so rows with models A, A and B give 2 for A and
        // 1 for B.
        if (counts)
            (*counts)[model->currentText()] += 1;
        if (!forWriteBack) {
            elements << new QelSystemLoudSpeakerElement(model->currentText(), splayText, false, QString(), QString());
            continue;
        }
        auto *centre = QelCellFrame::NamedAs<QPushButton>(QelCellFrame::FrameAt(table, row, 3), "buttonFrame");
        auto *processor = QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(table, row, 4),
                                                           "systemElementsProcessorNameFrame");
        auto *output = QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(table, row, 5),
                                                        "systemElementsOutputChannelFrame");
        elements << new QelSystemLoudSpeakerElement(model->currentText(), splayText, centre && centre->isChecked(),
                                                    processor ? processor->currentText() : QString(),
                                                    output ? output->currentText() : QString());
    }
    return elements;
}

// Makes one list per table row for SetAllowedSplayLists, with the sign reversed: an entry read as
// -3 goes in as 3. A row whose splay combo is absent or empty still adds a list holding 0, which
// keeps list index and table row equal.
QList<QList<double>> QelPointSourceLSObjectSettings::RowSplayLists() const
{
    QList<QList<double>> lists;
    for (int row = 0; row < Table()->rowCount(); ++row) {
        QList<double> list;
        if (QComboBox *splay = RowSplay(row)) {
            for (int i = 0; i < splay->count(); ++i)
                list << -QelPointSourceRules::SplayNumber(splay->itemText(i));
        }
        if (list.isEmpty())
            list << 0.0;
        lists << list;
    }
    return lists;
}

// ---------------------------------------------------------------- rig calculator

void QelPointSourceLSObjectSettings::RigCalculator()
{
    // Works from what the table and fields show, through a temporary anchor and temporary
    // elements, so a refresh leaves the stored record alone. Without an active project, rigResult
    // and the labels keep their earlier values.
    QelProject *project = Support::ActiveProject();
    if (!project)
        return;
    const QList<QelSystemLoudSpeakerElement *> elements = ElementsFromRows(false, nullptr);
    QStringList splays;
    for (const QelSystemLoudSpeakerElement *element : elements)
        splays << element->getSplayAngle();
    const auto value = [](const QelCustomDoubleSpinBox *field) { return field->value(); };
    std::unique_ptr<QelSystemLoudSpeakerAnchor> anchor(new QelSystemLoudSpeakerAnchor(
        QString(), kPsRigType, value(ui->xRefPos), value(ui->yRefPos), value(ui->zRefPos), value(ui->tiltAngle),
        value(ui->toeAngle), value(ui->rollAngle), ui->centreLine->isChecked(), true, QelFactorofSafetyStandard(0),
        QelPickupPoints(0)));
    QelRigCalculatorResult &r = *rigResult;
    r = QelRigCalculatorResult();
    QelRiggingCalculation calculation;
    calculation.CalculatePSAProperties(anchor.get(), elements, GetReferenceIndex(), r.totalWeight, r.arraySpan,
                                       r.arrayDepth, r.arrayWidth, r.ecTotalVal_100, r.ecTotalVal_115,
                                       r.ecTotalVal_230);
    // The splay texts were copied out above, so the totals below no longer need the elements.
    qDeleteAll(elements);
    r.splaySum = QelPointSourceRules::SignedTotal(splays);
    r.speakerCount = Table()->rowCount();

    ShowRigExtents(RigExtentLabelsOf(ui), Support::PositionCaption(), r);
    // The read-out is the quantity the cap checks (the magnitudes summed);
    // the signed sum stays what the write-back stores.
    ui->splayAngle->setText(QString::number(QelPointSourceRules::AbsoluteTotal(splays), 'g', 6));
    // Without project settings, -1 is passed in place of the voltage setting. An invalid read-out
    // leaves the current labels as they were.
    const int mains = project->projectSettings ? project->projectSettings->electricalVoltage : -1;
    const QelCurrentReadout currents = CurrentReadout(mains, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230);
    if (currents.valid) {
        ui->ecTotals->clear();
        ui->ecTotals_30_percent->clear();
        ui->ecTotals->setText(currents.total);
        ui->pointSrcEcLabel->setText(currents.caption);
        ui->ecTotals_30_percent->setText(currents.totalWithMargin);
    }
    ui->ecCountTotal->setText(QString::number(r.speakerCount));
    ui->ecCountTotal_30Percent->setText(QString::number(r.speakerCount));
}

// ---------------------------------------------------------------- write-back

void QelPointSourceLSObjectSettings::UpdateLsData()
{
    // The checks come before anything is allocated or written, so a missing project, system or
    // anchor leaves the record unchanged. After that the order matters: new elements are stored
    // first, the scene and preview are rebuilt from them, and the old elements are deleted last.
    QelProject *project = Support::ActiveProject();
    QelPointSourceLoudSpeakerArray *system =
        QelSettingsRowRouting::BoundOrNamed(road, GetBoundSystem(), SystemUnderBoundName());
    if (!system || !project || !system->getAnchor() || !system->getPointSourceAnchor())
        return;
    QMap<QString, int> counts;
    const QList<QelSystemLoudSpeakerElement *> fresh = ElementsFromRows(true, &counts);
    const QList<QelSystemLoudSpeakerElement *> replaced = system->getLsSystemelement();
    const int reference = GetReferenceIndex();
    QelSystemLoudSpeakerAnchor *anchor = system->getAnchor();
    // The coordinates must be read here, because FieldsToAnchor overwrites them with the rounded
    // field values and KeepExactPosition needs the earlier ones to compare against.
    const double exact[3] = {anchor->getX(), anchor->getY(), anchor->getZ()};
    road.FieldsToAnchor(anchor);
    KeepExactPosition(anchor, exact);
    anchor->setSpeakerIndex(reference);
    system->getPointSourceAnchor()->setIsFront(ui->frontRefPt->isChecked());
    system->setLsSystemelement(fresh);
    system->setCountModel(counts);
    // The figures stored are those of the rows just stored.
    RigCalculator();
    StoreRigFigures(anchor, *rigResult);
    system->getPointSourceAnchor()->setTopSplayAngle(rigResult->splaySum);
    emit electricalConsumptionValueChanged(project->projectSettings ? project->projectSettings->electricalVoltage : 0);
    UpdateCenetrLineData();
    QelSystemObject *scene = system->GetModelObject();
    if (scene) {
        // The splay lists go in ahead of the model update, so the scene object already holds those
        // of the new rows.
        scene->SetAllowedSplayLists(RowSplayLists());
        scene->UpdateDataWithChangeInModelForPS(reference);
        // The property records take the size of the new mesh, as the object
        // built from the same record when the project is reopened is sized.
        scene->Initialize();
        emit ModelChanged(system, 0.0, 0.0, 0.0);
    }
    if (QelSystemObject *copy = road.PreviewObject()) {
        QelSettingsRowRouting::RowsIntoPreview(road, copy, fresh, anchor);
        // Taking the scene object's transform keeps the preview copy in the same placement as the
        // live array.
        if (scene)
            copy->SetTransform(scene->GetTransform(), true);
        copy->UpdateDataWithChangeInModelForPS(reference);
        copy->UpdateCenteralLines();
        if (project->gridLimits && project->projectSettings)
            copy->UpdateSpeakerMarkers(project->gridLimits->zMin, project->gridLimits->zLength,
                                       static_cast<QelCOGExtension>(project->projectSettings->cogExtentionSetting), 0);
        road.preview.Render();
    }
    // The replaced records go once nothing that was rebuilt lists them.
    DeleteReplacedElements(replaced, fresh);
}
