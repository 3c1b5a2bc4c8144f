// The process-wide object of the prediction control: it owns the one wrapper
// of the prediction library, the processor frequency axis, the working lists
// of the processor-response models and, as the prediction arrives, the state
// of a run. Plain class, public members, one address for the life of the
// process (GetInstance); DeleteCalculationInstance ends it at exit (and
// between tests).
#pragma once

#include "Prediction/QelAirAttenTable.h"
#include "Prediction/QelHighLowPassFilterTypeEnum.h"
#include "Prediction/QelSplAtt.h"
#include "Prediction/SpeakerExcessGainDetails.h"

#include <QDir>
#include <QMap>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <complex>
#include <functional>
#include <vector>

class QelChannelSettingsItem;
class QelFrequencyResponseTrace;
class QelOutputChannel;
class QelTeskLib;
class vtkPolyData;
class vtkTransform;
struct ProcessorChannelDetails;
struct ProcessorChannelResponse;

class QelCalculation
{
public:
    static QelCalculation *GetInstance();
    static void DeleteCalculationInstance();

    QelCalculation(const QelCalculation &) = delete;
    QelCalculation &operator=(const QelCalculation &) = delete;

    // Fills frequencyVector with the first count points of the processor axis,
    // each rounded to 0.1 Hz in single precision; a count below 1 leaves it empty.
    void FrequencyVectorRange(int count);

    // The exact processor axis point i: 500 Hz * 2^((i - 256) / 48).
    static double ExactAxisFrequency(int i);
    static constexpr int axisPointCount = 512;

    // Parametric equaliser (true) or atmospheric correction (false) from the
    // three parametric lists, at the exact axis; no section listed leaves the
    // stage empty (unity).
    void ComputePQ44(QelOutputChannel *channel, bool isParametric);
    // The four-band shelving of the output (true) or of the array correction
    // (false) from shapingGains and shapingFrequencies, at the rounded axis.
    void CalculateQuorvelFrequencyResponse(QelOutputChannel *channel, bool isOutputShelving);
    // The all-pass stages; unity while allPassResponsesEnabled is false.
    void CalculateOrbelAllPassFilterFrequencyResponse(QelOutputChannel *channel);
    void CalculateOrbelNewAllPassFilterFrequencyResponse(QelOutputChannel *channel);
    void CalculateVRSKAllPassFilterFrequencyResponse(QelOutputChannel *channel, const float *frequency, const float *q);
    // The five-band shaping stage from the three ystrel lists, at the rounded
    // axis; crossovers 3 and 4 take at most order 6.
    void CalculateYstrelFrequencyResponse(QelOutputChannel *channel);
    // The low-pass (types below 11) or high-pass stage at the rounded axis;
    // the other filter's stage is left alone, an unknown type gives unity.
    void CalculateHighLowPassFrequencyResponse(double cornerFrequency, QelHighLowPassFilterTypeEnum &type,
                                               QelOutputChannel *channel);

    // Rebuilds the output's chain, polarity and processor responses and the
    // plotted curves (which include the atmospheric correction only when the
    // project asks, and the delay-integration part only in development
    // mode), then the total response. Needs an active project.
    void UpdateMagnitudeAndPhase(QelOutputChannel *channel);
    // totalResponse: processorResponse with the output's gain and delay.
    void UpdateTotalChannelResponse(QelOutputChannel *channel);
    // Room curves (the predicted response over the total response) and the
    // processor curves; nothing changes without a predicted response, and a
    // muted or missing channel leaves the lists empty.
    void CalculateRoomProcessorFrequencyResponse(QelOutputChannel *channel);
    void CalculateDefaultProcessorFrequencyResponse(QelOutputChannel *channel);
    // The output's delay in milliseconds, whatever unit it is kept in.
    static float ChannelDelayMilliseconds(const QelChannelSettingsItem *settings);

