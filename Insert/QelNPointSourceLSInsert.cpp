// The N-point-source page's shell: construction and wiring, its entry in the
// insert window's page table, the default name, the processor lists, Cancel,
// the revert snapshot's end and the Tab rule of the toe-angle field.
#include "Insert/QelNPointSourceLSInsert.h"
#include "Application/QelConstants.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertCommitSupport.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Project/QelProject.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "ui_QelNPointSourceLSInsert.h"

#include <QKeyEvent>

namespace {

const QString kNPointInsertBaseName = QStringLiteral("N-Point Source Array System");

} // namespace

bool QelNPointSourceLSInsert::isAppliedButtonClicked = false;

QelNPointSourceLSInsert::QelNPointSourceLSInsert(QWidget *parent)
    : QMainWindow(parent, Qt::Window), form(new Ui_QelNPointSourceLSInsert)
{
    form->setupUi(this);
    content = form->nPointSourceArrayWidget;
    form->layersComboBox->setItemDelegate(new QelComboBoxDelegate(form->layersComboBox));
    form->pageSwitch->setItemDelegate(new QelComboBoxDelegate(form->pageSwitch));
    for (QelCustomDoubleSpinBox *field : {form->xRefPos, form->yRefPos, form->zRefPos, form->tiltAngle,
                                          form->toeAngle, form->rollAngle})
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    for (QelCustomDoubleSpinBox *field : {form->tiltAngle, form->toeAngle, form->rollAngle, form->xRefPos,
                                          form->yRefPos, form->zRefPos})
        connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &QelNPointSourceLSInsert::RigcalculatorSlot);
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

    setTabOrder(form->xRefPos, form->yRefPos);
    setTabOrder(form->yRefPos, form->zRefPos);
    setTabOrder(form->zRefPos, form->rollAngle);
    setTabOrder(form->rollAngle, form->tiltAngle);
    setTabOrder(form->tiltAngle, form->toeAngle);
    form->toeAngle->installEventFilter(this);
}

QelNPointSourceLSInsert::~QelNPointSourceLSInsert()
{
    // The container lives in the window's page host once it was shown there.
    if (content && content->window() != this)
        delete content.data();
    delete revertSnapshot;
    revertSnapshot = nullptr;
    delete form;
    form = nullptr;
}

QelNPointSourceLSInsert *QelNPointSourceLSInsert::HostIn(QelFlownLSInsert *window)
{
    // Parented to the window, so that a page whose entry a later one
    // replaces still goes with the window.
    auto *page = new QelNPointSourceLSInsert(window);
    QPointer<QelNPointSourceLSInsert> guard(page);
    QelHostedPageEntry entry;
    entry.page = QelHostedPage::NPointSource;
    entry.contentWidget = page->form->nPointSourceArrayWidget;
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
    row.title = QelConst::INSERT_PAGE_N_POINT_SOURCE;
    row.page = QelHostedPage::NPointSource;
    row.defaultName = [page] { return page->DefaultNPointLsName(); };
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
    row.takeSnapshot = [page] { page->UpdateNPointSourceRevertData(); };
    row.ok = [page] { page->on_okBtn_clicked(); };
    window->AddPageTitle(row);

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
    QelProject *project = InsertCommitProject();
    int n = project ? project->nPointSourceCount + 1 : 1;
    QString name = kNPointInsertBaseName + QLatin1Char(' ') + QString::number(n);
    while (project && project->IsLoudspeakerNameTaken(name))
        name = kNPointInsertBaseName + QLatin1Char(' ') + QString::number(++n);
    return name;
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
        combo->clear();
        if (!project)
            continue;
        combo->addItems(QelProcessorRouting::ProcessorChoices(project, false));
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
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QMainWindow::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Tab && tabPending) {
        form->widget_2->setFocus(Qt::OtherFocusReason);
        tabPending = false;
        return true;
    }
    if (watched == form->toeAngle && key->key() == Qt::Key_Tab) {
        tabPending = true;
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
