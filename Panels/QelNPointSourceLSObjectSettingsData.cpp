// The N-point-source settings page's side services: the grid read back into
// the bound array (through the insert page's grid walk), the preview copy in
// the shared view, the layer list and the layer move, and the processor lists
// of the loudspeaker cells.
//
// Ownership: a reading hands new element records to the bound array, which
// owns them; its preview copy lists the same records without owning them.
// The records a reading replaces are freed once, after the preview copy no
// longer lists them.
#include "Panels/QelNPointSourceLSObjectSettings.h"

#include "Insert/QelNPointSourceGridWalk.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Panels/QelNPointSourceGrid.h"
#include "Panels/QelNPointSourceRules.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelNPointSourceLSObjectSettings.h"

#include <QSignalBlocker>

namespace Support = QelObjectSettingsSupport;
namespace Routing = QelProcessorRouting;

namespace {

constexpr int kNpsPanelDataBlocks = 3;

// The total splay the read-out shows, a trailing degree sign dropped; 0 for no number.
double NpsPanelDataShownSplay(QString text)
{
    text = text.trimmed();
    if (text.endsWith(QChar(0x00B0)))
        text.chop(1);
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    return isNumber ? value : 0.0;
}

} // namespace

// ---------------------------------------------------------------- reading back

void QelNPointSourceLSObjectSettings::UpdateLsData()
{
    QelProject *project = Support::ActiveProject();
    if (!project)
        return;
    // Unbound: the array filed under the page's name, or nothing at all.
    QelNPointSourceLoudSpeakerArray *array = GetBoundArray();
    if (!array) {
        array = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(
            project->nPointSourceArrays.value(road.systemName, nullptr));
        if (!array)
            return;
        road.boundSystem = array;
        grid->SetArrayBound(true);
    }
    QelSystemLoudSpeakerAnchor *anchor = array->getAnchor();
    if (!anchor)
        return;
    // The grid read as records: loudspeakers take the switch's centre line, connections never.
    QelNPointSourceWalkValues values;
    QelNPointSourceWalkOptions options;
    options.centreLine = form->centreLine->isChecked();
    QelNPointSourceGridReading reading =
        QelNPointSourceWalkGrid(*grid, form->systemElements_tableWidget, values, options);
    for (int i = 0; i < reading.elements.size() && i < reading.loudspeakerFlags.size(); ++i) {
        if (!reading.loudspeakerFlags[i])
            reading.elements[i]->setIsCenterLine(false);
    }
    // The placement, the reference loudspeaker, the front or rear point and
    // the top splay into the anchor; the rows read replace the records.
    const int speakerIndex = form->referenceLS->currentIndex();
    road.FieldsToAnchor(anchor);
    anchor->setSpeakerIndex(speakerIndex);
    if (QelNPointSourceLoudSpeakerAnchor *typed = array->getNPointSourceAnchor()) {
        typed->setIsFront(form->frontRefPt->isChecked());
        typed->setTopSplayAngle(NpsPanelDataShownSplay(form->splayAngle->text()));
    }
    const QList<QelSystemLoudSpeakerElement *> replaced = array->getLsSystemelement();
    array->setLsSystemelement(reading.elements);
    array->setCountModel(reading.counts);
    // The totals of the new records into the anchor.
    RigCalculator();
    anchor->setecTotal_100(ecTotalVal_100_NPoint_Source_Obj_Set);
    anchor->setEcTotal_115(ecTotalVal_115_NPoint_Source_Obj_Set);
    anchor->setEcTotal_230(ecTotalVal_230_NPoint_Source_Obj_Set);
    emit electricalConsumptionValueChanged(project->projectSettings ? project->projectSettings->electricalVoltage : 2);
    // The scene object is rebuilt from the new records.
    QelSystemObject *scene = array->GetModelObject();
    if (scene) {
        scene->SetAllowedSplayLists(reading.splayCellLists);
        scene->UpdateDataWithChangeInModelForNPS(speakerIndex);
        // The property records take the size of the new mesh, as the object
        // built from the same record when the project is reopened is sized.
        scene->Initialize();
        emit ModelChanged(array, 0.0, 0.0, 0.0);
    }
    // The preview copy lists the same records.
    if (QelSystemObject *copy = road.PreviewObject()) {
        if (QelSystemLoudSpeakerArray *own = copy->GetLsArray()) {
            if (QelSystemLoudSpeakerAnchor *ownAnchor = own->getAnchor())
                road.FieldsToAnchor(ownAnchor);
            own->setOwnsCabinets(false);
            own->setLsSystemelement(reading.elements);
        }
        if (scene)
            copy->SetTransform(scene->GetTransform(), true);
        copy->UpdateDataWithChangeInModelForNPS(speakerIndex);
        copy->UpdateCenteralLines();
        PreviewMarkers();
        RenderPreview();
    }
    // Nothing lists the replaced records any more.
    if (array->getOwnsCabinets())
        qDeleteAll(replaced);
    // Whoever shows the array reads its new records, never the freed ones.
    emit loudspeakerUpdatedFromObjSettings(array);
}

// ---------------------------------------------------------------- preview copy

