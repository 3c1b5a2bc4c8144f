// Choosing the processor in view: the family is recognised by the exact type
// name and decides the device pages, the page buttons, the outputs offered,
// the equaliser sub-tabs, the filter and slope lists and the family's texts.
#include "Processor/Window/QelProcessorSettings.h"

#include "MainWindow/QelCustomComboBox.h"
#include "Plots/QelPlot.h"
#include "Processor/Window/QelArrayCorrectionTab.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelProcessorFilterNames.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/Window/QelPolishWhenShown.h"
#include "Processor/QelProcessorArrayItem.h"
#include "Processor/Window/QelVarskRows.h"
#include "Processor/Window/QelVarskTab.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductDefinition.h"
#include "ui_QelArrayCorrectionTab.h"
#include "ui_QelProcessorSettings.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <algorithm>
#include <iterator>

namespace {

// The family picks the branch in on_deviceNameComboBox_currentIndexChanged. Networked, Zephan and
// Orbel are set up inside its switch, and ColumnArray is set up after it. Other gets no family
// step, so the window stays as ChoiceCommonReset left it.
enum class ProcessorChoiceFamily { Networked, Zephan, Orbel, ColumnArray, Other };

// The comparison is exact and case-sensitive, with no prefix matching, which is why "CIRROX 816"
// and "CIRROX 816 AES" are both listed. "Orbel 408" gives Orbel, while "orbel 408" or a new model
// name not added here gives Other and so gets no family pages.
ProcessorChoiceFamily ProcessorChoiceFamilyOf(const QString &type)
{
    if (type == QLatin1String("CIRROX 408") || type == QLatin1String("CIRROX 816") ||
        type == QLatin1String("CIRROX 816 AES"))
        return ProcessorChoiceFamily::Networked;
    if (type == QLatin1String("Zephan 616") || type == QLatin1String("Zephan 616 AES"))
        return ProcessorChoiceFamily::Zephan;
    if (type == QLatin1String("Orbel 616") || type == QLatin1String("Orbel 616 AES") ||
        type == QLatin1String("Orbel 408"))
        return ProcessorChoiceFamily::Orbel;
    if (type == QLatin1String("KOL 32") || type == QLatin1String("KOL 64") || type == QLatin1String("KOL 96"))
        return ProcessorChoiceFamily::ColumnArray;
    return ProcessorChoiceFamily::Other;
}

// The title is the one-line form for the page tab. The label form below carries a line break, for
// the overview column header and the delay label.
const char *const kChoiceDelayIntegrationTitle = "Delay Integration";
const char *const kChoiceDelayIntegrationLabel = "Delay\nIntegration";

const char *const kChoiceDelayIntegrationAssignments = "Delay Integration Output Assignments";

// The array-type combo box of an assignment row (table column 2), or null.
QComboBox *ProcessorChoiceTypeCombo(QelArrayCorrectionTab *tab, int row)
{
    QWidget *cell = tab->ui->arrayCorrectionTableWidget->cellWidget(row, 2);
    if (!cell)
        return nullptr;
    // The cell widget may be the combo box itself or a container around it. The direct cast
    // handles the first case, the child search below the second.
    if (QComboBox *combo = qobject_cast<QComboBox *>(cell))
        return combo;
    return cell->findChild<QComboBox *>();
}

// The assignment table's type column and header for a family: every row's
// type list, its stored type, and its mid-shaping controls for the types
// that have them.
void ProcessorChoiceFillTypes(QelArrayCorrectionTab *tab, QelDeviceConfigurationSettings *processor,
                              const QString &header, int typeWidth, int comboWidth, const QStringList &types,
                              bool midShaping)
{
    QTableWidget *table = tab->ui->arrayCorrectionTableWidget;
    if (QTableWidgetItem *title = table->horizontalHeaderItem(4))
        title->setText(header);
    table->horizontalHeader()->resizeSection(2, typeWidth);
    // This list can be shorter than the table's kRowCount rows and can hold null entries, so the
    // loop checks both before reading a type.
    const std::vector<QelProcessorArrayItem *> rows = processor->getArrayCorrectionList();
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    for (int row = 0; row < QelArrayCorrectionTab::kRowCount; ++row) {
        QComboBox *combo = ProcessorChoiceTypeCombo(tab, row);
        if (!combo)
            continue;
        // A row without an assignment reads as an empty type. The combo still gets the full list
        // of types, so one can be chosen there.
        const QString stored = row < int(rows.size()) && rows[row] ? rows[row]->getType() : QString();
        {
            // Clearing, refilling and selecting would each signal a change as if the user had
            // picked a type. The inner braces end the block before the mid-shape control is set.
            const QSignalBlocker blocker(combo);
            combo->setMinimumWidth(comboWidth);
            combo->clear();
            combo->addItems(types);
            // Despite its name, this property holds the row number, not the type.
            combo->setProperty("arrayCorrectionType", row);
            combo->setCurrentText(stored);
        }
        // Both conditions must hold: the family offers mid shaping and the stored type is one that
        // has it. Zephan passes false, so its rows with a combo get the control turned off
        // whatever their type.
        tab->ShowMidShapeSetting(row, midShaping && definition.IsProcessorMidShapingType(stored));
    }
    // Runs once after the loop, when the rows' mid-shape controls have their new state.
    tab->MidShapeSettingColumnVisibility();
}

void ProcessorChoiceIcon(QPushButton *button, const char *image)
{
    button->setIcon(QIcon(QString::fromLatin1(image)));
    button->setIconSize(QSize(61, 121));
}

// The table's page moves into the window once; later loads find it there.
void ProcessorChoicePlaceTable(QGridLayout *layout, QWidget *page)
{
    // indexOf gives -1 while the page is not yet in the layout. Adding it also moves it under the
    // layout's parent widget.
    if (page && layout->indexOf(page) < 0)
        layout->addWidget(page);
    if (page)
        page->show();
}

} // namespace

