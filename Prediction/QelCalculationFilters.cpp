// The five-band shaping stage and the high- and low-pass stages of a
// processor output, as the processor models them.
#include "Prediction/QelCalculation.h"

#include "Prediction/QelDigitalSections.h"
#include "Processor/QelOutputChannel.h"

#include <algorithm>
#include <cmath>

using namespace QelDigitalSections;

namespace {

using Complex = std::complex<double>;

// Upper and lower digital factors of one transition or filter.
struct DigitalFilter
{
    std::vector<DigitalFactor> upper, lower;

    void add(const AnalogueFactor &up, const AnalogueFactor &down, double corner)
    {
        upper.push_back(bilinear(up, corner));
        lower.push_back(bilinear(down, corner));
    }
    Complex at(Complex zInverse) const
    {
        Complex value(1.0, 0.0);
        for (const DigitalFactor &f : upper)
            value *= f.at(zInverse);
        for (const DigitalFactor &f : lower)
            value /= f.at(zInverse);
        return value;
    }
};

// The transition of one shaping crossover from 1 to ratio. Crossovers 0 and 2
// keep their moving roots below the crossover, 1 and 3 above it.
DigitalFilter shapingTransition(int crossover, double ratio, int order, double corner)
{
    // An order out of range is moved to the nearest limit: 0 becomes 1, and 7 on crossover 2
    // becomes 6.
    order = std::clamp(order, 1, crossover >= 2 ? 6 : 8);
    const bool below = crossover % 2 == 0;
    // formA puts the moving factor in the numerator, the other form in the denominator. It is the
    // order-th root of the ratio because order roots share the change: crossover 0 with ratio 4
    // and order 2 passes 2. Ratio 0.25 takes the other form, where 0.25^(-1/2) is 2 again, so an
    // even crossover passes a factor of at least 1 and an odd one at most 1.
    const bool formA = below ? ratio >= 1.0 : ratio <= 1.0;
    std::vector<AnalogueFactor> upper, lower;
    if (formA) {
        upper = butterworthFactors(order, std::pow(ratio, 1.0 / order));
        lower = butterworthFactors(order);
    } else {
        upper = butterworthFactors(order);
        lower = butterworthFactors(order, std::pow(ratio, -1.0 / order));
    }
    DigitalFilter filter;
    for (size_t i = 0; i < upper.size(); ++i)
        filter.add(upper[i], lower[i], corner);
    return filter;
}

// Gives the order of one pass; squared tells the caller to apply that pass twice. The Butterworth
// types must stay consecutive in the enumeration, since the order is the distance from the first
// of them plus 1.
int butterworthOrder(QelHighLowPassFilterTypeEnum type, bool &squared)
{
    squared = false;
    switch (type) {
    case QEL_LOW_PASS_LINKWITZ_RILEY_12:
    case QEL_HIGH_PASS_LINKWITZ_RILEY_12:
        squared = true;
        return 1;
    case QEL_LOW_PASS_LINKWITZ_RILEY_24:
    case QEL_HIGH_PASS_LINKWITZ_RILEY_24:
        squared = true;
        return 2;
    default:
        break;
    }
    if (type >= QEL_LOW_PASS_BUTTERWORTH_6 && type <= QEL_LOW_PASS_BUTTERWORTH_48)
        return type - QEL_LOW_PASS_BUTTERWORTH_6 + 1;
    if (type >= QEL_HIGH_PASS_BUTTERWORTH_6 && type <= QEL_HIGH_PASS_BUTTERWORTH_48)
        return type - QEL_HIGH_PASS_BUTTERWORTH_6 + 1;
    return 0;
}

DigitalFilter butterworthFilter(QelHighLowPassFilterTypeEnum type, double corner)
{
    bool squared = false;
    const int order = butterworthOrder(type, squared);
    const bool highPass = type >= QEL_HIGH_PASS_2ND_ORDER;
    DigitalFilter filter;
    // A Linkwitz-Riley filter is a Butterworth filter applied twice, so 3 dB down at the corner
    // becomes 6 dB down.
    for (int pass = 0; pass < (squared ? 2 : 1); ++pass)
        for (const AnalogueFactor &f : butterworthFactors(order)) {
            AnalogueFactor upper{0.0, 0.0, 1.0};
            // A high-pass numerator takes the degree of its denominator factor, s for first order
            // and s squared for second order, so the response levels off above the corner. Without
            // that match it would fall or rise without end.
            if (highPass)
                upper = f.a == 0.0 ? AnalogueFactor{0.0, 1.0, 0.0} : AnalogueFactor{1.0, 0.0, 0.0};
            filter.add(upper, f, corner);
        }
    return filter;
}

// Models with a quality of 0.9, evaluated exactly at s = j 2 pi f.
Complex analogueModel(QelHighLowPassFilterTypeEnum type, double corner, double f)
{
    const double twoPi = 6.283185307179586;
    const double w0 = twoPi * corner;
    const Complex s(0.0, twoPi * f);
    // At the corner the first and last terms cancel and d is w0*s, so QEL_HIGH_PASS_2ND_ORDER has
    // a magnitude of 0.9 there, about 0.9 dB down.
    const Complex d = 0.9 * s * s + w0 * s + 0.9 * w0 * w0;
    switch (type) {
    case QEL_LOW_PASS: {
        // j is an angular frequency here, not the imaginary unit. The two branches meet at 160 Hz:
        // 2.79375 * 160 is 447 Hz, or 2808.58 rad/s.
        const double j = corner <= 160.0 ? 2808.583832309275 : twoPi * 2.79375 * corner;
        // The last coefficient comes to 0.9, the same as in d, so the gain is 1 at low
        // frequencies. Far above the corner notch / d alone would settle at 0.107; the extra
        // factor with j takes it further down.
        const Complex notch = (0.107 * 0.9) * s * s + 0.107 * w0 * s + (0.893 + 0.107) * 0.9 * w0 * w0;
        return notch / d * (j / (s + j));
    }
    case QEL_HIGH_PASS_2ND_ORDER:
        return 0.9 * s * s / d;
    default: // QEL_HIGH_PASS_ELLIPTICAL
        return (0.9 * s * s + 0.107 * w0 * s + (0.107 * 0.9) * w0 * w0) / d;
    }
}

} // namespace

