// The gradient page: its form, the front and rear element rows, construction
// and destruction, the keys, the model, quantity and steering delay, and the
// routing of the rows' processors and outputs (with the rebuild of the rows
// from an array).
#include "Insert/QelGradientLSInsert.h"
#include "Insert/QelInsertCommitSupport.h"
#include "Insert/QelInsertPageSupport.h"

#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Panels/QelObjectSettingsSupport.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "ui_QelGradientLSInsert.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const char kGradientCentreStyle[] = "QPushButton{background: url(:/Images/Toggle_button_OFF.png);border:none;}"
                                    "QPushButton:checked{background: url(:/Images/Toggle_button_ON.png);}";

const QelProductDefinition &GradientPageProducts()
{
    return QelProductDefinition::BuiltIn();
}

template <class T>
void GradientPageDeleteAll(QList<QPointer<T>> &list)
{
    for (const QPointer<T> &item : qAsConst(list)) {
        if (item) {
            if (auto *widget = qobject_cast<QWidget *>(item.data()))
                widget->setParent(nullptr);
            delete item.data();
        }
    }
    list.clear();
}


// The channel combos carry each output's index beside its label: a row keeps
// its output, and keeps off the other row's, by index, so that outputs whose
// labels were renamed alike (or translated) still route apart.
constexpr int kGradientChannelIndexRole = Qt::UserRole + 1;

// "Select Channel" (no index), then the labels of the processor's outputs,
// each with its output's index.
void GradientChannelFill(QComboBox *combo, QelProject *project, const QString &processorName)
{
    if (!combo || !project)
        return;
    combo->addItem(QelProcessorRouting::SELECT_CHANNEL);
    const QelDeviceConfigurationSettings *processor = project->GetProcessorByName(processorName);
    if (!processor || !processor->getOutputProcessing())
        return;
    // The routing rule's outputs, as its label list walks them.
    const int count = QelProcessorRouting::OutputCount(processor->getDeviceType());
    for (int i = 0; i < count; ++i) {
        const QelOutputChannel *output = processor->getOutputProcessing()->GetChannelAt(i);
        if (!output || !output->getChannelSettings())
            continue;
        combo->addItem(output->getChannelSettings()->getLabel());
        combo->setItemData(combo->count() - 1, i, kGradientChannelIndexRole);
    }
}

// The output index of the combo's current entry; -1 for the placeholder.
int GradientChannelIndex(const QComboBox *combo)
{
    if (!combo || combo->currentIndex() <= 0)
        return -1;
    const QVariant index = combo->currentData(kGradientChannelIndexRole);
    // A list filled with the routing rule's labels alone holds every output
    // in order after the placeholder.
    return index.isValid() ? index.toInt() : combo->currentIndex() - 1;
}

// The entry of that output index; -1 when the combo holds none.
int GradientChannelEntry(const QComboBox *combo, int outputIndex)
{
    if (!combo || outputIndex < 0)
        return -1;
    const int found = combo->findData(outputIndex, kGradientChannelIndexRole);
    const bool indexed = combo->count() > 1 && combo->itemData(1, kGradientChannelIndexRole).isValid();
    if (found >= 0 || indexed)
        return found;
    return outputIndex + 1 < combo->count() ? outputIndex + 1 : -1;
}

} // namespace

bool QelGradientLSInsert::isAppliedButtonClicked = false;