// Loads the chosen processor in a fixed order: look it up, fill the active output's values, undo
// what the last family changed, apply the new family's pages and lists, then populate the values
// and announce the processor. isProcessorLoaded stays false until the end, and remains false when
// the handler leaves early because there is no project or no processor of that name.
void QelProcessorSettings::on_deviceNameComboBox_currentIndexChanged(int index)
{
    ui->midShapeIndicationLabel->hide();
    ui->midShapeQuorvelIndicationBtn->hide();
    isProcessorLoaded = false;

    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    QelProject *project = manager ? manager->GetActiveProject() : nullptr;
    if (!project) {
        deviceSettings = nullptr;
        return;
    }
    // An index of -1, as after the combo is emptied, gives an empty name here. A null result ends
    // the handler a few lines below, after the shown-processor fields have been updated to match.
    deviceSettings = project->GetProcessorByName(ui->deviceNameComboBox->itemText(index));
    shownProcessorOfSerial = deviceSettings;
    shownProcessorSerial = QelDeviceConfigurationSettings::LiveSerial(deviceSettings);
    // The output last worked on is carried over to the new processor, so changing processors keeps
    // the same output number where the model has it.
    activeChannel = lastModifiedChannel;
    if (!deviceSettings)
        return;
    // The fill runs every stage of every output, most more than once: each
    // output's total response is rebuilt once, after it.
    const ResponseHoldScope responses(this);
    const QString type = deviceSettings->getDeviceType();
    // These two models have eight outputs, with indexes 0 to 7. Coming from a larger model with
    // output index 11 in view, both channel fields go back to 0 before anything is filled from
    // them.
    if ((type == QLatin1String("Orbel 408") || type == QLatin1String("CIRROX 408")) && lastModifiedChannel >= 8) {
        lastModifiedChannel = 0;
        activeChannel = 0;
    }
    PopulateOutputProcessingTabValues(activeChannel, false);
    // Still filling: the pages are rebuilt next.
    isProcessorLoaded = false;

    // Output to array-correction row, rebuilt from the rows' assignments (a
    // tab made later takes the last choice's as it is made).
    if (arrayCorrectionTab) {
        arrayCorrectionTab->outputAssignedRow = ArrayCorrectionAssignedRows();
        arrayCorrectionTab->lastOutputToggles.clear();
    } else {
        arrayCorrectionAssignedRowsChosen = ArrayCorrectionAssignedRows();
    }

    // Rebuilding the sub-tabs is no sub-tab change: nothing is stored or
    // recomputed for the tabs passed through.
    QSignalBlocker subTabsBlocker(ui->secondwidgetTabs_2);
    // Must run before the family methods. They insert and remove sub-tabs by index and count on
    // the four standard ones being in place, in this order: Channel Settings, Parametric, Ystrel,
    // All Pass.
    ChoiceCommonReset();
    const bool development = project->projectSettings && project->projectSettings->IsDevelopmentMode();
    const bool publicMode = project->projectSettings && project->projectSettings->applicationMode == 2;
    const ProcessorChoiceFamily family = ProcessorChoiceFamilyOf(type);
    switch (family) {
    case ProcessorChoiceFamily::Networked:
        ChoiceNetworkedFamily(development);
        break;
    case ProcessorChoiceFamily::Zephan:
        ChoiceZephanFamily(development);
        break;
    case ProcessorChoiceFamily::Orbel:
        ChoiceOrbelFamily();
        break;
    case ProcessorChoiceFamily::ColumnArray:
    // Nothing to do at this point: the column arrays are handled further down, and an unrecognised
    // type keeps the state of the common reset.
    case ProcessorChoiceFamily::Other:
        break;
    }
    // The two families share these steps, which also undo what ChoiceOrbelFamily leaves behind:
    // the hidden high-pass row, the low-pass range of 40 to 2000, the taller filter area and the
    // Quorvel texts. A widget or text changed for Orbel needs its counterpart here, or it stays
    // changed after a switch from Orbel to one of these families.
    if (family == ProcessorChoiceFamily::Networked || family == ProcessorChoiceFamily::Zephan) {
        // The model's own lists, the ones the project reader takes names from.
        ChoiceFilterLists(QelProcessorFilterNames::HighPassNames(type), QelProcessorFilterNames::LowPassNames(type));
        ui->zeph_CS_LowPassFrequency->setMinimum(0.0f);
        ui->zeph_CS_LowPassFrequency->setMaximum(20000.0f);
        for (QWidget *widget : {static_cast<QWidget *>(ui->label_20), static_cast<QWidget *>(ui->zeph_CS_HighPass),
                                static_cast<QWidget *>(ui->label_24),
                                static_cast<QWidget *>(ui->zeph_CS_HighPassFrequency),
                                static_cast<QWidget *>(ui->zeph_CS_HighPassBypassed)})
            widget->show();
        ui->highPassWidgets->setFixedHeight(30);
        ui->processorNameLabel->setText(QStringLiteral("Processor Type: ") + type);
        // The shaping page's, out of view.
        for (QWidget *widget : shapingSlopeCombos)
            QelShowIfHidden(widget);
        for (QWidget *widget : {static_cast<QWidget *>(ui->label_31), static_cast<QWidget *>(ui->shapeGain5),
                                static_cast<QWidget *>(ui->widget_45)})
            QelShowIfHidden(widget);
        ui->varskButton->setText(QStringLiteral("Varsk Control"));
        ui->delayLabel->setText(QString::fromLatin1(kChoiceDelayIntegrationLabel));
        ui->zeph_CS_YstrelEnabled->setText(QStringLiteral("Ystrel\n Enabled"));
        ui->yStrelBtn->setText(QStringLiteral("Ystrel\n Enabled"));
        ui->secondwidgetTabs_2->setTabText(2, QStringLiteral("Ystrel"));
        ui->quorvelZR9Mode->hide();
    }
    if (family == ProcessorChoiceFamily::ColumnArray) {
        // This family does not use ChoiceRestorePage, so its first page is opened directly, once
        // the beam pages have been inserted.
        ChoiceColumnArrayFamily();
        on_beamControlButton_clicked();
    }
    // ChoiceZephanFamily has just shown both buttons, so this has to come after it. In public mode
    // the page button stays and the enable button goes.
    if (publicMode && family == ProcessorChoiceFamily::Zephan) {
        ui->varskButton->show();
        ui->vrskEnabledBtn->hide();
    }
    if (family != ProcessorChoiceFamily::ColumnArray && currentPageName == QLatin1String("Output Processing")) {
        // activeChannel was set equal to lastModifiedChannel near the start, so they differ only
        // if a later step changed one of them. The click goes through the output button so that
        // its connected slots do the selecting. The bounds matter because the button array also
        // holds the beam buttons at 17 and 18, and the index may be negative.
        if ((lastModifiedChannel != activeChannel || outputReselectPending) && lastModifiedChannel >= 0 &&
            lastModifiedChannel < kOverviewRows)
            emit outputSelectButtons[lastModifiedChannel]->clicked(true);
        outputReselectPending = false;
        isProcessorLoaded = false;
    }
    HideLooseEqualiserPages();
    // Released here and not at the end of the handler: the sub-tabs now have their final layout,
    // and later changes to them should signal as usual.
    subTabsBlocker.unblock();

    // Runs after the lists and ranges have been set for the family, so stored values meet the
    // choices and limits they belong to. The loaded flag is still false here and while
    // processorInView is being handled.
    PopulateUIValues();
    emit processorInView(deviceSettings->getDeviceName(), index);
    isProcessorLoaded = true;
    // Marked only: a repaint of the combo would paint every change the fill
    // left in the window, which its next paint does anyway.
    ui->deviceNameComboBox->update();
    emit RefreshInventoryTables();
    UpdateNodeMapsBasedOnTabs(true);
}

