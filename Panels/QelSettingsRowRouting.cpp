/*
 * Carries routing choices from table cells to loudspeaker elements, pairing them by row index, and
 * keeps nothing between calls. RowsIntoElements stores whole rows, OutputsAfterProcessor follows
 * up one changed processor, and RowsIntoPreview hands the elements to the preview copy. The
 * refills look up the active project and pass it on with the column numbers.
 */
#include "Panels/QelSettingsRowRouting.h"

#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Panels/QelObjectSettingsSupport.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace QelSettingsRowRouting {

void RowsIntoElements(QTableWidget *table, const Columns &columns, int rows,
                      const QList<QelSystemLoudSpeakerElement *> &elements,
                      const std::function<bool(int row)> &noCentreLine)
{
    // The smallest of the three limits wins: with rows 8, a table of 6 and 4 elements, rows 0 to 3
    // are stored.
    for (int row = 0; row < rows && row < table->rowCount() && row < elements.size(); ++row) {
        QelSystemLoudSpeakerElement *element = elements.at(row);
        if (auto *centre = QelCellFrame::ChildAt<QPushButton>(table, row, columns.centre))
            element->setIsCenterLine(centre->isChecked() && !(noCentreLine && noCentreLine(row)));
        auto *processor = QelCellFrame::ChildAt<QComboBox>(table, row, columns.processor);
        auto *output = QelCellFrame::ChildAt<QComboBox>(table, row, columns.output);
        // Without a processor combo the element keeps both routing values; with one but no output
        // combo, its output channel becomes empty.
        if (processor) {
            element->setProcessorName(processor->currentText());
            element->setOutputChannel(output ? output->currentText() : QString());
        }
    }
}

void OutputsAfterProcessor(QComboBox *output, QelProject *project, const QString &processorName,
                           const QList<QelSystemLoudSpeakerElement *> &elements, int row)
{
    {
        const QSignalBlocker blocker(output);
        output->clear();
        // Leaves the whole function, not just this block, so the element keeps its former
        // processor and output.
        if (!project)
            return;
        const QStringList choices = QelProcessorRouting::OutputChoices(project, processorName);
        output->addItems(choices);
        // A single choice stays at index 0, which Qt selects when an empty combo is filled; from
        // two choices on, index 1 is taken.
        if (choices.size() > 1)
            output->setCurrentIndex(1);
    }
    if (row >= 0 && row < elements.size()) {
        elements.at(row)->setOutputChannel(output->currentText());
        elements.at(row)->setProcessorName(processorName);
    }
}

void RowsIntoPreview(const QelObjectSettingsSupport::SystemPanelRoad &road, QelSystemObject *copy,
                     const QList<QelSystemLoudSpeakerElement *> &fresh, const QelSystemLoudSpeakerAnchor *systemAnchor)
{
    QelSystemLoudSpeakerArray *own = copy ? copy->GetLsArray() : nullptr;
    if (!own)
        return;
    own->setLsSystemelement(fresh);
    // Pointers are compared, so an anchor the copy shares with the system is not written here.
    if (own->getAnchor() && own->getAnchor() != systemAnchor)
        road.FieldsToAnchor(own->getAnchor());
}

void RefillProcessorsByPosition(QTableWidget *table, const Columns &columns, bool bound)
{
    if (bound)
        QelObjectSettingsSupport::RefillRowProcessorsByPosition(table, columns.processor, columns.output,
                                                                QelObjectSettingsSupport::ActiveProject());
}

void RefillOutputs(QTableWidget *table, const Columns &columns, bool bound)
{
    QelProject *project = QelObjectSettingsSupport::ActiveProject();
    if (project && bound)
        QelObjectSettingsSupport::RefillRowOutputs(table, columns.processor, columns.output, project);
}

void RefillProcessorsByName(QTableWidget *table, const Columns &columns)
{
    // The project goes on unchecked, as in RefillProcessorsByPosition; only RefillOutputs tests it
    // for null first.
    QelObjectSettingsSupport::RefillRowProcessorsByName(table, columns.processor, columns.output,
                                                        QelObjectSettingsSupport::ActiveProject());
}

} // namespace QelSettingsRowRouting
