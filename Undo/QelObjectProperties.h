// Saved state of one scene object: an operand of an undo action, the input
// of object re-creation and what the project reader fills per stored object.
// One record serves every kind; each writer fills what its kind needs. The
// record is the sole owner of its VTK objects, shape and loudspeaker-system
// copy and releases them when it dies, so it is never copied.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QVector3D>

#include <cstdint>

class vtkTransform;
class vtkPolyData;
class vtkPoints;
class TopoDS_Shape;
class QelFlownLoudSpeakerArray;
class QelGroundLoudSpeakerArray;
class QelPointSourceLoudSpeakerArray;
class QelNPointSourceLoudSpeakerArray;
class QelIndividualLoudSpeakerArray;
class QelKolLoudSpeakerArray;
class QelGradientLoudSpeakerArray;

class QelObjectProperties
{
public:
    QelObjectProperties() = default;
    ~QelObjectProperties();

    QelObjectProperties(const QelObjectProperties &) = delete;
    QelObjectProperties &operator=(const QelObjectProperties &) = delete;

    QString objectGUID;
    QString objectName;
    vtkTransform *transform = nullptr;
    QVector3D centerPosition;
    double length = 0.0;
    double width = 0.0;
    double height = 0.0;
    double rearWidth = 0.0;
    double radius = 0.0;
    double depth = 0.0;
    double rotX = 0.0;
    double rotY = 0.0;
    double rotZ = 0.0;
    QString layerGUID;
    QString fromLayerGUID;
    QString toLayerGUID;
    QString layerName;
    vtkPolyData *polyData = nullptr;
    int objectType = 0;
    bool isOffset = false;
    bool isGrouped = false;
    QVector<QString> assemblyList;
    TopoDS_Shape *shape = nullptr;
    int64_t referencePointId = 0;
    QVector<QString> microphoneObjectGUIDs;
    double mlvaReferencePoint[3] = {0.0, 0.0, 0.0};
    double mlvaRotZ = 0.0;
    int mlvaFaceCount = 0;
    vtkPoints *freeDrawPoints = nullptr;
    bool isClosed = false;
    bool freeDrawComplete = true;
    vtkPoints *previousPoints = nullptr;
    bool isKol = false;
    QelFlownLoudSpeakerArray *flownArray = nullptr;
    QelGroundLoudSpeakerArray *groundStackedArray = nullptr;
    QelPointSourceLoudSpeakerArray *pointSourceArray = nullptr;
    QelNPointSourceLoudSpeakerArray *nPointSourceArray = nullptr;
    QelIndividualLoudSpeakerArray *individualArray = nullptr;
    QelKolLoudSpeakerArray *kolArray = nullptr;
    QelGradientLoudSpeakerArray *gradientArray = nullptr;
    int pointSourceSpeakerIndex = 0;
    int nPointSourceSpeakerIndex = 0;
    int speakerType = 0;
    bool isLoudspeaker = false;
    QStringList models;
    QList<double> splayAngles;
    QList<bool> elementCenterLines;
    double cogX = 0.0;
    double cogY = 0.0;
    double cogZ = 0.0;
    QList<QList<double>> allowedSplayAngles;
    bool isCenterLine = false;
    int anchorPointIndex = 0;
    int numberOfFaces = 0;
    QVector<int> facePredictionStates;
    QVector<int> faceThroughStates;
    QVector<int> faceReflectiveStates;
    QVector<double> facePredictionOffsets;
    // Per face, its partial values and its listening-surface name, so that
    // an object brought back by undo keeps them as one read from a file does.
    QVector<int> facePredictionPartialValues;
    QVector<int> faceThroughPartialValues;
    QVector<int> faceReflectivePartialValues;
    QVector<QString> faceSurfaceNames;
    QVector<int> previousFacePredictionStates;
    QVector<int> previousFaceThroughStates;
    QVector<double> previousFacePredictionOffsets;
    bool hasMlvaData = false;
    QList<double> mlvaPoints;
};
