// A colour of the scene objects: red, green, blue and alpha as doubles from 0
// to 1. Value type.
#pragma once

class QelColour
{
public:
    QelColour() = default;
    QelColour(double red, double green, double blue, double alpha);

    double GetRed() const { return m_red; }
    double GetGreen() const { return m_green; }
    double GetBlue() const { return m_blue; }
    double GetAlpha() const { return m_alpha; }
    void SetRed(double v) { m_red = v; }
    void SetGreen(double v) { m_green = v; }
    void SetBlue(double v) { m_blue = v; }
    void SetAlpha(double v) { m_alpha = v; }

    // Red, green and blue become 1 minus those of other; alpha is kept.
    void SetContrastOf(const QelColour &other);
    // Each of the three channels becomes ((int)(c * 256) XOR 256) / 256; alpha is kept.
    void XOR(const double *rgb);
    void XOR(const QelColour &other);

private:
    double m_red = 0.0;
    double m_green = 0.0;
    double m_blue = 0.0;
    double m_alpha = 1.0;
};
