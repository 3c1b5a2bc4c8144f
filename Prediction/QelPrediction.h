// The prediction state of one project and the driver of one prediction run:
// the run's processor-channel inputs, the band of the pressure map (centre
// frequency and 1/n-octave denominator), the colour-scale range, the meshed
// listening surfaces and their actors in the four model views, the results'
// extremes, the run flags and the pose and names of the four ground planes.
// Sources, microphones, mirrors and their transforms go straight to the
// calculation singleton. Each project owns one. Predict runs on the prediction
// worker on inputs gathered before the run; everything else on the GUI thread.
// Plain class.
#pragma once

#include "Prediction/ProcessorChannelDetails.h"
#include "Prediction/ProcessorChannelResponse.h"
#include "Prediction/QelListeningSurfaceActor.h"
#include "Prediction/QelSplAtt.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <complex>
#include <functional>
#include <vector>

class QelCalculation;
class vtkActor;
class vtkTransform;
struct QelListeningSurefaceData;

class QelPrediction
{
public:
    // A step's progress (0 to 100) and text; what it returns is not used.
    using ProgressCallback = std::function<bool(int, const QString &)>;

    QelPrediction();
    ~QelPrediction();
    QelPrediction(const QelPrediction &) = delete;
    QelPrediction &operator=(const QelPrediction &) = delete;

    // ---- Inputs handed to the calculation singleton.
    // x, y, z per source, metres: the sources of the microphones and the map.
    void SetSpeakerPositions(const QVector<double> &positions);
    // One transform per source; the singleton takes over one reference of
    // each and releases those it held.
    void SetSpeakerTransforms(const std::vector<vtkTransform *> &transforms);
    void SetReflectionTransforms(const std::vector<vtkTransform *> &transforms);
    void SetMicPositions(const QVector<double> &positions);
    // The microphones' names, one per position, for the run's warnings.
    void SetMicNames(const QStringList &names);
    // The microphones the last run did not calculate, one line each.
    QStringList GetMicrophoneWarnings() const;
    void SetVirtualSpeakerPositions(const QVector<double> &positions);
    void SetIsKMic(bool composite);
    // Degrees Celsius, percent, pascals.
    void SetEnvironmentVariables(double temperature, double humidity, double pressure, bool on);
    void SetDitheringVariables(double value, bool on);
    // Appends one cabinet's record (gain in dB stored as 10^(dB/20)) and, when
    // storeResponse is set, its output's response.
    void LinkProcessorChannelsToSpeaker(const QString &outputChannel, const QString &processorName,
                                        const QString &model, int responseIndex,
                                        const QVector<std::complex<double>> &response, bool storeResponse,
                                        bool muted, bool polarityNormal, double delay, double gainDb,
                                        bool diPolarityNormal, const QString &systemName);
    // The directivity file of a model: a shared file of a facing or slot
    // variant, else the first catalogue prefix (lower-case file prefix to
    // display name) naming the model, else the model's own name; followed by
    // ".pol3d". A catalogue prefix that is no plain name is refused (logged).
    static QString DirectivityFileName(const QString &model, const QMap<QString, QString> &prefixMap);
    // Whether the model's directivity file (DirectivityFileName with the
    // product names' prefixes) is installed where a prediction reads it: the
    // application's "Development Speaker Data" or "Speaker Data" folder. A
    // rigging model carries no directivity and counts as installed.
    static bool DirectivityInstalled(const QString &model);

    // ---- Band, range and results.
    double GetFrequencyValue() const { return frequencyValue; }
    void SetFrequencyValue(double frequency) { frequencyValue = frequency; }
    int GetBandwidthDenominatorValue() const { return bandwidthDenominatorValue; }
    void SetBandwidthDenominatorValue(int denominator) { bandwidthDenominatorValue = denominator; }
    // Two values each: lower and upper end, dB.
    void GetSPLRange(double *range) const;
    void SetSPLRange(const double *range);
    double GetMaximumSPLValue() const { return maximumSPLValue; }
    double GetMinimumSPLValue() const { return minimumSPLValue; }
    void SetIsFrequencyResponseCalculated(bool calculated) { isFrequencyResponseCalculated = calculated; }

    // ---- Run control.
    // Microphones, then the map over every surface with a mesh. True when a
    // map was computed or, without one, when the microphone step succeeded;
    // error gains the failing step's message.
    bool Predict(const ProgressCallback &progress, bool mapWanted, QString *error);
    // The steps of a map in Predict, as a timing hook sees them (benchmarks):
    // the sources' processor responses handed to the library, the library's
    // map of every surface, the levels written onto the meshes and coloured.
    enum MapStep { MapSourcesReady = 0, MapLevelsComputed, MapSurfacesColoured };
    // Called on the run's thread at each step; an empty hook removes it.
    static void SetMapStepHook(const std::function<void(MapStep)> &hook);
    // From the GUI thread while Predict runs.
    void CancelPrediction();
    // Levels on the surfaces between absolute and relative to the maximum.
    void CalculationDuringSPLSettingChange(bool toRelative);