QelGradientLSInsert::QelGradientLSInsert(QWidget *parent) : QMainWindow(parent), ui(new Ui::QelGradientLSInsert)
{
    ui->setupUi(this);
    QelInsertPageSupport::UseListDelegates({ui->pageSwitch, ui->layersComboBox, ui->quantityComboBox});
    rowCount = 0;
    const QelPositionFields fields{ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle, ui->toeAngle};
    QelInsertPageSupport::HideSpinButtons(fields);
    setWindowTitle(QStringLiteral("Gradient Flown Subwoofer Array"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    // The table: ID, model, facing, centre line, processor, output and
    // polarity columns; the front row, then the rear row.
    QTableWidget *table = ui->systemElements_tableWidget;
    QelInsertPageSupport::SetUpElementTable(table, rowCount, QHeaderView::Fixed,
                                            {{0, 41}, {2, 104}, {3, 68}, {6, 68}}, true);
    ui->okBtn->setFocus(Qt::OtherFocusReason);
    ui->gradientLSInsertWidget->setFocusPolicy(Qt::ClickFocus);
    SpeakerRows(0);
    rowCount = 1;
    SpeakerRows(1);
    rowCount = 2;
    // The two rows share one ID and one model cell. The rear row's ID cell
    // lies under the span; the view would still place its frame over the
    // front one, so it keeps no size and only "0" shows.
    table->setSpan(0, 0, 2, 1);
    table->setSpan(0, 1, 2, 1);
    if (QWidget *covered = table->cellWidget(1, 0))
        covered->setMaximumSize(0, 0);
    // The quantities, "Quantity 6" chosen, without the quantity change running yet.
    {
        const QSignalBlocker blocker(ui->quantityComboBox);
        for (int quantity : {3, 5, 6, 7, 9})
            ui->quantityComboBox->addItem(QStringLiteral("Quantity %1").arg(quantity));
        ui->quantityComboBox->setCurrentIndex(2);
    }
    ui->label_2->clear();
    ui->label_2->setText(SteeringDelayText());
    // The text-carrying signal, as the rest of the program connects it.
    connect(ui->quantityComboBox, SIGNAL(currentIndexChanged(QString)), this, SLOT(setspeakercount()));
    modelComboBox->setToolTip(modelComboBox->currentText());
    connect(modelComboBox, QOverload<int>::of(&QComboBox::activated), this, &QelGradientLSInsert::setModels);
    QelInsertPageSupport::ConnectFieldEdits(fields, this, &QelGradientLSInsert::RigcalculatorSlot);
    connect(ui->cancel, &QPushButton::clicked, this, &QelGradientLSInsert::onCancelClicked);
    connect(ui->revert, &QPushButton::clicked, this, &QelGradientLSInsert::onRevertClicked);
    setModelForPreview();
    outputChannelsReady = true;
    // Tab walks the position and rotation fields; out of toe it wraps to the position panel.
    QelInsertPageSupport::ChainFields(fields, this);
}

QelGradientLSInsert::~QelGradientLSInsert()
{
    // The snapshot is the page's; a window that goes without closing leaves it here.
    SetRevertPointerNull();
    QTableWidget *table = ui->systemElements_tableWidget;
    delete ui;
    ui = nullptr;
    GradientPageDeleteAll(rowLabels);
    GradientPageDeleteAll(rowButtons);
    GradientPageDeleteAll(rowComboBoxes);
    GradientPageDeleteAll(rowLayouts);
    // A cell frame leaves its table through the table, which forgets it as
    // it deletes it; frames no longer in a cell are deleted directly.
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            QWidget *cellWidget = table->cellWidget(row, column);
            for (const QPointer<QFrame> &frame : qAsConst(rowFrames)) {
                if (frame && frame.data() == cellWidget) {
                    table->removeCellWidget(row, column);
                    break;
                }
            }
        }
    }
    GradientPageDeleteAll(rowFrames);
}

QFrame *QelGradientLSInsert::NewCell(QWidget *child, const char *key, const QMargins &margins, Qt::Alignment alignment)
{
    QFrame *frame = QelCellFrame::Wrap(child, key, margins, alignment);
    auto *layout = qobject_cast<QHBoxLayout *>(frame->layout());
    rowFrames << frame;
    rowLayouts << layout;
    currentFrame = frame;
    currentLayout = layout;
    return frame;
}

