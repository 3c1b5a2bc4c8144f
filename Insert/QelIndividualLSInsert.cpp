// The single-loudspeaker page: its construction, destruction and the Tab
// wrap of its last rotation field. The element row and the rig figures are
// in QelIndividualLSInsertRow.cpp.
#include "Insert/QelIndividualLSInsert.h"
#include "Insert/QelSingleInsertCommit.h"

#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Panels/QelObjectSettingsSupport.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "ui_QelIndividualLSInsert.h"
#include "ui_QelUncoupledArrayPolar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

double weight_Individual = 0.0;
double ecVal_100_Individual = 0.0;
double ecVal_115_Individual = 0.0;
double ecVal_230_Individual = 0.0;

bool QelIndividualLSInsert::unCoupledflag = false;
bool QelIndividualLSInsert::isAppliedButtonClicked = false;
bool QelIndividualLSInsert::isUncoupledAppliedButtonClicked = false;
QString QelIndividualLSInsert::insertIndividualStr;
QString QelIndividualLSInsert::insertUncoupledIndividualStr;

namespace {

// The reference points in the order of their anchor point codes; the last is
// the rigging-accessory point, whose physical-data key is "HOOK".
const char *const kIndividualReferencePoints[] = {
    "Front of Loudspeaker", "Front Left Top",    "Front Center Top",    "Front Right Top",  "Front Left Bottom",
    "Front Center Bottom",  "Front Right Bottom", "Rear Left Top",      "Rear Center Top",  "Rear Right Top",
    "Rear Left Bottom",     "Rear Center Bottom", "Rear Right Bottom",  "Rigging Accessory Point"};

QelProject *IndividualInsertProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

} // namespace

QelIndividualLSInsert::QelIndividualLSInsert(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::QelIndividualLSInsert), polarUi(new Ui::QelUncoupledArrayPolar)
{
    // 2. The polar fields start as children of the page.
    polarUi->setupUi(this);
    // 3.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint);
    // 4., 5.
    polarUi->arrayPolarWidget->hide();
    isRectangularArray = true;
    // 6.
    ui->setupUi(this);
    layersComboBox = ui->layersComboBox;
    // 7.
    for (QComboBox *combo : {static_cast<QComboBox *>(ui->pageSwitch), static_cast<QComboBox *>(ui->layersComboBox),
                             static_cast<QComboBox *>(ui->referencePointComboBox)})
        combo->setItemDelegate(new QelComboBoxDelegate(combo));
    // 8.
    for (QAbstractSpinBox *field : {static_cast<QAbstractSpinBox *>(ui->xRefPos), static_cast<QAbstractSpinBox *>(ui->yRefPos),
                                    static_cast<QAbstractSpinBox *>(ui->zRefPos), static_cast<QAbstractSpinBox *>(ui->tiltAngle),
                                    static_cast<QAbstractSpinBox *>(ui->toeAngle), static_cast<QAbstractSpinBox *>(ui->rollAngle)})
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The quantity fields take digits only.
    for (QAbstractSpinBox *field : {static_cast<QAbstractSpinBox *>(ui->xQty), static_cast<QAbstractSpinBox *>(ui->yQty),
                                    static_cast<QAbstractSpinBox *>(ui->zQty)})
        field->setInputMethodHints(Qt::ImhDigitsOnly);
    // 9.
    ui->okBtn->setFocus(Qt::OtherFocusReason);
    ui->individualLoudspeakerWidget->setFocusPolicy(Qt::ClickFocus);
    ui->widget_9->hide();
    // 10. and 11.-13.: the element row.
    QelProductNames names;
    names.fileNamesFromFolder();
    BuildRow(names.GetIndivividualLS(), QStringList());
    if (QelProject *project = IndividualInsertProject()) {
        processorComboBox->addItems(project->processorNames);
        if (!project->processorNames.isEmpty())
            ConnectProcessorCombo(processorComboBox);
    }
    const QString defaultModel =
        QelProductDefinition::BuiltIn().ModelsWithRole(QStringLiteral("individualDefaultModel")).value(0);
    const int defaultIndex = modelComboBox->findText(defaultModel);
    if (defaultIndex >= 0)
        modelComboBox->setCurrentIndex(defaultIndex);
    modelComboBox->setToolTip(modelComboBox->currentText());
    // 14.
    for (const char *point : kIndividualReferencePoints)
        ui->referencePointComboBox->addItem(QString::fromLatin1(point));
    ui->referencePointComboBox->setCurrentIndex(0);
    // The shared snapshot, preview and commit, its signals relayed as the page's.
    QelSingleInsertForm shared;
    shared.xRefPos = ui->xRefPos;
    shared.yRefPos = ui->yRefPos;
    shared.zRefPos = ui->zRefPos;
    shared.rollAngle = ui->rollAngle;
    shared.tiltAngle = ui->tiltAngle;
    shared.toeAngle = ui->toeAngle;
    shared.centreLine = ui->centreLine;
    shared.referencePointComboBox = ui->referencePointComboBox;
    shared.systemElements_tableWidget = ui->systemElements_tableWidget;
    shared.content = ui->individualLoudspeakerWidget;
    shared.insertObjectName = ui->insertObjectName;
    shared.previewLayout = ui->verticalLayout_10;
    shared.layers = [this] { return layersComboBox; };
    shared.rebuildRow = [this](const QList<QelSystemLoudSpeakerElement *> &elements) {
        UpdateElementsTable(elements.size(), elements);
    };
    shared.rigCalculator = [this] { RigCalculator(); };
    shared.accepted = [](const QString &name) {
        (unCoupledflag ? insertUncoupledIndividualStr : insertIndividualStr) = name;
    };
    commit = new QelSingleInsertCommit(QelSingleInsertKind::Single, shared, this);
    connect(commit, &QelSingleInsertCommit::individualLSInserted, this, &QelIndividualLSInsert::individualLSInserted);
    connect(commit, &QelSingleInsertCommit::updateLStransform, this, &QelIndividualLSInsert::updateLStransform);
    connect(commit, &QelSingleInsertCommit::UpdateApplySettings, this, &QelIndividualLSInsert::UpdateApplySettings);
    connect(commit, &QelSingleInsertCommit::loudspeakerUpdatedFromObjSettings, this,
            &QelIndividualLSInsert::loudspeakerUpdatedFromObjSettings);
    connect(commit, &QelSingleInsertCommit::modelsChangedUpdate, this, &QelIndividualLSInsert::modelsChangedUpdate);
    connect(commit, &QelSingleInsertCommit::electricalConsumptionValueChanged, this,
            &QelIndividualLSInsert::electricalConsumptionValueChanged);
    connect(commit, &QelSingleInsertCommit::LoudSpeakerNameChanged, this,
            &QelIndividualLSInsert::LoudSpeakerNameChanged);
    connect(commit, &QelSingleInsertCommit::LoudspeakerLayerChanged, this,
            &QelIndividualLSInsert::LoudspeakerLayerChanged);
    connect(commit, &QelSingleInsertCommit::IndividualSpeakerNameChanged, this,
            &QelIndividualLSInsert::IndividualSpeakerNameChanged);
    // 15. The connections of the operations this page has.
    connect(modelComboBox, QOverload<int>::of(&QComboBox::activated), this, &QelIndividualLSInsert::SetModels);
    connect(ui->okBtn, &QPushButton::clicked, this, &QelIndividualLSInsert::onokBtnClicked);
    connect(ui->apply, &QPushButton::clicked, this, &QelIndividualLSInsert::onApplyClicked);
    connect(ui->cancel, &QPushButton::clicked, this, &QelIndividualLSInsert::onCancelClicked);
    connect(ui->revert, &QPushButton::clicked, this, &QelIndividualLSInsert::onRevertClicked);
    connect(ui->refresh, &QPushButton::clicked, this, &QelIndividualLSInsert::onRefreshClicked);
    connect(ui->centreLine, &QPushButton::toggled, this, &QelIndividualLSInsert::onCentreLineToggled);
    connect(ui->referencePointComboBox, &QComboBox::currentTextChanged, this,
            &QelIndividualLSInsert::onReferencePointComboBoxCurrentTextChanged);
    connect(ui->arraySelection, QOverload<int>::of(&QComboBox::activated), this,
            &QelIndividualLSInsert::onArraySelectionActivated);
    for (QelCustomDoubleSpinBox *field : {ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle,
                                          ui->toeAngle})
        connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &QelIndividualLSInsert::UpdatePreviewModelSpace);
    // 16.
    SetModelForPreview();
    // 17.
    appliedIsRectangular = false;
    tabWrapPending = false;
    // 18.
    QelObjectSettingsSupport::ChainFocus(
        {ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle, ui->toeAngle});
    ui->toeAngle->installEventFilter(this);
}

