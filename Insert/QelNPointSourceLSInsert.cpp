// The N-point-source page's shell: construction and wiring, its entry in the
// insert window's page table, the default name, the processor lists, Cancel,
// the revert snapshot's end and the Tab rule of the toe-angle field.
#include "Insert/QelNPointSourceLSInsert.h"
#include "Application/QelConstants.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertCommitSupport.h"
#include "Insert/QelInsertPageSupport.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Project/QelProject.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "ui_QelNPointSourceLSInsert.h"

namespace {

const QString kNPointInsertBaseName = QStringLiteral("N-Point Source Array System");

} // namespace

bool QelNPointSourceLSInsert::isAppliedButtonClicked = false;

QelNPointSourceLSInsert::QelNPointSourceLSInsert(QWidget *parent)
    : QMainWindow(parent, Qt::Window), form(new Ui_QelNPointSourceLSInsert)
{
    form->setupUi(this);
    content = form->nPointSourceArrayWidget;
    QelInsertPageSupport::UseListDelegates({form->layersComboBox, form->pageSwitch});
    const QelPositionFields fields{form->xRefPos,  form->yRefPos,   form->zRefPos,
                                   form->rollAngle, form->tiltAngle, form->toeAngle};
    QelInsertPageSupport::HideSpinButtons(fields);
    QelInsertPageSupport::ConnectFieldEdits(fields, this, &QelNPointSourceLSInsert::RigcalculatorSlot);
    connect(form->cancel, &QPushButton::clicked, this, &QelNPointSourceLSInsert::onCancelClicked);
    setWindowTitle(QStringLiteral("Insert Loudspeaker"));
    form->okBtn->setFocus(Qt::OtherFocusReason);
    form->nPointSourceArrayWidget->setFocusPolicy(Qt::ClickFocus);

    QelNPointSourceGrid::Widgets widgets;
    widgets.table = form->systemElements_tableWidget;
    widgets.addColumn = form->addColumnButton;
    widgets.removeColumn = form->removeColumnButton;
    widgets.addRow = form->addRowButton;
    widgets.removeRow = form->removeRowButton;
    widgets.referenceLS = form->referenceLS;
    grid = new QelNPointSourceGrid(widgets, QelNPointSourceGrid::Editor::InsertPage, this);
    connect(grid, &QelNPointSourceGrid::rigCalculatorRequested, this, &QelNPointSourceLSInsert::RigCalculator);
    connect(grid, &QelNPointSourceGrid::arrayChanged, this, &QelNPointSourceLSInsert::UpdatePreviewData);
    grid->BuildDefault();

    // Tab walks the position and rotation fields; out of toe it wraps to the position panel.
    QelInsertPageSupport::ChainFields(fields, this);
}

QelNPointSourceLSInsert::~QelNPointSourceLSInsert()
{
    QelInsertPageSupport::DeleteHostedContent(content, this);
    QelInsertPageSupport::DeleteOwned(revertSnapshot, form);
}

