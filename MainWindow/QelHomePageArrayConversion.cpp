// The main window's array conversions: the two Edit-menu commands walk the
// picked systems, let the project prepare each one and hand it to the
// conversion of its kind, which QelArrayConversion carries out; the window
// keeps its inventory and views in step and shows one message per array.
#include "MainWindow/QelHomePage.h"

#include "Graphics/QelObject.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelArrayConversion.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "ui_QelHomePage.h"

#include <QItemSelectionModel>
#include <QTableWidget>
#include <QVector3D>

namespace {

// The project's answers when it prepares the picked system.
enum PreparedKind {
    PREPARED_FLOWN = 49,
    PREPARED_NOT_AN_ARRAY = 50,
    PREPARED_POINT_SOURCE = 51,
    PREPARED_N_POINT_SOURCE = 52,
    PREPARED_GROUND_STACK = 53,
    PREPARED_GRADIENT = 54,
    PREPARED_GRADIENT_FOR_FLOWN = 55
};

void renderViewsHomePageArrayConversion()
{
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Render(true, false, false);
}

// The ids picked when the command started; each is looked up again when its
// turn comes, since the conversions before it change the scene.
QList<QString> systemIdsOfSelection(QelProject *project)
{
    QList<QString> ids;
    for (QelObject *object : project->GetSelectedObjects()) {
        if (object && object->GetPrimitiveType() == QEL_SYSTEM_OBJECT)
            ids << object->GetObjectGUID();
    }
    return ids;
}

// The loudspeaker row of a system whose record was taken back goes too.
void removeLoudspeakerRow(QTableWidget *table, const QString &name)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, 0);
        if (!item || item->text() != name)
            continue;
        QItemSelectionModel *selection = table->selectionModel();
        const bool wasBlocked = selection->blockSignals(true);
        table->removeRow(row);
        selection->blockSignals(wasBlocked);
        selection->clearSelection();
        return;
    }
}

// Each new system gets its loudspeaker-table row as it is filed; singles:
// each new single loudspeaker also tells the toolbar's electrical read-outs
// the project's mains voltage, otherwise the system is the flown array.
QelArrayConversion::Steps windowSteps(QelHomePage &window, bool singles)
{
    QelArrayConversion::Steps steps;
    steps.recorded = [&window, singles](const QString &name, bool layerVisible) {
        QelProject *project = window.currentProject;
        if (singles && project && project->projectSettings)
            emit window.electricalConsumptionConvertToIndividual(project->projectSettings->electricalVoltage);
        if (singles)
            window.UpdateLoudspeaker(name, QStringLiteral("Individual Loudspeaker"), layerVisible,
                                     QEL_INVENTORY_TYPE_SINGLE);
        else
            window.UpdateLoudspeaker(name, QStringLiteral("Flown Loudspeaker System"), layerVisible,
                                     QEL_INVENTORY_TYPE_FLOWN);
    };
    // Each system placed, and the array's going, can change what can be
    // predicted: the Predict button is judged afresh each time.
    steps.created = [&window](QelSystemObject *) {
        renderViewsHomePageArrayConversion();
        window.EnablePredictButton(true);
    };
    steps.withdrawn = [&window](const QString &name) {
        removeLoudspeakerRow(window.ui->LoudSpeakerTable, name);
        window.DeleteInventoryInExpressSettings(name, QEL_INVENTORY_TYPE_SINGLE);
        window.loudspeakerTableResize();
    };
    steps.arrayDeleted = [&window] {
        // A system went: the pressure map it contributed to is stale.
        if (QelCanvasManager::Exists())
            QelCanvasManager::GetCanvasManager(nullptr)->ClearPressureMap(true);
        renderViewsHomePageArrayConversion();
        window.EnablePredictButton(true);
    };
    return steps;
}

void convertToIndividual(QelHomePage &window, QEL_SPEAKER_TYPE kind, const QString &name,
                         const QList<QVector3D> &positions, const QList<QString> &names,
                         const QList<QVector3D> &rotations)
{
    if (!window.currentProject)
        return;
    const QelArrayConversion::Result result = QelArrayConversion::ToIndividual(
        *window.currentProject, kind, name, positions, names, rotations, windowSteps(window, true));
    switch (result.status) {
    case QelArrayConversion::LAYER_MISSING:
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("Error: Corresponding layer is missing"),
                                   QString());
        break;
    case QelArrayConversion::CONVERTED:
        QelMessageBox::ShowMessage(QEL_MESSAGE_INFORMATION,
                                   QStringLiteral("Successfully converted to individual Loudspeakers"), QString());
        break;
    case QelArrayConversion::ARRAY_NOT_FOUND:
    case QelArrayConversion::REFUSED:
        // Nothing changed; a refusal was told by the project when it refused.
        break;
    }
}

} // namespace

