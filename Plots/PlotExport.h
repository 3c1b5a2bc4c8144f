// Shared pieces of the plot's file exports: font sizes in the plot's pixels
// and the text of PostScript command lines.
#pragma once

#include <QPoint>
#include <QString>

#include <iosfwd>
#include <sstream>
#include <string>

class QFont;

namespace PlotExport {

// Where the plot sits on the exported page; the page's origin without an
// offset.
QPoint Offset(const int *pageOffset);

// The font's size in screen pixels: its pixel size, or its point size
// converted for the screen; never below 1.
int FontPixelSize(const QFont &font);
// Tick labels of the exports are 4 pixels smaller than on screen, never
// below 1.
int TickLabelPixelSize(const QFont &font);

// A PostScript string literal, parentheses included, holding the text's UTF-8
// bytes. Backslashes and unbalanced parentheses are escaped and control
// characters written as octal escapes, so no text can end its string early;
// balanced parentheses are valid inside a string and stay as they are.
std::string PostScriptString(const QString &text);

// Command lines of an EPS body: the parts of a line are separated by single
// blanks, numbers written as a default stream in the classic locale writes
// them (floats with six significant digits), every line ended.
class EpsLines
{
public:
    EpsLines();

    template <typename... Parts>
    void Line(const Parts &...parts)
    {
        [[maybe_unused]] bool first = true;
        (Part(first, parts), ...);
        text << '\n';
    }

    // The export's one font at a pixel size (findfont, scalefont, setfont).
    void SelectFont(int pixelSize);
    // The font, then a fresh path in black for a text.
    void BeginText(int pixelSize);
    // A label drawn in black at (dx, dy), the origin moved there and back and,
    // for a non-zero angle in degrees, turned there and back.
    template <typename X, typename Y>
    void LabelAt(int pixelSize, X dx, Y dy, const QString &label, int angle = 0)
    {
        SelectFont(pixelSize);
        Line(dx, dy, "translate");
        if (angle != 0)
            Line(angle, "rotate");
        Line("newpath");
        Line("0 0 moveto");
        Line("0 0 0 setrgbcolor");
        Line(PostScriptString(label), "show");
        if (angle != 0)
            Line(-angle, "rotate");
        Line(-dx, -dy, "translate");
    }

    // Appends the lines to stream; whether the stream is still good.
    bool WriteTo(std::ostream &stream) const;
    std::string str() const { return text.str(); }

private:
    template <typename T>
    void Part(bool &first, const T &part)
    {
        if (!first)
            text << ' ';
        first = false;
        text << part;
    }

    std::ostringstream text;
};

} // namespace PlotExport
