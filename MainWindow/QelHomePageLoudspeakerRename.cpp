// Renaming a loudspeaker system or a group of loudspeakers in the
// loudspeaker table: the name remembered before an edit, the table's
// item-changed handler that applies QelInventoryNameRules and moves the
// system's entry in the project's per-kind collection, and the entry point
// through which the panels and the insert window hand their renames to the
// table.
#include "MainWindow/QelHomePage.h"

#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelInventoryNameRules.h"
#include "MainWindow/QelInventoryRows.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelFlownLSObjectSettings.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Panels/QelGroupedLSObjectSettings.h"
#include "Panels/QelIndividualLSObjectSettings.h"
#include "Panels/QelGroundStackedLSObjectSettings.h"
#include "Panels/QelGradientLSObjectSettings.h"
#include "Panels/QelPointSourceLSObjectSettings.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Panels/QelKOLLSObjectSettings.h"
#include "Panels/QelNPointSourceLSObjectSettings.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Panels/QelToolBar.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "ui_QelHomePage.h"

#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// The processor table sets the second guard while it has this table rename
// a column array: the array's processor is then renamed by that table.
constexpr int processorSideRenameGuard = 1;

QMap<QString, QelSystemLoudSpeakerArray *> *recordsOf(QelProject *project, QelLoudspeakerRowKind kind)
{
    switch (kind) {
    case QelLoudspeakerRowKind::Flown: return &project->flownArrays;
    case QelLoudspeakerRowKind::GroundStacked: return &project->groundStackedArrays;
    case QelLoudspeakerRowKind::PointSource: return &project->pointSourceArrays;
    case QelLoudspeakerRowKind::NPointSource: return &project->nPointSourceArrays;
    case QelLoudspeakerRowKind::Gradient: return &project->gradientArrays;
    case QelLoudspeakerRowKind::Single: return &project->singleArrays;
    case QelLoudspeakerRowKind::Column: return &project->kolArrays;
    default: return nullptr;
    }
}

void setTextQuietly(QTableWidgetItem *item, const QString &text)
{
    const QSignalBlocker blocked(item->tableWidget());
    item->setText(text);
}

} // namespace

void QelHomePage::onLoudSpeakerTableItemDoubleClicked(QTableWidgetItem *item)
{
    if (item)
        selectedLoudspeakerName = item->text().trimmed();
}

void QelHomePage::UpdateLsTableUponLsNameChange(const QString &newName, const QString &oldName)
{
    if (ui)
        QelInventoryRows::HandRenameToRow(ui->LoudSpeakerTable, oldName, newName, selectedLoudspeakerName);
}