// Brings the window to a common starting state, so that a family method has to state just its own
// differences. It runs before the family is applied, and it works whether or not the
// array-correction tab has been made yet.
void QelProcessorSettings::ChoiceCommonReset()
{
    // What a family hid shows again; the equaliser pages' widgets are mostly
    // out of view (or apart from the window) and are polished as they show.
    for (int band = 5; band < 10; ++band) {
        for (QWidget *widget : {static_cast<QWidget *>(parametricEnableButtons[band]),
                                static_cast<QWidget *>(parametricFreqBoxes[band]),
                                static_cast<QWidget *>(parametricBandwidthBoxes[band]),
                                static_cast<QWidget *>(parametricGainBoxes[band])})
            QelShowIfHidden(widget);
    }
    for (QWidget *widget : {ui->widget_55, ui->widget_58, ui->widget_60, ui->widget_62, ui->widget_64})
        QelShowIfHidden(widget);
    for (int band = 0; band < 5; ++band) {
        for (QWidget *widget : {static_cast<QWidget *>(beamParametricEnableButtons[band]),
                                static_cast<QWidget *>(beamParametricFreqBoxes[band]),
                                static_cast<QWidget *>(beamParametricBandwidthBoxes[band]),
                                static_cast<QWidget *>(beamParametricGainBoxes[band])})
            QelShowIfHidden(widget);
    }
    // Hidden for a start and shown again where it applies: the delay integration control by the
    // networked family, the settings button by Zephan and Orbel.
    ui->zeph_CS_DelayIntegration->hide();
    ui->settingBtn->hide();
    QTabWidget *tabs = ui->secondwidgetTabs_2;
    // Going from the highest index down keeps the remaining indexes valid, and an index past the
    // end is ignored by Qt. removeTab takes a page out without deleting it, so the same page
    // widgets can be inserted again right after.
    for (int i = 5; i >= 0; --i)
        tabs->removeTab(i);
    tabs->insertTab(0, ui->channelSettingsTab_2, QStringLiteral("Channel Settings"));
    tabs->insertTab(1, ui->parametricTab_2, QStringLiteral("Parametric"));
    tabs->insertTab(2, ui->tab_8, QStringLiteral("Ystrel"));
    tabs->insertTab(3, ui->allpass, QStringLiteral("All Pass"));
    // Both columns start visible and the family then hides one: the networked family hides column
    // 4, Zephan and Orbel hide column 3.
    ui->deviceTable->showColumn(3);
    ui->deviceTable->showColumn(4);
    // The overview leads every family's pages. Put back where it already
    // leads, it would leave the page stack and come back hidden: the page
    // after it would be shown and laid out in its place, and then the
    // overview again once the family's page is restored. A type of no
    // family restores no page and keeps the page the put-back leaves.
    QTabWidget *pages = ui->deviceConfigTabWidget;
    const QString overviewTitle = QStringLiteral("Device Overview");
    // True for the four named families, as each opens a page after this reset. The null check
    // keeps the method usable with no processor in view.
    const bool pageRestored =
        deviceSettings && ProcessorChoiceFamilyOf(deviceSettings->getDeviceType()) != ProcessorChoiceFamily::Other;
    // After a column array the overview has been taken out, so indexOf gives -1 and it is inserted
    // again. Going from Orbel to Zephan it is still at 0, and at most its title is set.
    if (pages->indexOf(ui->deviceTable1) != 0 || !pageRestored)
        pages->insertTab(0, ui->deviceTable1, overviewTitle);
    else if (pages->tabText(0) != overviewTitle)
        pages->setTabText(0, overviewTitle);

    // Set before the null check, so the cleared state is recorded even when there is no tab whose
    // lists could be emptied.
    arrayCorrectionTypesCleared = true;
    if (!arrayCorrectionTab)
        return;
    // ChoiceZephanFamily turns this on again as its last step. Without the reset here it would
    // stay on for the next family.
    arrayCorrectionTab->setIsZephanLSSelected(false);
    for (int row = 0; row < QelArrayCorrectionTab::kRowCount; ++row) {
        if (QComboBox *combo = ProcessorChoiceTypeCombo(arrayCorrectionTab, row)) {
            const QSignalBlocker blocker(combo);
            combo->clear();
        }
    }
}

