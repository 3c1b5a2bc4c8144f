// The main window's answer to installed loudspeaker data: the systems that
// use an updated model are rebuilt from the new files, and the views redrawn;
// and the mirror of a multilevel visual aid, which is built anew rather than
// copied.
#include "MainWindow/QelHomePage.h"

#include "Panels/QelFlownLSObjectSettings.h"
#include "Panels/QelIndividualLSObjectSettings.h"
#include "Panels/QelGroundStackedLSObjectSettings.h"
#include "Panels/QelGradientLSObjectSettings.h"
#include "Panels/QelKOLLSObjectSettings.h"
#include "Panels/QelNPointSourceLSObjectSettings.h"
#include "Panels/QelPointSourceLSObjectSettings.h"

#include "Graphics/QelObject.h"
#include "Insert/QelMultilevelVisualAidInsert.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePageTools.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelSystemsRefresh.h"
#include "Project/QelVisualAidMirror.h"

#include <QStringList>

void QelHomePage::SystemObjectsRefresh(const QStringList &updatedFiles)
{
    if (updatedFiles.isEmpty())
        return;
    if (currentProject) {
        // The systems are rebuilt, then the open panels' previews follow.
        for (QelSystemObject *system : QelSystemsRefresh::SystemsUsing(*currentProject, updatedFiles))
            QelSystemsRefresh::Rebuild(system);
        if (nPointSourceSettings && nPointSourceSettings->isVisible())
            nPointSourceSettings->UpdateObjectForPreview();
        if (pointSourceSettings && pointSourceSettings->isVisible())
            pointSourceSettings->UpdateObjectForPreview();
        if (individualSettings && individualSettings->isVisible())
            individualSettings->UpdateObjectForPreview();
        if (flownSettings && flownSettings->isVisible())
            flownSettings->UpdateObjectForPreview();
        if (groundStackedSettings && groundStackedSettings->isVisible())
            groundStackedSettings->UpdateObjectForPreview();
        if (gradientSettings && gradientSettings->isVisible())
            gradientSettings->UpdateObjectForPreview();
    }
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Render(true, false, false);
}

void QelHomePage::mirrorMultiLevelVisualAid(int axis)
{
    if (!currentProject || axis < QEL_MIRROR_X || axis > QEL_MIRROR_Z)
        return;
    const QList<QelObject *> selected = currentProject->GetSelectedObjects();
    // Without a record there is nothing to mirror, and nothing outside the limits.
    if (selected.size() != 1 || !selected.first() || !selected.first()->GetPrimitiveProperties())
        return;
    const bool flip = toolsController && toolsController->getFlipObjectStatus();
    const QelVisualAidMirror::Copy copy = QelVisualAidMirror::Mirror(*currentProject, *selected.first(),
                                                                     static_cast<QEL_Mirror_Axis>(axis), flip);
    if (!copy.valid) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QelVisualAidMirror::OutsideLimitsText(), QString());
        return;
    }
    // The copy is built anew from the aid's levels; the aid itself stays.
    if (multilevelInsert) {
        double position[3] = {copy.position[0], copy.position[1], copy.position[2]};
        multilevelInsert->on_advancedPropertiesApplyBtn_clicked(copy.levels, copy.name, copy.rotationZ,
                                                                copy.rotationX, position);
    }
}
