// The multilevel visual aid window's segments: their names, the checks they
// must pass, making them as one whole (or none), taking them back and
// grouping them under the aid's name.
#include "Insert/QelMultilevelVisualAidInsert.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QDateTime>

namespace {

constexpr int kAidSegmentsMetres = 2;

double AidSegmentsToMetres()
{
    return QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), kAidSegmentsMetres,
                                         QEL_UNIT_DISTANCE);
}

double AidSegmentsFromMetres()
{
    return QelUnitManager::GetUnitFactor(kAidSegmentsMetres, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
                                         QEL_UNIT_DISTANCE);
}

const QString kAidSegmentsErrorTitle = QStringLiteral("Insert geometry error");

} // namespace

QStringList QelMultilevelVisualAidInsert::SegmentNames(QelProject *project, const QString &name, int count) const
{
    if (count == 1)
        return {name};
    // Segments made within one second would share the time: a number tells
    // them apart, and none takes a name already in the project.
    const QString base = name + QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmss"));
    QStringList names;
    for (int s = 0; s < count; ++s) {
        QString candidate = base;
        for (int k = 2; names.contains(candidate) || (project->layerManager && project->layerManager->NameExists(candidate));
             ++k)
            candidate = base + QLatin1Char('_') + QString::number(k);
        names << candidate;
    }
    return names;
}

bool QelMultilevelVisualAidInsert::SegmentsAcceptable(QelProject *project, const std::string &layerName,
                                                      const QList<std::vector<float>> &outlines) const
{
    QelLayerManager *layers = project->layerManager;
    if (!layers)
        return false;
    // The layer the project's add operation would take: by name, else the
    // current one (none: it makes a new, acceptable layer).
    QelLayer *layer = layers->GetLayerWithName(layerName);
    if (!layer)
        layer = layers->GetCurrentLayer();
    if (layer) {
        QString refusal;
        if (layer->HasDXFModel())
            refusal = QStringLiteral("Objects cannot be inserted in DXF layer");
        else if (layer->HasSKPModel())
            refusal = QStringLiteral("Objects cannot be inserted in SKP layer");
        else if (layer->IsLocked())
            refusal = QStringLiteral("Objects cannot be inserted in Locked layer");
        if (!refusal.isEmpty()) {
            QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, refusal, QString());
            return false;
        }
    }
    const QelVenueLimiter *limits = QelVenueLimiter::GetLimiterInstance();
    for (int s = 0; s < outlines.size(); ++s) {
        const std::vector<float> &corners = outlines[s];
        for (size_t c = 0; c + 2 < corners.size(); c += 3) {
            if (limits->IsValidPosition(corners[c], corners[c + 1], corners[c + 2]))
                continue;
            // Corners 1 and 4 lie at the segment's first level, 2 and 3 at the next.
            const int corner = int(c / 3);
            const int row = s + (corner == 1 || corner == 2 ? 2 : 1);
            QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                       QStringLiteral("Point ") + QString::number(row)
                                           + QStringLiteral(" is outside Model View Axis Limits"),
                                       kAidSegmentsErrorTitle);
            return false;
        }
    }
    return true;
}

bool QelMultilevelVisualAidInsert::MakeSegments(QelProject *project, const std::string &layerName,
                                                const QStringList &names, const QList<std::vector<float>> &outlines,
                                                const double *reference, int levels)
{
    const double f = AidSegmentsToMetres();
    const double g = AidSegmentsFromMetres();
    QelActionHistory *history =
        project->getActionExe() ? project->getActionExe()->GetActionHistory() : nullptr;
    QList<QelObject *> made;
    int undoEntries = 0;
    for (int s = 0; s < names.size() && s < outlines.size(); ++s) {
        if (!project->AddPrimitive(0.0, 0.0, 0.0, QEL_FREE_DRAW, layerName, nullptr, true, nullptr, names[s], true, 0.0,
                                   0.0, 0.0, nullptr, QList<QList<double>>(), false, 0, QEL_SPEAKER_FLOWN, false, true,
                                   false, false, nullptr, nullptr, false)) {
            // Whole or not at all.
            madeSegments = made;
            madeUndoEntries = undoEntries;
            TakeBackSegments(project);
            QelLogWriter::GetWriter()->WriteLog(
                QEL_LOG_GENERAL, QStringLiteral("Multilevel Visual Aid not inserted: segment %1 refused").arg(s + 1));
            return false;
        }
        QelFreeDraw *segment = project->getCurFreeDrawObject();
        if (!segment)
            continue;
        made << segment;
        const QelAction *newest = history && !history->UndoList().isEmpty() ? history->UndoList().first() : nullptr;
        project->AddPointToFreeDrawObject(outlines[s], true, false);
        if (history && !history->UndoList().isEmpty() && history->UndoList().first() != newest)
            ++undoEntries;
        if (levels > 0)
            project->UpdateFreeDrawObject(0.0f, reference[0] * f, reference[1] * f, reference[2] * f, false, levels);
        pointCount = 1;
        std::vector<float> shown = outlines[s];
        for (float &value : shown)
            value = float(value * g);
        emit geometryAdded(shown);
        project->AddToPickedList(segment->GetObjectGUID(), false);
    }
    madeSegments = made;
    madeUndoEntries = undoEntries;
    return true;
}

