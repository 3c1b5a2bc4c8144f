// Test helper for whole-design round trips: saves the active project through
// the project manager and opens the file into a fresh project, which becomes
// active and current in the canvas manager, drawn as the canvas draws an
// opened design. The units go back to their defaults before the open, so
// that the file's own are what the reopened project has.
#pragma once

#include "Application/QelUnitManager.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The reopened project; null (with the reason as a warning) when the save or
// the open failed or a part could not be read. openMessage, when given, gets
// the open's message: what the readers refused, told once for the window to
// show. unreadable, when given, gets what the open names as not read (systems
// it left out among them), which then fails nothing: the caller checks it.
inline QelProject *SaveAndReopen(const QString &file, QString *openMessage = nullptr,
                                 QStringList *unreadable = nullptr)
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    const QelProjectFileResult written = projects->SaveProject(file, false);
    if (!written.ok) {
        qWarning("%s", qPrintable(written.message));
        return nullptr;
    }
    QelUnitManager::ResetToDefaults();
    if (projects->CreateProject(QString()) <= 0)
        return nullptr;
    QelProject *reopened = projects->GetActiveProject();
    QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(reopened);
    const QelProjectFileResult opened = projects->OpenProject(*reopened, file);
    if (openMessage)
        *openMessage = opened.message;
    if (unreadable)
        *unreadable = opened.unreadableParts;
    if (!opened.ok || (!unreadable && !opened.unreadableParts.isEmpty())) {
        qWarning("%s", qPrintable(opened.message + opened.unreadableParts.join('\n')));
        return nullptr;
    }
    // Venue objects take their place from their actors, drawn in the views
    // as the canvas draws an opened design.
    for (QelLayer *layer : reopened->layerManager->GetLayerList()) {
        for (const QString &id : layer->GetObjectIDList()) {
            QelObject *object = layer->GetObjectWithId(id);
            if (object && !object->GetActor() && object->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
                object->Update(QelProject::ModelViewInteractors(), false);
        }
    }
    return reopened;
}
