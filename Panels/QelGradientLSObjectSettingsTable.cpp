// The gradient panel's two rows: building them from the array, writing them
// back as the frame and the subwoofers in the facing pattern, the processor
// and output choices of each row (kept apart for processors of one type), the
// processor list refreshes, and the polarity roles sent with the steering
// request.
#include "Panels/QelGradientLSObjectSettings.h"
#include "Panels/QelSettingsRowRouting.h"

#include "Insert/QelFlownLSInsert.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelGradientSteering.h"
#include "Processor/QelSteeringShare.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelGradientLSObjectSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>

namespace Support = QelObjectSettingsSupport;
namespace Routing = QelProcessorRouting;

namespace {

constexpr int kGradientRowsProcessorColumn = 4;
constexpr int kGradientRowsOutputColumn = 5;
const QelSettingsRowRouting::Columns kGradientRoutingColumns = {-1, kGradientRowsProcessorColumn,
                                                                kGradientRowsOutputColumn};
const char kGradientRowsCentreStyle[] = "QPushButton{background: url(:/Images/Toggle_button_OFF.png);border:none;}"
                                        "QPushButton:checked{background: url(:/Images/Toggle_button_ON.png);}";

QString GradientRowsProcessorType(const QelProject *project, const QString &name)
{
    const QelDeviceConfigurationSettings *processor = project ? project->GetProcessorByName(name) : nullptr;
    return processor ? processor->getDeviceType() : QString();
}

// "Select Channel" and the processor's offered outputs ("Select Channel"
// alone for a name the project does not hold).
QStringList GradientRowsChannels(const QelProject *project, const QString &processorName)
{
    QStringList list = Routing::OutputChoices(project, processorName);
    if (list.isEmpty())
        list << Routing::SELECT_CHANNEL;
    return list;
}

void GradientRowsSetText(QComboBox *combo, const QString &text)
{
    const int at = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0)
        combo->setCurrentIndex(at);
}

QelCustomComboBox *GradientRowsCombo(const char *rowKey, int row)
{
    auto *combo = new QelCustomComboBox;
    combo->setItemDelegate(new QelComboBoxDelegate(combo));
    if (rowKey)
        combo->setProperty(rowKey, row);
    combo->setFixedHeight(28);
    return combo;
}

QPushButton *GradientRowsCentre(bool checked)
{
    auto *button = new QPushButton;
    button->setCheckable(true);
    button->setFixedSize(60, 28);
    button->setStyleSheet(QLatin1String(kGradientRowsCentreStyle));
    button->setChecked(checked);
    return button;
}

QLabel *GradientRowsPolarity(const QString &text)
{
    auto *label = new QLabel(text);
    // At least 60 pixels, wider where the text needs it with the fonts at hand.
    label->setMinimumWidth(60);
    label->setFixedHeight(28);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The subwoofers of the list facing the rear (rear true) or the front; the
// frame (element 0) is none of them.
QList<QelSystemLoudSpeakerElement *> GradientRowsCabinets(const QList<QelSystemLoudSpeakerElement *> &elements,
                                                          bool rear)
{
    QList<QelSystemLoudSpeakerElement *> row;
    const int quantity = elements.size() - 1;
    for (int k = 1; k <= quantity; ++k) {
        if (elements.at(k) && QelSpeakerSystemMathModel::GradientFacesRear(k, quantity) == rear)
            row << elements.at(k);
    }
    return row;
}

} // namespace

QComboBox *QelGradientLSObjectSettings::RowCombo(int row, int column) const
{
    return QelCellFrame::ChildAt<QComboBox>(Table(), row, column);
}

QPushButton *QelGradientLSObjectSettings::RowCentre(int row) const
{
    return QelCellFrame::ChildAt<QPushButton>(Table(), row, 3);
}

void QelGradientLSObjectSettings::RemoveRows()
{
    // The row widgets go with their rows: nothing may read them afterwards.
    modelComboBox = nullptr;
    frontPolarityLabel = nullptr;
    rearPolarityLabel = nullptr;
    QTableWidget *table = Table();
    table->clearSpans();
    for (int row = table->rowCount() - 1; row >= 0; --row)
        table->removeRow(row);
    rowCount = 0;
}

// ---------------------------------------------------------------- building the rows

