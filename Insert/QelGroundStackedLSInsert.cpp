// The ground-stacked page's shell: construction and wiring, its entry in the
// insert window's page table with the relays of its signals, the default
// name, Cancel, the end of the revert snapshot and the Tab rule of the
// toe-angle field.
#include "Insert/QelGroundStackedLSInsert.h"
#include "Insert/QelInsertCommitSupport.h"
#include "Insert/QelInsertPageSupport.h"

#include "Application/QelConstants.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "ui_QelGroundStackedLSInsert.h"

#include <QHeaderView>

namespace {

const QString kGsShellBaseName = QStringLiteral("Ground Stacked Loudspeaker System");

} // namespace

bool QelGroundStackedLSInsert::isAppliedButtonClicked = false;

QelGroundStackedLSInsert::QelGroundStackedLSInsert(QWidget *parent)
    : QMainWindow(parent), form(new Ui_QelGroundStackedLSInsert)
{
    form->setupUi(this);
    content = form->groundStackedWidget;
    QelInsertPageSupport::UseListDelegates({form->pageSwitch_2, form->layersComboBox});
    // Return must not click the insert or delete button that has the focus.
    form->insertElementGroundStackLS->setAutoDefault(false);
    form->deleteElementGroundStackLS->setAutoDefault(false);
    nextElementId = 1;
    elementRowCount = 0;
    const QelPositionFields fields{form->xRefPos,  form->yRefPos,   form->zRefPos,
                                   form->rollAngle, form->tiltAngle, form->toeAngle};
    QelInsertPageSupport::HideSpinButtons(fields);
    setWindowTitle(QStringLiteral("Insert Loudspeaker"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QelInsertPageSupport::SetUpElementTable(form->systemElements_tableWidget, elementRowCount, QHeaderView::Fixed,
                                            {{0, 41}, {2, 88}, {3, 68}});
    form->okBtn->setFocus(Qt::OtherFocusReason);
    form->groundStackedWidget->setFocusPolicy(Qt::ClickFocus);
    QelInsertPageSupport::ConnectFieldEdits(fields, this, &QelGroundStackedLSInsert::RigcalculatorSlot);
    connect(form->cancel, &QPushButton::clicked, this, &QelGroundStackedLSInsert::onCancelClicked);
    connect(form->revert, &QPushButton::clicked, this, &QelGroundStackedLSInsert::onRevertClicked);
    // The default stack: its rows, their ids, the splay rule from the bottom up.
    PopulateDefaultValues();
    UpdateID();
    SetRotation(0);
    // Tab walks the position and rotation fields; out of toe it wraps to the position panel.
    QelInsertPageSupport::ChainFields(fields, this);
}

QelGroundStackedLSInsert::~QelGroundStackedLSInsert()
{
    QelInsertPageSupport::DeleteHostedContent(content, this);
    QelInsertPageSupport::DeleteOwned(revertSnapshot, form);
}

QelGroundStackedLSInsert *QelGroundStackedLSInsert::HostIn(QelFlownLSInsert *window)
{
    // Parented to the window, so that a page whose entry a later one
    // replaces still goes with the window.
    auto *page = new QelGroundStackedLSInsert(window);
    QelArrayPageHosting hosting;
    hosting.page = QelHostedPage::GroundStacked;
    hosting.title = QelConst::INSERT_PAGE_GROUND_STACKED;
    hosting.content = page->form->groundStackedWidget;
    hosting.riggingReport = page->form->riggingReport;
    hosting.Reference(page->form->xRefPos, page->form->yRefPos, page->form->zRefPos);
    hosting.Layers(&page->windowLayerCombo, &page->layerName);
    QelPageTitleRow row;
    row.defaultName = [page] { return page->DefaultGroundLsName(); };
    row.takeSnapshot = [page] { page->UpdateGroundLSRevertData(); };
    row.after = [page] { page->UpdateGroundStackedLsModelList(); };
    QelInsertPageSupport::HostArrayPage(window, page, hosting, row, isAppliedButtonClicked, page->appliedArray);

    QObject::connect(page, &QelGroundStackedLSInsert::groundLoudspeakerInserted, window,
                     &QelFlownLSInsert::OnGroundStackInserted);
    QObject::connect(page, &QelGroundStackedLSInsert::GroundStackedLSCancel, window, &QelFlownLSInsert::CancelOtherLS);
    QObject::connect(page, &QelGroundStackedLSInsert::LoudspeakerUpdatedFromObjSettingsGS, window,
                     [window](QelSystemLoudSpeakerArray *array) {
                         window->LoudspeakerUpdatedFromObjSettingsGS(dynamic_cast<QelGroundLoudSpeakerArray *>(array));
                     });
    QObject::connect(page, &QelGroundStackedLSInsert::UpdateApplySettingsGS, window,
                     &QelFlownLSInsert::UpdateApplySettingsGS);
    QObject::connect(page, &QelGroundStackedLSInsert::ModelsChangedUpdateGS, window,
                     &QelFlownLSInsert::ModelsChangedUpdateGS);
    QObject::connect(page, &QelGroundStackedLSInsert::ElectricalConsumptionValueChangedGS, window,
                     &QelFlownLSInsert::ElectricalConsumptionValueChangedFromInsert);
    QObject::connect(page, &QelGroundStackedLSInsert::LoudSpeakerNameChanged, window,
                     &QelFlownLSInsert::GroundStackNameChanged);
    QObject::connect(page, &QelGroundStackedLSInsert::LoudspeakerLayerChanged, window,
                     &QelFlownLSInsert::OnLoudspeakerLayerChanged);
    QObject::connect(page, &QelGroundStackedLSInsert::GroundStackSpeakerNameChanged, window,
                     &QelFlownLSInsert::GroundStackSpeakerNameChanged);
    return page;
}

QComboBox *QelGroundStackedLSInsert::LayerCombo() const
{
    return windowLayerCombo ? windowLayerCombo.data() : form->layersComboBox;
}

QString QelGroundStackedLSInsert::DefaultGroundLsName() const
{
    QelProject *project = InsertCommitProject();
    if (!project)
        return QString();
    return project->DefaultLoudspeakerName(kGsShellBaseName, project->groundStackedCount);
}

void QelGroundStackedLSInsert::SetRevertPointerNull()
{
    delete revertSnapshot;
    revertSnapshot = nullptr;
}

void QelGroundStackedLSInsert::onCancelClicked()
{
    isAppliedButtonClicked = false;
    SetRevertPointerNull();
    emit GroundStackedLSCancel();
}

void QelGroundStackedLSInsert::on_refresh_clicked()
{
    ApplyZoomToExtent();
}

bool QelGroundStackedLSInsert::eventFilter(QObject *watched, QEvent *event)
{
    return QelInsertPageSupport::FilterTabWrap(this, watched, event, form->toeAngle, tabPending, form->widget_11);
}
