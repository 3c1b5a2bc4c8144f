// The single-loudspeaker page: its construction, destruction and the Tab
// wrap of its last rotation field. The element row and the rig figures are
// in QelIndividualLSInsertRow.cpp.
#include "Insert/QelIndividualLSInsert.h"
#include "Insert/QelInsertPageSupport.h"
#include "Insert/QelSingleInsertCommit.h"
#include "Insert/QelSinglePageSupport.h"

#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "ui_QelIndividualLSInsert.h"
#include "ui_QelUncoupledArrayPolar.h"

#include <QPushButton>
#include <QTableWidget>

// RigCalculator passes these four to ShowRigFigures on a model change and on a row rebuild, so
// they hold one set of values for the whole program, not one per page object.
double weight_Individual = 0.0;
double ecVal_100_Individual = 0.0;
double ecVal_115_Individual = 0.0;
double ecVal_230_Individual = 0.0;

// unCoupledflag chooses which half of each pair below is in use: when false,
// isAppliedButtonClicked and insertIndividualStr; when true, their uncoupled counterparts. Being
// static, the values outlive a page object, and the destructor does not reset them.
bool QelIndividualLSInsert::unCoupledflag = false;
bool QelIndividualLSInsert::isAppliedButtonClicked = false;
bool QelIndividualLSInsert::isUncoupledAppliedButtonClicked = false;
QString QelIndividualLSInsert::insertIndividualStr;
QString QelIndividualLSInsert::insertUncoupledIndividualStr;

namespace {

// The result can be null, so callers test it before reading processors or counts.
QelProject *IndividualInsertProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

} // namespace