void QelGradientLSInsert::SpeakerRows(int row)
{
    QTableWidget *table = ui->systemElements_tableWidget;
    QelProject *project = InsertCommitProject();
    table->insertRow(row);
    // ID (the rear row's lies under the front one's span).
    currentIdLabel = new QLabel(tr("%1").arg(row));
    rowLabels << currentIdLabel;
    table->setCellWidget(row, 0, NewCell(currentIdLabel, nullptr, QelCellFrame::kNoMargins, Qt::AlignHCenter));
    // The model, in the front row only: the two rows share it.
    if (row == 0) {
        modelComboBox = new QelCustomComboBox;
        modelComboBox->setItemDelegate(new QelComboBoxDelegate(modelComboBox));
        QelInsertPageSupport::FillModelList(modelComboBox, QelProductNames::GetGradientFlownSALoudpeakerDefault());
        modelComboBox->setCurrentText(GradientPageProducts().GradientDefaultModel());
        modelComboBox->setToolTip(modelComboBox->currentText());
        modelComboBox->setFixedHeight(28);
        rowComboBoxes << modelComboBox;
        table->setCellWidget(row, 1,
                             NewCell(modelComboBox, "systemElementsModelsFrame", QelCellFrame::kComboMargins, {}));
    }
    // Facing.
    currentFacingLabel = new QLabel(row == 0 ? tr("Front") : tr("Rear"));
    rowLabels << currentFacingLabel;
    table->setCellWidget(row, 2,
                         NewCell(currentFacingLabel, "systemElementsFacing", QelCellFrame::kNoMargins, Qt::AlignHCenter));
    // Centre line, on.
    currentCentreButton = new QPushButton;
    currentCentreButton->setCheckable(true);
    currentCentreButton->setFixedSize(60, 28);
    currentCentreButton->setStyleSheet(QLatin1String(kGradientCentreStyle));
    currentCentreButton->setChecked(true);
    connect(currentCentreButton, &QPushButton::toggled, this, &QelGradientLSInsert::onIndividualCenterlineToggled);
    rowButtons << currentCentreButton;
    table->setCellWidget(row, 3, NewCell(currentCentreButton, "buttonFrame", QelCellFrame::kNoMargins, {}));
    // Processor: the project's processors.
    auto *processor = new QelCustomComboBox;
    processor->setItemDelegate(new QelComboBoxDelegate(processor));
    processor->addItem(QelProcessorRouting::SELECT_PROCESSOR);
    processor->setProperty("processorName", row);
    if (project)
        processor->addItems(project->processorNames);
    connect(processor, &QComboBox::currentTextChanged, this, &QelGradientLSInsert::populateOutputChannels);
    processor->setFixedHeight(28);
    currentProcessorCombo = processor;
    rowComboBoxes << processor;
    table->setCellWidget(row, 4,
                         NewCell(processor, "systemElementsProcessorNameFrame", QelCellFrame::kComboMargins,
                                 Qt::AlignVCenter));
    // Output channel, filled once a processor is chosen.
    auto *channel = new QelCustomComboBox;
    channel->setItemDelegate(new QelComboBoxDelegate(channel));
    channel->setProperty("outputChannel", row);
    channel->addItem(QelProcessorRouting::SELECT_CHANNEL);
    connect(channel, &QComboBox::currentTextChanged, this, &QelGradientLSInsert::updateOutputChannel);
    channel->setFixedHeight(28);
    currentChannelCombo = channel;
    rowComboBoxes << channel;
    table->setCellWidget(row, 5,
                         NewCell(channel, "systemElementsOutputChannelFrame", QelCellFrame::kComboMargins,
                                 Qt::AlignVCenter));
    // Polarity: the rear row is reversed.
    QLabel *polarity = new QLabel(row == 0 ? tr("Normal") : tr("Reversed"));
    polarity->setAlignment(Qt::AlignCenter);
    if (row == 0) {
        polarity->setFixedHeight(28);
        frontPolarityLabel = polarity;
    } else {
        polarity->setFixedSize(66, 28);
        rearPolarityLabel = polarity;
    }
    rowLabels << polarity;
    table->setCellWidget(row, 6, NewCell(polarity, nullptr, QelCellFrame::kNoMargins, {}));
    table->verticalHeader()->setDefaultSectionSize(35);
}

// ---------------------------------------------------------------- keys

