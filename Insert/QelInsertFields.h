// The reference-point and angle fields every array-kind page of the Insert
// Loudspeaker window has under the same names (xRefPos, yRefPos, zRefPos in
// the current distance unit; rollAngle, tiltAngle, toeAngle in degrees), read
// for the records alike. Templates over the page's form; GUI thread only.
#pragma once

#include "Insert/QelInsertCommitSteps.h"
#include "Insert/QelInsertCommitSupport.h"
#include "Insert/QelInsertPreviewPlace.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"

// The fields' reference point, metres.
template <typename Form>
inline void InsertFieldsPosition(const Form *form, double out[3])
{
    const double toMetres = InsertCommitToMetres();
    out[0] = form->xRefPos->value() * toMetres;
    out[1] = form->yRefPos->value() * toMetres;
    out[2] = form->zRefPos->value() * toMetres;
}

// The fields' angles in the order the project takes them: roll, tilt, toe.
template <typename Form>
inline void InsertFieldsRotation(const Form *form, double out[3])
{
    out[0] = form->rollAngle->value();
    out[1] = form->tiltAngle->value();
    out[2] = form->toeAngle->value();
}

// The anchor placed where the fields say (metres).
template <typename Form>
inline void MoveInsertAnchorToFields(QelSystemLoudSpeakerAnchor *anchor, const Form *form)
{
    double at[3];
    InsertFieldsPosition(form, at);
    anchor->setX(at[0]);
    anchor->setY(at[1]);
    anchor->setZ(at[2]);
}

// The anchor placed and turned as the fields say (position in metres).
template <typename Form>
inline void PlaceInsertAnchorAtFields(QelSystemLoudSpeakerAnchor *anchor, const Form *form)
{
    MoveInsertAnchorToFields(anchor, form);
    anchor->setRollAngle(form->rollAngle->value());
    anchor->setTiltAngle(form->tiltAngle->value());
    anchor->setToeAngle(form->toeAngle->value());
}

// The preview anchor's position (metres), or the fields' without a preview
// record: where an applied array's offset is kept against.
template <typename Form>
inline void InsertPreviewOrFieldsPosition(QelSystemObject *preview, const Form *form, double out[3])
{
    if (const QelSystemLoudSpeakerAnchor *anchor = InsertPreviewAnchor(preview)) {
        out[0] = anchor->getX();
        out[1] = anchor->getY();
        out[2] = anchor->getZ();
        return;
    }
    InsertFieldsPosition(form, out);
}

// The fields set from the values read off a record: position, roll, toe, tilt
// and the centre line, in that order, each field reacting as to an edit.
template <typename Form>
inline void ShowInsertAnchorValues(Form *form, const QelInsertAnchorValues &read)
{
    form->xRefPos->setValue(read.x);
    form->yRefPos->setValue(read.y);
    form->zRefPos->setValue(read.z);
    form->rollAngle->setValue(read.roll);
    form->toeAngle->setValue(read.toe);
    form->tiltAngle->setValue(read.tilt);
    form->centreLine->setChecked(read.centreLine);
}