QelNPointSourceLSInsert *QelNPointSourceLSInsert::HostIn(QelFlownLSInsert *window)
{
    // Parented to the window, so that a page whose entry a later one
    // replaces still goes with the window.
    auto *page = new QelNPointSourceLSInsert(window);
    QelArrayPageHosting hosting;
    hosting.page = QelHostedPage::NPointSource;
    hosting.title = QelConst::INSERT_PAGE_N_POINT_SOURCE;
    hosting.content = page->form->nPointSourceArrayWidget;
    hosting.Reference(page->form->xRefPos, page->form->yRefPos, page->form->zRefPos);
    hosting.Layers(&page->windowLayerCombo, &page->layerName);
    QelPageTitleRow row;
    row.defaultName = [page] { return page->DefaultNPointLsName(); };
    row.takeSnapshot = [page] { page->UpdateNPointSourceRevertData(); };
    QelInsertPageSupport::HostArrayPage(window, page, hosting, row, isAppliedButtonClicked, page->appliedArray);

    QObject::connect(page, &QelNPointSourceLSInsert::nPointSourceLSCancel, window, &QelFlownLSInsert::CancelOtherLS);
    QObject::connect(page, &QelNPointSourceLSInsert::LoudspeakerLayerChanged, window,
                     &QelFlownLSInsert::OnLoudspeakerLayerChanged);
    QObject::connect(page, &QelNPointSourceLSInsert::LoudSpeakerNameChanged, window,
                     &QelFlownLSInsert::NPointSourceNameChanged);
    QObject::connect(page, &QelNPointSourceLSInsert::LoudspeakerUpdatedFromObjSettingsNPS, window,
                     [window](QelSystemLoudSpeakerArray *array) {
                         window->LoudspeakerUpdatedFromObjSettingsNPS(
                             dynamic_cast<QelNPointSourceLoudSpeakerArray *>(array));
                     });
    QObject::connect(page, &QelNPointSourceLSInsert::UpdateApplySettingsNPS, window,
                     &QelFlownLSInsert::UpdateApplySettingsNPS);
    QObject::connect(page, &QelNPointSourceLSInsert::ModelsChangedUpdateNPS, window,
                     &QelFlownLSInsert::ModelsChangedUpdateNPS);
    QObject::connect(page, &QelNPointSourceLSInsert::nPointSourceInserted, window,
                     &QelFlownLSInsert::OnNPointSourceInserted);
    QObject::connect(page, &QelNPointSourceLSInsert::NPointSourceSpeakerNameChanged, window,
                     &QelFlownLSInsert::PointSourceSpeakerNameChanged);
    QObject::connect(page, &QelNPointSourceLSInsert::ElectricalConsumptionValueChangedNPS, window,
                     &QelFlownLSInsert::ElectricalConsumptionValueChangedFromInsert);
    return page;
}

QString QelNPointSourceLSInsert::DefaultNPointLsName() const
{
    const QelProject *project = InsertCommitProject();
    return project ? project->DefaultLoudspeakerName(kNPointInsertBaseName, project->nPointSourceCount)
                   : kNPointInsertBaseName + QStringLiteral(" 1");
}

QComboBox *QelNPointSourceLSInsert::LayerCombo() const
{
    return windowLayerCombo ? windowLayerCombo.data() : form->layersComboBox;
}

void QelNPointSourceLSInsert::UpdateProcessorList()
{
    QelProject *project = InsertCommitProject();
    QTableWidget *table = form->systemElements_tableWidget;
    for (int i = 0; i < grid->LoudspeakerCount(); ++i) {
        const bool stacked = grid->IsStacked();
        const int row = stacked ? 6 * i + 3 : 2;
        const int column = stacked ? 2 : 2 * i + 2;
        QComboBox *combo = QelCellFrame::ChildAt<QComboBox>(table, row, column);
        if (!combo)
            continue;
        if (!QelInsertPageSupport::RefillProcessors(combo, project))
            continue;
        combo->setToolTip(QelProcessorRouting::SELECT_PROCESSOR);
        const QString first = QelProcessorRouting::FirstProcessorName(project);
        if (!first.isEmpty()) {
            combo->setCurrentText(first);
            combo->setToolTip(combo->currentText());
        }
    }
}

void QelNPointSourceLSInsert::SetRevertPointerNull()
{
    delete revertSnapshot;
    revertSnapshot = nullptr;
}

void QelNPointSourceLSInsert::onCancelClicked()
{
    isAppliedButtonClicked = false;
    SetRevertPointerNull();
    emit nPointSourceLSCancel();
}

void QelNPointSourceLSInsert::on_refresh_clicked()
{
    ApplyZoomToExtent();
}

bool QelNPointSourceLSInsert::eventFilter(QObject *watched, QEvent *event)
{
    return QelInsertPageSupport::FilterTabWrap(this, watched, event, form->toeAngle, tabPending, form->widget_2);
}