// Keeps the select button, the overview row and the preview plot of an output in step. Outputs
// count from 0, so index 8 is the ninth. The choice is also stored in
// arrayCorrectionUpperOutputsShown, which keeps it when there is no array-correction tab to pass
// it to.
void QelProcessorSettings::ChoiceShowOutputsNineToSixteen(bool visible)
{
    for (int output = 8; output < kOverviewRows; ++output) {
        outputSelectButtons[output]->setVisible(visible);
        ui->deviceTable->setRowHidden(output, !visible);
        previewPlots[output]->setVisible(visible);
    }
    arrayCorrectionUpperOutputsShown = visible;
    if (arrayCorrectionTab)
        arrayCorrectionTab->HideOrShowButtonsForOrbel(visible);
}

// Sets up the pages for the networked models. The family pages must be in place before
// ChoiceRestorePage, which opens one of them. This family does not call ArrayCorrection(), so
// choosing such a processor does not ask for that tab.
void QelProcessorSettings::ChoiceNetworkedFamily(bool development)
{
    QTabWidget *pages = ui->deviceConfigTabWidget;
    // Stops at 1 so that the overview at index 0 stays. Removal runs downwards because each one
    // shifts the pages behind it.
    for (int i = 4; i >= 1; --i)
        pages->removeTab(i);
    ChoiceShowOutputsNineToSixteen(true);
    ui->deviceTable->showColumn(3);
    ui->deviceTable->hideColumn(4);

    for (QWidget *button : {ui->deviceOverviewButton, ui->varskButton, ui->vrskEnabledBtn, ui->opProcessingButton,
                            ui->SnapshotButton})
        button->show();
    for (QWidget *button : {ui->delayIntegrationButton, ui->beamControlButton, ui->beamProcessingButton})
        button->hide();
    outputSelectButtons[17]->hide();
    outputSelectButtons[18]->hide();

    pages->insertTab(1, ui->lowMidForZephanCirrox, QStringLiteral("Varsk Control"));
    pages->insertTab(2, ui->outputProcessingTab_2, QStringLiteral("Output Processing"));
    pages->insertTab(3, ui->snapshotLibraryTab_2, QStringLiteral("Snapshot Library"));
    ChoiceRestorePage();

    ui->zeph_CS_DelayIntegration->show();
    ui->delayLabel->show();
    ChoiceShowAllPassPages();
    // Development mode adds the two further all-pass sub-tabs behind the All Pass one.
    if (development) {
        QTabWidget *tabs = ui->secondwidgetTabs_2;
        tabs->insertTab(3, ui->allpass, QStringLiteral("All Pass"));
        tabs->insertTab(4, ui->allPassTab, QStringLiteral("Delay Int (APF)"));
        tabs->insertTab(5, ui->allPassVRSK, QStringLiteral("Low-Mid (APF)"));
    }
    // The rows can exist without their tab. When varskTab is null, the setting goes to varskRows
    // instead.
    if (varskTab)
        varskTab->ShowElementLocation();
    else
        varskRows->ShowElementLocation();
    ui->polarityBtn->show();
    ui->polarityLabel->show();

    ChoiceSlopeLists();
    UpdateCirroxNode();
}

