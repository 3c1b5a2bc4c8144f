// Writer and reader of "project.xml", the project part of a project file:
// everything of a design that is not a scene object, a loudspeaker system, a
// microphone record or a processor configuration (units, atmosphere, grid and
// venue limits, display and viewer settings, the prediction band, project
// properties, appearance, markers and the ground plane), below the root
// "KELD3D", one section per concern. Made anew for one save, one open or one
// format check, and then discarded; keeps only the name it was made with. GUI
// thread only: reading sets the process-wide units and venue limits.
#pragma once

#include "Application/QelBoundedXML.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QByteArray;
class QDomDocument;
class QDomElement;
class QXmlStreamWriter;
class QelProject;

class QelProjectXMLParser
{
public:
    // name: what a project without a name is called when it is saved.
    explicit QelProjectXMLParser(const QString &name = QString());

    // Writes the whole part through a temporary file that replaces the file at
    // path only when every byte was written. False, with the previous file
    // untouched and the reason in *error (when given) and the log, on any
    // file or stream error.
    bool SaveXMLFile(QelProject &project, const QString &path, QString *error = nullptr);
    // Reads the part into the project. False, logged at level 0, when the
    // file cannot be opened, is not well-formed XML, goes past the limits of
    // QelBoundedXML or its top element is not "KELD3D": the project and the
    // process-wide state are then unchanged. Values that do not parse or
    // sections that are missing are not failures.
    bool ReadXMLData(QelProject &project, const QString &path);
    // ReadXMLData on the bytes of a part.
    bool ReadXMLBytes(QelProject &project, const QByteArray &bytes);
    // What the last read could not rebuild although the part was readable
    // (a layer, a drawing, an impossible count), one text each naming its
    // section; also logged at level 0.
    QStringList UnreadableSections() const { return unreadable; }

    // True when the file is well-formed XML within the limits of
    // QelBoundedXML and its top element is KELD3D.
    bool IsValidKELD3DProject(const QString &path);

    // The root element with every section of the project, in the part's
    // order, lengths in the unit manager's current distance unit. Writes no
    // document start or end; stream errors are left on xml.
    static void WriteRoot(QelProject &project, QXmlStreamWriter &xml);

private:
    // The unit manager's index of metres, the unit lengths are kept in.
    static const int METRES = 2;

    // ---- Sections, grouped as the part groups them. Each writer writes its
    // sections whole, in the part's order; each reader takes the root (null
    // when the document has none) and applies its sections in reading order.
    // From "units" to "projectProperties"; f converts metres to the current
    // distance unit.
    static void WriteSettingsSections(QelProject &project, QXmlStreamWriter &xml, double f);
    static void WriteDeviceConfigurationSection(QXmlStreamWriter &xml);
    // "layers": the layers in the manager's order, drawing layers with their
    // drawing's file, unit, extents switch and sublayer states.
    static void WriteLayersSection(QelProject &project, QXmlStreamWriter &xml);
    // "layerSnapshots": the layer memories in name order.
    static void WriteLayerSnapshotsSection(QelProject &project, QXmlStreamWriter &xml);
    // "microphone", "activeLayerName", "workspaceSettings" and "microphones".
    static void WriteWorkspaceSections(QelProject &project, QXmlStreamWriter &xml);
    // "viewPoints": the view manager's viewport state and every view that is
    // not a standard view, in creation order.
    static void WriteViewPointsSection(QelProject &project, QXmlStreamWriter &xml);
    // From "appearance" to "groundPlane".
    static void WriteAppearanceSections(QelProject &project, QXmlStreamWriter &xml);
    // The sections of a parsed part, in reading order; false, logged, when
    // the part could not be parsed (error says why).
    bool ReadDocument(QelProject &project, bool parsed, const QDomDocument &document, const QString &error);
    // "units" to "measurementViewer": sets the process-wide units and venue
    // limits, converting the lengths read from the distance unit read to
    // metres. Venue limits that are no finite numbers or no box (a minimum
    // not below its maximum) keep the limits the venue has, and are named in
    // unreadable.
    static void ReadSettingsSections(QelProject &project, const QDomElement &root, QStringList &unreadable);
    // "predictionToolBar" with "electricalConsumption", then "projectProperties".
    static void ReadToolBarAndPropertiesSections(QelProject &project, const QDomElement &root);
    // The camera-points switch of "workspaceSettings"; the microphone lists'
    // layer indexes are only checked (the microphone part holds the
    // records), and the active layer's name is never read.
    static void ReadWorkspaceSettings(QelProject &project, const QDomElement &root);
    // Makes every stored view through the view manager and hands it to the
    // canvas manager; returns how many saved cameras it made.
    static int ReadViewPointsSection(QelProject &project, const QDomElement &root, QStringList &unreadable);
    static void ReadAppearanceSections(QelProject &project, const QDomElement &root);
    // The bounds the part is read with: the layers of the layer section are
    // counted while it is read, and a section of more than a project may
    // hold is left out of the tree (told in leftOut).
    static QelBoundedXML::Bounds ReadBounds(QVector<QelBoundedXML::LeftOutRecord> *leftOut);
    // Rebuilds the layers and their drawings, then makes "Layer 0" current.
    // A layer section left out while the part was read (in leftOut) is named
    // in unreadable, and no layer is read.
    static void ReadLayersSection(QelProject &project, const QDomElement &root, QStringList &unreadable,
                                  const QVector<QelBoundedXML::LeftOutRecord> &leftOut = {});
    // Rebuilds the layer memories from every "Snapshot" of the document.
    static void ReadLayerSnapshotsSection(QelProject &project, const QDomDocument &document,
                                          const QDomElement &root, QStringList &unreadable);

    QString name;
    QStringList unreadable;
    QVector<QelBoundedXML::LeftOutRecord> leftOut;
};