void QelGradientLSInsert::keyPressEvent(QKeyEvent *event)
{
    if (!InsertCommitProject())
        return;
    if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        on_okBtn_clicked();
}

bool QelGradientLSInsert::eventFilter(QObject *watched, QEvent *event)
{
    return QelObjectSettingsSupport::HandleTabWrap(watched, event, ui->toeAngle, tabWrapPending, ui->widget_2);
}

// ---------------------------------------------------------------- model, quantity, delay

double QelGradientLSInsert::GetDelayVal()
{
    const QString model = modelComboBox ? modelComboBox->currentText() : QString();
    return GradientPageProducts().GradientSteeringDelayMs(model, getSpeakerval(ui->quantityComboBox->currentText()));
}

int QelGradientLSInsert::getSpeakerval(QString text)
{
    int value = 0;
    for (int k = 1; k <= text.size(); ++k) {
        bool ok = false;
        const int tail = text.right(k).toInt(&ok, 10);
        if (!ok)
            break;
        value = tail;
    }
    return value;
}

QString QelGradientLSInsert::GetModelName(QString model)
{
    return GradientPageProducts().GradientFrame(model);
}

QStringList QelGradientLSInsert::QuantityTexts(const QString &model) const
{
    QStringList texts;
    for (int quantity : GradientPageProducts().GradientQuantities(model))
        texts << QStringLiteral("Quantity %1").arg(quantity);
    return texts;
}

QString QelGradientLSInsert::SteeringDelayText()
{
    return QStringLiteral("Steering Delay: ") + QString::number(GetDelayVal(), 'g', 6) + QStringLiteral(" ms");
}

void QelGradientLSInsert::setModels(int index)
{
    if (!InsertCommitProject() || !modelComboBox)
        return;
    modelComboBox->setCurrentIndex(index);
    const QString model = modelComboBox->currentText();
    const QString quantity = ui->quantityComboBox->currentText();
    modelComboBox->setToolTip(model);
    // The new model's quantities, the one shown kept where offered, without
    // running the quantity change.
    {
        const QSignalBlocker blocker(ui->quantityComboBox);
        ui->quantityComboBox->clear();
        ui->quantityComboBox->addItems(QuantityTexts(model));
        const int kept = ui->quantityComboBox->findText(quantity, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (kept >= 0)
            ui->quantityComboBox->setCurrentIndex(kept);
    }
    ui->label_2->clear();
    ui->label_2->setText(SteeringDelayText());
    // The preview follows; a rear reference point moves with the new depth.
    setModelForPreview();
    UpdatePreviewData();
    if (ui->rearRefPt->isChecked())
        UpdateModelReferencePosition();
}

void QelGradientLSInsert::UpdateGradientLsModelList()
{
    auto *combo = QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(ui->systemElements_tableWidget, 0, 1),
                                                  "systemElementsModelsFrame");
    if (!combo)
        return;
    // The list afresh; the model shown kept where still offered, else the first.
    const QString shown = combo->currentText();
    QelInsertPageSupport::FillModelList(combo, QelProductNames::GetGradientFlownSALoudpeakerDefault());
    const int kept = combo->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (kept >= 0)
        combo->setCurrentIndex(kept);
    if (combo->currentIndex() < 0)
        combo->setCurrentIndex(0);
    setModels(combo->currentIndex());
}

void QelGradientLSInsert::on_quantityComboBox_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    ui->label_2->clear();
    ui->label_2->setText(SteeringDelayText());
    UpdatePreviewData();
}

void QelGradientLSInsert::setspeakercount()
{
    RigCalculator();
}

void QelGradientLSInsert::GradientModelComboTextChanged(QString value)
{
    Q_UNUSED(value)
    emit GradientSpeakerSettingsChanged(true);
}

void QelGradientLSInsert::setModelForPreview()
{
    modelName = modelComboBox ? modelComboBox->currentText() : QString();
}

// ---------------------------------------------------------------- routing

