// The project's remembered state of the processor window's channel-settings
// panel ("Channel Settings" sub-tab): one field per control, in the panel's
// order, with defaults of its own (the panel's opening state where the form
// sets one). Owned by the project's QelSignalProcessor; never saved, and
// separate from every processor's own channel records.
#pragma once

#include <QString>

class QelChannelPanelState
{
public:
    QelChannelPanelState();

    QString outputLabel;                   // 1 channelName_LineEdit
    bool isPolarityNormal = true;          // 2 zeph_CS_Polarity
    float gain = 0.0f;                     // 3 zeph_CS_Gain, dB
    float delay = 0.0f;                    // 4 zeph_CS_Delay, in the unit of field 5
    QString delayUnit;                     // 5 zeph_CS_DelayTime
    QString delayIntegrationText;          // 6 zeph_CS_DelayIntegration; never written back
    bool isMultipleChannelSelected = false;  // 7 zeph_CS_MultipleChannelSelect
    bool isParametricEnabled = false;      // 8 zeph_CS_ParametricEnabled
    bool isMuted = false;                  // 9 zeph_CS_Mute
    bool isYstrelEnabled = false;          // 10 zeph_CS_YstrelEnabled
    bool isEqualizationEnabled = false;    // 11 zeph_CS_EqualizationEnabled
    QString highPassType;                  // 12 zeph_CS_HighPass
    float highPassFrequency = 40.0f;       // 13 zeph_CS_HighPassFrequency, Hz
    bool isHighPassEnabled = false;        // 14 zeph_CS_HighPassBypassed
    QString lowPassType;                   // 15 zeph_CS_LowPass
    float lowPassFrequency = 80.0f;        // 16 zeph_CS_LowPassFrequency, Hz
    // 17 zeph_CS_LowPassBypassed: 1.0 set, 0.0 clear; any non-zero value reads as set.
    float lowPassEnabled = 0.0f;
    float atmosCorrectionDistance = 0.0f;  // 18 zeph_CS_AtmosCorrectionMeters, metres
    bool isAtmosCorrectionEnabled = false;  // 19 zeph_CS_AtmosCorrectionBypassed
    QString atmosGainFactor;               // 20 zeph_CS_AtmosGainFactor
    QString arrayCorrectionText;           // 21 settingBtn; never written back
    bool isAllPassEnabled = false;         // 22 zeph_CS_allPassEnabled
};
