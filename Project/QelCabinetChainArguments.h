// A loudspeaker builder's arguments in the form the cabinet chain reads: one
// element per model, its splay text the record's value (the builder's angle
// negated, at full precision) and its centre-line flag, and an anchor with the
// position, rotation, centre-line flag and anchor point. The chain then builds
// an inserted system exactly as the scene object's rebuild from its inventory
// record will.
//
// One per builder call; the elements and the anchor live as long as it does.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QelCabinetChain;
class QelSystemLoudSpeakerAnchor;
class QelSystemLoudSpeakerElement;

class QelCabinetChainArguments
{
public:
    // builder names the operation in the log line of a refusal (for example
    // "QelProject::AddGSLoudSpeaker"). A null position or rotation reads as
    // zeros; rotation is about x, y and z (roll, tilt, toe).
    QelCabinetChainArguments(const char *builder, const double *position, const double *rotation,
                             const QStringList &models, const QList<double> &splayAngles,
                             const QList<bool> &elementCenterLines, const QString &name, bool isCenterLine,
                             int anchorPointIndex);
    ~QelCabinetChainArguments();
    QelCabinetChainArguments(const QelCabinetChainArguments &) = delete;
    QelCabinetChainArguments &operator=(const QelCabinetChainArguments &) = delete;

    // False when there are fewer splay angles or centre-line flags than
    // models: a level-0 line says so and no element is made.
    bool IsComplete() const { return complete; }
    // A chain over the elements and the anchor.
    QelCabinetChain Chain() const;
    // The position, three doubles.
    const double *Position() const { return position; }

private:
    double position[3] = {0.0, 0.0, 0.0};
    bool complete = false;
    std::vector<std::unique_ptr<QelSystemLoudSpeakerElement>> cabinets;
    QList<QelSystemLoudSpeakerElement *> elements;
    std::unique_ptr<QelSystemLoudSpeakerAnchor> anchor;
};
