// The Insert Loudspeaker window's rows for its single-loudspeaker and
// column-array pages: each page made once, its entry in the page table, its
// titles ("Individual Loudspeaker" and "Uncoupled Array"; "KOL Loudspeaker
// System") and the relays of its signals.
#include "Insert/QelFlownLSInsert.h"

#include "Application/QelConstants.h"
#include "Insert/QelIndividualLSInsert.h"
#include "Insert/QelKOLLSInsert.h"
#include "Insert/QelSingleInsertCommit.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "ui_QelIndividualLSInsert.h"
#include "ui_QelKOLLSInsert.h"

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
    HostPageOperations(entry, page);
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
    // An opening ends (or a new one starts) without the system the last
    // Apply made: it is the project's, and that project may be closed by the
    // next. The two uses share the page's record of it.
    single.clearApplied = [page] {
        QelIndividualLSInsert::isAppliedButtonClicked = false;
        page->Commit()->appliedLsArray = nullptr;
    };
    single.appliedName = [page]() -> std::optional<QString> {
        if (!page->AppliedLsArray())
            return std::nullopt;
        return QelIndividualLSInsert::insertIndividualStr;
    };
    // The two uses share one snapshot: the second switch only shows the preview again.
    single.takeSnapshot = [page] { page->UpdateIndividualRevertData(); };
    single.ok = [page] { page->onokBtnClicked(); };
    single.before = [page, pageForm] {
        QelIndividualLSInsert::unCoupledflag = false;
        pageForm->widget_9->hide();
        page->UpdateIndividualLsModelList();
    };
    AddPageTitle(single);

    QelPageTitleRow uncoupled = single;
    uncoupled.title = QelConst::INSERT_PAGE_UNCOUPLED;
    uncoupled.isApplied = [] { return QelIndividualLSInsert::isUncoupledAppliedButtonClicked; };
    uncoupled.clearApplied = [page] {
        QelIndividualLSInsert::isUncoupledAppliedButtonClicked = false;
        page->Commit()->appliedLsArray = nullptr;
    };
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
    connect(page, &QelIndividualLSInsert::updateLStransform, this, &QelFlownLSInsert::updateLStransform);
    connect(page, &QelIndividualLSInsert::modelsChangedUpdate, this, &QelFlownLSInsert::modelsChangedUpdate);

    // The column-array page. A column is recorded as a single loudspeaker.
    auto *kol = new QelKOLLSInsert(nullptr);
    kolLSInsert = kol;
    Ui::QelKOLLSInsert *kolForm = kol->Form();
    QelHostedPageEntry kolEntry;
    kolEntry.page = QelHostedPage::KOL;
    kolEntry.contentWidget = kolForm->kolLoudspeakerWidget;
    kolEntry.referenceFields[0] = kolForm->xRefPos;
    kolEntry.referenceFields[1] = kolForm->yRefPos;
    kolEntry.referenceFields[2] = kolForm->zRefPos;
    kolEntry.useLayerCombo = [kol](QComboBox *combo) { kol->layersComboBox = combo; };
    kolEntry.rememberedLayer = [kol] { return kol->layerName; };
    kolEntry.rememberLayer = [kol](const QString &layer) { kol->layerName = layer; };
    HostPageOperations(kolEntry, kol);
    kolEntry.destroy = [this] {
        delete kolLSInsert;
        kolLSInsert = nullptr;
    };
    HostPage(kolEntry);

    QelPageTitleRow column;
    column.title = QelConst::INSERT_PAGE_KOL;
    column.page = QelHostedPage::KOL;
    column.defaultName = [kol] { return kol->DefaultIndividualLsName(); };
    column.isApplied = [] { return QelKOLLSInsert::isAppliedButtonClicked; };
    column.clearApplied = [kol] {
        QelKOLLSInsert::isAppliedButtonClicked = false;
        kol->Commit()->appliedLsArray = nullptr;
    };
    column.appliedName = [kol]() -> std::optional<QString> {
        const QelSystemLoudSpeakerArray *applied = kol->AppliedLsArray();
        if (!applied || !applied->getAnchor())
            return std::nullopt;
        return applied->getAnchor()->getName();
    };
    column.takeSnapshot = [kol] { kol->UpdateIndividualRevertData(); };
    column.ok = [kol] { kol->on_okBtn_clicked(); };
    AddPageTitle(column);

    connect(kol, &QelKOLLSInsert::individualLSInserted, this, &QelFlownLSInsert::OnIndividualInserted);
    connect(kol, &QelKOLLSInsert::IndividualLSCancel, this, &QelFlownLSInsert::CancelOtherLS);
    connect(kol, &QelKOLLSInsert::UpdateApplySettings, this, &QelFlownLSInsert::UpdateIndivObjSettings);
    connect(kol, &QelKOLLSInsert::LoudSpeakerNameChanged, this, &QelFlownLSInsert::KolNameChanged);
    connect(kol, &QelKOLLSInsert::LoudspeakerLayerChanged, this, &QelFlownLSInsert::OnLoudspeakerLayerChanged);
    connect(kol, &QelKOLLSInsert::IndividualSpeakerNameChanged, this, &QelFlownLSInsert::IndividualSpeakerNameChanged);
    connect(kol, &QelKOLLSInsert::insertKOLSignalProcessor, this, &QelFlownLSInsert::onInsertKOLSignalProcessor);
    connect(kol, &QelKOLLSInsert::ModelsChangedUpdateKol, this, &QelFlownLSInsert::KolModelsChangedUpdate);
    connect(kol, &QelKOLLSInsert::updateLStransform, this, &QelFlownLSInsert::updateLStransform);
    connect(kol, &QelKOLLSInsert::modelsChangedUpdate, this, &QelFlownLSInsert::modelsChangedUpdate);
    connect(kol, &QelKOLLSInsert::electricalConsumptionValueChanged, this,
            &QelFlownLSInsert::ElectricalConsumptionValueChangedFromInsert);
}
