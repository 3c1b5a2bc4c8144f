// The prediction band chosen in the toolbar (centre frequency, relative
// bandwidth, octave range) stored in the active project, and the toolbar's
// amperage calculator. A changed band throws away a pressure map that no
// longer matches it; nothing here starts a prediction or marks the project
// modified.
#include "MainWindow/QelHomePage.h"

#include "Application/QelInstallation.h"
#include "Application/QelLogWriter.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelUrlOpener.h"
#include "Project/QelProject.h"

#include <QUrl>

namespace {

void log(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, text);
}

} // namespace

void QelHomePage::OnFrequencyValueChanged(double frequency, int frequencyIndex)
{
    log(QStringLiteral("On frequency Changed... Method QelHomePage::OnFrequencyValueChanged Start"));
    if (currentProject) {
        const double stored = double(currentProject->getCurrentFrequency());
        // A NaN never equals anything, so it always counts as a change.
        const bool valueDiffers = frequency != stored;
        if (valueDiffers && frequencyIndex != currentProject->getCurrentIndex()) {
            currentProject->SetCurrentFrequency(frequency, frequencyIndex);
            QelCanvasManager::GetCanvasManager(this)->ClearPressureMap(true);
        }
    }
    log(QStringLiteral("Method QelHomePage::OnFrequencyValueChanged End"));
}

void QelHomePage::OnBandwidthChanged(int index)
{
    log(QStringLiteral("On Bandwidth Changed... Method QelHomePage::OnBandwidthChanged Start"));
    if (currentProject && index != currentProject->GetBandwidthIndex()) {
        currentProject->SetBandwidthIndex(index);
        QelCanvasManager::GetCanvasManager(this)->ClearPressureMap(true);
    }
    log(QStringLiteral("Method QelHomePage::OnBandwidthChanged End"));
}

void QelHomePage::OnOctaveRangeChanged(int index)
{
    log(QStringLiteral("On Octave Range Changed... Method QelHomePage::OnOctaveRangeChanged Start"));
    if (currentProject && index != currentProject->GetOctaveRangeIndex()) {
        currentProject->SetOctaveRangeIndex(index);
        QelCanvasManager::GetCanvasManager(this)->ClearPressureMap(true);
    }
    log(QStringLiteral("Method QelHomePage::OnOctaveRangeChanged End"));
}

void QelHomePage::onBtuCalculatorButtonClicked()
{
    // Off the network the page could not load: nothing is tried or said.
    if (!IsConnectedToNetwork())
        return;
    if (!QelUrlOpener::Open(QUrl(QelInstallation::AmperageCalculatorAddress())))
        QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR, QStringLiteral("Unable to open the BTU Calculator Link."),
                                   QString());
}
