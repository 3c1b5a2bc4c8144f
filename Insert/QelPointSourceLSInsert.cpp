// The point-source page's shell: construction and wiring, its entry in the
// insert window's page table with the relays of its signals, the default
// name, Cancel, the end of the revert snapshot and the Tab rule of the
// toe-angle field.
#include "Insert/QelPointSourceLSInsert.h"
#include "Insert/QelInsertCommitSupport.h"
#include "Insert/QelInsertPageSupport.h"

#include "Application/QelConstants.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelProject.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "ui_QelPointSourceLSInsert.h"

#include <QHeaderView>

bool QelPointSourceLSInsert::isAppliedButtonClicked = false;

QelPointSourceLSInsert::QelPointSourceLSInsert(QWidget *parent)
    : QMainWindow(parent), form(new Ui_QelPointSourceLSInsert)
{
    form->setupUi(this);
    content = form->pointSourceArrayWidget;
    form->okBtn->setDefault(true);
    QelInsertPageSupport::UseListDelegates({form->layersComboBox, form->pageSwitch, form->referenceLS});
    // Return must not click the insert or delete button that has the focus.
    form->insertElementpoitSourceArray->setAutoDefault(false);
    form->deleteElementpoitSourceArray->setAutoDefault(false);
    elementRowCount = 0;
    const QelPositionFields fields{form->xRefPos,  form->yRefPos,   form->zRefPos,
                                   form->rollAngle, form->tiltAngle, form->toeAngle};
    QelInsertPageSupport::HideSpinButtons(fields);
    QelInsertPageSupport::ConnectFieldEdits(fields, this, &QelPointSourceLSInsert::RigcalculatorSlot);
    connect(form->cancel, &QPushButton::clicked, this, &QelPointSourceLSInsert::onCancelClicked);
    connect(form->revert, &QPushButton::clicked, this, &QelPointSourceLSInsert::onRevertClicked);
    setWindowTitle(QStringLiteral("Insert Loudspeaker"));
    QelInsertPageSupport::SetUpElementTable(form->systemElements_tableWidget, elementRowCount,
                                            QHeaderView::Interactive, {{0, 41}, {2, 88}, {3, 68}}, true);
    form->okBtn->setFocus(Qt::OtherFocusReason);
    form->pointSourceArrayWidget->setFocusPolicy(Qt::ClickFocus);
    // The two default rows, the second below the first (the reference), and
    // the reference list for them.
    PopulateDefaultValues();
    ChangeSplayAngelSign(1);
    UpdateReferenceLS();
    // Tab walks the position and rotation fields; out of toe it wraps to the position panel.
    QelInsertPageSupport::ChainFields(fields, this);
}

QelPointSourceLSInsert::~QelPointSourceLSInsert()
{
    QelInsertPageSupport::DeleteHostedContent(content, this);
    // The rows go with the form's table.
    QelInsertPageSupport::DeleteOwned(revertSnapshot, form);
}

QelPointSourceLSInsert *QelPointSourceLSInsert::HostIn(QelFlownLSInsert *window)
{
    // Parented to the window, so that a page whose entry a later one
    // replaces still goes with the window.
    auto *page = new QelPointSourceLSInsert(window);
    QelArrayPageHosting hosting;
    hosting.page = QelHostedPage::PointSource;
    hosting.title = QelConst::INSERT_PAGE_POINT_SOURCE;
    hosting.content = page->form->pointSourceArrayWidget;
    hosting.Reference(page->form->xRefPos, page->form->yRefPos, page->form->zRefPos);
    hosting.Layers(&page->windowLayerCombo, &page->layerName);
    QelPageTitleRow row;
    row.defaultName = [page] { return page->DefaultPointLsName(); };
    row.takeSnapshot = [page] { page->UpdatePointSourceRevertData(); };
    row.before = [page] { page->UpdatePSLsModelList(); };
    QelInsertPageSupport::HostArrayPage(window, page, hosting, row, isAppliedButtonClicked, page->appliedArray);

    QObject::connect(page, &QelPointSourceLSInsert::pointSourceInserted, window,
                     &QelFlownLSInsert::OnPointSourceInserted);
    QObject::connect(page, &QelPointSourceLSInsert::PointSourceLSCancel, window, &QelFlownLSInsert::CancelOtherLS);
    QObject::connect(page, &QelPointSourceLSInsert::LoudspeakerUpdatedFromObjSettingsPS, window,
                     [window](QelSystemLoudSpeakerArray *array) {
                         window->LoudspeakerUpdatedFromObjSettingsPS(
                             dynamic_cast<QelPointSourceLoudSpeakerArray *>(array));
                     });
    QObject::connect(page, &QelPointSourceLSInsert::UpdateApplySettingsPS, window,
                     &QelFlownLSInsert::UpdateApplySettingsPS);
    QObject::connect(page, &QelPointSourceLSInsert::ModelsChangedUpdatePS, window,
                     &QelFlownLSInsert::ModelsChangedUpdatePS);
    QObject::connect(page, &QelPointSourceLSInsert::ElectricalConsumptionValueChangedPS, window,
                     &QelFlownLSInsert::ElectricalConsumptionValueChangedFromInsert);
    QObject::connect(page, &QelPointSourceLSInsert::LoudSpeakerNameChanged, window,
                     &QelFlownLSInsert::PointSourceNameChanged);
    QObject::connect(page, &QelPointSourceLSInsert::LoudspeakerLayerChanged, window,
                     &QelFlownLSInsert::OnLoudspeakerLayerChanged);
    QObject::connect(page, &QelPointSourceLSInsert::PointSourceSpeakerNameChanged, window,
                     &QelFlownLSInsert::PointSourceSpeakerNameChanged);
    return page;
}

QComboBox *QelPointSourceLSInsert::LayerCombo() const
{
    return windowLayerCombo ? windowLayerCombo.data() : form->layersComboBox;
}

QString QelPointSourceLSInsert::DefaultPointLsName() const
{
    QelProject *project = InsertCommitProject();
    if (!project)
        return QString();
    return project->DefaultLoudspeakerName(QelConst::NAME_POINT_SOURCE_ARRAY, project->pointSourceCount);
}

void QelPointSourceLSInsert::SetRevertPointerNull()
{
    delete revertSnapshot;
    revertSnapshot = nullptr;
    // The splays recorded at the opening's last model or reference change
    // go with it: the next change records the rows afresh, and a page
    // between openings holds no record, as a new page holds none.
    pointSourceSplayList.clear();
}

void QelPointSourceLSInsert::onCancelClicked()
{
    isAppliedButtonClicked = false;
    SetRevertPointerNull();
    emit PointSourceLSCancel();
}

void QelPointSourceLSInsert::on_refresh_clicked()
{
    ApplyZoomToExtent();
}

bool QelPointSourceLSInsert::eventFilter(QObject *watched, QEvent *event)
{
    return QelInsertPageSupport::FilterTabWrap(this, watched, event, form->toeAngle, tabPending, form->widget_2);
}
