/*
 * Turns fonts, text and numbers into the pieces a PostScript body is made of. Font sizes are
 * reduced to whole pixels and text to escaped literals, while EpsLines gathers command lines in
 * memory until WriteTo copies them to the caller's stream in a single write.
 */
#include "Plots/PlotExport.h"

#include <QFont>
#include <QFontInfo>

#include <algorithm>
#include <locale>
#include <ostream>
#include <vector>

namespace PlotExport {

QPoint Offset(const int *pageOffset)
{
    return pageOffset ? QPoint(pageOffset[0], pageOffset[1]) : QPoint();
}

int FontPixelSize(const QFont &font)
{
    // pixelSize() is -1 for a font set in points, so the size then comes from the resolved font.
    const int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    return std::max(1, size);
}

int TickLabelPixelSize(const QFont &font)
{
    return std::max(1, FontPixelSize(font) - 4);
}

std::string PostScriptString(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // A parenthesis is escaped unless it has a partner: those pairs nest
    // inside a string as they are.
    std::vector<bool> escape(size_t(bytes.size()), false);
    // Positions of the opening parentheses still without a partner; those left at the end are
    // escaped too. For ")(" both marks are escaped, for "(a)" neither.
    std::vector<int> open;
    for (int i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '(') {
            open.push_back(i);
        } else if (bytes[i] == ')') {
            if (open.empty())
                escape[size_t(i)] = true;
            else
                open.pop_back();
        }
    }
    for (int i : open)
        escape[size_t(i)] = true;

    std::string out = "(";
    for (int i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7f) {
            // Three digits are written even for small codes, so a digit that follows in the text
            // cannot join the escape: a newline, code 10, becomes \012.
            const char octal[] = {'\\', char('0' + (c >> 6)), char('0' + ((c >> 3) & 7)),
                                  char('0' + (c & 7)), '\0'};
            out += octal;
        } else {
            if (escape[size_t(i)])
                out += '\\';
            out += char(c);
        }
    }
    out += ')';
    return out;
}

EpsLines::EpsLines()
{
    // A global locale could otherwise put a decimal comma or digit grouping into the numbers.
    text.imbue(std::locale::classic());
}

void EpsLines::SelectFont(int pixelSize)
{
    Line("/Helvetica findfont");
    Line(pixelSize, "scalefont");
    Line("setfont");
}

void EpsLines::BeginText(int pixelSize)
{
    SelectFont(pixelSize);
    Line("newpath");
    Line("0 0 0 setrgbcolor");
}

bool EpsLines::WriteTo(std::ostream &stream) const
{
    // The collected lines stay in place, so a second call writes them again.
    const std::string body = text.str();
    stream.write(body.data(), std::streamsize(body.size()));
    return bool(stream.good());
}

} // namespace PlotExport