void QelProcessorSettings::ChoiceZephanFamily(bool development)
{
    // The common reset emptied the type lists, so they are filled again here for this family.
    // ArrayCorrection() has to come first: further down, arrayCorrectionTab is used without a null
    // check.
    ProcessorChoiceFillTypes(ArrayCorrection(), deviceSettings, QString::fromLatin1(kChoiceDelayIntegrationAssignments),
                             170, 160, QelProductDefinition::BuiltIn().ProcessorZephanArrayCorrectionTypes(), false);
    if (development) {
        QTabWidget *tabs = ui->secondwidgetTabs_2;
        tabs->insertTab(4, ui->allPassTab, QStringLiteral("Delay Int (APF)"));
        tabs->insertTab(5, ui->allPassVRSK, QStringLiteral("Low-Mid (APF)"));
    }
    // Index 3 is All Pass, which this family does not offer. In development mode the six sub-tabs
    // become five, with Delay Int (APF) moving from 4 to 3 and Low-Mid (APF) from 5 to 4.
    ui->secondwidgetTabs_2->removeTab(3);
    if (varskTab)
        varskTab->HideElementLocation();
    else
        varskRows->HideElementLocation();
    ChoiceShowAllPassPages();
    ui->polarityBtn->show();
    ui->polarityLabel->show();
    ui->settingBtn->show();

    QTabWidget *pages = ui->deviceConfigTabWidget;
    for (int i = 4; i >= 1; --i)
        pages->removeTab(i);
    // The AES model drops the controls of parametric bands 5 to 9, counted from 0, and leaves the
    // first five. ChoiceCommonReset shows them again at the next choice.
    if (deviceSettings->getDeviceType() == QLatin1String("Zephan 616 AES")) {
        for (int band = 5; band < 10; ++band) {
            parametricEnableButtons[band]->hide();
            parametricBandwidthBoxes[band]->hide();
            parametricGainBoxes[band]->hide();
        }
        for (QWidget *widget : {ui->widget_55, ui->widget_58, ui->widget_60, ui->widget_62, ui->widget_64})
            widget->hide();
    }
    ChoiceShowOutputsNineToSixteen(true);

    for (QWidget *button : {ui->deviceOverviewButton, ui->delayIntegrationButton, ui->varskButton,
                            ui->vrskEnabledBtn, ui->opProcessingButton, ui->SnapshotButton})
        button->show();
    ui->beamControlButton->hide();
    ui->beamProcessingButton->hide();
    outputSelectButtons[17]->hide();
    outputSelectButtons[18]->hide();

    pages->insertTab(1, ui->varskControlTab, QString::fromLatin1(kChoiceDelayIntegrationTitle));
    pages->insertTab(2, ui->lowMidForZephanCirrox, QStringLiteral("Varsk Control"));
    pages->insertTab(3, ui->outputProcessingTab_2, QStringLiteral("Output Processing"));
    pages->insertTab(4, ui->snapshotLibraryTab_2, QStringLiteral("Snapshot Library"));
    // Comes after the four insertions because the page handlers it calls switch to pages that must
    // already be there.
    ChoiceRestorePage();

    // Without the steep slopes on the last two corners.
    ChoiceSlopeLists();

    if (QTableWidgetItem *title = ui->deviceTable->horizontalHeaderItem(4))
        title->setText(QString::fromLatin1(kChoiceDelayIntegrationLabel));
    ui->deviceTable->hideColumn(3);
    ui->deviceTable->showColumn(4);
    ProcessorChoicePlaceTable(ui->gridLayout_5, arrayCorrectionTab->ui->centralwidget);
    ui->delayLabel->show();
    arrayCorrectionTab->setIsZephanLSSelected(true);
}

