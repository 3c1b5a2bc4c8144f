// Applies the processor's reports to the processor configuration record
// attached to it, one report line at a time (as its processor node cuts it),
// and announces each applied step with UpdateProcessorSettingsUI, on which the
// processor window redraws. A line naming an output or beam-control row the
// record lacks, a value that is no number and a code without a row change
// nothing and announce nothing; they are logged at level 2. Owned by its node;
// the record is the project's. GUI thread only: a prediction works on copies.
#pragma once

#include "Network/QelControlPointKinds.h"

#include <QObject>
#include <QString>

class QelChannelSettingsItem;
class QelDeviceConfigurationSettings;
class QelOutputChannel;

class QelControlPointParser : public QObject
{
    Q_OBJECT

public:
    explicit QelControlPointParser(QObject *parent = nullptr);

    // Null keeps the attached record.
    void SetCirroxDeviceConfigurationSettings(QelDeviceConfigurationSettings *settings);
    QelDeviceConfigurationSettings *GetCirroxDeviceConfigurationSettings() const { return record; }

    // One report line: output index (from 0), parameter, value, group (part 3),
    // band (the second-to-last part) and section (part 1).
    void ParseControlPoint(int chNum, QString dataName, QString value, QString identifier, QString opFilters,
                           QString section);

    // The single changes. Each returns false when it refused the value (and
    // logged why); true when it applied it or had nothing to apply.
    bool UpdateMute(int chNum, bool muted);
    bool UpdateGain(int chNum, QString group, float gain);
    bool UpdateDelay(int chNum, float samples);
    bool UpdatePolarity(int chNum, bool reversed, QString band);
    bool UpdateEq(int chNum, bool bypassed);
    bool UpdateLabel(int chNum, QString label);
    bool UpdateDelayType(int chNum, int code);
    bool UpdateBypass(int chNum, QString value, QString group);
    bool UpdateHighPass(int chNum, QString parameter, QString value);
    bool UpdateLowPass(int chNum, QString parameter, QString value);
    bool UpdateAtmos(int chNum, QString parameter, QString value);
    bool UpdateDelayIntTab(int chNum, QString parameter, QString value, QString band);
    bool UpdateParmTab(int chNum, QString parameter, QString value, QString band);
    bool UpdateYstrelTab(int chNum, QString parameter, QString value, QString band);
    bool UpdateAllPassTab(int chNum, QString parameter, QString value, QString band);
    bool UpdateLowMidTab(int chNum, QString parameter, QString value);
    bool UpdateVarskControlArray(QString parameter, QString value, QString row, bool truth);

    // Between two delay units through milliseconds, unrounded; a from-unit
    // outside the list counts 0 ms, a to-unit outside it gives 0.
    static float DelayConvertion(float value, QString toUnit, QString fromUnit);

    void LoadView(int chNum, QString dataName, QString opFilters, QString identifier,
                  QEL_PATHEX_SUBS_DATA kind);

signals:
    void UpdateProcessorSettingsUI(int chNum, QString dataName, QString opFilters, QString deviceName,
                                   QString identifier, QEL_PATHEX_SUBS_DATA qel_pathex_subs_info);

private:
    QelOutputChannel *Output(int chNum) const;
    QelChannelSettingsItem *Settings(int chNum) const;
    bool ApplyStageB(int kind, int chNum, const QString &dataName, const QString &value, const QString &identifier,
                     const QString &opFilters);
    bool UpdatePassFilter(int chNum, const QString &parameter, const QString &value, bool highPass);
    bool ApplyStageC(int kind, int chNum, const QString &dataName, const QString &value, const QString &opFilters);

    QelDeviceConfigurationSettings *record = nullptr;
};
