/*
 * Works out what the project's gradient arrays ask of each processor output and writes it into
 * that output's channel settings. Apply and Adopt both start from the same table of wishes, built
 * by resolving each array's two rows to channel settings and, for the reversed row, looking up the
 * array's delay. Apply then visits every output, so that those without a wish are released, while
 * Adopt touches only the outputs in the table. The table is keyed by raw settings pointers and
 * rebuilt on each call, so it must not outlive the outputs it points to.
 */
#include "Processor/QelGradientSteering.h"

#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorOutputs.h"
#include "Project/QelProject.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QHash>
#include <QList>

#include <cmath>

namespace QelGradientSteering {

namespace {

// What the arrays ask of one output.
struct Wish
{
    bool polarity = false;  // a row drives it
    // Read only when polarity is set; until then the value is just a default.
    bool normal = true;
    QList<double> steering;  // the steering delays of the steered arrays that reverse it
};

// The tolerance scales with b but never falls below 0.0001 ms: for b = 0.5 it is 0.0001, for b =
// 20 it is 0.002.
bool SameMs(double a, double b)
{
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
}

// The output of the processor labelled `label` among those the type offers.
QelChannelSettingsItem *OutputOf(QelProject *project, const QString &processorName, const QString &label)
{
    QelDeviceConfigurationSettings *processor = project->GetProcessorByName(processorName);
    QelOutputProcessingItem *processing = processor ? processor->getOutputProcessing() : nullptr;
    // An empty label is refused here, otherwise a row without an output would match the first
    // output whose label is empty. A non-null processing also implies a non-null processor, which
    // the next step relies on.
    if (!processing || label.isEmpty())
        return nullptr;
    const int outputs = QelProcessorOutputs::Count(processor->getDeviceType());
    for (int k = 0; k < outputs; ++k) {
        QelOutputChannel *channel = processing->GetChannelAt(k);
        QelChannelSettingsItem *settings = channel ? channel->getChannelSettings() : nullptr;
        // With duplicate labels the lowest channel index wins.
        if (settings && settings->getLabel() == label)
            return settings;
    }
    return nullptr;
}

// Every output's wish, in the order of the arrays' names: the first array
// that drives an output sets its polarity.
QHash<QelChannelSettingsItem *, Wish> Wishes(QelProject *project)
{
    QHash<QelChannelSettingsItem *, Wish> wishes;
    for (auto it = project->gradientArrays.cbegin(); it != project->gradientArrays.cend(); ++it) {
        const auto *array = dynamic_cast<const QelGradientLoudSpeakerArray *>(it.value());
        Rows rows;
        // Entries that are null or of another array type fail the cast and ask for nothing.
        if (!array || !ArrayRows(array, rows))
            continue;
        QelChannelSettingsItem *reversed = OutputOf(project, rows.reversedProcessor, rows.reversedOutput);
        QelChannelSettingsItem *plain = OutputOf(project, rows.plainProcessor, rows.plainOutput);
        if (reversed) {
            // The subscript inserts a default wish on first use. Each reference stays inside its
            // own block because inserting the other row's wish may rehash the table and invalidate
            // it.
            Wish &wish = wishes[reversed];
            // A later array cannot overturn the polarity. If the first array has this output in
            // its plain row and the second in its reversed row, the output stays normal.
            if (!wish.polarity) {
                wish.polarity = true;
                wish.normal = false;
            }
            // The delay is collected even when an earlier array has already settled the polarity,
            // so the list can hold several values, in array order.
            const double ms = ArrayDelayMs(array);
            if (array->getSteered() && ms > 0.0)
                wish.steering << ms;
        }
        // When both rows name the same output, the reversed row's wish stands and the plain one is
        // dropped.
        if (plain && plain != reversed) {
            Wish &wish = wishes[plain];
            if (!wish.polarity) {
                wish.polarity = true;
                wish.normal = true;
            }
        }
    }
    return wishes;
}

// The steering an output keeps among those asked of it.
double ChosenMs(const QelChannelSettingsItem *settings, const QList<double> &asked)
{
    if (asked.isEmpty())
        return 0.0;
    // With 4.0 and 6.0 asked, an output already steered at 6.0 keeps 6.0; one that is unsteered or
    // at 5.0 gets 4.0. The stored value is returned rather than the matching request, so a
    // difference within the tolerance does not alter the setting.
    for (double ms : asked)
        if (settings->getIsSteered() && SameMs(ms, settings->getSteeringMs()))
            return settings->getSteeringMs();
    return asked.first();
}

// Calls visit(processor name, settings) for each output that has settings, in the order of
// processorNames and then of channel index. Unknown processors and missing channels are passed
// over.
template <typename Visit>
void ForEachOutput(QelProject *project, Visit visit)
{
    for (const QString &name : project->processorNames) {
        QelDeviceConfigurationSettings *processor = project->GetProcessorByName(name);
        QelOutputProcessingItem *processing = processor ? processor->getOutputProcessing() : nullptr;
        if (!processing)
            continue;
        const int outputs = QelProcessorOutputs::Count(processor->getDeviceType());
        for (int k = 0; k < outputs; ++k) {
            QelOutputChannel *channel = processing->GetChannelAt(k);
            if (QelChannelSettingsItem *settings = channel ? channel->getChannelSettings() : nullptr)
                visit(name, settings);
        }
    }
}

} // namespace

// On false, rows is left as the caller passed it. A null array gives a null anchor and so returns
// early, which is why array can be dereferenced freely further down.
bool ArrayRows(const QelGradientLoudSpeakerArray *array, Rows &rows)
{
    const QelGradientLoudSpeakerAnchor *anchor = array ? array->getGradientAnchor() : nullptr;
    const QList<QelSystemLoudSpeakerElement *> elements =
        array ? array->getLsSystemelement() : QList<QelSystemLoudSpeakerElement *>();
    // Element 0 is not a cabinet, so five elements give a quantity of 4 and cabinet positions 1 to
    // 4.
    const int quantity = elements.size() - 1;
    if (!anchor || quantity < 1)
        return false;
    // Each row as its first cabinet names it (the frame, element 0, drives nothing).
    const QelSystemLoudSpeakerElement *front = nullptr;
    const QelSystemLoudSpeakerElement *rear = nullptr;
    for (int k = 1; k <= quantity; ++k) {
        const QelSystemLoudSpeakerElement *element = elements.at(k);
        if (!element)
            continue;
        const bool facesRear = QelSpeakerSystemMathModel::GradientFacesRear(k, quantity);
        if (facesRear && !rear)
            rear = element;
        if (!facesRear && !front)
            front = element;
    }
    // A missing front cabinet leaves empty names, which OutputOf turns into no output. A missing
    // rear cabinet falls back to the rear processor and output recorded on the array itself.
    const QString frontProcessor = front ? front->getProcessorName() : QString();
    const QString frontOutput = front ? front->getOutputChannel() : QString();
    const QString rearProcessor = rear ? rear->getProcessorName() : array->getRearProcessorName();
    const QString rearOutput = rear ? rear->getOutputChannel() : array->getRearOutputChannel();
    // The normal flag set makes the front row the reversed one.
    const bool frontReversed = anchor->getIsNormal();
    // With the front on output A and the rear on output B, a set flag gives A reversed and B
    // plain; a cleared flag swaps them.
    rows.reversedProcessor = frontReversed ? frontProcessor : rearProcessor;
    rows.reversedOutput = frontReversed ? frontOutput : rearOutput;
    rows.plainProcessor = frontReversed ? rearProcessor : frontProcessor;
    rows.plainOutput = frontReversed ? rearOutput : frontOutput;
    return true;
}

// The model comes from the first cabinet alone, and the quantity from the array's own setting
// rather than from the number of elements. Without a first cabinet the result is 0, which Wishes
// treats as no steering.
double ArrayDelayMs(const QelGradientLoudSpeakerArray *array)
{
    const QList<QelSystemLoudSpeakerElement *> elements =
        array ? array->getLsSystemelement() : QList<QelSystemLoudSpeakerElement *>();
    if (elements.size() < 2 || !elements.at(1))
        return 0.0;
    return QelProductDefinition::BuiltIn().GradientSteeringDelayMs(elements.at(1)->getModel(),
                                                                   QelProject::GetSpeakerval(array->getQuantity()));
}

QStringList Apply(QelProject *project)
{
    QStringList changed;
    if (!project)
        return changed;
    const QHash<QelChannelSettingsItem *, Wish> wishes = Wishes(project);
    ForEachOutput(project, [&](const QString &processor, QelChannelSettingsItem *settings) {
        // Delay and polarity are captured before any write, since the comparison below needs the
        // state the output had on entry.
        const float delay = settings->getDelay();
        const bool normal = settings->getIsPolarityNormal();
        const auto wish = wishes.constFind(settings);
        if (wish != wishes.cend()) {
            // An empty steering list yields 0.0, so a plain-row or unsteered output loses its
            // steering part here while its polarity is still held.
            settings->SetSteeringMs(ChosenMs(settings, wish->steering));
            if (wish->polarity)
                settings->HoldPolarity(wish->normal);
        } else {
            settings->SetSteeringMs(0.0);
            settings->ReleasePolarity();
        }
        // What counts is the resulting delay and polarity, not that a setter was called. The
        // contains check lists a processor once however many of its outputs changed.
        if ((settings->getDelay() != delay || settings->getIsPolarityNormal() != normal)
            && !changed.contains(processor))
            changed << processor;
    });
    return changed;
}

void Adopt(QelProject *project)
{
    if (!project)
        return;
    const QHash<QelChannelSettingsItem *, Wish> wishes = Wishes(project);
    for (auto it = wishes.cbegin(); it != wishes.cend(); ++it) {
        QelChannelSettingsItem *settings = it.key();
        // The first steered array in name order is taken, with no search for a value the output
        // already has as in ChosenMs.
        if (!it->steering.isEmpty())
            settings->AdoptSteeringMs(it->steering.first());
        // The output's polarity before the arrays is not in the file: an
        // output's own polarity is normal until the designer changes it.
        if (it->polarity)
            settings->AdoptPolarityHold(true);
    }
}

} // namespace QelGradientSteering
