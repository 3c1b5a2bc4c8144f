// The processor response of one processor output over the 512 points of the
// processor frequency axis (lowest frequency first): every filter, equaliser,
// all-pass and atmospheric stage and both polarity inversions, without the
// output's gain and delay, which travel in ProcessorChannelDetails. Shared by
// every cabinet of that output; kept by value in the prediction state's list.
#pragma once

#include <QVector>

#include <complex>

struct ProcessorChannelResponse
{
    QVector<std::complex<double>> response;
};