QelIndividualLSInsert::~QelIndividualLSInsert()
{
    // The table lets go of the row's frames first: it keeps no watch on
    // cell widgets deleted behind its back.
    QTableWidget *table = ui->systemElements_tableWidget;
    for (int column = 0; column < table->columnCount() && table->rowCount() > 0; ++column)
        table->removeCellWidget(0, column);
    delete ui;
    ui = nullptr;
    delete polarUi;
    polarUi = nullptr;
    // The current row widgets, each once (a rebuild replaced the members).
    // Deleting a combo or layout first takes it out of its frame, so the
    // frames deleted last hold nothing deleted twice (the table's own
    // deferred deletion of the frames goes with them).
    delete outputChannelComboBox;
    outputChannelComboBox = nullptr;
    delete modelComboBox;
    modelComboBox = nullptr;
    delete processorComboBox;
    processorComboBox = nullptr;
    delete outputChannelFrameLayout;
    outputChannelFrameLayout = nullptr;
    delete processorFrameLayout;
    processorFrameLayout = nullptr;
    delete modelFrameLayout;
    modelFrameLayout = nullptr;
    delete processorFrame;
    processorFrame = nullptr;
    delete modelFrame;
    modelFrame = nullptr;
    delete outputChannelFrame;
    outputChannelFrame = nullptr;
}

QString QelIndividualLSInsert::DefaultIndividualLsName()
{
    const QelProject *project = IndividualInsertProject();
    return QStringLiteral("Individual Loudspeaker ") + QString::number((project ? project->singleCount : 0) + 1);
}

bool QelIndividualLSInsert::eventFilter(QObject *watched, QEvent *event)
{
    if (QelObjectSettingsSupport::HandleTabWrap(watched, event, ui->toeAngle, tabWrapPending, ui->widget_2))
        return true;
    return QMainWindow::eventFilter(watched, event);
}
