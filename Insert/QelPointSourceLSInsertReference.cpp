// The point-source page's reference loudspeaker: the reference list the
// rows offer (a cabinet or the mid-point between two), the splay signs and
// lists on each side of the reference row and a mid-point's halved angle,
// the reference moved from the list, and the reference point and fields
// following it.
#include "Insert/QelPointSourceLSInsert.h"
#include "Insert/QelInsertCommitSupport.h"
#include "Insert/QelPointSourceLSInsertCells.h"

#include "Project/QelProject.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelPointSourceLSInsert.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

using PsInsertRules = QelPointSourceRules;
using namespace QelPsInsertCells;

// ---------------------------------------------------------------- reference list and signs

int QelPointSourceLSInsert::GetReferenceIndex() const
{
    return PsInsertRules::ReferenceIndex(form->referenceLS->currentIndex());
}

void QelPointSourceLSInsert::UpdateReferenceLS()
{
    const int old = qMax(0, form->referenceLS->currentIndex());
    bool activate = false;
    int selected = PsInsertRules::ReselectAfterRefill(old, elementRowCount, &activate);
    // A model change may take several rows at once: the last item then.
    selected = qMin(selected, PsInsertRules::ReferenceList(elementRowCount).size() - 1);
    {
        const QSignalBlocker blocker(form->referenceLS);
        form->referenceLS->clear();
        form->referenceLS->addItems(PsInsertRules::ReferenceList(elementRowCount));
        form->referenceLS->setCurrentIndex(qMax(0, selected));
    }
    if (activate)
        on_referenceLS_activated(form->referenceLS->currentIndex());
}

void QelPointSourceLSInsert::ChangeSplayAngelSign(int row)
{
    if (row <= GetReferenceIndex())
        return;
    QComboBox *splay = SplayCombo(row);
    if (!splay)
        return;
    QStringList flipped;
    for (const QString &item : PsInsertItems(splay))
        flipped << PsInsertRules::NegatedText(item);
    PsInsertFill(splay, flipped);
}

void QelPointSourceLSInsert::ChangeSplay(int row)
{
    PsInsertFill(SplayCombo(row), QStringList{PsInsertRules::SplayText(0.0)});
    if (row == 0)
        return;
    QComboBox *model0 = ModelCombo(0);
    QComboBox *model1 = ModelCombo(1);
    QComboBox *splay0 = SplayCombo(0);
    if (!model0 || !model1 || !splay0)
        return;
    QelRigConstraints *constraints = PsInsertRig(model0->currentText());
    if (!constraints || constraints->GetRigContextMapPS().isEmpty())
        return;
    // Row 0 above the reference: its own model keyed by the model below.
    PsInsertFill(splay0, PsInsertContextItems(model0->currentText(), model1->currentText()));
}

void QelPointSourceLSInsert::RebuildSplay(int row)
{
    QComboBox *splay = SplayCombo(row);
    if (row == 0 || !splay)
        return;
    QComboBox *model = ModelCombo(row);
    QComboBox *above = ModelCombo(row - 1);
    const QStringList items =
        model && above ? PsInsertContextItems(model->currentText(), above->currentText()) : QStringList();
    PsInsertFill(splay, items);
    if (!items.isEmpty())
        ChangeSplayAngelSign(row);
}

void QelPointSourceLSInsert::UpdateMidPointSplayAngle(const QString &upperText, const QString &lowerText)
{
    const int ref = GetReferenceIndex();
    QComboBox *lower = SplayCombo(ref + 1);
    if (!lower)
        return;
    QStringList halves;
    for (const QString &item : PsInsertItems(lower))
        halves << PsInsertRules::SplayText(PsInsertRules::SplayNumber(item) * 0.5);
    PsInsertFill(lower, halves);
    {
        const QSignalBlocker blocker(lower);
        PsInsertSelect(lower, lowerText);
    }
    if (QComboBox *upper = SplayCombo(ref)) {
        QStringList mirrored;
        for (const QString &item : halves)
            mirrored << PsInsertRules::NegatedText(item);
        PsInsertFill(upper, mirrored);
        const QSignalBlocker blocker(upper);
        PsInsertSelect(upper, upperText);
    }
}

void QelPointSourceLSInsert::RetainSplay_On_ChangeinModels()
{
    for (int row = 0; row < elementRowCount && row < pointSourceSplayList.size(); ++row) {
        QComboBox *splay = SplayCombo(row);
        if (!splay || splay->count() == 0)
            continue;
        const QSignalBlocker blocker(splay);
        PsInsertSelect(splay, pointSourceSplayList.at(row));
    }
    const int entry = form->referenceLS->currentIndex();
    const int lower = PsInsertRules::ReferenceIndex(entry) + 1;
    if (!PsInsertRules::IsMidPoint(entry) || lower >= pointSourceSplayList.size())
        return;
    // The record holds the pair's whole angle; the lower row's list is made
    // whole again first, so that the pair is halved once.
    RebuildSplay(lower);
    const QStringList pair = PsInsertRules::MidPointPair(pointSourceSplayList.at(lower));
    UpdateMidPointSplayAngle(pair.at(0), pair.at(1));
}

// ---------------------------------------------------------------- reference loudspeaker