QelIndividualLSInsert::QelIndividualLSInsert(QWidget *parent)
    : QelSingleInsertPage(parent), ui(new Ui::QelIndividualLSInsert), polarUi(new Ui::QelUncoupledArrayPolar)
{
    // The polar fields start as children of the page, hidden until the
    // uncoupled array's polar arrangement is chosen.
    polarUi->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint);
    // An explicit hide holds even when the parent is shown, so the polar fields stay out of sight
    // until onArraySelectionActivated(1) shows them. isRectangularArray has to agree with the
    // visible set, because it decides which fields are read for the copies.
    polarUi->arrayPolarWidget->hide();
    isRectangularArray = true;
    ui->setupUi(this);
    rowTable = ui->systemElements_tableWidget;
    layersComboBox = ui->layersComboBox;
    QelInsertPageSupport::UseListDelegates({ui->pageSwitch, ui->layersComboBox, ui->referencePointComboBox});
    // The order matters: ChainFields gets this same list for the Tab walk, and toe, the last
    // entry, is the field eventFilter passes on for the wrap.
    const QelPositionFields fields{ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle, ui->toeAngle};
    QelInsertPageSupport::HideSpinButtons(fields);
    // The quantity fields take digits only.
    for (QAbstractSpinBox *field : {static_cast<QAbstractSpinBox *>(ui->xQty), static_cast<QAbstractSpinBox *>(ui->yQty),
                                    static_cast<QAbstractSpinBox *>(ui->zQty)})
        field->setInputMethodHints(Qt::ImhDigitsOnly);
    ui->okBtn->setFocus(Qt::OtherFocusReason);
    ui->individualLoudspeakerWidget->setFocusPolicy(Qt::ClickFocus);
    // The uncoupled array's fields show only on the "Uncoupled Array" page.
    ui->widget_9->hide();
    // The element row: the single models, the project's processors, the
    // product line's default model chosen.
    QelProductNames names;
    names.fileNamesFromFolder();
    // The row starts with only the placeholder processor. The project's names are appended just
    // below, so processor n of the project (from 0) sits at combo index n + 1.
    BuildRow(names.GetIndivividualLS(), QStringList());
    if (QelProject *project = IndividualInsertProject()) {
        processorComboBox->addItems(project->processorNames);
        if (!project->processorNames.isEmpty())
            ConnectProcessorCombo(processorComboBox);
    }
    const QString defaultModel =
        QelProductDefinition::BuiltIn().ModelsWithRole(QStringLiteral("individualDefaultModel")).value(0);
    const int defaultIndex = modelComboBox->findText(defaultModel);
    // findText gives -1 when the default model is not in the list. Setting that index would clear
    // the selection, so the combo keeps the entry it has.
    if (defaultIndex >= 0)
        modelComboBox->setCurrentIndex(defaultIndex);
    modelComboBox->setToolTip(modelComboBox->currentText());
    // This is filled before currentTextChanged is connected further down. That slot goes through
    // commit, which does not exist yet at this point.
    QelSinglePageSupport::FillReferencePoints(ui->referencePointComboBox, QStringLiteral("Rigging Accessory Point"));
    // The shared snapshot, preview and commit, its signals relayed as the page's.
    QelSingleInsertForm shared = QelSinglePageSupport::SharedForm(ui, ui->individualLoudspeakerWidget);
    // The combo is looked up at call time, so a layer combo that the host puts into the member
    // later is the one used.
    shared.layers = [this] { return layersComboBox; };
    shared.rebuildRow = [this](const QList<QelSystemLoudSpeakerElement *> &elements) {
        UpdateElementsTable(elements.size(), elements);
    };
    shared.rigCalculator = [this] { RigCalculator(); };
    // The flag is read when a name is accepted, not when the form is built. UncoupledArray looks
    // up its seed loudspeaker under the uncoupled name right after an add, so a name stored in the
    // wrong string would leave it without a seed or with an older one.
    shared.accepted = [](const QString &name) {
        (unCoupledflag ? insertUncoupledIndividualStr : insertIndividualStr) = name;
    };
    // This has to exist before the connections below, since most of the connected slots forward to
    // it.
    commit = new QelSingleInsertCommit(QelSingleInsertKind::Single, shared, this);
    QelSinglePageSupport::RelayCommitSignals(commit, this);
    // The page's own buttons and fields.
    connect(modelComboBox, QOverload<int>::of(&QComboBox::activated), this, &QelIndividualLSInsert::SetModels);
    connect(ui->okBtn, &QPushButton::clicked, this, &QelIndividualLSInsert::onokBtnClicked);
    connect(ui->apply, &QPushButton::clicked, this, &QelIndividualLSInsert::onApplyClicked);
    connect(ui->cancel, &QPushButton::clicked, this, &QelIndividualLSInsert::onCancelClicked);
    connect(ui->revert, &QPushButton::clicked, this, &QelIndividualLSInsert::onRevertClicked);
    connect(ui->refresh, &QPushButton::clicked, this, &QelIndividualLSInsert::onRefreshClicked);
    connect(ui->centreLine, &QPushButton::toggled, this, &QelIndividualLSInsert::onCentreLineToggled);
    connect(ui->referencePointComboBox, &QComboBox::currentTextChanged, this,
            &QelIndividualLSInsert::onReferencePointComboBoxCurrentTextChanged);
    // activated reports user choices only. Code that sets the index of this combo must call
    // onArraySelectionActivated itself, or the visible fields and isRectangularArray stay as they
    // were.
    connect(ui->arraySelection, QOverload<int>::of(&QComboBox::activated), this,
            &QelIndividualLSInsert::onArraySelectionActivated);
    QelInsertPageSupport::ConnectFieldEdits(fields, this, &QelIndividualLSInsert::UpdatePreviewModelSpace);
    // The default model was chosen by setCurrentIndex, which does not emit activated, so SetModels
    // has not run and the preview model is set here directly.
    SetModelForPreview();
    // Tab walks the position and rotation fields; out of toe it wraps to the position panel.
    QelInsertPageSupport::ChainFields(fields, this);
}

QelIndividualLSInsert::~QelIndividualLSInsert()
{
    // The row goes first because the table is reached through ui, which the next line releases.
    QelSinglePageSupport::DeleteRow(ui->systemElements_tableWidget, Row());
    QelInsertPageSupport::DeleteOwned(ui, polarUi);
}

QString QelIndividualLSInsert::DefaultIndividualLsName()
{
    const QelProject *project = IndividualInsertProject();
    // With singleCount 2 the name is "Individual Loudspeaker 3"; without an active project the
    // count is taken as 0 and the name ends in 1.
    return QStringLiteral("Individual Loudspeaker ") + QString::number((project ? project->singleCount : 0) + 1);
}

bool QelIndividualLSInsert::eventFilter(QObject *watched, QEvent *event)
{
    // Each event arrives in a separate call, so the wrap's state is kept between calls in the
    // member tabWrapPending.
    return QelInsertPageSupport::FilterTabWrap(this, watched, event, ui->toeAngle, tabWrapPending, ui->widget_2);
}