void QelMultilevelVisualAidInsert::TakeBackSegments(QelProject *project)
{
    // What was made goes again, undo entries and the counter's numbers with
    // it. The views let go of the segments first (and the inventory of their
    // rows).
    QelCanvasManager *views = QelCanvasManager::Exists() ? QelCanvasManager::GetCanvasManager(nullptr) : nullptr;
    if (views) {
        std::vector<QString> ids;
        for (QelObject *segment : qAsConst(madeSegments))
            ids.push_back(segment->GetObjectGUID());
        views->ClearByPrimitiveIds(ids);
    }
    for (int i = madeSegments.size() - 1; i >= 0; --i) {
        QelObject *segment = madeSegments[i];
        if (project->GetSelectedObjects().contains(segment))
            project->AddToPickedList(segment->GetObjectGUID(), false);
        if (project->getCurFreeDrawObject() == segment)
            project->setCurFreeDrawObject(nullptr);
        QelLayer *layer = segment->GetLayer();
        if (layer && layer->GetObjectWithId(segment->GetObjectGUID()))
            project->DeleteObject(segment, false);
        else
            delete segment;
    }
    if (QelActionExecution *undo = project->getActionExe()) {
        if (QelActionHistory *history = undo->GetActionHistory())
            history->DiscardNewestUndo(madeUndoEntries);
    }
    if (int *counter = project->CounterForKind(QEL_FREE_DRAW))
        *counter -= madeSegments.size();
    madeSegments.clear();
    madeUndoEntries = 0;
    if (views)
        views->Render(true, false, false);
}

namespace {

QList<QelObjectAssembly *> AidInsertGroups(QelProject *project)
{
    QList<QelObjectAssembly *> groups;
    for (QelLayer *layer : project->layerManager->GetLayerList()) {
        for (QelObject *object : layer->GetObjectList()) {
            if (QelObjectAssembly *group = QelObjectAssembly::FromObject(object))
                groups << group;
        }
    }
    return groups;
}

// The undo entries recorded since newest was the newest.
int AidInsertEntriesSince(QelProject *project, const QelAction *newest)
{
    QelActionHistory *history = project->getActionExe() ? project->getActionExe()->GetActionHistory() : nullptr;
    if (!history)
        return 0;
    int count = 0;
    for (const QelAction *action : history->UndoList()) {
        if (action == newest)
            break;
        ++count;
    }
    return count;
}

} // namespace

bool QelMultilevelVisualAidInsert::GroupSegments(QelProject *project, const QString &name)
{
    const QList<QelObjectAssembly *> before = AidInsertGroups(project);
    QelActionHistory *history = project->getActionExe() ? project->getActionExe()->GetActionHistory() : nullptr;
    const QelAction *newest = history && !history->UndoList().isEmpty() ? history->UndoList().first() : nullptr;
    for (QelObject *segment : qAsConst(madeSegments))
        project->AddToPickedList(segment->GetObjectGUID(), false);
    project->HighLightActors(true);
    emit groupObject(name);
    QList<QelObjectAssembly *> made;
    for (QelObjectAssembly *group : AidInsertGroups(project)) {
        if (!before.contains(group))
            made << group;
    }
    QelObjectAssembly *aid = nullptr;
    for (QelObjectAssembly *group : qAsConst(made)) {
        if (group->GetIndependentObjects().size() == madeSegments.size()
            && group->GetIndependentObjects().contains(madeSegments.first()))
            aid = group;
    }
    // A group whose row could not be selected is named through its row all
    // the same.
    if (aid && made.size() == 1 && aid->GetName() != name)
        emit GeometryNameChanged(name, aid->GetName());
    if (aid && made.size() == 1 && aid->GetName() == name) {
        madeSegments.clear();
        return true;
    }
    // Loose or misnamed segments are no aid: they go again, with whatever
    // group the command made of them.
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL,
                                        QStringLiteral("Multilevel Visual Aid not inserted: its segments were not grouped"));
    madeUndoEntries += AidInsertEntriesSince(project, newest);
    for (QelObjectAssembly *group : qAsConst(made)) {
        if (QelCanvasManager::Exists())
            QelCanvasManager::GetCanvasManager(nullptr)->ClearByPrimitiveIds({group->GetObjectGUID()});
        group->AssignObjects({});
        if (project->GetSelectedObjects().contains(group))
            project->AddToPickedList(group->GetObjectGUID(), false);
        project->DeleteObject(group, false);
    }
    TakeBackSegments(project);
    return false;
}
