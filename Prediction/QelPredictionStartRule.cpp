/*
 * Decides from plain values whether a prediction may start and what the viewer's automatic path
 * does next. JudgeStart runs the measurement checks, then the model checks, and stops at the first
 * refusal; its verdict also says whether the run computes the pressure map, and RefusalText words
 * the refusal. JudgeAuto evaluates the readiness through its callbacks and turns it into an
 * action. No state is kept between calls.
 */
#include "Prediction/QelPredictionStartRule.h"

#include <QString>

namespace {

// The readiness values the checks test (QelPredictStatus).
constexpr int statusReady = 0;
constexpr int statusNoLoudspeaker = 1;
constexpr int statusNoPlane = 2;
constexpr int statusNoMicrophone = 3;
constexpr int statusNotLinked = 4;

} // namespace

QelPredictionStartRule::StartVerdict QelPredictionStartRule::JudgeStart(const StartInput &input)
{
    StartVerdict verdict;
    verdict.pressureMap = input.pressureMapBefore;
    // A refused start changes nothing, also not the flavour the measurement
    // checks had chosen before the model checks refused.
    const auto refuse = [&verdict, &input](Refusal refusal) {
        verdict.refusal = refusal;
        verdict.pressureMap = input.pressureMapBefore;
        return verdict;
    };
    const int tab = input.tabInFocus;
    if ((tab == 1 || tab == 2) && !input.armed && !input.modelViewFloating)
        return refuse(WrongTab);
    // This block and the next can both run for one start: with tab 3 in focus, a floating model
    // view and no arming, the model checks come last and the flavour ends as the pressure map.
    if (tab == 3 || (input.viewerFloating && input.armed)) {
        verdict.measurementChecks = true;
        if (input.status == statusNoLoudspeaker)
            return refuse(NoLoudspeaker);
        if (input.status == statusNotLinked)
            return refuse(NotLinked);
        // A copy that cannot be compared is no proof of an intact noise.
        if (input.brandedNoise && !(input.noiseIntact && input.noiseIntact()))
            return refuse(CorruptNoise);
        verdict.pressureMap = false;
    }
    if ((tab == 0 || input.modelViewFloating) && !input.armed) {
        verdict.modelChecks = true;
        if (input.status == statusNoLoudspeaker)
            return refuse(NoLoudspeaker);
        if (input.status == statusNoPlane)
            return refuse(NoPlane);
        if (input.status == statusNotLinked)
            return refuse(NotLinked);
        verdict.pressureMap = true;
    }
    // An armed start on tab 1 without a floating viewer passes both blocks unchecked and keeps the
    // previous flavour.
    return verdict;
}

QString QelPredictionStartRule::RefusalText(Refusal refusal)
{
    switch (refusal) {
    case WrongTab: return QStringLiteral("Prediction can not be performed in current tab");
    case NoLoudspeaker: return QStringLiteral("Loudspeaker is required to perform prediction");
    case NoPlane: return QStringLiteral("Prediction Plane is required to perform prediction");
    case NotLinked: return QStringLiteral("Loudspeaker is either not linked to processor or processor channel is mute");
    case CorruptNoise: return QStringLiteral("Vorl file is corrupted. Vorl SPL can not be calculated");
    case NoRefusal: break;
    }
    return QString();
}

QelPredictionStartRule::AutoAction QelPredictionStartRule::JudgeAuto(const AutoInput &input,
                                                                     const std::function<bool(bool)> &predictable,
                                                                     const std::function<int()> &status)
{
    if (!input.viewerInFocus && !input.viewerFloating)
        return AutoNothing;
    if (input.channelChanged) {
        if (predictable(true))
            return AutoPredict;
    } else if (input.inserted) {
        if (predictable(true))
            return AutoPredict;
    } else if (input.armed) {
        if (predictable(false))
            return AutoPredict;
    }
    // Read only now, because predictable may have changed the readiness. If that is ready, a
    // prediction runs even after predictable said no.
    const int now = status();
    if (now == statusReady)
        return AutoPredict;
    if (input.channelIndex == 0)
        return AutoClear;
    // After a channel change any status left gives the default graphs; otherwise 1 to 4 do, and 5
    // clears the viewer.
    if (input.channelChanged || now == statusNoMicrophone || now == statusNoLoudspeaker || now == statusNoPlane ||
        now == statusNotLinked)
        return AutoDefaultGraphs;
    return AutoClear;
}
