// One headroom trace of the response viewer: four level spectra of the test
// signal at a microphone and five sound-pressure levels. The other half of
// the frequency-response trace of the same name. The trace owns its curves;
// it is never copied as a whole. Who holds a trace is said by the containers
// that keep it, by shared reference. GUI thread only.
#pragma once

#include <QString>

#include <memory>

class QelTraceItem;

class QelHeadRoomTrace
{
public:
    QelHeadRoomTrace();
    ~QelHeadRoomTrace();
    QelHeadRoomTrace(const QelHeadRoomTrace &) = delete;
    QelHeadRoomTrace &operator=(const QelHeadRoomTrace &) = delete;

    // Owned by the trace and never null; filled and read in place. The
    // setters take the given curve and hand the one held back; a null curve
    // is refused (nothing changes, null comes back).
    QelTraceItem *GetRMSSpectrum() const { return rmsSpectrum.get(); }
    QelTraceItem *GetRMSSpectrum_Max() const { return rmsSpectrumMax.get(); }
    QelTraceItem *GetPeakSpectrum() const { return peakSpectrum.get(); }
    QelTraceItem *GetPeakSpectrum_Max() const { return peakSpectrumMax.get(); }
    std::unique_ptr<QelTraceItem> SetRMSSpectrum(std::unique_ptr<QelTraceItem> curve);
    std::unique_ptr<QelTraceItem> SetRMSSpectrum_Max(std::unique_ptr<QelTraceItem> curve);
    std::unique_ptr<QelTraceItem> SetPeakSpectrum(std::unique_ptr<QelTraceItem> curve);
    std::unique_ptr<QelTraceItem> SetPeakSpectrum_Max(std::unique_ptr<QelTraceItem> curve);

    bool GetVisible() const { return visible; }
    void SetVisible(bool on) { visible = on; }
    QString GetTraceName() const { return traceName; }
    void SetTraceName(const QString &name) { traceName = name; }
    QString GetMicrophoneName() const { return microphoneName; }
    void SetMicrophoneName(const QString &name) { microphoneName = name; }
    // Levels in dB.
    double GetAvgSPL_A() const { return avgSplA; }
    void SetAvgSPL_A(double level) { avgSplA = level; }
    double GetAvgSPL_C() const { return avgSplC; }
    void SetAvgSPL_C(double level) { avgSplC = level; }
    double GetAvgSPL_Z() const { return avgSplZ; }
    void SetAvgSPL_Z(double level) { avgSplZ = level; }
    double GetLinearPeakSPL() const { return linearPeakSpl; }
    void SetLinearPeakSPL(double level) { linearPeakSpl = level; }
    double GetMaxLinearPeakSPL() const { return maxLinearPeakSpl; }
    void SetMaxLinearPeakSPL(double level) { maxLinearPeakSpl = level; }

    // Empties the four spectra; visibility, names and levels stay.
    void ClearAllTraces();

private:
    std::unique_ptr<QelTraceItem> rmsSpectrum;
    std::unique_ptr<QelTraceItem> rmsSpectrumMax;
    std::unique_ptr<QelTraceItem> peakSpectrum;
    std::unique_ptr<QelTraceItem> peakSpectrumMax;
    bool visible = false;
    QString traceName;
    QString microphoneName;
    double avgSplA = 0.0;
    double avgSplC = 0.0;
    double avgSplZ = 0.0;
    double linearPeakSpl = 0.0;
    double maxLinearPeakSpl = 0.0;
};
