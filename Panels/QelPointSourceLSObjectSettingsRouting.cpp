// The point-source panel's routing cells: each row's centre line, processor
// and output into the bound system's elements, and the rows' processor and
// output lists following the project's processors.
#include "Panels/QelPointSourceLSObjectSettings.h"

#include "MainWindow/QelCellFrame.h"
#include "Panels/QelPointSourceLSObjectSettingsColumns.h"
#include "Panels/QelSettingsRowRouting.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Carries edits in the centre-line, processor and output cells to the bound system's elements, and
// refills the combos when the processors change. A cell's widget holds its row number in a dynamic
// property; the slots read it from sender() and use it as the index into the element list, so row
// order and element order must agree. Edits made while road.isUpdatingFields is set do not
// announce a settings change.
const QelSettingsRowRouting::Columns kPsRoutingColumns = {kPsTableCentre, kPsTableProcessor, kPsTableOutput};

} // namespace

// Passes all three routing columns, so processor and output are written along with the centre
// line. UpdateLsData calls it once the new elements are stored.
void QelPointSourceLSObjectSettings::UpdateCenetrLineData()
{
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    if (!system)
        return;
    QelSettingsRowRouting::RowsIntoElements(Table(), kPsRoutingColumns, Table()->rowCount(),
                                            system->getLsSystemelement());
}

void QelPointSourceLSObjectSettings::onIndividualCenterlineToggled(bool checked)
{
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!system || !button)
        return;
    const int row = button->property("id").toInt();
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    if (row < 0 || row >= elements.size())
        return;
    elements.at(row)->setIsCenterLine(checked);
    if (QelSystemObject *scene = system->GetModelObject())
        scene->UpdateCenterLinesToggle();
    if (QelSystemObject *copy = road.PreviewObject()) {
        copy->UpdateCenterLinesToggle();
        road.preview.Render();
    }
    // Must stay last: it replaces and deletes the elements, so the pointers in the local list are
    // no longer valid afterwards. The new elements read the centre line back from the button's
    // checked state.
    UpdateLsData();
}

void QelPointSourceLSObjectSettings::populateOutputChannels(QString processorName)
{
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    if (!system)
        return;
    // A direct call, not made through a signal, has no sender and therefore no row; the change is
    // still announced, but no output list is refilled.
    const QVariant row = sender() ? sender()->property("processorName") : QVariant();
    if (!road.isUpdatingFields)
        emit pointSourceSpeakerSettingsChanged(true);
    auto *output = row.isValid() ? QelCellFrame::ChildAt<QComboBox>(Table(), row.toInt(), kPsTableOutput) : nullptr;
    QelProject *project = QelObjectSettingsSupport::ActiveProject();
    if (!output || !project)
        return;
    QelSettingsRowRouting::OutputsAfterProcessor(output, project, processorName, system->getLsSystemelement(),
                                                 row.toInt());
}

void QelPointSourceLSObjectSettings::updateOutputChannel(QString opChName)
{
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    if (!system || system->getLsSystemelement().isEmpty())
        return;
    // Any text is stored, "Select Channel" included.
    const QVariant row = sender() ? sender()->property("outputChannel") : QVariant();
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    // The range check matters because the table can briefly hold more rows than the system has
    // elements.
    if (row.isValid() && row.toInt() >= 0 && row.toInt() < elements.size())
        elements.at(row.toInt())->setOutputChannel(opChName);
    if (!road.isUpdatingFields)
        emit pointSourceSpeakerSettingsChanged(true);
}

void QelPointSourceLSObjectSettings::UpdateProcessorList()
{
    QelSettingsRowRouting::RefillProcessorsByPosition(Table(), kPsRoutingColumns, GetBoundSystem() != nullptr);
}

void QelPointSourceLSObjectSettings::UpdateOutputChannelList()
{
    QelSettingsRowRouting::RefillOutputs(Table(), kPsRoutingColumns, GetBoundSystem() != nullptr);
}

void QelPointSourceLSObjectSettings::DeleteFromProcessorList()
{
    // Refills by name, unlike UpdateProcessorList, because removing an entry shifts the positions
    // of those after it.
    QelSettingsRowRouting::RefillProcessorsByName(Table(), kPsRoutingColumns);
}