void QelPointSourceLSInsert::on_referenceLS_activated(int)
{
    // Only with a project, a snapshot to revert to and a preview record.
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetPointObjectForPreview() : nullptr;
    if (!project || !revertSnapshot || !preview)
        return;
    // The reference cabinet the record holds now.
    QelSystemLoudSpeakerArray *record = preview->GetLsArray();
    QelSystemLoudSpeakerAnchor *recordAnchor = record ? record->getAnchor() : nullptr;
    const int oldIndex = recordAnchor ? qMax(0, recordAnchor->getSpeakerIndex()) : 0;
    // Nothing to do when the list names the reference the snapshot already
    // has; otherwise the record's splays move with the reference.
    QelPointSourceLoudSpeakerAnchor *snapshotAnchor = revertSnapshot->getPointSourceAnchor();
    const QString previous = snapshotAnchor ? snapshotAnchor->getReferenceLs() : QString();
    if (previous == form->referenceLS->currentText())
        return;
    const int entry = form->referenceLS->currentIndex();
    QStringList splays;
    const QList<QelSystemLoudSpeakerElement *> elements =
        record ? record->getLsSystemelement() : QList<QelSystemLoudSpeakerElement *>();
    for (const QelSystemLoudSpeakerElement *element : elements)
        splays << element->getSplayAngle();
    const QelPointSourceReferenceMove move = PsInsertRules::MoveReference(splays, previous, oldIndex, entry);
    // Leaving a mid-point: the reference point goes back to the cabinet's own,
    // and the pair's halved angle is doubled in the element that keeps it.
    if (PsInsertRules::StoredIsMidPoint(previous)) {
        if (form->rearRefPt->isChecked()) {
            UpdateModelReferencePosition();
        } else {
            double origin[3] = {0.0, 0.0, 0.0};
            preview->SetReferencePoint(origin);
        }
        if (move.doubledElement >= 0 && move.doubledElement < elements.size())
            elements.at(move.doubledElement)->setSplayAngle(move.doubledText);
    }
    // The new reference and its anchor point into the snapshot and the record.
    if (snapshotAnchor)
        snapshotAnchor->setReferenceLs(form->referenceLS->currentText());
    const auto point = QelAnchorPoints(CurrentAnchorPoint());
    if (recordAnchor)
        recordAnchor->setAnchorPoint(point);
    if (revertSnapshot->getAnchor())
        revertSnapshot->getAnchor()->setAnchorPoint(point);
    // The moved splays are the ones the rows take back after the model walk.
    pointSourceSplayList = move.splays;
    // The rows, splay lists, rig and preview redone for the new reference.
    // The reference index last: it needs the preview built for the new rows.
    UpdateSetModels();
    ChangeSplay(GetReferenceIndex());
    RetainSplay_On_ChangeinModels();
    RigCalculator();
    UpdatePreviewData();
    UpdateReferenceIndex(false);
}

int QelPointSourceLSInsert::CurrentAnchorPoint() const
{
    return PsInsertRules::AnchorPoint(form->rearRefPt->isChecked(),
                                      PsInsertRules::IsMidPoint(form->referenceLS->currentIndex()));
}

void QelPointSourceLSInsert::UpdateReferenceIndex(bool shiftFields)
{
    // Only a mid-point reference moves the reference point off a cabinet.
    const int entry = form->referenceLS->currentIndex();
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetPointObjectForPreview() : nullptr;
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
    if (!PsInsertRules::IsMidPoint(entry) || !anchor)
        return;
    // The anchor's position and the stored reference point's x before the move.
    const double ax = anchor->getX(), ay = anchor->getY(), az = anchor->getZ();
    const double *stored = preview->GetReferencePoint(false);
    const double rx = stored ? stored[0] : 0.0;
    // The mid-point of the reference pair: halfway between the two cabinets'
    // points for a rear anchor, the lower cabinet's point for a front one.
    const int ref = PsInsertRules::ReferenceIndex(entry);
    double mid[3] = {0.0, 0.0, 0.0};
    if (int(anchor->getAnchorPoint()) == PsInsertRules::kAnchorRearMidPoint) {
        double a[3] = {0.0, 0.0, 0.0}, b[3] = {0.0, 0.0, 0.0};
        preview->GetPsMidRefPoint(double(ref), a);
        preview->GetPsMidRefPoint(double(ref + 1), b);
        for (int i = 0; i < 3; ++i)
            mid[i] = (a[i] + b[i]) / 2.0;
    } else {
        preview->GetPsMidRefPoint(double(ref + 1), mid);
    }
    preview->SetReferencePoint(mid);
    const double f = PsInsertToDisplay();
    if (shiftFields) {
        // The fields show where the reference point went; the anchor
        // stays, so nothing is committed from here.
        UpdatePreviewData();
        const double shownX =
            int(anchor->getAnchorPoint()) == PsInsertRules::kAnchorFrontMidPoint ? ax - rx : mid[0] + ax;
        const QSignalBlocker x(form->xRefPos), y(form->yRefPos), z(form->zRefPos);
        form->xRefPos->setValue(shownX * f);
        form->yRefPos->setValue(ay * f);
        form->zRefPos->setValue(az * f);
        return;
    }
    // Otherwise the fields show the anchor itself.
    form->xRefPos->setValue(ax * f);
    form->yRefPos->setValue(ay * f);
    form->zRefPos->setValue(az * f);
    UpdatePreviewData();
}

void QelPointSourceLSInsert::UpdateModelReferencePosition()
{
    QelSystemLoudSpeakerArray *record = PreviewRecord();
    QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
    if (!InsertCommitProject() || !anchor)
        return;
    const double f = PsInsertToDisplay();
    const double kept[3] = {anchor->getX(), anchor->getY(), anchor->getZ()};
    UpdateSpeakerReferencePoint();
    form->xRefPos->setValue(kept[0] * f);
    form->yRefPos->setValue(kept[1] * f);
    form->zRefPos->setValue(kept[2] * f);
}

