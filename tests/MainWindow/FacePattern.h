// Test helper: an object's per-face Prediction or Through states as one
// digit a face ("010000": face 1 alone set), the columns of a geometry row's
// two boxes.
#pragma once

#include "Graphics/QelObject.h"

#include <QString>

enum Column { Prediction = 1, Through = 2 };

inline QString Pattern(QelObject *object, Column column)
{
    QString out;
    for (int face = 0; face < object->GetNumberOfFaces(); ++face)
        out += QString::number(column == Prediction ? object->GetFacePredictionState(face)
                                                    : object->GetFaceThroughState(face));
    return out;
}
