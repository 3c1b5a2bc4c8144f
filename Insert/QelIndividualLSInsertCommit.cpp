// The single-loudspeaker page's buttons and its uncoupled arrangement: OK,
// Apply, Cancel and Revert in both uses of the page, the rectangular or polar
// copies of the loudspeaker an add just made, and the page's hand-over of the
// preview operations to the work it shares with the column page.
#include "Insert/QelIndividualLSInsert.h"
#include "Insert/QelInsertCommitSupport.h"
#include "Graphics/QelObject.h"
#include "Insert/QelSingleInsertCommit.h"

#include "Application/QelLogWriter.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "ui_QelIndividualLSInsert.h"
#include "ui_QelUncoupledArrayPolar.h"

#include <QCheckBox>

namespace {

// A count field's text read as a base-10 whole number (its value when the
// text is none).
int IndividualCommitCount(const QelCustomDoubleSpinBox *field)
{
    bool ok = false;
    const int count = field->text().trimmed().toInt(&ok, 10);
    return ok ? count : int(field->value());
}

float IndividualCommitFloat(const QelCustomDoubleSpinBox *field)
{
    bool ok = false;
    const float value = field->text().trimmed().toFloat(&ok);
    return ok ? value : float(field->value());
}

} // namespace

// ---------------------------------------------------------------- OK, Apply, Cancel

void QelIndividualLSInsert::onokBtnClicked()
{
    // A reference point outside the venue limits is refused; otherwise the
    // predicted pressure map goes.
    if (!commit->CommitBegins())
        return;
    // The uncoupled mode replaces a previous Apply's loudspeakers as a whole.
    if (unCoupledflag) {
        if (isUncoupledAppliedButtonClicked) {
            // The main window deletes the previous Apply's loudspeakers, the
            // applied record among them.
            emit IndividualSpeakerApply(insertUncoupledIndividualStr, insertIndividualStr);
            commit->appliedLsArray = nullptr;
        }
        const bool added = AddLoudSpeaker(false);
        // Only on the loudspeaker just added, never on another selection.
        if (added)
            UncoupledArray();
        isUncoupledAppliedButtonClicked = false;
        return;
    }
    if (!isAppliedButtonClicked) {
        AddLoudSpeaker(false);
        return;
    }
    // After an Apply, OK updates the applied array and closes.
    UpdateAppliedAndClose(isAppliedButtonClicked);
}

void QelIndividualLSInsert::onApplyClicked()
{
    if (!commit->CommitBegins())
        return;
    if (unCoupledflag) {
        if (isUncoupledAppliedButtonClicked && ArrangementUnchanged())
            return;
        if (isUncoupledAppliedButtonClicked) {
            emit IndividualSpeakerApply(insertUncoupledIndividualStr, insertIndividualStr);
            commit->appliedLsArray = nullptr;
        }
        const bool added = AddLoudSpeaker(true);
        if (added)
            UncoupledArray();
        else
            // The earlier loudspeakers are gone: the next Apply adds afresh.
            isUncoupledAppliedButtonClicked = false;
        // The arrangement of this Apply, whether or not the add succeeded.
        appliedIsRectangular = isRectangularArray;
        if (isRectangularArray) {
            appliedXQty = ui->xQty->text();
            appliedYQty = ui->yQty->text();
            appliedZQty = ui->zQty->text();
            appliedXSpacing = ui->xSpacing->text();
            appliedYSpacing = ui->ySpacing->text();
            appliedZSpacing = ui->zSpacing->text();
        } else {
            appliedNoOfItems = polarUi->noOfItems->text();
            appliedAngle = polarUi->angle->text();
            appliedXRef = polarUi->xRef->text();
            appliedYRef = polarUi->yRef->text();
            appliedZRef = polarUi->zRef->text();
            appliedRotateAboutRef = polarUi->isRotAbtRef->isChecked();
        }
        return;
    }
    if (!isAppliedButtonClicked) {
        AddLoudSpeaker(true);
        return;
    }
    commit->UpdateApplied(false);
}

void QelIndividualLSInsert::onCancelClicked()
{
    isUncoupledAppliedButtonClicked = false;
    CloseAfterCommit(isAppliedButtonClicked);
}

