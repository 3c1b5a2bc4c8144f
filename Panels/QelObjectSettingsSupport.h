// What the object-settings panels of groups and microphones share: the
// active project, the factors between metres and the display unit, the
// position caption, finding a group by name, the preview copy of a group in
// the borrowed preview view, and the one-shot Tab wrap of a panel's last
// field. GUI thread only.
#pragma once

#include <QString>

#include <initializer_list>

class QBoxLayout;
class QelCustomDoubleSpinBox;
class QComboBox;
class QEvent;
class QObject;
class QWidget;
class QelLayer;
class QelModelSpaceView;
class QelObject;
class QelPrimitiveProperties;
class QelProject;

namespace QelObjectSettingsSupport {

QelProject *ActiveProject();

// Metres to the current distance unit, and back.
double ToDisplay();
double ToMetres();

// Slot 0..2 the position (metres), 3..5 the rotation about x, y, z (degrees).
float RecordValue(const QelPrimitiveProperties &record, int slot);
void SetRecordValue(QelPrimitiveProperties &record, int slot, float value);

// Whether the object's record with that slot replaced would place it inside
// the venue; the record is left as it was.
bool IsValidWith(QelObject *object, int slot, float value);

// "Reference Point Position (" + the current distance unit's abbreviation + ")".
QString PositionCaption();

// The group of systems of that name on any layer: a group holding a
// loudspeaker when loudspeakers, else a group of microphones only. Groups stay
// out of the project's name maps, so the layers are the place to look.
QelObject *FindSystemGroup(QelProject *project, const QString &name, bool loudspeakers);

// Fills the combo with the project's layer names with its signals blocked;
// the layer's name becomes current when listed. False when it is not listed.
bool FillLayers(QComboBox *combo, QelProject *project, const QelLayer *current);

// Puts the view into the panel's layout (out of whichever panel held it),
// empties its renderer and shows it.
void AttachPreview(QelModelSpaceView *view, QBoxLayout *layout);
void AddActors(QelModelSpaceView *view, QelObject *object);
void RemoveActors(QelModelSpaceView *view, QelObject *object);
void Render(QelModelSpaceView *view);
// Fits the view's camera to the object; zoomIn brings it four times closer.
void Zoom(QelModelSpaceView *view, QelObject *object, bool zoomIn);
// Colours the object's main actor with the layer's colour.
void ColourWithLayer(QelObject *object, QelLayer *layer);

// The layer move of a settings panel: the object goes to the layer of that
// name (recoloured, with its preview copy), the views are drawn again and the
// move is recorded for undo. The layer entered; null when nothing moved (no
// project, no such layer, the same layer).
QelLayer *MoveToLayer(QelObject *object, QelObject *preview, const QString &layerName, QelModelSpaceView *view);
// After undo or redo: the preview copy and the combo follow the object's layer.
void FollowLayer(QelObject *object, QelObject *preview, QComboBox *combo, QelModelSpaceView *view);

// A new, unnamed copy of the group for the view (the caller's): the group's
// mesh, record, layer, representation and reference point, placed like the
// group.
QelObject *BuildGroupPreview(QelObject *group, QelModelSpaceView *view);

// The preview copy takes the group's transform, then the position typed
// (metres) and, when given, the rotations (degrees), and is placed so.
void FollowFields(QelObject *group, QelObject *copy, const double *metres, const double *degrees);

// The Tab wrap: a Tab event (shortcut override, press or release) on last
// marks the wrap and is consumed; the next Tab event moves the focus to
// target with the reason "other" and is consumed too. True when consumed.
bool HandleTabWrap(QObject *watched, QEvent *event, QObject *last, bool &pending, QWidget *target);

// Marks the panel's central widget for IsCentralWidgetEnter and lets filter watch it.
void MarkCentralWidget(QWidget *central, QObject *filter);
// The keyboard focus goes through the widgets in the order given.
void ChainFocus(std::initializer_list<QWidget *> widgets);

// The venue check of a typed position (metres): outside, the warning is
// shown, the field gets shown back (signals blocked) and the focus. True
// when refused.
bool RefuseOutsideVenue(const double *point, QelCustomDoubleSpinBox *field, double shown);
// A value the object's own test refused: the field gets shown back (signals
// blocked) and the same warning is shown.
void RefuseInvalid(QelCustomDoubleSpinBox *field, double shown);
// The three position fields in metres, the edited axis at value (display unit).
void TypedPoint(QelCustomDoubleSpinBox *const fields[3], int axis, double value, double *point);

// True for the pointer entering a widget marked "CentralWidget".
bool IsCentralWidgetEnter(QObject *watched, QEvent *event);

} // namespace QelObjectSettingsSupport