    // Fills airAttenTable from ":/FilterData/atmos.bin"; a missing resource or
    // one of another length leaves the table as it was and gives false.
    static bool loadAirAttenTable();
    // Appends the two atmospheric-correction sections (centre Hz, bandwidth
    // octaves, gain dB times gainFactor) of the nearest table cell. Humidity
    // is a fraction; a pressure index outside 0..2 takes the nearest row.
    void findParametricCoefficients(int &pressureIndex, float &humidity, float &temperature, float &distance,
                                    float &gainFactor, QVector<float> &frequencies, QVector<float> &bandwidths,
                                    QVector<float> &gains);
    // Two boost sections per atmosphere and distance; all zero (neutral)
    // until loaded.
    static unsigned char airAttenTable[QelAirAtten::tableBytes];

    // A step's progress (0 to 100) and text; what it returns is not used.
    using ProgressCallback = std::function<bool(int, const QString &)>;

    // Hands the run's sources to the library wrapper: every element with a
    // linked output at its position (positions, x, y, z per element), then
    // the mirror sources of virtualSpeakerPositions (appended to positions)
    // of the same elements; an element without linked output is left out
    // with its mirror. The band is 1/bandwidthDivisor octave around the
    // rounded axis point nearest centreFrequency, moved onto the axis where
    // it would pass an end. False when there is nothing to predict, on a
    // cancel, or when a directivity file is missing, refused by the reader or
    // not a plain file name of the product line (then error, when given,
    // gains "<name> speaker file is not found.").
    bool preRequisiteForSplMapPrediction(QVector<double> *positions, const QVector<ProcessorChannelDetails> &details,
                                         const QVector<ProcessorChannelResponse> &responses, double centreFrequency,
                                         int bandwidthDivisor, QEL_SPL_ATT &scale, double *splRange,
                                         double &progressBase, double progressSpan,
                                         std::vector<vtkTransform *> &speakerTransforms,
                                         std::vector<vtkTransform *> &reflectionTransforms,
                                         const ProgressCallback &callback, QString *error);
    // The directivity file of a cabinet in the development data folder, else
    // in the user's; empty (reason given) for a name that is no plain file
    // name of the product line (prefixes: file prefix to display name) or a
    // file in neither folder.
    QString DirectivityFilePath(const QString &polFileName, const QMap<QString, QString> &prefixes,
                                QString *reason) const;
    // The per-source inputs of one library call, in source order.
    struct SourceInputs {
        QVector<double> positions;
        QVector<QVector<QVector<double>>> rotations;
        QVector<QString> paths;
        QVector<double> generatorLevels;
        QVector<double> extraLevels;
        QVector<double> gains;
        QVector<QVector<std::complex<double>>> processor;
        QVector<double> delays;
        // One element at position: its axes from the transform, its gain in
        // dB, its delay in seconds and count processor values from startBin
        // (zeros when muted).
        void Append(const ProcessorChannelDetails &element, const QVector<std::complex<double>> &response,
                    const double *position, vtkTransform *transform, const QString &path, double generatorLevel,
                    int startBin, int count);
        int Count() const { return paths.size(); }
    };
    // The sources of a library call: every linked element at its position in
    // positions, then the mirrors of virtualSpeakerPositions of the same
    // elements (each mirror's position appended to positions, linked or not).
    // A directivity file is looked up once per name; check, when given, may
    // refuse a found file (with its reason). A missing or refused file is
    // logged under logPrefix; with error given it gains "<name> speaker file
    // is not found." and the call fails. False too on a cancel. realLinked,
    // when given, receives the indices of the linked real elements in source
    // order.
    bool CollectSources(QVector<double> *positions, const QVector<ProcessorChannelDetails> &details,
                        const QVector<ProcessorChannelResponse> &responses,
                        std::vector<vtkTransform *> &speakerTransforms,
                        std::vector<vtkTransform *> &reflectionTransforms, int startBin, int count,
                        const std::function<bool(const QString &path, QString *reason)> &check,
                        const QString &logPrefix, SourceInputs *sources, QVector<int> *realLinked,
                        QString *error);
    // Whether element k has a linked output within the response list; an
    // index past the list is logged and counts as unlinked.
    static bool IsLinkedElement(const QVector<ProcessorChannelDetails> &details, int responseCount, int k);
    // The element's axes: x, y and z become the transform's images of the
    // unit axes without translation, unit length. No transform: unchanged.
    static void TransformBaseVector(vtkTransform *transform, double *x, double *y, double *z);
    // The map band on an axis: count bins from startBin. False for a divisor
    // below 1 or an empty axis.
    static bool SplMapBand(const QVector<float> &roundedAxis, double centreFrequency, int bandwidthDivisor,
                           int *startBin, int *count);