void QelHomePage::onActionConvertToIndividualLoudspeakersTriggered()
{
    if (!currentProject || !currentProject->layerManager)
        return;
    // The picked systems are noted before a running tool is left: leaving it
    // can let go of the selection.
    const QList<QString> ids = systemIdsOfSelection(currentProject);
    OnEscapeKeyPressed();
    for (const QString &id : ids) {
        if (!currentProject || !currentProject->GetObjectById(id))
            continue;
        currentProject->AddToPickedList(id, true);
        QString name;
        QList<QVector3D> positions, rotations;
        QList<QString> names;
        switch (currentProject->ConvertToIndividualLS(name, positions, names, rotations)) {
        case PREPARED_FLOWN:
            ConvertFlownToIndividualLS(name, positions, names, rotations);
            break;
        case PREPARED_POINT_SOURCE:
            ConvertPointToIndividualLS(name, positions, names, rotations);
            break;
        case PREPARED_N_POINT_SOURCE:
            ConvertNPointToIndividualLS(name, positions, names, rotations);
            break;
        case PREPARED_GROUND_STACK:
            ConvertGroundToIndividualLS(name, positions, names, rotations);
            break;
        case PREPARED_GRADIENT:
            ConvertGradientToIndividualLS(name, positions, names, rotations);
            break;
        case PREPARED_NOT_AN_ARRAY:
            QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR, QStringLiteral("Loudspeaker array not found"), QString());
            break;
        default:
            break;
        }
    }
}

void QelHomePage::onActionConvertToFlownLoudSpeakerSystemTriggered()
{
    if (!currentProject)
        return;
    const QList<QString> ids = systemIdsOfSelection(currentProject);
    OnEscapeKeyPressed();
    for (const QString &id : ids) {
        if (!currentProject || !currentProject->GetObjectById(id))
            continue;
        currentProject->AddToPickedList(id, true);
        QString name;
        if (currentProject->ConvertGradientToFlown(name) == PREPARED_GRADIENT_FOR_FLOWN)
            ConvertGradientToFlownLS(name);
    }
}

void QelHomePage::ConvertFlownToIndividualLS(const QString &name, const QList<QVector3D> &positions,
                                             const QList<QString> &names, const QList<QVector3D> &rotations)
{
    convertToIndividual(*this, QEL_SPEAKER_FLOWN, name, positions, names, rotations);
}

void QelHomePage::ConvertPointToIndividualLS(const QString &name, const QList<QVector3D> &positions,
                                             const QList<QString> &names, const QList<QVector3D> &rotations)
{
    convertToIndividual(*this, QEL_SPEAKER_POINT_SOURCE, name, positions, names, rotations);
}

void QelHomePage::ConvertNPointToIndividualLS(const QString &name, const QList<QVector3D> &positions,
                                              const QList<QString> &names, const QList<QVector3D> &rotations)
{
    convertToIndividual(*this, QEL_SPEAKER_N_POINT_SOURCE, name, positions, names, rotations);
}

void QelHomePage::ConvertGroundToIndividualLS(const QString &name, const QList<QVector3D> &positions,
                                              const QList<QString> &names, const QList<QVector3D> &rotations)
{
    convertToIndividual(*this, QEL_SPEAKER_GROUND_STACKED, name, positions, names, rotations);
}

void QelHomePage::ConvertGradientToIndividualLS(const QString &name, const QList<QVector3D> &positions,
                                                const QList<QString> &names, const QList<QVector3D> &rotations)
{
    convertToIndividual(*this, QEL_SPEAKER_GRADIENT, name, positions, names, rotations);
}

void QelHomePage::ConvertGradientToFlownLS(const QString &name)
{
    if (!currentProject)
        return;
    const QelArrayConversion::Result result =
        QelArrayConversion::GradientToFlown(*currentProject, name, windowSteps(*this, false));
    switch (result.status) {
    case QelArrayConversion::ARRAY_NOT_FOUND:
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("Loudspeaker array not found"), QString());
        break;
    case QelArrayConversion::LAYER_MISSING:
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("Layer Not found"), QString());
        break;
    case QelArrayConversion::REFUSED:
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("N/A"), QString());
        break;
    case QelArrayConversion::CONVERTED:
        QelMessageBox::ShowMessage(QEL_MESSAGE_INFORMATION, QStringLiteral("Converted gradient to flown"), QString());
        break;
    }
}

void QelHomePage::GetSystemElementsForFlown(QList<QelSystemLoudSpeakerElement *> &elements,
                                            const QList<QelSystemLoudSpeakerElement *> &gradient,
                                            QMap<QString, int> &counts)
{
    QelArrayConversion::GetSystemElementsForFlown(elements, gradient, counts);
}
