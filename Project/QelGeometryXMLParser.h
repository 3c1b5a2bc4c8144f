// Writer and reader of "geometry.xml", the geometry part of a project file:
// one "Geometry" element per venue object (primitives, modifier results,
// groups, free drawings and multilevel visual aids) below the root
// "Geometries". A modified object's shape in its own frame is kept beside the
// part as a BRep side file named by the object's identity. Reading turns each
// element into a property record plus per-face lists and has the project
// re-create the object from them. Made anew for one save or one open and then
// discarded. GUI thread only.
//
// Identities, names and counts read from a file are outside input: a side
// file is only ever named by a braced UUID or by a name cleaned of every
// separator, and only inside the folder of the part.
#pragma once

#include <QString>
#include <QStringList>

class QDomElement;
class QXmlStreamWriter;
class QelObject;
class QelProject;
class TopoDS_Shape;
class vtkPolyData;

class QelGeometryXMLParser
{
public:
    // Writes the whole part through a temporary file that replaces the file
    // at path only when every byte was written, and the side files of the
    // modified objects into the part's folder. False, with the reason in
    // *error (when given) and the log, on any file or stream error and when
    // a side file could not be written: the save must not report success
    // without the shapes.
    bool SaveXMLFile(QelProject &project, const QString &path, QString *error = nullptr);
    // Re-creates the venue objects of the part in the project. False, logged
    // at level 0, when the file cannot be opened or is not well-formed XML:
    // nothing is built then. Side files that could not be read are logged at
    // level 0 and their names appended to *unreadable (when given); objects
    // outside the venue limits are left out with one warning for all.
    bool ReadXMLData(QelProject &project, const QString &path, QStringList *unreadable = nullptr);

    // The root "Geometries" with every venue object of the project in the
    // layer manager's insertion order, lengths in the unit manager's current
    // distance unit; side files go into folder. Writes no document start or
    // end. False, with the reason in *error, when a side file failed (the
    // elements are all written all the same).
    static bool WriteRoot(QelProject &project, QXmlStreamWriter &xml, const QString &folder, QString *error);
    // One "Geometry" element for the object; false as WriteRoot.
    static bool SaveGeometry(QelObject *object, QXmlStreamWriter &xml, const QString &folder, QString *error);
    // The "Polydata" subtree of the data (points converted to the current
    // distance unit); nothing for null.
    static void SaveModifiedObjectPolyData(QXmlStreamWriter &xml, vtkPolyData *data);
    // The surface a "Polydata" subtree holds, points converted to metres
    // from the current distance unit, into data. False, data left empty,
    // for a subtree that is no surface: a point that is not a number, a
    // point id outside the points, a cell count the lists do not add up to,
    // a point array of another length, or no points at all.
    static bool ReadModifiedObjectPolyData(const QDomElement &polydata, vtkPolyData *data);

    // The object's name without the characters that may not form the
    // fallback side-file name (separators, punctuation, blanks); the file is
    // the result followed by ".brep".
    static QString CleanedShapeName(const QString &objectName);
    // The side file at path, replaced only when completely written. False,
    // with the reason in *error, for an empty shape and on any failure of the
    // shape kernel or the file.
    static bool WriteShapeFile(const TopoDS_Shape &shape, const QString &path, QString *error);
    // The shape held in the side file at path. False, with the reason in
    // *error and shape left as it was, when the file is missing, unreadable
    // or holds no shape.
    static bool ReadShapeFile(const QString &path, TopoDS_Shape &shape, QString *error);
};
