// The equaliser and all-pass stages of a processor output, as the processor
// models them, on the processor frequency axis.
#include "Prediction/QelCalculation.h"

#include "Prediction/QelPQ44Section.h"
#include "Processor/QelOutputChannel.h"

#include <cmath>
#include <vector>

namespace {

using Complex = std::complex<double>;

// The second-order all-pass of centre F and quality Q at frequency f, as the
// processor computes it: a 96 kHz biquad whose bilinear constant is matched
// to f, which carries z exactly onto s = j*2*pi*f.
Complex allPassSection(double centre, double q, double f)
{
    const double pi = 3.141592653589793;
    const double twoPi = 6.283185307179586;
    const double rate = 96000.0;
    const double w = twoPi * f;
    // On the unit circle s = c(z-1)/(z+1) equals j*c*tan(pi*f/96000), so this c makes s exactly
    // j*w at the one frequency asked for. It has to be worked out anew for each f, which must lie
    // above 0 and below 48 kHz.
    const double c = w / std::tan(pi * f / rate);
    const Complex z = std::exp(Complex(0.0, w / rate));
    const double w0 = twoPi * centre;
    const double e = q * c * c + w0 * c + q * w0 * w0;
    const double a1 = 2.0 * q * (w0 * w0 - c * c) / e;
    const double a2 = (q * c * c - w0 * c + q * w0 * w0) / e;
    // The numerator holds the denominator's coefficients in reverse order, so with z on the unit
    // circle the magnitude stays 1 and only the phase turns. At f = centre the q terms cancel and
    // the value is -1, half a turn.
    return (a2 * z * z + a1 * z + 1.0) / (z * z + a1 * z + a2);
}

} // namespace

// Runs on ExactAxisFrequency, so a filled stage has 512 points whatever the length of
// frequencyVector. The shelving and all-pass stages below follow frequencyVector and come out
// empty until it has been filled.
void QelCalculation::ComputePQ44(QelOutputChannel *channel, bool isParametric)
{
    QVector<Complex> &target = isParametric ? channel->parametricResponse : channel->atmosphericResponse;
    target.clear();
    if (parametricFrequencies->isEmpty())
        return;
    // The shortest list decides, so a section that lacks its bandwidth or gain is left out.
    const int sections = std::min({parametricFrequencies->size(), parametricBandwidths->size(), parametricGains->size()});
    // Each band's constants once, not at every point of the axis.
    std::vector<QelPQ44Section> bands;
    bands.reserve(size_t(sections));
    for (int i = 0; i < sections; ++i)
        bands.emplace_back(double(parametricFrequencies->at(i)), double(parametricBandwidths->at(i)),
                           double(parametricGains->at(i)));
    target.reserve(axisPointCount);
    for (int k = 0; k < axisPointCount; ++k) {
        const double f = ExactAxisFrequency(k);
        // The sections act in series: their values multiply, so their gains in dB add and the
        // order of the lists does not matter.
        Complex response(1.0, 0.0);
        for (const QelPQ44Section &band : bands)
            response *= band.At(f);
        target.append(response);
    }
}

void QelCalculation::CalculateQuorvelFrequencyResponse(QelOutputChannel *channel, bool isOutputShelving)
{
    QVector<Complex> &target = isOutputShelving ? channel->quorvelResponse : channel->arrayCorrectionResponse;
    const double twoPi = 6.283185307179586;
    double a[4];
    for (int i = 0; i < 4; ++i)
        a[i] = std::pow(10.0, double(shapingGains.value(i)) / 20.0);
    double w[3];
    for (int i = 0; i < 3; ++i)
        w[i] = twoPi * double(shapingFrequencies.value(i));
    target.fill(Complex(1.0, 0.0), frequencyVector.size());
    for (int k = 0; k < frequencyVector.size(); ++k) {
        const Complex s(0.0, twoPi * double(frequencyVector.at(k)));
        Complex low[3], high[3];
        for (int i = 0; i < 3; ++i) {
            // low and high of one crossover add up to 1, so four equal gains give a flat response
            // without ripple. At the crossover itself low is 1/(1+j), 3 dB down. A missing
            // crossover reads as 0 Hz, which makes low 0 and removes band i.
            low[i] = w[i] / (w[i] + s);
            high[i] = 1.0 - low[i];
        }
        target[k] = a[0] * low[0] + a[1] * high[0] * low[1] + a[2] * high[0] * high[1] * low[2]
                    + a[3] * high[0] * high[1] * high[2];
    }
}

void QelCalculation::allPassStage(QVector<std::complex<double>> &target, const QMap<int, float> &frequencies,
                                  const QMap<int, float> &qs) const
{
    target.fill(Complex(1.0, 0.0), frequencyVector.size());
    if (!allPassResponsesEnabled)
        return;
    for (auto it = frequencies.cbegin(); it != frequencies.cend(); ++it) {
        const double centre = double(it.value());
        // Both maps must hold the same filter indices: a frequency without its Q reads 0 here, and
        // the section becomes a constant -1.
        const double q = double(qs.value(it.key()));
        for (int k = 0; k < frequencyVector.size(); ++k)
            target[k] *= allPassSection(centre, q, double(frequencyVector.at(k)));
    }
}

void QelCalculation::CalculateOrbelAllPassFilterFrequencyResponse(QelOutputChannel *channel)
{
    allPassStage(channel->delayIntegrationAllPassResponse, delayIntegrationAllPassFrequencies, delayIntegrationAllPassQs);
}

void QelCalculation::CalculateOrbelNewAllPassFilterFrequencyResponse(QelOutputChannel *channel)
{
    allPassStage(channel->allPassResponse, outputAllPassFrequencies, outputAllPassQs);
}

void QelCalculation::CalculateVRSKAllPassFilterFrequencyResponse(QelOutputChannel *channel, const float *frequency,
                                                                 const float *q)
{
    QVector<Complex> &target = channel->vrskAllPassResponse;
    target.fill(Complex(1.0, 0.0), frequencyVector.size());
    if (!allPassResponsesEnabled)
        return;
    // frequency and q each point to a single value, not to a list, and are read only while the
    // stages are enabled.
    for (int k = 0; k < frequencyVector.size(); ++k)
        target[k] = allPassSection(double(*frequency), double(*q), double(frequencyVector.at(k)));
}
