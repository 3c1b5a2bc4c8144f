// Turning an inserted loudspeaker array into other systems made of its
// cabinets: every cabinet a single loudspeaker of its own, or a gradient
// (cardioid) column a flown array of the facing variants of its subwoofer.
// The work on the project happens here, without widgets; the main window
// gathers the picked array, is told of each step that concerns its inventory
// and views (Steps), and shows the result. Neither conversion can be undone:
// a finished one empties the project's undo history. Static functions only;
// GUI thread only.
#pragma once

#include "Graphics/QelObjectTypes.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector3D>

#include <functional>

class QelProject;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;
class QelSystemObject;

class QelArrayConversion
{
public:
    enum Status {
        // The systems were made and the array deleted.
        CONVERTED,
        // No record of that name in the kind's map; nothing changed.
        ARRAY_NOT_FOUND,
        // The array's layer is gone; nothing changed.
        LAYER_MISSING,
        // The project made no scene object for the new system(s); what was
        // filed for them is taken back and the array stays.
        REFUSED
    };

    // What the window does between the steps; each may be left empty.
    struct Steps
    {
        // A new system's record is filed (and, for a single loudspeaker, its
        // electrical totals set): its inventory row. layerVisible is its layer's.
        std::function<void(const QString &name, bool layerVisible)> recorded;
        // A new system's scene object exists, the markers re-applied.
        std::function<void(QelSystemObject *object)> created;
        // A record filed for a new system was taken back again because the
        // project refused its scene object: its inventory row goes too.
        std::function<void(const QString &name)> withdrawn;
        // The converted array is deleted.
        std::function<void()> arrayDeleted;
    };

    struct Result
    {
        Status status = ARRAY_NOT_FOUND;
        // The systems made (records, scene objects), in cabinet order.
        QStringList made;
        // Systems whose record was filed and taken back again (a refused
        // scene object, a name already taken).
        QStringList withdrawn;
    };

    // The model a cabinet of a flown or ground-stacked array carries as a
    // single loudspeaker: a facing or slot variant of a subwoofer family gives
    // its family's model, every other model itself.
    static QString IndividualModel(const QString &model);

    // Whether the cabinet becomes a system of its own: its model has rigging
    // constraints and is not a rigging frame.
    static bool IsEligibleCabinet(const QelSystemLoudSpeakerElement *cabinet);

    // Replaces the array of the kind (flown, ground-stacked, point source,
    // N-point source or gradient) filed under name by one single loudspeaker
    // per eligible cabinet i, named names[i] at positions[i] and aimed by
    // rotations[i] (rotations about x, y and z in degrees, as the project's
    // conversion preparation hands them out), fed by the cabinet's processor
    // output, on the array's layer. Then deletes the array and clears the
    // undo history. The array's object must be the one picked.
    static Result ToIndividual(QelProject &project, QEL_SPEAKER_TYPE kind, const QString &name,
                               const QList<QVector3D> &positions, const QList<QString> &names,
                               const QList<QVector3D> &rotations, const Steps &steps = Steps());

    // The flown array's cabinets for a gradient's (frame first): element k
    // from gradient element k, the facing variant that its place in the
    // gradient pattern asks for; counts gets the number of cabinets per model,
    // the frame included. A frame outside the converting families gives no
    // elements. The caller owns the new elements.
    static void GetSystemElementsForFlown(QList<QelSystemLoudSpeakerElement *> &elements,
                                          const QList<QelSystemLoudSpeakerElement *> &gradient,
                                          QMap<QString, int> &counts);

    // The name a gradient's flown array gets.
    static QString FlownName(const QString &gradientName);

    // Replaces the gradient array filed under name by a flown array of its
    // frame and the facing variants of its subwoofer, named FlownName, hung
    // where the gradient hangs (from its rear reference when the gradient is
    // not front-facing), picked and highlighted; then deletes the gradient and
    // clears the undo history. The gradient's object must be the one picked.
    static Result GradientToFlown(QelProject &project, const QString &name, const Steps &steps = Steps());
};
