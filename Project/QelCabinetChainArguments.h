// A loudspeaker builder's arguments in the form the cabinet chain reads: one
// element per model, its splay text the record's value (the builder's angle,
// negated as the input says, at full precision) and its centre-line flag, and an anchor with the
// position, rotation, centre-line flag and anchor point. The chain then builds
// an inserted system exactly as the scene object's rebuild from its inventory
// record will.
//
// One per builder call; the elements and the anchor live as long as it does.
// BuildCabinetChainSystem below is the frame every loudspeaker builder of
// QelProject runs in.
#pragma once

#include "Systems/QelCabinetChain.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QelSystemLoudSpeakerAnchor;
class QelSystemLoudSpeakerElement;

// What every loudspeaker builder is given besides its own choices. It refers
// to the builder's arguments and lives no longer than the builder's call.
struct QelCabinetChainInput
{
    // Names the builder in its trace and refusal lines, for example
    // "QelProject::AddGSLoudSpeaker".
    const char *builder;
    // Null reads as zeros; rotation is about x, y and z (roll, tilt, toe).
    const double *position;
    const double *rotation;
    const QStringList &models;
    const QList<double> &splayAngles;
    const QList<bool> &elementCenterLines;
    const QString &name;
    bool isCenterLine;
    int anchorPointIndex;
    bool isLoudspeaker;
    // The record keeps the splays before this index as the builder gives
    // them and the others negated (the left side of a point source).
    int unnegatedBefore = 0;
    // The array builders (point source, N-point source, gradient) log why
    // they refuse what the chain built and write their end line only for an
    // inserted system; the flown and ground-stack builders refuse such a
    // chain silently and write it whatever the insertion gives.
    bool arrayBuilder = false;
};

class QelCabinetChainArguments
{
public:
    // A level-0 line naming the builder says so when there are fewer splay
    // angles or centre-line flags than models; no element is made then.
    explicit QelCabinetChainArguments(const QelCabinetChainInput &input);
    ~QelCabinetChainArguments();
    QelCabinetChainArguments(const QelCabinetChainArguments &) = delete;
    QelCabinetChainArguments &operator=(const QelCabinetChainArguments &) = delete;

    bool IsComplete() const { return complete; }
    // A chain over the elements and the anchor, for a loudspeaker or not as
    // the input says.
    QelCabinetChain Chain() const;
    // The position, three doubles.
    const double *Position() const { return position; }

private:
    double position[3] = {0.0, 0.0, 0.0};
    bool complete = false;
    bool isLoudspeaker = true;
    std::vector<std::unique_ptr<QelSystemLoudSpeakerElement>> cabinets;
    QList<QelSystemLoudSpeakerElement *> elements;
    std::unique_ptr<QelSystemLoudSpeakerAnchor> anchor;
};

// The level-0 line of a builder's refusal: "Exception occured in <builder> <why>".
void LogBuilderRefusal(const char *builder, const QString &why);

// A builder's walk over the chain; nullopt when the builder refuses its own
// choices (it logs why).
using QelCabinetChainBuild = std::function<std::optional<QelCabinetChainResult>(QelCabinetChain &chain)>;
// Hands the whole system the walk built to the project at position; false
// when the project refuses it.
using QelCabinetChainInsert = std::function<bool(QelCabinetChainResult &result, const double *position)>;

// The frame of every loudspeaker builder: the trace line "Add Loudspeaker...
// Method <builder> Start"; false for no models or short lists; the walk over
// the arguments' chain; false, with everything built released and no end
// line, when nothing was built or a cabinet has no mesh; else the insertion
// and the end line "Add Loudspeaker... Method <builder> End". Every exception
// gives a refusal line (its message as the reason) and false.
bool BuildCabinetChainSystem(const QelCabinetChainInput &input, const QelCabinetChainBuild &build,
                             const QelCabinetChainInsert &insert);
