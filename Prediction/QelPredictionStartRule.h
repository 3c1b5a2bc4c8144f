// How the main window judges a request for a prediction: which checks a start
// runs (by the central tab in focus, the detached pages and whether the
// response viewer's automatic paths asked), which refusal wins, and what the
// viewer's automatic prediction does with the readiness it finds. Free of
// widgets and of the project, so the window's slots only gather the inputs and
// show the outcome. Readiness values are those of QelPredictStatus: 0 ready,
// 1 no loudspeaker, 2 no plane, 3 no microphone, 4 not linked, 5 inactive.
#pragma once

#include <functional>

class QString;

class QelPredictionStartRule
{
public:
    QelPredictionStartRule() = delete;

    enum Refusal {
        NoRefusal = 0,
        WrongTab,
        NoLoudspeaker,
        NoPlane,
        NotLinked,
        CorruptNoise
    };

    struct StartInput {
        // 0 "Model View", 1 "Object Settings", 2 "Processor Settings", 3 "Measurement View".
        int tabInFocus = 0;
        bool modelViewFloating = false;
        bool viewerFloating = false;
        // The response viewer's automatic paths asked for this start.
        bool armed = false;
        int status = 0;
        bool brandedNoise = false;
        // Asked only when the branded noise has to be compared.
        std::function<bool()> noiseIntact;
        // The flavour of the previous prediction, kept when no check runs.
        bool pressureMapBefore = true;
    };

    struct StartVerdict {
        Refusal refusal = NoRefusal;
        bool measurementChecks = false;
        bool modelChecks = false;
        // The run, when not refused, computes the pressure map.
        bool pressureMap = true;
    };

    static StartVerdict JudgeStart(const StartInput &input);
    // The message a refusal shows; empty for none.
    static QString RefusalText(Refusal refusal);
    // The corrupted noise is critical, every other refusal a warning.
    static bool IsCritical(Refusal refusal) { return refusal == CorruptNoise; }

    enum AutoAction { AutoNothing = 0, AutoPredict, AutoClear, AutoDefaultGraphs };

    struct AutoInput {
        bool viewerInFocus = false;
        bool viewerFloating = false;
        bool channelChanged = false;
        // A microphone or processor was just inserted.
        bool inserted = false;
        bool armed = false;
        // 0: the viewer shows no channel.
        int channelIndex = 0;
    };

    // predictable(channelChanged) evaluates the readiness again and says
    // whether a prediction may run; status() reads the readiness it left.
    static AutoAction JudgeAuto(const AutoInput &input, const std::function<bool(bool)> &predictable,
                                const std::function<int()> &status);
};
