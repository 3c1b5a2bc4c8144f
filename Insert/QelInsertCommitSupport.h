// Steps the insert pages' commits share: the active project, the distance
// factors between the current unit and metres, a message without title, the
// layers found by name or identity, the redraw of the model views, and the
// anchor position of an inserted array taken from its preview object.
// Free functions on the GUI thread; they own nothing.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QelLayer;
class QelProject;
class QelSystemObject;
class QelSystemLoudSpeakerArray;

// The active project; null without one.
QelProject *InsertCommitProject();
// Factors from the current distance unit to metres and back.
double InsertCommitToMetres();
double InsertCommitFromMetres();
// A message of the kind (0 warning, 2 error) with an empty third argument.
void InsertCommitWarn(int kind, const QString &text);
// Tells the user that the project refused the new system for want of a 3D
// model, naming the models of the list without one; silent when every model
// has its mesh (the project has then said why itself).
void InsertCommitRefused(const QStringList &models);
// The models of the list (each once, in order) without a mesh.
QStringList InsertCommitModelsWithoutMesh(const QStringList &models);
// Null without a project, a layer manager, or a layer of that name or identity.
QelLayer *InsertCommitLayerNamed(QelProject *project, const QString &name);
QelLayer *InsertCommitLayerWithId(QelProject *project, const QString &id);
// Every model view drawn again, without a zoom.
void InsertCommitRenderViews();

// Where an array inserted from the preview goes, metres: the preview
// anchor's position, plus the named point of the anchor's code for model;
// for the rear reference point the world position of the preview's reference
// point one cabinet depth of model along the preview's local x. Without a
// preview record the fields (metres) as they are; a model without data adds
// nothing.
void InsertCommitAnchorPosition(QelSystemObject *preview, const QString &model, bool rear, const double *fields,
                                double *out);

// The project's maps of arrays and its loudspeaker objects are keyed by name.
// After a rename: the map's entry moves to newName when it still holds array
// under oldName (true then); the array's scene object, when still filed under
// oldName, takes the new name and moves with it.
bool InsertCommitMoveMapKey(QMap<QString, QelSystemLoudSpeakerArray *> &map, const QString &oldName,
                            const QString &newName, QelSystemLoudSpeakerArray *array);
void InsertCommitMoveObjectKey(QelProject *project, QelSystemLoudSpeakerArray *array, const QString &oldName,
                               const QString &newName);
