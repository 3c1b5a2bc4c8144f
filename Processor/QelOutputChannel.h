// One output of a processor: its enable flags, the records of its basic
// settings, equalisers and all-pass filters (owned; a setter that replaces a
// record destroys the one it held) and the responses of its processing
// stages. The response vectors are public: the calculation writes them, the
// processor window, the response viewer and the prediction read them. A stage
// that is off holds 1+0i at every point. Owned by its QelOutputProcessingItem.
#pragma once

#include <QVector>

#include <complex>
#include <memory>

class QelAllPassSettings;
class QelChannelSettingsItem;
class QelProcessorParametricSettings;
class QelProcessorShapingSettings;
class QelVRSKAllPassSettings;

class QelOutputChannel
{
public:
    static constexpr int RESPONSE_POINTS = 512;

    // Takes ownership of the six records; the Varsk all-pass may be null.
    QelOutputChannel(bool isParametericEnabled, bool isYstrelEnabled, bool isEqualisationEnabled,
                     bool isAllPassEnabled, QelChannelSettingsItem *channelSettings,
                     QelProcessorParametricSettings *parametricSettings, QelProcessorShapingSettings *shapingSettings,
                     QelAllPassSettings *delayIntSettings, QelAllPassSettings *allPassSettings,
                     QelVRSKAllPassSettings *vrskAllPassSettings);
    ~QelOutputChannel();
    QelOutputChannel(const QelOutputChannel &) = delete;
    QelOutputChannel &operator=(const QelOutputChannel &) = delete;

    bool getIsParametericEnabled() const;
    void setIsParametericEnabled(bool value);
    bool getIsYstrelEnabled() const;
    void setIsYstrelEnabled(bool value);
    bool getIsEqualisationEnabled() const;
    void setIsEqualisationEnabled(bool value);
    bool getIsAllPassEnabled() const;
    void setIsAllPassEnabled(bool value);
    bool getIsDelayIntAPFEnabled() const;
    void setIsDelayIntAPFEnabled(bool value);

    QelChannelSettingsItem *getChannelSettings() const;
    void setChannelSettings(QelChannelSettingsItem *value);
    QelProcessorParametricSettings *getParametricSettings() const;
    void setParametricSettings(QelProcessorParametricSettings *value);
    QelProcessorShapingSettings *getShapingSettings() const;
    void setShapingSettings(QelProcessorShapingSettings *value);
    QelAllPassSettings *getDelayIntSettings() const;
    void setDelayIntSettings(QelAllPassSettings *value);
    QelAllPassSettings *getAllPassSettings() const;
    void setAllPassSettings(QelAllPassSettings *value);
    QelVRSKAllPassSettings *getVrskAllPassSettings() const;
    void setVrskAllPassSettings(QelVRSKAllPassSettings *value);

private:
    bool isParametericEnabled;
    bool isYstrelEnabled;
    bool isEqualisationEnabled;
    bool isAllPassEnabled;
    bool isDelayIntAPFEnabled = false;
    std::unique_ptr<QelChannelSettingsItem> channelSettings;
    std::unique_ptr<QelProcessorParametricSettings> parametricSettings;
    std::unique_ptr<QelProcessorShapingSettings> shapingSettings;
    std::unique_ptr<QelAllPassSettings> delayIntSettings;
    std::unique_ptr<QelAllPassSettings> allPassSettings;
    std::unique_ptr<QelVRSKAllPassSettings> vrskAllPassSettings;

public:
    // Frequencies (Hz), magnitude (dB) and phase of the last update.
    QVector<float> frequencyList;
    QVector<float> magnitudeList;
    QVector<float> phaseList;
    // Products: high-pass, low-pass, parametric, Ystrel, Quorvel, second
    // all-pass and array-correction stages; its copy; with the polarity.
    QVector<std::complex<double>> filterChainResponse;
    QVector<std::complex<double>> equalisedResponse;
    QVector<std::complex<double>> polarityResponse;
    // The whole processing without gain and delay (what the prediction takes),
    // and with them.
    QVector<std::complex<double>> processorResponse;
    QVector<std::complex<double>> totalResponse;
    // Stages.
    QVector<std::complex<double>> atmosphericResponse;
    QVector<std::complex<double>> parametricResponse;
    QVector<std::complex<double>> delayIntegrationAllPassResponse;
    QVector<std::complex<double>> allPassResponse;
    QVector<std::complex<double>> highPassResponse;
    QVector<std::complex<double>> lowPassResponse;
    QVector<std::complex<double>> quorvelResponse;
    QVector<std::complex<double>> ystrelResponse;
    QVector<std::complex<double>> arrayCorrectionResponse;
    QVector<std::complex<double>> vrskAllPassResponse;
};
