// Test helper for inserting objects into a project: an active project in a
// venue of +/-500 m, every message box answered (and recorded) by the test,
// and the project's state that a refused insertion must leave as it was.
#pragma once

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

struct InsertionFixture
{
    QelProject *project = nullptr;
    QList<QelShownMessage> shown;
    // The answer to every question.
    QMessageBox::StandardButton answer = QMessageBox::Yes;

    InsertionFixture()
    {
        QelProjectManager::DeleteInstance();
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        double limits[6] = {-500, 500, -500, 500, -500, 500};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown << message;
            return message.kind == QEL_MESSAGE_QUESTION ? answer : QMessageBox::Ok;
        });
    }

    ~InsertionFixture()
    {
        QelMessageBox::SetHook(QelMessageBox::Hook());
        QelObjectPropertiesMapper::GetSharedInstance()->currentPrimitiveProperties = nullptr;
        QelProjectManager::DeleteInstance();
        QelVenueLimiter::DeleteLimiterInstance();
        QelUnitManager::ResetToDefaults();
        QelObjectPropertiesMapper::DeleteSharedInstance();
    }

    InsertionFixture(const InsertionFixture &) = delete;
    InsertionFixture &operator=(const InsertionFixture &) = delete;

    QelActionHistory *History() const { return project->getActionExe()->GetActionHistory(); }
    int UndoCount() const { return History()->UndoList().size(); }

    // What a refusal must not change, as one comparable text.
    QString State() const
    {
        QStringList parts;
        for (QelLayer *layer : project->layerManager->GetLayerList())
            parts << QString::fromStdString(layer->GetLayerName()) + QLatin1Char(':')
                         + QString::number(layer->GetNumberOfObjects());
        parts << QString::number(UndoCount()) << QString::number(project->isModified);
        for (QEL_OBJECT_TYPE kind : {QEL_CUBOID, QEL_CYLINDER, QEL_RECTANGLE, QEL_HALF_OCTAGON, QEL_TRAPEZOID,
                                     QEL_ELLIPSE, QEL_MODIFIED_OBJECT, QEL_GROUPED_OBJECT, QEL_SYSTEM_OBJECT,
                                     QEL_FREE_DRAW, QEL_GROUPED_SYSTEM_OBJECT})
            parts << QString::number(project->GetNumberOfPrimitives(kind));
        for (auto it = project->objectNamesByType.constBegin(); it != project->objectNamesByType.constEnd(); ++it)
            parts << QString::number(it.key()) + QLatin1Char('=') + it.value().join(QLatin1Char(','));
        parts << QStringList(project->loudspeakerObjects.keys()).join(QLatin1Char(','))
              << QStringList(project->microphoneObjects.keys()).join(QLatin1Char(','))
              << QStringList(project->flownArrays.keys()).join(QLatin1Char(','))
              << QStringList(project->singleArrays.keys()).join(QLatin1Char(','))
              << QStringList(project->microphones.keys()).join(QLatin1Char(','))
              << project->microphoneNames.join(QLatin1Char(',')) << QString::number(project->flownCount)
              << QString::number(project->singleCount) << QString::number(project->microphoneCount)
              << QString::number(quintptr(project->getCurFreeDrawObject()));
        return parts.join(QLatin1Char('|'));
    }
};

// Ends a test that filed inventory records for its insertions: a record an
// inserted object took over goes with the project, the others are deleted
// after it.
inline void ReleaseFixtureAndRecords(std::unique_ptr<InsertionFixture> &f,
                                     QList<QelSystemLoudSpeakerArray *> &records)
{
    for (int i = records.size() - 1; i >= 0; --i)
        if (records[i]->GetModelObject())
            records.removeAt(i);
    f.reset();
    qDeleteAll(records);
    records.clear();
}