// Sets up the Orbel models, which reuse the Varsk button as the way to the array-correction page.
// What is renamed, hidden or narrowed here is put back in the combo box handler when a networked
// or Zephan processor is chosen.
void QelProcessorSettings::ChoiceOrbelFamily()
{
    // Unlike Zephan, this family passes true for mid shaping, so a row shows its mid-shape control
    // when its stored type has one.
    ProcessorChoiceFillTypes(ArrayCorrection(), deviceSettings, QStringLiteral("Array Correction Output Assignments"),
                             110, 100, QelProductDefinition::BuiltIn().ProcessorOrbelArrayCorrectionTypes(), true);
    QTabWidget *pages = ui->deviceConfigTabWidget;
    for (int i = 4; i >= 1; --i)
        pages->removeTab(i);
    // The 408 hides outputs from index 8 up; the two 616 models show them.
    ChoiceShowOutputsNineToSixteen(deviceSettings->getDeviceType() != QLatin1String("Orbel 408"));

    ui->varskButton->setText(QStringLiteral("Array Correction"));
    ui->delayLabel->setText(QStringLiteral("Array\nCorrection"));
    for (QWidget *button : {ui->deviceOverviewButton, ui->varskButton, ui->opProcessingButton, ui->SnapshotButton})
        button->show();
    for (QWidget *button : {ui->delayIntegrationButton, ui->vrskEnabledBtn, ui->beamControlButton,
                            ui->beamProcessingButton})
        button->hide();
    outputSelectButtons[17]->hide();
    outputSelectButtons[18]->hide();

    pages->insertTab(1, ui->varskControlTab, QStringLiteral("Array Correction"));
    pages->insertTab(2, ui->outputProcessingTab_2, QStringLiteral("Output Processing"));
    pages->insertTab(3, ui->snapshotLibraryTab_2, QStringLiteral("Snapshot Library"));
    ChoiceRestorePage();

    ProcessorChoicePlaceTable(ui->gridLayout_5, arrayCorrectionTab->ui->centralwidget);
    if (QTableWidgetItem *title = ui->deviceTable->horizontalHeaderItem(4))
        title->setText(QStringLiteral("Array\nCorrection"));
    ui->settingBtn->show();
    ui->secondwidgetTabs_2->removeTab(5);
    ui->secondwidgetTabs_2->removeTab(4);
    ui->deviceTable->hideColumn(3);
    ui->deviceTable->showColumn(4);

    for (QWidget *widget : {static_cast<QWidget *>(ui->label_20), static_cast<QWidget *>(ui->zeph_CS_HighPass),
                            static_cast<QWidget *>(ui->label_24), static_cast<QWidget *>(ui->zeph_CS_HighPassFrequency),
                            static_cast<QWidget *>(ui->zeph_CS_HighPassBypassed)})
        widget->hide();
    ui->highPassWidgets->setFixedHeight(50);
    // The empty high-pass list makes ChoiceFilterLists leave that combo box untouched. It is
    // hidden just above, so just the low-pass names change.
    ChoiceFilterLists(QStringList(), QelProcessorFilterNames::LowPassNames(deviceSettings->getDeviceType()));
    ui->zeph_CS_LowPassFrequency->setMinimum(40.0f);
    ui->zeph_CS_LowPassFrequency->setMaximum(2000.0f);

    for (QWidget *widget : shapingSlopeCombos)
        widget->hide();
    ui->label_31->hide();
    ui->shapeGain5->hide();
    ui->widget_45->hide();
    ui->processorNameLabel->setText(QStringLiteral("Processor Type: ") + deviceSettings->getDeviceType());
    ui->zeph_CS_YstrelEnabled->setText(QStringLiteral("Quorvel\n Enabled"));
    ui->yStrelBtn->setText(QStringLiteral("Quorvel\n Enabled"));
    ui->secondwidgetTabs_2->setTabText(2, QStringLiteral("Quorvel"));
    ui->quorvelZR9Mode->show();
    arrayCorrectionTab->MidShapeSettingColumnVisibility();
}

