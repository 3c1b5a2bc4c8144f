// The rules by which a cabinet of a loudspeaker system counts as fed by a
// processor, shared by processor renaming, the link questions of the
// response viewer and the prediction-readiness test, so that they can never
// disagree. Static only; reads the project and the rig registry, changes
// nothing. GUI thread.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

class QelDeviceConfigurationSettings;
class QelOutputChannel;
class QelProject;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;

class QelProcessorLinks
{
public:
    // The seven system maps, in the order processor links are searched.
    enum MapKind { FLOWN, SINGLE, KOL, GROUND_STACKED, POINT_SOURCE, N_POINT_SOURCE, GRADIENT };
    struct SystemMap {
        MapKind kind;
        const QMap<QString, QelSystemLoudSpeakerArray *> *map;
    };

    QelProcessorLinks() = delete;

    // The records stay writable: only the maps are read.
    static QVector<SystemMap> SearchOrder(const QelProject &project);

    // A model the rig registry knows as a rigging frame; a model it does not
    // know is no frame.
    static bool IsRiggingFrame(const QString &model);
    // The processor's output of that label ("Single Beam", "Upper Beam" and
    // "Lower Beam" name the beam outputs); null when the processor or the
    // output is missing.
    static QelOutputChannel *OutputOf(const QelDeviceConfigurationSettings *processor, const QString &label);
    // The cabinets whose processor links count, in order: every cabinet but a
    // flown array's first when that one is a rigging frame. Null entries are
    // left out.
    static QList<QelSystemLoudSpeakerElement *> LinkCabinets(const QelSystemLoudSpeakerArray *array, MapKind kind);
    // The processor that feeds a cabinet: its own processor name, except that
    // "Direct" on a column array stands for the processor named like the array.
    static QString FeedingProcessor(const QelSystemLoudSpeakerElement *cabinet, const QString &arrayName,
                                    MapKind kind);
    // Whether the cabinet is linked (the one rule of QelSystemLoudSpeakerElement)
    // and fed by the named processor.
    static bool IsFedBy(const QelSystemLoudSpeakerElement *cabinet, const QString &arrayName, MapKind kind,
                        const QString &processorName);
    // Whether any link cabinet of the array is fed by the named processor.
    static bool ArrayIsFedBy(const QelSystemLoudSpeakerArray *array, const QString &arrayName, MapKind kind,
                             const QString &processorName);
    // Whether any system of the project, shown or not, is fed by it.
    static bool AnySystemFedBy(const QelProject &project, const QString &processorName);
};
