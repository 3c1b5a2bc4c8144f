// The Insert Loudspeaker window's gradient page: made without parent, its
// entry and its "Gradient Flown Subwoofer Array" row in the page table, and
// its signals relayed under the window's names.
#include "Insert/QelFlownLSInsert.h"

#include "Application/QelConstants.h"
#include "Insert/QelGradientLSInsert.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "ui_QelGradientLSInsert.h"

#include <optional>

void QelFlownLSInsert::HostGradientPage()
{
    auto *page = new QelGradientLSInsert;
    gradientPage = page;
    Ui::QelGradientLSInsert *pageForm = page->ui;

    QelHostedPageEntry entry;
    entry.page = QelHostedPage::Gradient;
    entry.contentWidget = pageForm->gradientLSInsertWidget;
    entry.riggingReport = pageForm->riggingReport;
    entry.referenceFields[0] = pageForm->xRefPos;
    entry.referenceFields[1] = pageForm->yRefPos;
    entry.referenceFields[2] = pageForm->zRefPos;
    entry.useLayerCombo = [page](QComboBox *combo) { page->ui->layersComboBox = combo; };
    entry.rememberedLayer = [page] { return page->layerName; };
    entry.rememberLayer = [page](const QString &name) { page->layerName = name; };
    HostPageOperations(entry, page);
    entry.destroy = [this, page] {
        if (gradientPage == page)
            gradientPage = nullptr;
        delete page;
    };
    HostPage(entry);

    QelPageTitleRow row;
    row.title = QelConst::INSERT_PAGE_GRADIENT;
    row.page = QelHostedPage::Gradient;
    row.defaultName = [page] { return page->defaultGradientLsName(); };
    row.isApplied = [] { return QelGradientLSInsert::isAppliedButtonClicked; };
    // An opening ends (or a new one starts) without the array the last Apply
    // made: it is the project's, and that project may be closed by the next.
    row.clearApplied = [page] {
        QelGradientLSInsert::isAppliedButtonClicked = false;
        page->appliedLsArray = nullptr;
    };
    row.appliedName = [page]() -> std::optional<QString> {
        if (!QelGradientLSInsert::isAppliedButtonClicked || !page->appliedLsArray
            || !page->appliedLsArray->getAnchor())
            return std::nullopt;
        return page->appliedLsArray->getAnchor()->getName();
    };
    row.takeSnapshot = [page] { page->UpdateGradientRevertData(); };
    // The model list is refreshed each time the page is shown.
    row.after = [page] { page->UpdateGradientLsModelList(); };
    row.ok = [page] { page->on_okBtn_clicked(); };
    AddPageTitle(row);

    connect(page, &QelGradientLSInsert::gradientLoudspeakerInserted, this, &QelFlownLSInsert::OnGradientInserted);
    connect(page, &QelGradientLSInsert::LoudspeakerLayerChanged, this, &QelFlownLSInsert::OnLoudspeakerLayerChanged);
    connect(page, &QelGradientLSInsert::GradientLSCancel, this, &QelFlownLSInsert::CancelOtherLS);
    connect(page, &QelGradientLSInsert::LoudSpeakerNameChanged, this, &QelFlownLSInsert::GradientNameChanged);
    connect(page, &QelGradientLSInsert::ElectricalConsumptionValueChangedGradient, this,
            &QelFlownLSInsert::ElectricalConsumptionValueChangedFromInsert);
    connect(page, &QelGradientLSInsert::GradientSpeakerNameChanged, this,
            &QelFlownLSInsert::GradientSpeakerNameChanged);
}

void QelFlownLSInsert::ConnectGradientPageUpdates()
{
    QelGradientLSInsert *page = gradientPage;
    if (!page)
        return;
    // The update relay is the point-source one's: a gradient record is no
    // point-source record, so what it passes on is checked, never cast blindly.
    connect(page, &QelGradientLSInsert::LoudspeakerUpdatedFromObjSettingsGradient, this,
            [this](QelSystemLoudSpeakerArray *array) {
                LoudspeakerUpdatedFromObjSettingsPS(dynamic_cast<QelPointSourceLoudSpeakerArray *>(array));
            });
    connect(page, &QelGradientLSInsert::UpdateApplySettingsGradient, this, &QelFlownLSInsert::UpdateApplySettingsPS);
    connect(page, &QelGradientLSInsert::ModelsChangedUpdateGradient, this, &QelFlownLSInsert::ModelsChangedUpdatePS);
    connect(page, &QelGradientLSInsert::DelayCheckBoxClicked, this, &QelFlownLSInsert::DelayCheckBoxClickedGradient);
}
