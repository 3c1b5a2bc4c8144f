#include "MainWindow/QelInsertGate.h"

#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"

#include <QObject>
#include <QVariant>
#include <QWidget>

#include <utility>

QString QelInsertGate::LayerRefusal(const QelProject *project, QelInsertTarget target)
{
    if (!project || !project->layerManager)
        return QString();
    const QelLayer *layer = project->layerManager->GetLayerWithName(project->GetCurrentLayerName().toStdString());
    if (!layer)
        return QString();
    // Rows: DXF, SketchUp, locked; columns: the targets in their order. The
    // capital L of "Layer" differs between the families, as users know them.
    static const char *const texts[3][3] = {
        {"Loudspeakers cannot be inserted in DXF Layer", "Objects cannot be inserted in DXF Layer",
         "Microphones cannot be inserted in DXF Layer"},
        {"Loudspeakers cannot be inserted in SKP Layer", "Objects cannot be inserted in SKP layer",
         "Microphones cannot be inserted in SKP Layer"},
        {"Loudspeakers cannot be inserted in Locked Layer", "Objects cannot be inserted in Locked layer",
         "Microphones cannot be inserted in Locked Layer"},
    };
    int test = -1;
    if (layer->HasDXFModel())
        test = 0;
    else if (layer->HasSKPModel())
        test = 1;
    else if (layer->IsLocked())
        test = 2;
    return test < 0 ? QString() : QString::fromLatin1(texts[test][int(target)]);
}

bool QelInsertGate::TakesStoredPosition(const QObject *sender, const char *property, const QString &menuValue)
{
    return sender && sender->property(property).toString() != menuValue;
}

QelCheckedInsertPage QelInsertGate::CheckedPageOf(const QString &pageTitle)
{
    static const std::pair<const char *, QelCheckedInsertPage> pages[] = {
        {"Flown Loudspeaker System", QelCheckedInsertPage::Flown},
        {"Groundstacked Loudspeaker System", QelCheckedInsertPage::GroundStacked},
        {"Point Source Array System", QelCheckedInsertPage::PointSource},
        {"N-Point Source Array System", QelCheckedInsertPage::NPointSource},
        {"Gradient Flown Subwoofer Array", QelCheckedInsertPage::Gradient},
        {"Individual Loudspeaker", QelCheckedInsertPage::Individual},
        {"KOL Loudspeaker System", QelCheckedInsertPage::KOL},
    };
    for (const auto &page : pages) {
        if (pageTitle == QLatin1String(page.first))
            return page.second;
    }
    return QelCheckedInsertPage::None;
}

QString QelInsertGate::MainsCurrentLabel(int voltageIndex)
{
    static const char *const labels[] = {"Current @ 100 V", "Current @ 115 V", "Current @ 230 V"};
    if (voltageIndex < 0 || voltageIndex > 2)
        return QString();
    return QString::fromLatin1(labels[voltageIndex]);
}

Qt::WindowFlags QelInsertGate::ProcessorWindowFlags()
{
    return Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;
}

void QelInsertGate::ShowWithCloseButtonOnly(QWidget *window)
{
    if (!window)
        return;
    window->setWindowFlags(ProcessorWindowFlags());
    window->showNormal();
}

void QelInsertGate::ShowApplicationModal(QWidget *window)
{
    if (!window)
        return;
    window->setWindowModality(Qt::ApplicationModal);
    window->showNormal();
}
