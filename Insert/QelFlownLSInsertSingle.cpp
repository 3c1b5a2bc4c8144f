// The Insert Loudspeaker window's rows for its single-loudspeaker page: the
// page made once, its entry in the page table, its "Individual Loudspeaker"
// and "Uncoupled Array" titles and the relays of its signals.
#include "Insert/QelFlownLSInsert.h"

#include "Application/QelConstants.h"
#include "Insert/QelIndividualLSInsert.h"
#include "ui_QelIndividualLSInsert.h"

#include <QComboBox>

void QelFlownLSInsert::HostSinglePages()
{
    auto *page = new QelIndividualLSInsert(nullptr);
    individualLSInsert = page;
    Ui::QelIndividualLSInsert *pageForm = page->Form();

    QelHostedPageEntry entry;
    entry.page = QelHostedPage::Individual;
    entry.contentWidget = pageForm->individualLoudspeakerWidget;
    entry.referenceFields[0] = pageForm->xRefPos;
    entry.referenceFields[1] = pageForm->yRefPos;
    entry.referenceFields[2] = pageForm->zRefPos;
    entry.useLayerCombo = [page](QComboBox *combo) { page->layersComboBox = combo; };
    entry.rememberedLayer = [page] { return page->layerName; };
    entry.rememberLayer = [page](const QString &layer) { page->layerName = layer; };
    entry.rigCalculation = [page] { page->RigCalculator(); };
    entry.updateProcessorList = [page] { page->UpdateProcessorList(); };
    entry.setUncoupled = [](bool uncoupled) { QelIndividualLSInsert::unCoupledflag = uncoupled; };
    entry.destroy = [this] {
        delete individualLSInsert;
        individualLSInsert = nullptr;
    };
    HostPage(entry);

    QelPageTitleRow single;
    single.title = QelConst::INSERT_PAGE_INDIVIDUAL;
    single.page = QelHostedPage::Individual;
    single.defaultName = [page] { return page->DefaultIndividualLsName(); };
    single.isApplied = [] { return QelIndividualLSInsert::isAppliedButtonClicked; };
    single.clearApplied = [] { QelIndividualLSInsert::isAppliedButtonClicked = false; };
    single.appliedName = [page]() -> std::optional<QString> {
        if (!page->AppliedLsArray())
            return std::nullopt;
        return QelIndividualLSInsert::insertIndividualStr;
    };
    single.before = [page, pageForm] {
        QelIndividualLSInsert::unCoupledflag = false;
        pageForm->widget_9->hide();
        page->UpdateIndividualLsModelList();
    };
    AddPageTitle(single);

    QelPageTitleRow uncoupled = single;
    uncoupled.title = QelConst::INSERT_PAGE_UNCOUPLED;
    uncoupled.isApplied = [] { return QelIndividualLSInsert::isUncoupledAppliedButtonClicked; };
    uncoupled.clearApplied = [] { QelIndividualLSInsert::isUncoupledAppliedButtonClicked = false; };
    uncoupled.appliedName = [page]() -> std::optional<QString> {
        if (!page->AppliedLsArray())
            return std::nullopt;
        return QelIndividualLSInsert::insertUncoupledIndividualStr;
    };
    uncoupled.before = [pageForm] {
        pageForm->widget_9->show();
        QelIndividualLSInsert::unCoupledflag = true;
    };
    AddPageTitle(uncoupled);

    connect(page, &QelIndividualLSInsert::individualLSInserted, this, &QelFlownLSInsert::OnIndividualInserted);
    connect(page, &QelIndividualLSInsert::IndividualLSCancel, this, &QelFlownLSInsert::CancelOtherLS);
    connect(page, &QelIndividualLSInsert::UpdateApplySettings, this, &QelFlownLSInsert::UpdateIndivObjSettings);
    connect(page, &QelIndividualLSInsert::electricalConsumptionValueChanged, this,
            &QelFlownLSInsert::ElectricalConsumptionValueChangedFromInsert);
    connect(page, &QelIndividualLSInsert::LoudSpeakerNameChanged, this, &QelFlownLSInsert::IndividualNameChanged);
    connect(page, &QelIndividualLSInsert::LoudspeakerLayerChanged, this, &QelFlownLSInsert::OnLoudspeakerLayerChanged);
    connect(page, &QelIndividualLSInsert::IndividualSpeakerNameChanged, this,
            &QelFlownLSInsert::IndividualSpeakerNameChanged);
    connect(page, &QelIndividualLSInsert::IndividualSpeakerApply, this, &QelFlownLSInsert::OnIndividualApply);
}
