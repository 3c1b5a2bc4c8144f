#include "Graphics/QelColour.h"

namespace {
double XorChannel(double c)
{
    return static_cast<double>(static_cast<int>(c * 256.0) ^ 256) / 256.0;
}
}

QelColour::QelColour(double red, double green, double blue, double alpha)
    : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha)
{
}

void QelColour::SetContrastOf(const QelColour &other)
{
    m_red = 1.0 - other.m_red;
    m_green = 1.0 - other.m_green;
    m_blue = 1.0 - other.m_blue;
}

void QelColour::XOR(const double *rgb)
{
    m_red = XorChannel(rgb[0]);
    m_green = XorChannel(rgb[1]);
    m_blue = XorChannel(rgb[2]);
}

void QelColour::XOR(const QelColour &other)
{
    const double rgb[3] = {other.m_red, other.m_green, other.m_blue};
    XOR(rgb);
}