bool QelIndividualLSInsert::ArrangementUnchanged() const
{
    if (appliedIsRectangular != isRectangularArray)
        return false;
    if (isRectangularArray)
        return ui->xQty->text() == appliedXQty && ui->yQty->text() == appliedYQty && ui->zQty->text() == appliedZQty
               && ui->xSpacing->text() == appliedXSpacing && ui->ySpacing->text() == appliedYSpacing
               && ui->zSpacing->text() == appliedZSpacing;
    return polarUi->noOfItems->text() == appliedNoOfItems && polarUi->angle->text() == appliedAngle
           && polarUi->xRef->text() == appliedXRef && polarUi->yRef->text() == appliedYRef
           && polarUi->zRef->text() == appliedZRef && polarUi->isRotAbtRef->isChecked() == appliedRotateAboutRef;
}

bool QelIndividualLSInsert::AddLoudSpeaker(bool apply)
{
    // In uncoupled use the page puts the new loudspeaker on its layer itself.
    const QelSingleInsertCommit::AddOutcome outcome = commit->AddLoudSpeaker(!unCoupledflag);
    if (outcome != QelSingleInsertCommit::AddOutcome::Added)
        return false;
    if (apply) {
        (unCoupledflag ? isUncoupledAppliedButtonClicked : isAppliedButtonClicked) = true;
        return true;
    }
    emit IndividualLSCancel();
    return true;
}

// ---------------------------------------------------------------- uncoupled arrangement

void QelIndividualLSInsert::UncoupledArray()
{
    QelProject *project = InsertCommitProject();
    if (!project)
        return;
    // The copies are made of the loudspeaker the add just made: it alone is
    // selected, whatever the selection was before.
    QelObject *seed = project->loudspeakerObjects.value(insertUncoupledIndividualStr, nullptr);
    if (!seed)
        return;
    project->AddToPickedList(seed->GetObjectGUID(), true);
    bool done = false;
    if (isRectangularArray) {
        project->PerformRectangularArrayOnSelectedObjects(
            IndividualCommitCount(ui->xQty), IndividualCommitCount(ui->yQty), IndividualCommitCount(ui->zQty),
            IndividualCommitFloat(ui->xSpacing), IndividualCommitFloat(ui->ySpacing),
            IndividualCommitFloat(ui->zSpacing), done, true);
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL,
                                            QStringLiteral("Rectangular array operation performed on Individual loudspeaker"));
        return;
    }
    project->PerformPolarArrayOnSelectedObjects(IndividualCommitCount(polarUi->noOfItems),
                                                IndividualCommitFloat(polarUi->angle),
                                                IndividualCommitFloat(polarUi->xRef),
                                                IndividualCommitFloat(polarUi->yRef),
                                                IndividualCommitFloat(polarUi->zRef),
                                                polarUi->isRotAbtRef->isChecked(), done, true);
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL,
                                        QStringLiteral("Polar array operation performed on Individual loudspeaker"));
}

void QelIndividualLSInsert::onArraySelectionActivated(int index)
{
    if (index == 0) {
        polarUi->arrayPolarWidget->hide();
        ui->arraySwapLayout->addWidget(ui->arrayRectangleWidget);
        ui->arrayRectangleWidget->show();
        isRectangularArray = true;
    } else if (index == 1) {
        ui->arrayRectangleWidget->hide();
        ui->arraySwapLayout->addWidget(polarUi->arrayPolarWidget);
        polarUi->arrayPolarWidget->show();
        isRectangularArray = false;
    }
}

// ---------------------------------------------------------------- revert, preview

void QelIndividualLSInsert::onRevertClicked()
{
    commit->Revert(unCoupledflag ? isUncoupledAppliedButtonClicked : isAppliedButtonClicked);
}

void QelIndividualLSInsert::UpdatePreviewData()
{
    commit->UpdatePreviewData();
}

void QelIndividualLSInsert::UpdatePreviewModelSpace()
{
    commit->UpdatePreviewModelSpace();
}

void QelIndividualLSInsert::UpdateModelReferencePosition(QString previousModel, QString newModel)
{
    Q_UNUSED(previousModel)
    Q_UNUSED(newModel)
    commit->UpdateModelReferencePosition();
}

void QelIndividualLSInsert::UpdateSpeakerReferencePoint()
{
    commit->UpdateSpeakerReferencePoint();
}

void QelIndividualLSInsert::onReferencePointComboBoxCurrentTextChanged(const QString &reference)
{
    Q_UNUSED(reference)
    UpdateSpeakerReferencePoint();
}

void QelIndividualLSInsert::onCentreLineToggled(bool checked)
{
    commit->CentreLineToggled(checked);
}

void QelIndividualLSInsert::onRefreshClicked()
{
    ApplyZoomToExtent();
}
