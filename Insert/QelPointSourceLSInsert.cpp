// The point-source page's shell: construction and wiring, its entry in the
// insert window's page table with the relays of its signals, the default
// name, Cancel, the end of the revert snapshot and the Tab rule of the
// toe-angle field.
#include "Insert/QelPointSourceLSInsert.h"
#include "Insert/QelInsertCommitSupport.h"

#include "Application/QelConstants.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelProject.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "ui_QelPointSourceLSInsert.h"

#include <QHeaderView>
#include <QKeyEvent>

bool QelPointSourceLSInsert::isAppliedButtonClicked = false;

QelPointSourceLSInsert::QelPointSourceLSInsert(QWidget *parent)
    : QMainWindow(parent), form(new Ui_QelPointSourceLSInsert)
{
    // 1-2.
    form->setupUi(this);
    content = form->pointSourceArrayWidget;
    form->okBtn->setDefault(true);
    // 3.
    for (QComboBox *combo : {static_cast<QComboBox *>(form->layersComboBox),
                             static_cast<QComboBox *>(form->pageSwitch), static_cast<QComboBox *>(form->referenceLS)})
        combo->setItemDelegate(new QelComboBoxDelegate(combo));
    // 4.
    form->insertElementpoitSourceArray->setAutoDefault(false);
    form->deleteElementpoitSourceArray->setAutoDefault(false);
    elementRowCount = 0;
    // 5.
    for (QelCustomDoubleSpinBox *field : {form->xRefPos, form->yRefPos, form->zRefPos, form->rollAngle,
                                          form->tiltAngle, form->toeAngle})
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // 6.
    for (QelCustomDoubleSpinBox *field : {form->tiltAngle, form->toeAngle, form->rollAngle, form->xRefPos,
                                          form->yRefPos, form->zRefPos})
        connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &QelPointSourceLSInsert::RigcalculatorSlot);
    connect(form->cancel, &QPushButton::clicked, this, &QelPointSourceLSInsert::onCancelClicked);
    connect(form->revert, &QPushButton::clicked, this, &QelPointSourceLSInsert::onRevertClicked);
    // 7.
    setWindowTitle(QStringLiteral("Insert Loudspeaker"));
    // 8.
    QTableWidget *table = form->systemElements_tableWidget;
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    table->setRowCount(elementRowCount);
    // 9.
    form->okBtn->setFocus(Qt::OtherFocusReason);
    form->pointSourceArrayWidget->setFocusPolicy(Qt::ClickFocus);
    // 10.
    table->verticalHeader()->setDefaultSectionSize(35);
    QHeaderView *columns = table->horizontalHeader();
    const std::pair<int, int> sizedColumns[] = {{0, 41}, {2, 88}, {3, 68}};
    for (const auto &column : sizedColumns) {
        columns->setSectionResizeMode(column.first, QHeaderView::Interactive);
        columns->resizeSection(column.first, column.second);
    }
    for (int column : {1, 4, 5})
        columns->setSectionResizeMode(column, QHeaderView::Stretch);
    // 11-12.
    PopulateDefaultValues();
    ChangeSplayAngelSign(1);
    UpdateReferenceLS();
    // 13.
    tabPending = false;
    revertSnapshot = nullptr;
    previewView = nullptr;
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

QelPointSourceLSInsert::~QelPointSourceLSInsert()
{
    // The container lives in the window's page host once it was shown there.
    if (content && content->window() != this)
        delete content.data();
    delete revertSnapshot;
    revertSnapshot = nullptr;
    delete form;
    form = nullptr;
    // The rows went with the form's table.
}

QelPointSourceLSInsert *QelPointSourceLSInsert::HostIn(QelFlownLSInsert *window)
{
    // Parented to the window, so that a page whose entry a later one
    // replaces still goes with the window.
    auto *page = new QelPointSourceLSInsert(window);
    QPointer<QelPointSourceLSInsert> guard(page);
    QelHostedPageEntry entry;
    entry.page = QelHostedPage::PointSource;
    entry.contentWidget = page->form->pointSourceArrayWidget;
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
    row.title = QelConst::INSERT_PAGE_POINT_SOURCE;
    row.page = QelHostedPage::PointSource;
    row.defaultName = [page] { return page->DefaultPointLsName(); };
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
    row.takeSnapshot = [page] { page->UpdatePointSourceRevertData(); };
    row.before = [page] { page->UpdatePSLsModelList(); };
    row.ok = [page] { page->on_okBtn_clicked(); };
    window->AddPageTitle(row);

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
    int n = project->pointSourceCount + 1;
    QString name = QelConst::NAME_POINT_SOURCE_ARRAY + QLatin1Char(' ') + QString::number(n);
    while (project->IsLoudspeakerNameTaken(name))
        name = QelConst::NAME_POINT_SOURCE_ARRAY + QLatin1Char(' ') + QString::number(++n);
    return name;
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
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QMainWindow::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Tab)
        return QMainWindow::eventFilter(watched, event);
    // The override arms the wrap, the press completes it.
    if (tabPending) {
        form->widget_2->setFocus(Qt::OtherFocusReason);
        tabPending = false;
        return true;
    }
    if (watched == form->toeAngle) {
        tabPending = true;
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