void QelGradientLSObjectSettings::updateElementsTable(QelGradientLoudSpeakerArray *array)
{
    const QList<QelSystemLoudSpeakerElement *> elements =
        array ? array->getLsSystemelement() : QList<QelSystemLoudSpeakerElement *>();
    // The frame alone (or nothing): no subwoofer to show, no rows.
    if (elements.size() < 2 || !elements.at(1))
        return;
    QelProject *project = Support::ActiveProject();
    QTableWidget *table = Table();
    const QelSystemLoudSpeakerElement *front = elements.at(1);
    road.isUpdatingFields = true;
    rowCount = 0;
    const bool reversed = ui->normal->isChecked();

    // The front row, from the first subwoofer.
    table->insertRow(0);
    QelCellFrame::Put(table, 0, 0, new QLabel(QString::number(rowCount + 1)), nullptr, QelCellFrame::kNoMargins,
                      Qt::AlignHCenter);
    modelComboBox = GradientRowsCombo(nullptr, 0);
    Support::FillModelList(modelComboBox, QelProductNames::GetGradientFlownSALoudpeakerDefault());
    GradientRowsSetText(modelComboBox, front->getModel());
    modelComboBox->setToolTip(modelComboBox->currentText());
    QelCellFrame::Put(table, 0, 1, modelComboBox, "systemElementsModelsFrame", QelCellFrame::kComboMargins);
    QelCellFrame::Put(table, 0, 2, new QLabel(tr("Front")), nullptr, QelCellFrame::kNoMargins, Qt::AlignHCenter);
    QPushButton *frontCentre = GradientRowsCentre(front->getIsCenterLine());
    frontCentre->setProperty("id", 0);
    QelCellFrame::Put(table, 0, 3, frontCentre, "buttonFrame", QelCellFrame::kNoMargins);
    QComboBox *frontProcessor = GradientRowsCombo("processorName", 0);
    frontProcessor->addItems(Routing::ProcessorChoices(project, false));
    connect(frontProcessor, &QComboBox::currentTextChanged, this, &QelGradientLSObjectSettings::populateOutputChannels);
    GradientRowsSetText(frontProcessor, front->getProcessorName());
    QelCellFrame::Put(table, 0, kGradientRowsProcessorColumn, frontProcessor, "systemElementsProcessorNameFrame",
                      QelCellFrame::kComboMargins, Qt::AlignVCenter);
    QComboBox *frontChannel = GradientRowsCombo("outputChannel", 0);
    frontChannel->addItems(GradientRowsChannels(project, front->getProcessorName()));
    frontChannel->setProperty("currentOutput", front->getOutputChannel());
    connect(frontChannel, SIGNAL(currentIndexChanged(QString)), this, SLOT(updateOutputChannel(QString)));
    GradientRowsSetText(frontChannel, front->getOutputChannel());
    QelCellFrame::Put(table, 0, kGradientRowsOutputColumn, frontChannel, "systemElementsOutputChannelFrame",
                      QelCellFrame::kComboMargins, Qt::AlignVCenter);
    rowCount = 1;

    // The rear row, from the array's rear settings.
    table->insertRow(1);
    QelCellFrame::Put(table, 1, 2, new QLabel(tr("Rear")), nullptr, QelCellFrame::kNoMargins, Qt::AlignHCenter);
    QPushButton *rearCentre = GradientRowsCentre(array->getRearIsCenterLine());
    QelCellFrame::Put(table, 1, 3, rearCentre, "buttonFrame", QelCellFrame::kNoMargins);
    QComboBox *rearProcessor = GradientRowsCombo("processorName", 1);
    // Column-array processors may drive the rear row only.
    rearProcessor->addItems(Routing::ProcessorChoices(project, true));
    connect(rearProcessor, &QComboBox::currentTextChanged, this, &QelGradientLSObjectSettings::populateOutputChannels);
    GradientRowsSetText(rearProcessor, array->getRearProcessorName());
    QelCellFrame::Put(table, 1, kGradientRowsProcessorColumn, rearProcessor, "systemElementsProcessorNameFrame",
                      QelCellFrame::kComboMargins, Qt::AlignVCenter);
    frontPolarityLabel = GradientRowsPolarity(reversed ? tr("Reversed") : tr("Normal"));
    rearPolarityLabel = GradientRowsPolarity(reversed ? tr("Normal") : tr("Reversed"));
    QelCellFrame::Put(table, 0, 6, frontPolarityLabel, nullptr, QelCellFrame::kNoMargins, Qt::AlignCenter);
    QelCellFrame::Put(table, 1, 6, rearPolarityLabel, nullptr, QelCellFrame::kNoMargins, Qt::AlignCenter);
    QComboBox *rearChannel = GradientRowsCombo("outputChannel", 1);
    rearChannel->addItems(GradientRowsChannels(project, array->getRearProcessorName()));
    rearChannel->setProperty("currentOutput", array->getRearOutputChannel());
    connect(rearChannel, SIGNAL(currentIndexChanged(QString)), this, SLOT(updateOutputChannel(QString)));
    connect(modelComboBox, &QComboBox::currentTextChanged, this,
            &QelGradientLSObjectSettings::GradientModelComboTextChanged);
    GradientRowsSetText(rearChannel, array->getRearOutputChannel());
    QelCellFrame::Put(table, 1, kGradientRowsOutputColumn, rearChannel, "systemElementsOutputChannelFrame",
                      QelCellFrame::kComboMargins, Qt::AlignVCenter);
    rowCount = 2;

    // Connected once they have their state, so that no slot runs in the build.
    connect(frontCentre, &QPushButton::toggled, this, &QelGradientLSObjectSettings::onFrontIndividualCenterlineToggled);
    connect(rearCentre, &QPushButton::toggled, this, &QelGradientLSObjectSettings::onRearIndividualCenterlineToggled);
    connect(modelComboBox, QOverload<int>::of(&QComboBox::activated), this, &QelGradientLSObjectSettings::setModels);
    table->setSpan(0, 0, 2, 1);
    table->setSpan(0, 1, 2, 1);

    // A stored quantity the model does not offer shows the first one; the
    // array keeps its own until the next write-back.
    {
        const QSignalBlocker blocker(ui->quantityComboBox);
        ui->quantityComboBox->clear();
        ui->quantityComboBox->addItems(QuantityTexts(front->getModel()));
        const int stored =
            ui->quantityComboBox->findText(array->getQuantity(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        ui->quantityComboBox->setCurrentIndex(stored >= 0 ? stored : 0);
    }
    ui->label_2->clear();
    ui->label_2->setText(SteeringDelayText());
}

// ---------------------------------------------------------------- writing back

void QelGradientLSObjectSettings::UpdateLsData()
{
    QelProject *project = Support::ActiveProject();
    QelGradientLoudSpeakerArray *system = GetBoundSystem();
    if (!system && (system = SystemUnderBoundName()))
        road.boundSystem = system;
    // Without rows (an array of its frame alone) nothing is written.
    if (!system || !project || !modelComboBox || !system->getAnchor() || !system->getGradientAnchor())
        return;
    const auto text = [this](int row, int column) {
        QComboBox *combo = RowCombo(row, column);
        return combo ? combo->currentText() : QString();
    };
    const QString model = modelComboBox->currentText();
    const bool frontCentre = RowCentre(0) && RowCentre(0)->isChecked();
    const bool rearCentre = RowCentre(1) && RowCentre(1)->isChecked();
    const QString frontProcessor = text(0, kGradientRowsProcessorColumn);
    const QString frontOutput = text(0, kGradientRowsOutputColumn);
    const QString rearProcessor = text(1, kGradientRowsProcessorColumn);
    const QString rearOutput = text(1, kGradientRowsOutputColumn);

    QelSystemLoudSpeakerAnchor *anchor = system->getAnchor();
    road.FieldsToAnchor(anchor);
    system->getGradientAnchor()->setIsFront(ui->frontRefPt->isChecked());
    system->getGradientAnchor()->setIsNormal(ui->normal->isChecked());
    system->setRearProcessorName(rearProcessor);
    system->setRearOutputChannel(rearOutput);
    system->setRearIsCenterLine(rearCentre);
    system->setQuantity(ui->quantityComboBox->currentText());
    system->setCountModel({{model, 1}});

    const int quantity = getSpeakerval(ui->quantityComboBox->currentText());
    QList<QelSystemLoudSpeakerElement *> fresh;
    if (quantity >= 0) {
        fresh << new QelSystemLoudSpeakerElement(GetModelName(model), QString(), false, QString(), QString());
        for (int k = 1; k <= quantity; ++k) {
            const bool rear = QelSpeakerSystemMathModel::GradientFacesRear(k, quantity);
            fresh << new QelSystemLoudSpeakerElement(model, QStringLiteral("00"), rear ? rearCentre : frontCentre,
                                                     rear ? rearProcessor : frontProcessor,
                                                     rear ? rearOutput : frontOutput);
        }
    }
    const QList<QelSystemLoudSpeakerElement *> replaced = system->getLsSystemelement();
    system->setLsSystemelement(fresh);
    // The figures stored are those of the cabinets just stored: the centre
    // of gravity is read from the project's record.
    RigCalculator();
    anchor->setecTotal_100(rigResult->ecTotalVal_100);
    anchor->setEcTotal_115(rigResult->ecTotalVal_115);
    anchor->setEcTotal_230(rigResult->ecTotalVal_230);
    emit ElectricalConsumptionValueChangedGradientObjectSettings(
        project->projectSettings ? project->projectSettings->electricalVoltage : 0);

    QelSystemObject *scene = system->GetModelObject();
    if (scene) {
        scene->UpdateDataWithChangeInModelForGradient(false, 0, false);
        // The property records take the size of the new mesh, as the object
        // built from the same record when the project is reopened is sized.
        scene->Initialize();
        emit ModelChangedGradient(system, rigResult->xCog, rigResult->yCog, rigResult->zCog);
    }
    // The preview copy borrows the record's cabinets: it takes the new list
    // and is rebuilt before the replaced records go.
    if (QelSystemObject *copy = road.PreviewObject()) {
        if (QelSystemLoudSpeakerArray *own = copy->GetLsArray()) {
            if (own != system)
                own->setLsSystemelement(fresh);
        }
        PlacePreviewByFields(true);
        road.preview.Render();
    }
    if (system->getOwnsCabinets()) {
        const QSet<QelSystemLoudSpeakerElement *> kept(fresh.begin(), fresh.end());
        QSet<QelSystemLoudSpeakerElement *> freed;
        for (QelSystemLoudSpeakerElement *element : replaced) {
            if (element && !kept.contains(element) && !freed.contains(element)) {
                freed.insert(element);
                delete element;
            }
        }
    }
}

void QelGradientLSObjectSettings::ResetOutputChannel()
{
    QComboBox *processors[2] = {RowCombo(0, kGradientRowsProcessorColumn), RowCombo(1, kGradientRowsProcessorColumn)};
    QComboBox *outputs[2] = {RowCombo(0, kGradientRowsOutputColumn), RowCombo(1, kGradientRowsOutputColumn)};
    if (!processors[0] || !processors[1] || !outputs[0] || !outputs[1] || processors[0]->currentIndex() <= 0
        || processors[1]->currentIndex() <= 0)
        return;
    QelProject *project = Support::ActiveProject();
    const QString texts[2] = {outputs[0]->currentText(), outputs[1]->currentText()};
    const bool chosen[2] = {outputs[0]->currentIndex() > 0, outputs[1]->currentIndex() > 0};
    const bool sameType = GradientRowsProcessorType(project, processors[0]->currentText())
                          == GradientRowsProcessorType(project, processors[1]->currentText());
    for (int row = 0; row < 2; ++row) {
        QComboBox *output = outputs[row];
        const QSignalBlocker blocker(output);
        if (!sameType) {
            if (project && project->GetProcessorByName(processors[row]->currentText())) {
                output->clear();
                output->addItems(GradientRowsChannels(project, processors[row]->currentText()));
            }
        } else if (chosen[1 - row]) {
            const int at = output->findText(texts[1 - row], Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (at > 0)
                output->removeItem(at);
        }
        GradientRowsSetText(output, texts[row]);
    }
}

// ---------------------------------------------------------------- processor and output of a row

void QelGradientLSObjectSettings::populateOutputChannels(QString processorName)
{
    QelGradientLoudSpeakerArray *system = GetBoundSystem();
    if (isHidden() || !system)
        return;
    const int row = sender() ? sender()->property("processorName").toInt() : 0;
    if (!road.isUpdatingFields)
        emit GradientSpeakerSettingsChanged(true);
    QComboBox *channel = RowCombo(row, kGradientRowsOutputColumn);
    if (!channel)
        return;
    const QString remembered = channel->property("currentOutput").toString();
    QelProject *project = Support::ActiveProject();
    // Live: the output slot follows every change of the row's output.
    channel->clear();
    if (project)
        channel->addItems(GradientRowsChannels(project, processorName));
    GradientRowsSetText(channel, remembered);
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    if (elements.size() < 2)
        return;
    const QString output = channel->currentText();
    if (row == 1) {
        system->setRearOutputChannel(output);
        system->setRearProcessorName(processorName);
    }
    for (QelSystemLoudSpeakerElement *element : GradientRowsCabinets(elements, row == 1)) {
        element->setOutputChannel(output);
        element->setProcessorName(processorName);
    }
}

void QelGradientLSObjectSettings::updateOutputChannel(QString)
{
    QComboBox *frontChannel = RowCombo(0, kGradientRowsOutputColumn);
    QComboBox *rearChannel = RowCombo(1, kGradientRowsOutputColumn);
    if (!frontChannel || !rearChannel)
        return;
    if (!road.isUpdatingFields)
        emit GradientSpeakerSettingsChanged(true);
    const bool frontChanged = !sender() || sender()->property("outputChannel").toInt() == 0;
    QComboBox *frontProcessor = RowCombo(0, kGradientRowsProcessorColumn);
    QComboBox *rearProcessor = RowCombo(1, kGradientRowsProcessorColumn);
    const QString frontName = frontProcessor ? frontProcessor->currentText() : QString();
    const QString rearName = rearProcessor ? rearProcessor->currentText() : QString();
    const bool frontChosen = frontProcessor && frontProcessor->currentIndex() > 0;
    const bool rearChosen = rearProcessor && rearProcessor->currentIndex() > 0;
    QelProject *project = Support::ActiveProject();

    if (frontChosen && rearChosen
        && GradientRowsProcessorType(project, frontName) != GradientRowsProcessorType(project, rearName)) {
        // Processors of different types: independent outputs, the other row
        // gets its whole list back.
        QComboBox *other = frontChanged ? rearChannel : frontChannel;
        const QString otherName = frontChanged ? rearName : frontName;
        if (project && project->GetProcessorByName(otherName)) {
            const QSignalBlocker blocker(other);
            const QString kept = other->currentText();
            other->clear();
            other->addItems(GradientRowsChannels(project, otherName));
            GradientRowsSetText(other, kept);
        }
    } else {
        // One type (or a row without processor): the rows share the
        // outputs, so neither offers the one the other holds.
        const QString frontText = frontChannel->currentText();
        const QString rearText = rearChannel->currentText();
        const auto refill = [project](QComboBox *target, const QString &processorName, bool otherChosen,
                                      const QString &otherText, const QString &keep) {
            QStringList list = GradientRowsChannels(project, processorName);
            const int at = list.indexOf(otherText);
            if (otherChosen && at > 0)
                list.removeAt(at);
            const QSignalBlocker blocker(target);
            target->clear();
            target->addItems(list);
            GradientRowsSetText(target, keep);
        };
        if (frontChanged)
            refill(rearChannel, rearName, frontChosen, frontText, rearText);
        else
            refill(frontChannel, frontName, rearChosen, rearText, frontText);
        const QString f = frontChannel->currentText();
        const QString r = rearChannel->currentText();
        const int rearInFront = frontChannel->findText(r, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (rearInFront > 0) {
            const QSignalBlocker blocker(frontChannel);
            if (rearChosen)
                frontChannel->removeItem(rearInFront);
            GradientRowsSetText(frontChannel, f);
        }
        const int frontInRear = rearChannel->findText(f, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (frontInRear > 0) {
            const QSignalBlocker blocker(rearChannel);
            if (frontChosen)
                rearChannel->removeItem(frontInRear);
            GradientRowsSetText(rearChannel, r);
        }
    }

    if (QelGradientLoudSpeakerArray *system = GetBoundSystem()) {
        const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
        if (frontChanged) {
            for (QelSystemLoudSpeakerElement *element : GradientRowsCabinets(elements, false))
                element->setOutputChannel(frontChannel->currentText());
        } else {
            system->setRearOutputChannel(rearChannel->currentText());
            for (QelSystemLoudSpeakerElement *element : GradientRowsCabinets(elements, true))
                element->setOutputChannel(rearChannel->currentText());
        }
    }
    UpdateNormalStatusToProcessor();
}

// ---------------------------------------------------------------- polarity and the steering request

void QelGradientLSObjectSettings::EmitDelayRequest(bool state, double delay, bool fromBox)
{
    // The button reads the front row's polarity: "Normal" makes the rear row the reversed one.
    const int reversed = ui->normal->text() == QLatin1String("Normal") ? 1 : 0;
    const int plain = 1 - reversed;
    const auto text = [this](int row, int column) {
        QComboBox *combo = RowCombo(row, column);
        return combo ? combo->currentText() : QString();
    };
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    QelGradientLoudSpeakerArray *system = GetBoundSystem();
    // The box's click says whether the array is steered; every other
    // request keeps what the array has. An output another array steers by
    // another delay keeps that delay, and the user is told so.
    bool steered = fromBox ? state : system && system->getSteered();
    const QString notice = steered ? SteeringShareNotice(project, system, text(reversed, kGradientRowsProcessorColumn),
                                                         text(reversed, kGradientRowsOutputColumn), GetDelayVal())
                                   : QString();
    if (!notice.isEmpty()) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, notice, QString());
        steered = false;
        if (fromBox) {
            state = false;
            delay = 0.0;
        }
    }
    if (system)
        system->setSteered(steered);
    {
        const QSignalBlocker blocker(ui->checkBox);
        ui->checkBox->setChecked(steered);
    }
    // The outputs follow the project's arrays: the output a row left loses
    // what this array gave it, the one it took gets it.
    QelGradientSteering::Apply(project);
    emit DelayCheckBoxClicked(state, delay, text(reversed, kGradientRowsProcessorColumn),
                              text(reversed, kGradientRowsOutputColumn), text(plain, kGradientRowsProcessorColumn),
                              text(plain, kGradientRowsOutputColumn));
}

void QelGradientLSObjectSettings::UpdateNormalStatusToProcessor()
{
    EmitDelayRequest(false, GetDelayVal());
}

void QelGradientLSObjectSettings::on_normal_toggled(bool checked)
{
    {
        const QSignalBlocker blocker(ui->normal);
        ui->normal->setText(checked ? QStringLiteral("Reversed") : QStringLiteral("Normal"));
    }
    if (frontPolarityLabel)
        frontPolarityLabel->setText(checked ? tr("Reversed") : tr("Normal"));
    if (rearPolarityLabel)
        rearPolarityLabel->setText(checked ? tr("Normal") : tr("Reversed"));
    if (QelGradientLoudSpeakerArray *system = GetBoundSystem())
        system->getGradientAnchor()->setIsNormal(checked);
    EmitDelayRequest(false, GetDelayVal());
}

void QelGradientLSObjectSettings::on_checkBox_clicked()
{
    const bool state = ui->checkBox->isChecked();
    EmitDelayRequest(state, state ? GetDelayVal() : 0.0, true);
}

// ---------------------------------------------------------------- processor list refreshes

void QelGradientLSObjectSettings::UpdateProcessorList()
{
    // The two rows follow whether the panel is bound or not.
    QelSettingsRowRouting::RefillProcessorsByPosition(Table(), kGradientRoutingColumns, true);
}

void QelGradientLSObjectSettings::UpdateOutputChannelList()
{
    QelProject *project = Support::ActiveProject();
    QelGradientLoudSpeakerArray *system = SystemUnderBoundName();
    if (!project || !system || system != GetBoundSystem())
        return;
    Support::RefillRowOutputs(Table(), kGradientRowsProcessorColumn, kGradientRowsOutputColumn, project);
    // Neither row offers the output the other row's cabinets hold.
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    const QString frontText = elements.size() > 1 && elements.at(1) ? elements.at(1)->getOutputChannel() : QString();
    const QString held[2] = {system->getRearOutputChannel(), frontText};
    for (int row = 0; row < 2; ++row) {
        QComboBox *output = RowCombo(row, kGradientRowsOutputColumn);
        if (!output)
            continue;
        const int at = output->findText(held[row], Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at <= 0)
            continue;
        const QSignalBlocker blocker(output);
        const QString shown = output->currentText();
        output->removeItem(at);
        GradientRowsSetText(output, shown);
    }
}

void QelGradientLSObjectSettings::DeleteFromProcessorList()
{
    QelSettingsRowRouting::RefillProcessorsByName(Table(), kGradientRoutingColumns);
}