void QelHomePage::onLoudSpeakerTableItemChanged(QTableWidgetItem *item)
{
    if (!ui || !item)
        return;
    QTableWidget *table = ui->LoudSpeakerTable;
    // Every change, also one refused or ignored below, refreshes the read-out.
    if (currentProject && currentProject->projectSettings && predictionToolBar)
        predictionToolBar->ECValuesInHomePg(currentProject->projectSettings->electricalVoltage);
    if (item->tableWidget() != table || item->column() == 1 || !currentProject)
        return;
    setTextQuietly(item, item->text().trimmed());

    const QString previous = selectedLoudspeakerName;
    QelLoudspeakerRenameFacts facts;
    facts.cellText = item->text();
    facts.previousName = previous;
    if (const QelObject *object = currentProject->loudspeakerObjects.value(previous, nullptr))
        facts.previousOnLockedLayer = object->GetLayer() && object->GetLayer()->IsLocked();
    const QTableWidgetItem *typeItem = table->item(item->row(), 1);
    facts.hasTypeCell = typeItem != nullptr;
    facts.typeText = typeItem ? typeItem->text() : QString();
    facts.newNameTaken = currentProject->IsLoudspeakerNameTaken(facts.cellText, previous);
    facts.newNameIsProcessor = currentProject->processors.contains(facts.cellText);

    const QelLoudspeakerRenameVerdict verdict = QelInventoryNameRules::JudgeLoudspeakerRename(facts);
    // Put back quietly: a second pass would forget a name the refusal keeps.
    if (verdict.restorePrevious)
        setTextQuietly(item, previous);
    if (verdict.forgetPrevious)
        selectedLoudspeakerName.clear();
    if (!verdict.message.isEmpty())
        QelMessageBox::ShowMessage(verdict.messageKind, verdict.message, QString());
    if (!verdict.apply)
        return;

    const QString &newName = verdict.newName;
    if (verdict.kind == QelLoudspeakerRowKind::Group) {
        QelObject *group = currentProject->loudspeakerObjects.value(previous, nullptr);
        if (!group)
            return;
        // The panel renames what it shows: only the group renamed here.
        if (groupedLSSettings && groupedLSSettings->GetGroupedObject() == group)
            groupedLSSettings->lsRename(newName);
        group->SetName(newName);
        if (currentProject->loudspeakerObjects.remove(previous) == 1) {
            currentProject->loudspeakerObjects.insert(group->GetName(), group);
            RenameInventoryInExpressSettings(group->GetName(), previous, QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS);
        }
        return;
    }

    QMap<QString, QelSystemLoudSpeakerArray *> *records = recordsOf(currentProject, verdict.kind);
    QelSystemLoudSpeakerArray *record = records ? records->value(previous, nullptr) : nullptr;
    if (!record || !record->getAnchor())
        return;
    // The panel showing the system renames it (and follows the new name).
    if (nPointSourceSettings && nPointSourceSettings->GetBoundArray() == record)
        nPointSourceSettings->lsRename(newName);
    if (individualSettings && individualSettings->GetBoundSystem() == record)
        individualSettings->lsRename(newName);
    if (kolSettings && kolSettings->GetBoundSystem() == record)
        kolSettings->lsRename(newName);
    if (flownSettings && flownSettings->GetBoundSystem() == record)
        flownSettings->lsRename(newName);
    if (groundStackedSettings && groundStackedSettings->GetBoundRecord() == record)
        groundStackedSettings->lsRename(newName);
    if (pointSourceSettings && pointSourceSettings->GetBoundSystem() == record)
        pointSourceSettings->lsRename(newName);
    if (gradientSettings && gradientSettings->GetBoundSystem() == record)
        gradientSettings->lsRename(newName);
    record->getAnchor()->setName(newName);
    if (records->remove(previous) != 1)
        return;
    const QString anchorName = record->getAnchor()->getName();
    records->insert(anchorName, record);
    RenameInventoryInExpressSettings(anchorName, previous, record->GetInventoryType());
    // The selector renames the system's scene object with its entry; an
    // entry it cannot rename (the row's layer hidden, or another entry
    // showing the name) must not leave the object under the old name.
    if (QelObject *object = currentProject->loudspeakerObjects.take(previous)) {
        object->SetName(anchorName);
        currentProject->loudspeakerObjects.insert(anchorName, object);
    }
    if (verdict.kind == QelLoudspeakerRowKind::Column) {
        // Its processor bears the array's name, unless the processor table
        // asked for this rename and renames the processor itself.
        if (!processorRenameGuards[processorSideRenameGuard])
            RequestKOLProcessorRename(anchorName, previous);
        processorRenameGuards[processorSideRenameGuard] = false;
    }
}

void QelHomePage::ConnectRenames()
{
    QTableWidget *loudspeakers = ui->LoudSpeakerTable;
    connect(loudspeakers, &QTableWidget::itemDoubleClicked, this, &QelHomePage::onLoudSpeakerTableItemDoubleClicked);
    connect(loudspeakers, &QTableWidget::itemChanged, this, &QelHomePage::onLoudSpeakerTableItemChanged);
    ConnectMicrophoneTable();
}
