// The Insert Loudspeaker window's relays: the hosted pages' signals under
// the window's own names, arguments passed on unchanged, and the pages' name
// edits shown in the shared name field.
#include "Insert/QelFlownLSInsert.h"

#include "ui_QelFlownLSInsert.h"

#include <QLineEdit>

// ---------------------------------------------------------------- relays

void QelFlownLSInsert::OnGroundStackInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType)
{
    // Each page has its own insertion signal on the window, so a receiver can tell from the signal
    // which kind of array was inserted. The four arguments must keep their order, because name and
    // type are both QString and a swap would still compile.
    emit groundLoudspeakerInserted(name, type, visibleFlag, inventoryType);
}

void QelFlownLSInsert::OnGradientInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType)
{
    // HostGradientPage connects the gradient page's gradientLoudspeakerInserted to this slot.
    emit gradientLoudspeakerInserted(name, type, visibleFlag, inventoryType);
}

void QelFlownLSInsert::OnPointSourceInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType)
{
    emit pointSourceLoudspeakerInserted(name, type, visibleFlag, inventoryType);
}

void QelFlownLSInsert::OnNPointSourceInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType)
{
    emit nPointSourceLoudspeakerInserted(name, type, visibleFlag, inventoryType);
}

void QelFlownLSInsert::OnIndividualInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType)
{
    emit individualLoudspeakerInserted(name, type, visibleFlag, inventoryType);
}

void QelFlownLSInsert::OnKolInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType)
{
    emit kolLoudspeakerInserted(name, type, visibleFlag, inventoryType);
}

void QelFlownLSInsert::OnIndividualApply(QString insertUncoupledIndividualStr, QString insertIndividualStr)
{
    // Both arguments are strings, the uncoupled one first; swapping them would go unnoticed by the
    // compiler.
    emit individualLoudspeakerApply(insertUncoupledIndividualStr, insertIndividualStr);
}

void QelFlownLSInsert::onInsertKOLSignalProcessor(QString type, QString name)
{
    emit insertKOLSignalProcessor(type, name);
}

void QelFlownLSInsert::OnLoudspeakerLayerChanged(std::string layerName)
{
    // The layer name stays a std::string here, while most other relays carry QString.
    emit ObjectLayerChanged(layerName);
}

void QelFlownLSInsert::LoudspeakerUpdatedFromObjSettingsGS(QelGroundLoudSpeakerArray *array)
{
    // Only the pointer is passed on. The window neither keeps nor deletes the array, so it must
    // stay valid for as long as the receivers use it.
    emit loudspeakerUpdatedFromObjSettingsGS(array);
}

void QelFlownLSInsert::LoudspeakerUpdatedFromObjSettingsPS(QelPointSourceLoudSpeakerArray *array)
{
    // The gradient page also arrives here, through a dynamic_cast in ConnectGradientPageUpdates.
    // For a record that is not a point-source array the pointer is null, and it is emitted as
    // null.
    emit loudspeakerUpdatedFromObjSettingsPS(array);
}

void QelFlownLSInsert::LoudspeakerUpdatedFromObjSettingsNPS(QelNPointSourceLoudSpeakerArray *array)
{
    emit loudspeakerUpdatedFromObjSettingsNPS(array);
}

void QelFlownLSInsert::UpdateApplySettingsGS()
{
    // The ground, point-source, N-point-source and individual slots all end in this one signal
    // with true, so a receiver cannot tell which page asked. The gradient page shares the
    // point-source slot.
    emit UpdateApplySettings(true);
}

void QelFlownLSInsert::UpdateApplySettingsPS()
{
    emit UpdateApplySettings(true);
}

void QelFlownLSInsert::UpdateApplySettingsNPS()
{
    emit UpdateApplySettings(true);
}

void QelFlownLSInsert::UpdateIndivObjSettings()
{
    emit UpdateApplySettings(true);
}