// Replaces the whole page set with the two beam pages. Nothing from the output pages applies here,
// so their buttons are hidden and the pages themselves removed.
void QelProcessorSettings::ChoiceColumnArrayFamily()
{
    QTabWidget *pages = ui->deviceConfigTabWidget;
    // Runs down to 0, unlike in the other families, so the overview goes too. ChoiceCommonReset
    // puts it back when another type is chosen.
    for (int i = 4; i >= 0; --i)
        pages->removeTab(i);
    ProcessorChoiceIcon(ui->singleBeamBtn, ":/Images/singleBeam.png");
    ProcessorChoiceIcon(ui->topSplitBtn, ":/Images/topSplitNotSelected.png");
    ProcessorChoiceIcon(ui->bottomSplitBtn, ":/Images/bottomSplitNotSelected.png");
    isSingleBeam = false;
    isTopSplit = false;
    isBottomSplit = false;
    pages->insertTab(0, ui->beamControlTab, QStringLiteral("Beam Control"));
    pages->insertTab(1, ui->beamControlProcessingTab_1, QStringLiteral("Beam 1 Processing"));

    const QString type = deviceSettings->getDeviceType();
    ui->singleBeamLabel->setText(QStringLiteral("Single Beam"));
    ui->outputProcessingChannel1_2->setText(QStringLiteral("Single Beam"));
    // The model decides the split buttons. KOL 32 shows neither, KOL 64 shows the top one with the
    // centre-split picture, and KOL 96 shows both with their own pictures.
    ui->topSplitBtn->setVisible(type != QLatin1String("KOL 32"));
    ui->bottomSplitBtn->setVisible(type == QLatin1String("KOL 96"));
    if (type == QLatin1String("KOL 64"))
        ProcessorChoiceIcon(ui->topSplitBtn, ":/Images/centerSplitNotSelected.png");
    for (QWidget *widget : {static_cast<QWidget *>(ui->lowerBeamLabel), static_cast<QWidget *>(ui->lowerBeamAngleLabel),
                            static_cast<QWidget *>(ui->lowerBeamSpreadLabel), static_cast<QWidget *>(ui->lowerBeamAngle),
                            static_cast<QWidget *>(ui->lowerBeamSpread), static_cast<QWidget *>(ui->dualBeamPlotPreview),
                            static_cast<QWidget *>(outputSelectButtons[17]), static_cast<QWidget *>(outputSelectButtons[18])})
        widget->hide();

    for (QWidget *button : {ui->deviceOverviewButton, ui->delayIntegrationButton, ui->varskButton,
                            ui->vrskEnabledBtn, ui->opProcessingButton, ui->SnapshotButton})
        button->hide();
    ui->beamControlButton->show();
    ui->beamProcessingButton->show();
    ui->processorNameLabel->setText(QStringLiteral("Processor Type: ") + type);
}