void QelNPointSourceLSObjectSettings::PreviewMarkers()
{
    QelSystemObject *copy = road.PreviewObject();
    QelProject *project = Support::ActiveProject();
    if (!copy || !project)
        return;
    const double zMin = project->gridLimits ? project->gridLimits->zMin : 0.0;
    const double zSize = project->gridLimits ? project->gridLimits->zLength : 0.0;
    const int extension = project->projectSettings ? project->projectSettings->cogExtentionSetting : 0;
    copy->UpdateSpeakerMarkers(zMin, zSize, QelCOGExtension(extension), 0);
}

void QelNPointSourceLSObjectSettings::RenderPreview()
{
    road.preview.Render();
}

void QelNPointSourceLSObjectSettings::UpdateObjectForPreview()
{
    if (!GetBoundArray() || !road.Scene() || !road.preview.View())
        return;
    // One copy at a time: the copy held is discarded with its actors.
    road.BuildPreview(false);
}

// ---------------------------------------------------------------- layers

void QelNPointSourceLSObjectSettings::on_layersComboBox_activated(const QString &layer)
{
    road.selectedLayerName = layer;
}

void QelNPointSourceLSObjectSettings::MoveLoudSpeakerTodifferentLayer(int)
{
    QelProject *project = Support::ActiveProject();
    // The array is looked up again under its (current) name; a move whose
    // layers cannot be resolved, or to its own layer, changes nothing.
    if (!project || !road.MoveToLayer(project->nPointSourceArrays, true))
        return;
    grid->SetArrayBound(true);
    UpdatePreviewWithLayerChange();
}

void QelNPointSourceLSObjectSettings::UpdatePreviewWithLayerChange()
{
    road.PreviewFollowsLayer([](QelSystemObject *copy) { copy->UpdateCenteralLines(); });
}

// ---------------------------------------------------------------- processor lists

void QelNPointSourceLSObjectSettings::UpdateProcessorList()
{
    QelProject *project = Support::ActiveProject();
    const bool stacked = grid->IsStacked();
    for (int block = 0; block < kNpsPanelDataBlocks; ++block) {
        const QPoint processorAt = QelNPointSourceCells::Loudspeaker(stacked, block, QelNPointSourceCells::Processor);
        const QPoint outputAt = QelNPointSourceCells::Loudspeaker(stacked, block, QelNPointSourceCells::Output);
        QComboBox *processor =
            grid->CellByKind(processorAt.y(), processorAt.x(), QelNPointSourceGrid::kProcessorNameFrame);
        QComboBox *output = grid->CellByKind(outputAt.y(), outputAt.x(), QelNPointSourceGrid::kOutputChannelFrame);
        if (!processor || !output)
            continue;
        const int processorIndex = processor->currentIndex();
        const int outputIndex = output->currentIndex();
        const QSignalBlocker processors(processor);
        const QSignalBlocker outputs(output);
        processor->clear();
        if (!project)
            continue;
        processor->addItems(Routing::ProcessorChoices(project, false));
        processor->setItemData(0, Routing::SELECT_PROCESSOR, Qt::ToolTipRole);
        // Positions, not texts: a renamed processor keeps its place.
        if (!project->processorNames.isEmpty()) {
            processor->setCurrentIndex(processorIndex);
            output->setCurrentIndex(outputIndex);
            processor->setToolTip(processor->currentText());
            output->setToolTip(output->currentText());
        }
    }
}

void QelNPointSourceLSObjectSettings::DeleteFromProcessorList()
{
    QelProject *project = Support::ActiveProject();
    const bool stacked = grid->IsStacked();
    // The refill runs the output cells' refills on the way; the links are
    // written back once, at the end, and only by a page on screen (a hidden
    // page's grid may no longer be its array's).
    const bool wasFilling = road.isUpdatingFields;
    SetFilling(true);
    for (int block = 0; block < kNpsPanelDataBlocks; ++block) {
        const QPoint processorAt = QelNPointSourceCells::Loudspeaker(stacked, block, QelNPointSourceCells::Processor);
        const QPoint outputAt = QelNPointSourceCells::Loudspeaker(stacked, block, QelNPointSourceCells::Output);
        QComboBox *processor =
            grid->CellByKind(processorAt.y(), processorAt.x(), QelNPointSourceGrid::kProcessorNameFrame);
        if (!processor)
            continue;
        QComboBox *output = grid->CellByKind(outputAt.y(), outputAt.x(), QelNPointSourceGrid::kOutputChannelFrame);
        const QString chosenProcessor = processor->currentText();
        const QString chosenOutput = output ? output->currentText() : QString();
        processor->clear();
        if (!project)
            continue;
        processor->addItems(Routing::ProcessorChoices(project, true));
        processor->setItemData(0, Routing::SELECT_PROCESSOR, Qt::ToolTipRole);
        const int kept = processor->findText(chosenProcessor, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (kept > 0) {
            processor->setCurrentIndex(kept);
            if (output) {
                const int at = output->findText(chosenOutput, Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (at >= 0)
                    output->setCurrentIndex(at);
            }
        }
        processor->setToolTip(processor->currentText());
        if (output)
            output->setToolTip(output->currentText());
    }
    SetFilling(wasFilling);
    if (!wasFilling && isVisible() && GetBoundArray())
        UpdateLsData();
}
