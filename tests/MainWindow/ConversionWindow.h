// Test helper for the main window's conversions and refreshes: the window
// with its default project, shown at a fixed size, every message answered
// (Yes to questions, Ok otherwise) and recorded through the hook, help pages
// and the network never reached, a venue of +/-500 m and a layer "Open" for
// the systems a test builds, with the arrays such tests start from. A
// program whose cases share the one window starts each case with
// StartNextCase.
#pragma once

#include "tests/Layers/LayerTestObjects.h"
#include "tests/MainWindow/WindowStartingState.h"

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelNetworkCheck.h"
#include "MainWindow/QelUrlOpener.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QList>
#include <QTest>

#include <memory>

// Where the test arrays hang, and their roll, tilt and toe (every angle in play).
constexpr double kPosition[3] = {1.5, -2.25, 3.0};
constexpr double kRotation[3] = {2.0, -7.5, 25.0};

inline QString Degrees(double value)
{
    return QString::number(value) + QChar(0x00B0);
}

// Every other cabinet on the centre line.
inline QList<bool> AlternateLines(int n)
{
    QList<bool> lines;
    for (int i = 0; i < n; ++i)
        lines << (i % 2 == 1);
    return lines;
}

// The record's cabinets: the splay texts given, each fed by its own output.
inline QList<QelSystemLoudSpeakerElement *> Cabinets(const QStringList &models, const QList<double> &splays)
{
    QList<QelSystemLoudSpeakerElement *> elements;
    const QList<bool> lines = AlternateLines(models.size());
    for (int i = 0; i < models.size(); ++i)
        elements << new QelSystemLoudSpeakerElement(models[i], Degrees(splays.value(i)), lines[i],
                                                    QStringLiteral("Processor %1").arg(i),
                                                    QStringLiteral("Out %1").arg(i + 1));
    return elements;
}

inline QelSystemLoudSpeakerAnchor *SystemAnchor(const QString &name)
{
    return new QelSystemLoudSpeakerAnchor(name, QStringLiteral("System"), kPosition[0], kPosition[1], kPosition[2],
                                          kRotation[1], kRotation[2], kRotation[0], true, false, QEL_FOS_STANDARD_5_1,
                                          QEL_PICKUP_POINTS_2);
}

struct ConversionWindow
{
    std::unique_ptr<QelHomePage> window;
    QelProject *project = nullptr;
    QList<QelShownMessage> shown;
    bool exposed = false;

    // What a case could see of the window as it was built.
    WindowStartingState::AsBuilt asBuilt;

    ConversionWindow()
    {
        SetHooks();
        window.reset(new QelHomePage(nullptr));
        window->resize(1400, 900);
        window->show();
        exposed = QTest::qWaitForWindowExposed(window.get());
        project = window->currentProject;
        PrepareProject();
        asBuilt = WindowStartingState::Take(window.get());
    }

    // Yes to questions, Ok otherwise, every message recorded; help pages
    // and the network never reached.
    void SetHooks()
    {
        QelNetworkCheck::SetHook([] { return false; });
        QelUrlOpener::SetHook([](const QUrl &) { return true; });
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown << message;
            return message.kind == QEL_MESSAGE_QUESTION ? QMessageBox::Yes : QMessageBox::Ok;
        });
    }

    // The venue and the layer "Open"; nothing shown remembered.
    void PrepareProject()
    {
        double limits[6] = {-500, 500, -500, 500, -500, 500};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        if (project)
            NewNamedLayer(project->layerManager, "Open");
        shown.clear();
    }

    // The window as a user leaves it before the next case (see
    // WindowStartingState::Restore), with the venue, the units and the
    // hooks of the start and the layer "Open" in its new project. Fails the
    // case (and names what differs) unless the window is then as it was built.
    void StartNextCase()
    {
        SetHooks();
        QelVenueLimiter::DeleteLimiterInstance();
        QelUnitManager::ResetToDefaults();
        project = WindowStartingState::Restore(window.get(), asBuilt);
        PrepareProject();
        WindowStartingState::Check(window.get(), asBuilt);
    }

    ~ConversionWindow()
    {
        window.reset();
        QelProjectManager::DeleteInstance();
        QelVenueLimiter::DeleteLimiterInstance();
        QelUnitManager::ResetToDefaults();
        QelMessageBox::SetHook({});
        QelUrlOpener::SetHook({});
    }

    ConversionWindow(const ConversionWindow &) = delete;
    ConversionWindow &operator=(const ConversionWindow &) = delete;

    QelLayer *Open() const { return project ? project->layerManager->GetLayerWithName("Open") : nullptr; }

    // The loudspeaker system filed under name in the project's objects, or null.
    QelSystemObject *System(const QString &name) const
    {
        return dynamic_cast<QelSystemObject *>(project->loudspeakerObjects.value(name, nullptr));
    }

    // Inserts an array of the kind ("flown", "ps", "nps") named name on
    // "Open", its record filed as the insert pages file it (a fan around
    // the cabinet reference); its object, or null when the project refused it.
    QelSystemObject *InsertArray(const QString &kind, const QString &name, const QStringList &models,
                                 const QList<double> &splays, int reference = 0)
    {
        if (models.isEmpty() || !Open())
            return nullptr;
        const QString layer = Open()->GetGUID();
        const QList<bool> lines = AlternateLines(models.size());
        QList<double> negated;
        for (double v : splays)
            negated << -v;
        bool inserted = false;
        if (kind == QLatin1String("flown")) {
            project->flownArrays.insert(name, new QelFlownLoudSpeakerArray(SystemAnchor(name),
                                                                           new QelFlownLoudSpeakerAnchor(true, 0.0, layer),
                                                                           Cabinets(models, splays), {}));
            inserted = project->AddLoudSpeaker(kPosition, kRotation, models, negated, "Open", true, name, true, lines,
                                               0, 0, 0, {}, false, 0, QEL_SPEAKER_FLOWN);
        } else if (kind == QLatin1String("ps")) {
            QelSystemLoudSpeakerAnchor *anchor = SystemAnchor(name);
            anchor->setSpeakerIndex(reference);
            project->AddPSArrayToMapList(new QelPointSourceLoudSpeakerArray(
                anchor, new QelPointSourceLoudSpeakerAnchor(true, 0.0, layer, QString()), Cabinets(models, splays),
                {}));
            // The builder takes the angles before the reference as filed.
            for (int i = 0; i < reference && i < negated.size(); ++i)
                negated[i] = splays[i];
            inserted = project->AddPSLoudSpeaker(kPosition, kRotation, models, negated, "Open", true, name, true,
                                                 lines, 0, 0, 0, {}, reference, false, true, 0);
        } else {
            QelSystemLoudSpeakerAnchor *anchor = SystemAnchor(name);
            anchor->setSpeakerIndex(reference);
            project->AddNPSArrayToMapList(new QelNPointSourceLoudSpeakerArray(
                anchor, new QelNPointSourceLoudSpeakerAnchor(true, 0.0, layer, QString()), Cabinets(models, splays),
                {}));
            inserted = project->AddNPSLoudSpeaker(kPosition, kRotation, models, negated, "Open", true, name, true,
                                                  lines, 0, 0, 0, {}, reference, false, true, 0);
        }
        return inserted ? System(name) : nullptr;
    }
};