QComboBox *QelGradientLSInsert::CellCombo(int row, int column) const
{
    QWidget *cell = ui->systemElements_tableWidget->cellWidget(row, column);
    return cell ? cell->findChild<QComboBox *>() : nullptr;
}

QString QelGradientLSInsert::ProcessorType(const QString &name) const
{
    QelProject *project = InsertCommitProject();
    const QelDeviceConfigurationSettings *processor = project ? project->GetProcessorByName(name) : nullptr;
    return processor ? processor->getDeviceType() : QString();
}

void QelGradientLSInsert::UpdateProcessorList()
{
    QelProject *project = InsertCommitProject();
    for (int row = 0; row < rowCount; ++row) {
        QComboBox *combo = CellCombo(row, 4);
        if (!combo)
            continue;
        if (!QelInsertPageSupport::RefillProcessors(combo, project))
            continue;
        // Each row on the project's first processor.
        if (!project->processorNames.isEmpty())
            combo->setCurrentText(QelProcessorRouting::FirstProcessorName(project));
    }
}

void QelGradientLSInsert::populateOutputChannels(QString processorName)
{
    // The sender's row, carried as its "processorName" property.
    const int row = sender() ? sender()->property("processorName").toInt() : 0;
    QelProject *project = InsertCommitProject();
    if (QComboBox *channel = CellCombo(row, 5)) {
        channel->clear();
        if (project) {
            GradientChannelFill(channel, project, processorName);
            // The front row takes the first output, the rear row the second:
            // by their index, whatever they are labelled.
            const int entry = GradientChannelEntry(channel, row);
            if (entry > 0)
                channel->setCurrentIndex(entry);
        }
    }
    outputChannelsReady = true;
}

void QelGradientLSInsert::updateOutputChannel(QString opChName)
{
    Q_UNUSED(opChName)
    // Nothing while the rows are being filled.
    if (!outputChannelsReady)
        return;
    QelProject *project = InsertCommitProject();
    QComboBox *frontProcessor = CellCombo(0, 4);
    QComboBox *rearProcessor = CellCombo(1, 4);
    QComboBox *frontChannel = CellCombo(0, 5);
    QComboBox *rearChannel = CellCombo(1, 5);
    const QVariant senderRow = sender() ? sender()->property("outputChannel") : QVariant();
    const bool hasRow = senderRow.isValid();
    const int row = senderRow.toInt();
    const bool frontChosen = frontProcessor && frontProcessor->currentIndex() > 0;
    const bool rearChosen = rearProcessor && rearProcessor->currentIndex() > 0;
    // Processors of different types have independent outputs: the other
    // row gets its whole list back.
    if (frontChosen && rearChosen && ProcessorType(frontProcessor->currentText()) != ProcessorType(rearProcessor->currentText())) {
        if (hasRow) {
            QComboBox *other = row == 0 ? rearChannel : frontChannel;
            QComboBox *otherProcessor = row == 0 ? rearProcessor : frontProcessor;
            if (other) {
                const QSignalBlocker blocker(other);
                const int kept = GradientChannelIndex(other);
                other->clear();
                GradientChannelFill(other, project, otherProcessor->currentText());
                const int entry = GradientChannelEntry(other, kept);
                if (entry > 0)
                    other->setCurrentIndex(entry);
            }
        }
        return;
    }
    // The outputs are told apart by index throughout, never by label.
    auto keepOutput = [](QComboBox *target, int output) {
        const int entry = GradientChannelEntry(target, output);
        if (entry > 0)
            target->setCurrentIndex(entry);
    };
    // The sender's output leaves the other row's list.
    if (hasRow) {
        auto *senderCombo = qobject_cast<QComboBox *>(sender());
        const int senderOutput = GradientChannelIndex(senderCombo);
        const int frontOutput = GradientChannelIndex(frontChannel);
        const int rearOutput = GradientChannelIndex(rearChannel);
        // The other row's list without the sender's output, its own choice kept where it remains.
        auto rebuild = [&](QComboBox *target, QComboBox *processor, bool chosen, int keep) {
            if (!target || !processor)
                return;
            const QSignalBlocker blocker(target);
            target->clear();
            GradientChannelFill(target, project, processor->currentText());
            const int at = GradientChannelEntry(target, senderOutput);
            if (chosen && at > 0)
                target->removeItem(at);
            keepOutput(target, keep);
        };
        const bool frontListed = frontProcessor && project;
        const bool rearListed = rearProcessor && project;
        if (row == 0 && frontListed)
            rebuild(rearChannel, rearProcessor, frontChosen, rearOutput);
        else if (row != 0 && rearListed)
            rebuild(frontChannel, frontProcessor, rearChosen, frontOutput);
    }
    // Each row's list lacks the output the other row now holds.
    const int frontOutput = GradientChannelIndex(frontChannel);
    const int rearOutput = GradientChannelIndex(rearChannel);
    if (frontChannel) {
        const int at = GradientChannelEntry(frontChannel, rearOutput);
        if (at > 0) {
            const QSignalBlocker blocker(frontChannel);
            if (rearChosen)
                frontChannel->removeItem(at);
            keepOutput(frontChannel, frontOutput);
        }
    }
    if (rearChannel) {
        const int at = GradientChannelEntry(rearChannel, frontOutput);
        if (at > 0) {
            const QSignalBlocker blocker(rearChannel);
            if (frontChosen)
                rearChannel->removeItem(at);
            keepOutput(rearChannel, rearOutput);
        }
    }
}