void QelProcessorSettings::ChoiceShowAllPassPages()
{
    // The all-pass pages show as their sub-tabs are chosen. Shown while
    // another sub-page is current, a page stood visible behind it, and its
    // boxes and buttons showed through the current page's gaps (the
    // parametric page's label column). A page kept apart that no processor
    // showed yet would show as a window of its own.
    for (QWidget *page : {ui->allPassTab, ui->allpass}) {
        // A page in a tab widget has that widget's internal stack as its parent. A page kept apart
        // has another parent or none, the cast gives null, and the page is left as it is.
        auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
        if (stack && stack->currentWidget() == page)
            page->show();
    }
}

// Swaps the filter names while keeping the active output's stored methods selected. Signals are
// blocked so that the refill is not taken for a user's choice. If the active output has no channel
// or settings, the lists are filled and no stored method is selected.
void QelProcessorSettings::ChoiceFilterLists(const QStringList &highPassItems, const QStringList &lowPassItems)
{
    QelOutputChannel *channel = deviceSettings->getOutputProcessing()->GetChannelAt(activeChannel);
    QelChannelSettingsItem *settings = channel ? channel->getChannelSettings() : nullptr;
    if (!highPassItems.isEmpty()) {
        const QSignalBlocker blocker(ui->zeph_CS_HighPass);
        ui->zeph_CS_HighPass->clear();
        ui->zeph_CS_HighPass->addItems(highPassItems);
        if (settings)
            ui->zeph_CS_HighPass->setCurrentText(settings->getHighPassMethod());
    }
    const QSignalBlocker blocker(ui->zeph_CS_LowPass);
    ui->zeph_CS_LowPass->clear();
    ui->zeph_CS_LowPass->addItems(lowPassItems);
    if (settings)
        ui->zeph_CS_LowPass->setCurrentText(settings->getLowPassMethod());
}

// Refills the slope lists for the model while keeping the slope in view. The names depend on the
// corner as well as on the type, so each combo box asks for its own list.
void QelProcessorSettings::ChoiceSlopeLists()
{
    const QString type = deviceSettings->getDeviceType();
    for (int corner = 0; corner < int(std::size(shapingSlopeCombos)); ++corner) {
        QComboBox *combo = shapingSlopeCombos[corner];
        if (!combo)
            continue;
        const QStringList slopes = QelProcessorFilterNames::SlopeNames(type, corner);
        // Read before clear(), which would lose it.
        const QString shown = combo->currentText();
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(slopes);
        // The slope is matched by its text, since its position may differ between models. One
        // found at position 1 selects 1; one the new list lacks gives -1, which max turns into 0,
        // the first entry.
        combo->setCurrentIndex(std::max(0, slopes.indexOf(shown)));
    }
}

// Called by the networked, Zephan and Orbel methods after their pages are inserted. Pages are
// matched by name and, where needed, by family: "Array Correction" opens again on an Orbel, but
// going from there to a Zephan falls through to the overview.
void QelProcessorSettings::ChoiceRestorePage()
{
    // The page in view before the load opens again where the new family has
    // it.
    const ProcessorChoiceFamily family = ProcessorChoiceFamilyOf(deviceSettings->getDeviceType());
    // A copy, so the comparisons below use the name from before the load even if a page handler
    // changes currentPageName.
    const QString page = currentPageName;
    if (page == QLatin1String("Output Processing")) {
        // The remembered output is selected again once the family's lists
        // are in place (see the handler).
        HighLight_opProcessingButton();
    } else if (page == QLatin1String("Snapshot Library")) {
        on_SnapshotButton_clicked();
    } else if (family == ProcessorChoiceFamily::Networked && page == QLatin1String("Varsk")) {
        on_varskButton_clicked();
    } else if (family == ProcessorChoiceFamily::Orbel && page == QLatin1String("Array Correction")) {
        // The same handler serves both families, because on an Orbel the Varsk button is the
        // array-correction button.
        on_varskButton_clicked();
    } else if (family == ProcessorChoiceFamily::Zephan && page == QLatin1String(kDelayIntegrationPageName)) {
        on_delayIntegrationButton_clicked();
    } else if (family == ProcessorChoiceFamily::Zephan && page == QLatin1String("Varsk")) {
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        QelProject *project = manager ? manager->GetActiveProject() : nullptr;
        const bool publicMode = project && project->projectSettings && project->projectSettings->applicationMode == 2;
        // In public mode the Varsk page is not opened again by a load, and the overview is shown
        // in its place.
        if (publicMode)
            on_deviceOverviewButton_clicked();
        else
            on_varskButton_clicked();
    } else {
        on_deviceOverviewButton_clicked();
    }
}