void QelFlownLSInsert::ModelsChangedUpdateGS(QelSystemLoudSpeakerArray *array)
{
    // The model updates share one signal too, with the array in its common base type. The KOL page
    // has a signal of its own, since it reports two model names and no array.
    emit modelsChangedUpdate(array);
}

void QelFlownLSInsert::ModelsChangedUpdatePS(QelSystemLoudSpeakerArray *array)
{
    emit modelsChangedUpdate(array);
}

void QelFlownLSInsert::ModelsChangedUpdateNPS(QelSystemLoudSpeakerArray *array)
{
    emit modelsChangedUpdate(array);
}

void QelFlownLSInsert::ElectricalConsumptionValueChangedFromInsert(int Index)
{
    // The gradient page's consumption signal is connected to this slot, and the index goes out as
    // received.
    emit ElectricalConsumptionValueChanged(Index);
}

void QelFlownLSInsert::GroundStackSpeakerNameChanged(QString oldName, QString existingName)
{
    // Renames from the ground, gradient, individual and point-source pages all leave as
    // FlownNameChanged, old name first. A change to that signal therefore reaches more than the
    // flown page.
    emit FlownNameChanged(oldName, existingName);
}

void QelFlownLSInsert::GradientSpeakerNameChanged(QString oldName, QString existingName)
{
    emit FlownNameChanged(oldName, existingName);
}

void QelFlownLSInsert::IndividualSpeakerNameChanged(QString oldName, QString existingName)
{
    emit FlownNameChanged(oldName, existingName);
}

void QelFlownLSInsert::PointSourceSpeakerNameChanged(QString oldName, QString existingName)
{
    emit FlownNameChanged(oldName, existingName);
}

void QelFlownLSInsert::KolModelsChangedUpdate(QString modelName, QString prevModelName)
{
    emit modelsChangedUpdateKol(modelName, prevModelName);
}

void QelFlownLSInsert::DelayCheckBoxClickedGradient(bool state, double gradientDelay, QString processor,
                                                     QString outputChannel, QString normalProcessor,
                                                     QString normalOutputChannel)
{
    // Six arguments pass straight through, and four of them are strings: the delayed processor and
    // output, then the normal pair. Keep that order, as a mix-up between the pairs would still
    // compile.
    emit DelayCheckBoxClicked(state, gradientDelay, processor, outputChannel, normalProcessor, normalOutputChannel);
}

// ---------------------------------------------------------------- name edits

void QelFlownLSInsert::NameChangedOn(QelHostedPage page, const QString &val)
{
    // The shared field is set even when the page is not hosted. setText emits textChanged but not
    // textEdited, so only listeners of the former react to a name coming from a page.
    form->insertObjectName->setText(val);
    // The name is also stored as a property on the page's content widget, which needs both a table
    // entry and a widget. Without either, this step is skipped.
    if (QelHostedPageEntry *entry = Hosted(page); entry && entry->contentWidget)
        entry->contentWidget->setProperty("InsertObjectName", val);
}

void QelFlownLSInsert::GroundStackNameChanged(QString val)
{
    // Each name slot differs only in the page it names, and that value decides whose content
    // widget receives the property. A wrong one would still fill the shared field correctly and so
    // be easy to miss.
    NameChangedOn(QelHostedPage::GroundStacked, val);
}

void QelFlownLSInsert::GradientNameChanged(QString val)
{
    NameChangedOn(QelHostedPage::Gradient, val);
}

void QelFlownLSInsert::PointSourceNameChanged(QString val)
{
    NameChangedOn(QelHostedPage::PointSource, val);
}

void QelFlownLSInsert::NPointSourceNameChanged(QString val)
{
    NameChangedOn(QelHostedPage::NPointSource, val);
}

void QelFlownLSInsert::IndividualNameChanged(QString val)
{
    NameChangedOn(QelHostedPage::Individual, val);
}

void QelFlownLSInsert::KolNameChanged(QString val)
{
    NameChangedOn(QelHostedPage::KOL, val);
}