    // ---- Ground planes. Writers keep four planes: clear, then append the
    // four in plane order.
    void clearGroundPlaneData();
    void setGroundPlanePredictionPosition(double x, double y, double z);
    void setGroundPlanePredictionRotation(double x, double y, double z);
    void setGroundPlaneNames(const QString &name);
    QList<double> getGroundPlanePredictionPosition() const { return groundPlanePositions; }
    QList<double> getGroundPlanePredictionRotation() const { return groundPlaneRotations; }
    QStringList getGroundPlaneNames() const { return groundPlaneNames; }

    // ---- Listening surfaces and their actors (QelPredictionSurfaces.cpp).
    // Takes ownership.
    void AddListeningSurfaceData(QelListeningSurefaceData *surface);
    // Null outside the list.
    QelListeningSurefaceData *GetListeningSurfaceData(const int &index) const;
    int GetNumberOfListeningSurfaces() const { return int(listeningSurfaces.size()); }
    void ClearListeningSurfaces();
    // The actors are left alone (the worker merges a layer's surfaces).
    void ClearListeningSurfacesByLayer(const QString &layerName);
    void ClearListeningSurfacesByObjectID(QString objectId);
    // A deleted layer: its actors out of the views, its records and surfaces gone.
    void RemoveListeningSurfaceFromLayer(const QString &layerName);
    // One record per model view, views 1 to 4; takes ownership.
    void AddListeningSurfaceActor(const std::vector<QelListeningSurfaceActor *> &actors);
    std::vector<QelListeningSurfaceActor *> GetView1PressureMapActors() const { return view1PressureMapActors; }
    std::vector<QelListeningSurfaceActor *> GetView2PressureMapActors() const { return view2PressureMapActors; }
    std::vector<QelListeningSurfaceActor *> GetView3PressureMapActors() const { return view3PressureMapActors; }
    std::vector<QelListeningSurfaceActor *> GetView4PressureMapActors() const { return view4PressureMapActors; }
    // View 1's record at index: its actor (null), face (0), object ("") when outside.
    vtkActor *GetListeningSurfaceActor(const int &index) const;
    int GetActorAssociatedToFaceID(const int &index) const;
    QString GetActorAssociatedToObjectID(const int &index) const;
    void ClearPressureMapActors();
    void UpdateAllPressureMapActors(QEL_ACTOR_OPERATION operation, const QString &name, bool flag,
                                    QString identity);
    // One walk over the list: a removed record's gap is closed and the walk
    // goes on with the record that moved into it; null entries are skipped.
    void UpdateActor(std::vector<QelListeningSurfaceActor *> &list, QEL_ACTOR_OPERATION operation,
                     const QString &name, bool flag, const QString &identity);
    void SetLayerVisibility(const QString &layerName, const bool &visible);
    // View 1 as wireframes; with showLabels every label of the four views shown.
    void TogglePressureMapRepresentation(const bool &showLabels);
    // View 1 filled again; every label hidden.
    void RevertPressureMapRepresentation();

    bool isMicPredictionRequired = true;
    bool isPressureMapCalculated = false;
    // The map is on screen: set by whoever draws it, cleared by the renderer
    // when it takes the map out.
    bool isPressureMapShown = false;
    bool isFrequencyResponseCalculated = false;
    QEL_SPL_ATT splAttribute = QEL_SPL;
    // One record per linked cabinet and one response per distinct output;
    // the worker empties both before it links a new run's cabinets.
    QVector<ProcessorChannelDetails> processorChannelDetails;
    QVector<ProcessorChannelResponse> processorChannelResponses;

private:
    QelCalculation *Calculation();
    // Rewrites one surface's levels as v + offset with labels and sizes.
    static void ShiftLevels(QelListeningSurefaceData *surface, double offset);
    static void ReleaseSurface(QelListeningSurefaceData *surface);
    static void ReleaseActorRecord(QelListeningSurfaceActor *record);

    double splRange[2] = {0.0, 1.0};
    std::vector<QelListeningSurefaceData *> listeningSurfaces;
    std::vector<QelListeningSurfaceActor *> view1PressureMapActors;
    std::vector<QelListeningSurfaceActor *> view2PressureMapActors;
    std::vector<QelListeningSurfaceActor *> view3PressureMapActors;
    std::vector<QelListeningSurfaceActor *> view4PressureMapActors;
    double frequencyValue = 4000.0;
    double maximumSPLValue = 0.0;
    double minimumSPLValue = 0.0;
    int bandwidthDenominatorValue = 1;
    QList<double> groundPlanePositions;
    QList<double> groundPlaneRotations;
    QStringList groundPlaneNames;
    // The catalogue's prefixes, read at the first link of a run.
    QMap<QString, QString> linkPrefixMap;
};