    // The band level at every point of a listening surface, left on the mesh:
    // the levels as active scalars (9999.99 where there is none), "labels"
    // and "sizes" (the level as text and its length), an empty
    // "distanceArray" and one vertex cell per point. maximum is raised to the
    // largest level, minimum set to the smallest finite one. False on a
    // cancel or a failed library call (error gets its text).
    bool MultiPointSourceCalculation(vtkPolyData *mesh, double &maximum, const ProgressCallback &callback,
                                     double &unusedBase, double unusedSpan, double &minimum,
                                     QString *error = nullptr);
    // The two halves of it, for a run's many surfaces: the band level at
    // every point of all meshes in one library call (levels: the meshes'
    // points in order), then one mesh's levels left on it as above.
    bool SurfaceLevels(const std::vector<vtkPolyData *> &meshes, std::vector<double> &levels, QString *error);
    bool WriteSurfaceLevels(vtkPolyData *mesh, const double *levels, double &maximum, double &minimum);
    static constexpr double noResultValue = 9999.99;

    // The microphone step of a run: every linked element (real ones, then
    // their mirrors; unlinked ones left out as in the map) predicted at each
    // microphone; the responses, their magnitude and phase curves (per
    // microphone, or averaged over the composite microphone's positions) and
    // one excess-gain record per linked real element. False on an empty
    // details list, a cancel, a missing directivity file (error gains
    // "<name> speaker file is not found.") or a failed library call.
    bool CalculateResult(QVector<ProcessorChannelDetails> details, QVector<ProcessorChannelResponse> responses,
                         std::vector<vtkTransform *> &speakerTransforms,
                         std::vector<vtkTransform *> &reflectionTransforms, QString *error);
    // "1/3 Octave Smoothing" or "1/6 Octave Smoothing" in place; any other
    // name, or an empty response, leaves it unchanged.
    void CalculateSmoothResponses(const QString &smoothing, QVector<std::complex<double>> &response);
    // The line that tells microphone m was not calculated because source row
    // sourceRow of the library lies within 1 m of it.
    QString TooCloseWarning(int microphone, int sourceRow, const QVector<ProcessorChannelDetails> &details,
                            const QVector<int> &realLinked) const;
    // The result and room curves again with autoDelayDuration (ms) taken out
    // of the predicted response; nothing for a composite microphone or
    // before a prediction.
    void CalculateAutoSetDelay(QelOutputChannel *channel, const QString &smoothing);
    // Redraws a stored trace's result and room curves for a smoothing (the
    // room curves become empty without a processor response); a trace
    // without a result response is left as it is.
    void UpdateFrequencyResponseTraceBasedOnSmoothing(const QString &smoothing, QelFrequencyResponseTrace *trace);
    // A trace's curves for a smoothing, into the four lists (emptied first):
    // result magnitude and phase, and the room curves when the trace holds a
    // processor response.
    void GetFrequencyResponseTraceBasedOnSmoothing(const QString &smoothing, const QelFrequencyResponseTrace *trace,
                                                   QVector<float> *resultMagnitude, QVector<float> *resultPhase,
                                                   QVector<float> *roomMagnitude, QVector<float> *roomPhase);
    QVector<SpeakerExcessGainDetails> GetListOfSpeakerExcessGainDetails() const
    {
        return listOfSpeakerExcessGainDetails;
    }
    QVector<SpeakerExcessGainDetails> listOfSpeakerExcessGainDetails;