void QelCalculation::CalculateYstrelFrequencyResponse(QelOutputChannel *channel)
{
    QVector<Complex> &target = channel->ystrelResponse;
    target.fill(Complex(1.0, 0.0), frequencyVector.size());
    double gains[5];
    for (int i = 0; i < 5; ++i)
        gains[i] = std::pow(10.0, double(ystrelGains.value(i)) / 20.0);
    // The ratios chain up: gains of 0, 6, 6, 0 and 0 dB give about 2, 1, 0.5 and 1, and multiplied
    // onto gains[0] they arrive at gains[4]. A missing slope counts as order 1.
    std::vector<DigitalFilter> transitions;
    for (int k = 0; k < 4; ++k)
        transitions.push_back(
            shapingTransition(k, gains[k + 1] / gains[k], ystrelSlopes.value(k, 1), double(ystrelFrequencies.value(k))));
    for (int i = 0; i < frequencyVector.size(); ++i) {
        const Complex zInverse = unitDelayAt(double(frequencyVector.at(i)));
        Complex value = gains[0];
        for (const DigitalFilter &t : transitions)
            value *= t.at(zInverse);
        target[i] = value;
    }
}

void QelCalculation::CalculateHighLowPassFrequencyResponse(double cornerFrequency, QelHighLowPassFilterTypeEnum &type,
                                                            QelOutputChannel *channel)
{
    // An unknown type still resets one stage: a value below QEL_LOW_PASS the low-pass one, a value
    // past the last type the high-pass one.
    QVector<Complex> &target = type < QEL_HIGH_PASS_2ND_ORDER ? channel->lowPassResponse : channel->highPassResponse;
    target.fill(Complex(1.0, 0.0), frequencyVector.size());
    if (type < QEL_LOW_PASS || type > QEL_HIGH_PASS_LINKWITZ_RILEY_24)
        return;
    if (type == QEL_LOW_PASS || type == QEL_HIGH_PASS_2ND_ORDER || type == QEL_HIGH_PASS_ELLIPTICAL) {
        for (int i = 0; i < frequencyVector.size(); ++i)
            target[i] = analogueModel(type, cornerFrequency, double(frequencyVector.at(i)));
        return;
    }
    const DigitalFilter filter = butterworthFilter(type, cornerFrequency);
    for (int i = 0; i < frequencyVector.size(); ++i)
        target[i] = filter.at(unitDelayAt(double(frequencyVector.at(i))));
}
