// The mirror image of a multilevel visual aid: what the visual-aid insert
// page needs to build it anew (its levels, a fresh name, its place and its
// turns), worked out from the aid without changing it. Static functions only,
// without widgets. GUI thread only.
#pragma once

#include "Graphics/QelObjectTypes.h"

#include <QList>
#include <QString>

class QelObject;
class QelProject;

class QelVisualAidMirror
{
public:
    struct Copy
    {
        // False when the mirrored aid would leave the model view's axis
        // limits; nothing else is filled then.
        bool valid = false;
        // Per level: distance, elevation (degrees) and width, lengths in the
        // current distance unit.
        QList<double> levels;
        QString name;
        // The aid's reference point, mirrored, in the current distance unit.
        double position[3] = {0.0, 0.0, 0.0};
        double rotationZ = 0.0;
        double rotationX = 0.0;
    };

    // The warning shown when the copy would leave the axis limits.
    static QString OutsideLimitsText();

    // The default name of the next aid: "Multilevel Visual Aid " and the
    // number of free drawings in the project plus one.
    static QString NextName(const QelProject &project);

    // The copy of the aid mirrored along the axis; flip (the side bar's
    // flip-object status) turns the copy as a mirror image would be turned.
    // The aid itself is left exactly as it was.
    static Copy Mirror(const QelProject &project, QelObject &aid, QEL_Mirror_Axis axis, bool flip);
};