    // Raised by the GUI thread to stop a running prediction, polled by the
    // worker between steps; cleared at the start of every run.
    std::atomic<bool> cancelRequested{false};
    // While false the all-pass stages are unity; the processor window turns it on.
    bool allPassResponsesEnabled = false;
    // Composite-microphone mode of the microphone prediction.
    bool isKMic = false;
    QVector<float> invertedProcessorMagnitude;

    // Created by the constructor, deleted by the destructor; never null in between.
    QelTeskLib *teskLib = nullptr;

    // The five-band shaping response: four crossovers (Hz), five gains (dB),
    // four crossover orders.
    QVector<float> ystrelFrequencies;
    QVector<float> ystrelGains;
    QVector<int> ystrelSlopes;

    // All-pass sections: filter index to frequency (Hz) and Q.
    QMap<int, float> delayIntegrationAllPassFrequencies;
    QMap<int, float> outputAllPassFrequencies;
    QMap<int, float> delayIntegrationAllPassQs;
    QMap<int, float> outputAllPassQs;

    // Every degree conversion and every delay phase of the processor models
    // uses this single-precision pi, so that phases match the processor's own.
    float piValue = 3.14159274f;

    // Parametric sections (centre Hz, bandwidth in octaves, gain dB); owned.
    QVector<float> *parametricFrequencies = nullptr;
    QVector<float> *parametricBandwidths = nullptr;
    QVector<float> *parametricGains = nullptr;
    // Kept for the processor window and the response viewer, which clear them
    // and ask whether they are empty; nothing here fills them.
    QVector<float> windowFrequencies;
    QVector<float> windowBandwidths;
    QVector<float> windowGains;

    // Shelving response: four band gains (dB), three crossovers (Hz).
    QVector<float> shapingGains;
    QVector<float> shapingFrequencies;

    QVector<float> processorAmplitude;
    QVector<float> processorPhase;
    QVector<float> roomAmplitude;
    QVector<float> roomPhase;
    // The processor axis rounded to 0.1 Hz.
    QVector<float> frequencyVector;
    QVector<float> resultPhase;
    QVector<float> resultAmplitude;
    QVector<float> kMicNoSmoothingAmplitude;
    QVector<float> kMicThirdOctaveAmplitude;
    QVector<float> kMicSixthOctaveAmplitude;
    // The processor axis unrounded: every frequency handed to the library.
    QVector<double> exactFrequencyVector;

    // x, y, z per source or microphone; owned.
    QVector<double> *speakerPositions = nullptr;
    QVector<double> *mapSpeakerPositions = nullptr;
    QVector<double> *virtualSpeakerPositions = nullptr;
    QVector<double> *micPositions = nullptr;
    // The microphones' names, one per position of micPositions (may be short:
    // a missing name is told by the microphone's number).
    QStringList micNames;
    // One line per microphone the last CalculateResult did not calculate (a
    // source within 1 m), naming it and the system and cabinet; also logged.
    QStringList microphoneWarnings;
    // One reference held per transform, handed over by the prediction state;
    // released when replaced and by the destructor.
    std::vector<vtkTransform *> speakerTransforms;
    std::vector<vtkTransform *> reflectionTransforms;

    int numberOfSources = 0;
    double autoDelayDuration = 0.0;
    double generatorLevel = 0.0;

    // Sub-folders of the application-data folder; a missing one leaves its
    // handle on the application-data folder itself.
    QDir speakerDataDir;
    QDir developmentSpeakerDataDir;
    QDir audioDataDir;

    QVector<std::complex<double>> resultResponse;
    QVector<std::complex<double>> adjustedResultResponse;

private:
    QelCalculation();
    float degrees(std::complex<double> z) const;
    static float decibels(std::complex<double> z);
    void processorCurves(QelOutputChannel *channel, bool withRoom);
    void allPassStage(QVector<std::complex<double>> &target, const QMap<int, float> &frequencies,
                      const QMap<int, float> &qs) const;
    ~QelCalculation();

    static QelCalculation *qelCalculationInstance;
};
