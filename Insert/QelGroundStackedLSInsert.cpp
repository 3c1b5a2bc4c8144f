// The ground-stacked page's shell: construction and wiring, its entry in the
// insert window's page table with the relays of its signals, the default
// name, Cancel, the end of the revert snapshot and the Tab rule of the
// toe-angle field.
#include "Insert/QelGroundStackedLSInsert.h"
#include "Insert/QelInsertCommitSupport.h"

#include "Application/QelConstants.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "ui_QelGroundStackedLSInsert.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

const QString kGsShellBaseName = QStringLiteral("Ground Stacked Loudspeaker System");

} // namespace

bool QelGroundStackedLSInsert::isAppliedButtonClicked = false;

QelGroundStackedLSInsert::QelGroundStackedLSInsert(QWidget *parent)
    : QMainWindow(parent), form(new Ui_QelGroundStackedLSInsert)
{
    // 1-2.
    form->setupUi(this);
    content = form->groundStackedWidget;
    // 3.
    form->pageSwitch_2->setItemDelegate(new QelComboBoxDelegate(form->pageSwitch_2));
    form->layersComboBox->setItemDelegate(new QelComboBoxDelegate(form->layersComboBox));
    // 4.
    form->insertElementGroundStackLS->setAutoDefault(false);
    form->deleteElementGroundStackLS->setAutoDefault(false);
    // 5.
    nextElementId = 1;
    elementRowCount = 0;
    // 6.
    for (QelCustomDoubleSpinBox *field : {form->xRefPos, form->yRefPos, form->zRefPos, form->rollAngle,
                                          form->tiltAngle, form->toeAngle})
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // 7.
    setWindowTitle(QStringLiteral("Insert Loudspeaker"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // 8.
    QTableWidget *table = form->systemElements_tableWidget;
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    table->setRowCount(elementRowCount);
    // 9.
    form->okBtn->setFocus(Qt::OtherFocusReason);
    form->groundStackedWidget->setFocusPolicy(Qt::ClickFocus);
    // 10.
    table->verticalHeader()->setDefaultSectionSize(35);
    QHeaderView *columns = table->horizontalHeader();
    const std::pair<int, int> fixedColumns[] = {{0, 41}, {2, 88}, {3, 68}};
    for (const auto &column : fixedColumns) {
        columns->setSectionResizeMode(column.first, QHeaderView::Fixed);
        columns->resizeSection(column.first, column.second);
    }
    for (int column : {1, 4, 5})
        columns->setSectionResizeMode(column, QHeaderView::Stretch);
    // 11.
    for (QelCustomDoubleSpinBox *field : {form->tiltAngle, form->toeAngle, form->rollAngle, form->xRefPos,
                                          form->yRefPos, form->zRefPos})
        connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &QelGroundStackedLSInsert::RigcalculatorSlot);
    connect(form->cancel, &QPushButton::clicked, this, &QelGroundStackedLSInsert::onCancelClicked);
    connect(form->revert, &QPushButton::clicked, this, &QelGroundStackedLSInsert::onRevertClicked);
    // 12.
    PopulateDefaultValues();
    UpdateID();
    SetRotation(0);
    // 13.
    tabPending = false;
    previewView = nullptr;
    revertSnapshot = nullptr;
    appliedArray = nullptr;
    // 14.
    setTabOrder(form->xRefPos, form->yRefPos);
    setTabOrder(form->yRefPos, form->zRefPos);
    setTabOrder(form->zRefPos, form->rollAngle);
    setTabOrder(form->rollAngle, form->tiltAngle);
    setTabOrder(form->tiltAngle, form->toeAngle);
    // 15.
    form->toeAngle->installEventFilter(this);
}

QelGroundStackedLSInsert::~QelGroundStackedLSInsert()
{
    // The container lives in the window's page host once it was shown there.
    if (content && content->window() != this)
        delete content.data();
    delete revertSnapshot;
    revertSnapshot = nullptr;
    delete form;
    form = nullptr;
}

QelGroundStackedLSInsert *QelGroundStackedLSInsert::HostIn(QelFlownLSInsert *window)
{
    // Parented to the window, so that a page whose entry a later one
    // replaces still goes with the window.
    auto *page = new QelGroundStackedLSInsert(window);
    QPointer<QelGroundStackedLSInsert> guard(page);
    QelHostedPageEntry entry;
    entry.page = QelHostedPage::GroundStacked;
    entry.contentWidget = page->form->groundStackedWidget;
    entry.riggingReport = page->form->riggingReport;
    entry.referenceFields[0] = page->form->xRefPos;
    entry.referenceFields[1] = page->form->yRefPos;
    entry.referenceFields[2] = page->form->zRefPos;
    entry.useLayerCombo = [page](QComboBox *combo) { page->windowLayerCombo = combo; };
    entry.rememberedLayer = [page] { return page->layerName; };
    entry.rememberLayer = [page](const QString &name) { page->layerName = name; };
    HostPageOperations(entry, page);
    entry.destroy = [guard] { delete guard.data(); };
    window->HostPage(entry);

    QelPageTitleRow row;
    row.title = QelConst::INSERT_PAGE_GROUND_STACKED;
    row.page = QelHostedPage::GroundStacked;
    row.defaultName = [page] { return page->DefaultGroundLsName(); };
    row.isApplied = [page] { return isAppliedButtonClicked && page->appliedArray; };
    // An opening ends (or a new one starts) without the array the last Apply
    // made: it is the project's, and that project may be closed by the next.
    row.clearApplied = [page] {
        isAppliedButtonClicked = false;
        page->appliedArray = nullptr;
    };
    row.appliedName = [page]() -> std::optional<QString> {
        if (page->appliedArray && page->appliedArray->getAnchor())
            return page->appliedArray->getAnchor()->getName();
        return std::nullopt;
    };
    row.takeSnapshot = [page] { page->UpdateGroundLSRevertData(); };
    row.after = [page] { page->UpdateGroundStackedLsModelList(); };
    row.ok = [page] { page->on_okBtn_clicked(); };
    window->AddPageTitle(row);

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
    int n = project->groundStackedCount + 1;
    QString name = kGsShellBaseName + QLatin1Char(' ') + QString::number(n);
    while (project->IsLoudspeakerNameTaken(name))
        name = kGsShellBaseName + QLatin1Char(' ') + QString::number(++n);
    return name;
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
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QMainWindow::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Tab)
        return QMainWindow::eventFilter(watched, event);
    // The override arms the wrap, the press completes it.
    if (tabPending) {
        form->widget_11->setFocus(Qt::OtherFocusReason);
        tabPending = false;
        return true;
    }
    if (watched == form->toeAngle) {
        tabPending = true;
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