void QelGradientLSInsert::UpdateElementsTable(QelGradientLoudSpeakerArray *array)
{
    QelProject *project = InsertCommitProject();
    QTableWidget *table = ui->systemElements_tableWidget;
    // The frame comes first; without a subwoofer after it there is nothing to show.
    const QList<QelSystemLoudSpeakerElement *> elements = array ? array->getLsSystemelement() : QList<QelSystemLoudSpeakerElement *>();
    if (elements.size() < 2 || !elements.at(1))
        return;
    const QelSystemLoudSpeakerElement *front = elements.at(1);
    const QStringList processors = project ? QelProcessorRouting::ProcessorChoices(project, true) : QStringList();
    auto newCombo = [this](const char *rowKey, int row) {
        auto *combo = new QelCustomComboBox;
        combo->setItemDelegate(new QelComboBoxDelegate(combo));
        if (rowKey)
            combo->setProperty(rowKey, row);
        combo->setFixedHeight(28);
        rowComboBoxes << combo;
        return combo;
    };
    auto newCentre = [this](bool checked) {
        auto *button = new QPushButton;
        button->setCheckable(true);
        button->setFixedSize(60, 28);
        button->setStyleSheet(QLatin1String(kGradientCentreStyle));
        button->setChecked(checked);
        button->setProperty("id", 0);
        connect(button, &QPushButton::toggled, this, &QelGradientLSInsert::onIndividualCenterlineToggled);
        return button;
    };
    auto newLabel = [this](const QString &text) {
        auto *label = new QLabel(text);
        rowLabels << label;
        return label;
    };
    rowCount = 0;

    // The front row.
    table->setCellWidget(0, 0, NewCell(newLabel(tr("%1").arg(1)), nullptr, QelCellFrame::kNoMargins, Qt::AlignHCenter));
    modelComboBox = newCombo(nullptr, 0);
    QelInsertPageSupport::FillModelList(modelComboBox, QelProductNames::GetGradientFlownSALoudpeakerDefault());
    modelComboBox->setCurrentText(front->getModel());
    modelComboBox->setToolTip(modelComboBox->currentText());
    modelComboBox->setFixedWidth(164);
    // The frames carry the keys of construction, so the model-list refresh
    // still finds the model combo after a rebuild.
    table->setCellWidget(0, 1, NewCell(modelComboBox, "systemElementsModelsFrame", QelCellFrame::kComboMargins, {}));
    table->setCellWidget(0, 2, NewCell(newLabel(tr("Front")), "systemElementsFacing", QelCellFrame::kNoMargins,
                                       Qt::AlignHCenter));
    QPushButton *frontCentre = newCentre(front->getIsCenterLine());
    rowButtons << frontCentre;
    table->setCellWidget(0, 3, NewCell(frontCentre, "buttonFrame", QelCellFrame::kNoMargins, {}));
    QComboBox *frontProcessor = newCombo("processorName", 0);
    frontProcessor->addItems(processors);
    connect(frontProcessor, &QComboBox::currentTextChanged, this, &QelGradientLSInsert::populateOutputChannels);
    table->setCellWidget(0, 4, NewCell(frontProcessor, "systemElementsProcessorNameFrame",
                                       QelCellFrame::kComboMargins, Qt::AlignVCenter));
    frontProcessor->setCurrentText(front->getProcessorName());
    QComboBox *frontChannel = newCombo("outputChannel", 0);
    GradientChannelFill(frontChannel, project, front->getProcessorName());
    if (frontChannel->count() == 0)
        frontChannel->addItem(QelProcessorRouting::SELECT_CHANNEL);
    connect(frontChannel, SIGNAL(currentIndexChanged(QString)), this, SLOT(updateOutputChannel(QString)));
    table->setCellWidget(0, 5, NewCell(frontChannel, "systemElementsOutputChannelFrame",
                                       QelCellFrame::kComboMargins, Qt::AlignVCenter));
    frontChannel->setCurrentText(front->getOutputChannel());
    rowCount = 1;

    // The rear row (ID, model and polarity cells stay).
    table->setCellWidget(1, 2, NewCell(newLabel(tr("Rear")), "systemElementsFacing", QelCellFrame::kNoMargins,
                                       Qt::AlignHCenter));
    table->setCellWidget(1, 3, NewCell(newCentre(array->getRearIsCenterLine()), "buttonFrame",
                                       QelCellFrame::kNoMargins, {}));
    QComboBox *rearProcessor = newCombo("processorName", 1);
    rearProcessor->addItems(processors);
    const QelGradientLoudSpeakerAnchor *anchor = array->getGradientAnchor();
    ui->normal->setChecked(anchor && anchor->getIsNormal());
    connect(rearProcessor, &QComboBox::currentTextChanged, this, &QelGradientLSInsert::populateOutputChannels);
    table->setCellWidget(1, 4, NewCell(rearProcessor, "systemElementsProcessorNameFrame",
                                       QelCellFrame::kComboMargins, Qt::AlignVCenter));
    rearProcessor->setCurrentText(array->getRearProcessorName());
    QComboBox *rearChannel = newCombo("outputChannel", 1);
    GradientChannelFill(rearChannel, project, array->getRearProcessorName());
    if (rearChannel->count() == 0)
        rearChannel->addItem(QelProcessorRouting::SELECT_CHANNEL);
    connect(rearChannel, &QComboBox::currentTextChanged, this, &QelGradientLSInsert::updateOutputChannel);
    connect(modelComboBox, &QComboBox::currentTextChanged, this, &QelGradientLSInsert::GradientModelComboTextChanged);
    table->setCellWidget(1, 5, NewCell(rearChannel, "systemElementsOutputChannelFrame",
                                       QelCellFrame::kComboMargins, Qt::AlignVCenter));
    rearChannel->setCurrentText(array->getRearOutputChannel());
    rowCount = 2;

    table->verticalHeader()->setDefaultSectionSize(35);
    connect(modelComboBox, QOverload<int>::of(&QComboBox::activated), this, &QelGradientLSInsert::setModels);
    // The two rows share one ID and one model cell.
    table->setSpan(0, 0, 2, 1);
    table->setSpan(0, 1, 2, 1);
    // The model's quantities, the array's chosen, and its steering delay.
    {
        const QSignalBlocker blocker(ui->quantityComboBox);
        ui->quantityComboBox->clear();
        ui->quantityComboBox->addItems(QuantityTexts(front->getModel()));
        ui->quantityComboBox->setCurrentText(array->getQuantity());
    }
    ui->label_2->clear();
    ui->label_2->setText(SteeringDelayText());
}
