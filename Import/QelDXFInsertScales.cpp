// The reader's first pass over a drawing: the scales its block inserts and
// dimensions draw their blocks at, in and outside block definitions, for
// the renderer, which cuts the blocks' curves for them. Only the pairs that
// name an entity, a block and an insert's scale are looked at; everything
// else is passed over as the read proper passes it.
#include "Import/QelDXF.h"

#include "Import/QelDXFPairReader.h"
#include "Import/QelDXFVTKRenderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// The number a scale group holds; 1 (an insert's default) for one that is none.
double ScaleValue(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 1.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end != text.data() && std::isfinite(value) ? value : 1.0;
}

} // namespace

void QelDXF::ScanInsertScales(QelDXFPairReader &reader)
{
    enum Open { OTHER, BLOCK, INSERT, DIMENSION };
    Open open = OTHER;
    std::string container, name;
    double scale[3] = {1.0, 1.0, 1.0};
    // The entity gathered so far ends at the next group 0.
    const auto finish = [&]() {
        if (open == BLOCK)
            container = name;
        else if ((open == INSERT || open == DIMENSION) && !name.empty())
            renderer->NoteInsertScale(container, name,
                                      std::max({std::fabs(scale[0]), std::fabs(scale[1]), std::fabs(scale[2])}));
    };
    int code = 0;
    std::string_view value;
    while (reader.Next(code, value) == QelDXFPairReader::PAIR) {
        if (code == 0) {
            finish();
            name.clear();
            scale[0] = scale[1] = scale[2] = 1.0;
            if (value == "BLOCK") {
                open = BLOCK;
            } else if (value == "INSERT") {
                open = INSERT;
            } else if (value == "DIMENSION") {
                open = DIMENSION;
            } else {
                open = OTHER;
                if (value == "ENDBLK" || value == "ENDSEC")
                    container.clear();
                else if (value == "EOF")
                    break;
            }
        } else if (open != OTHER && code == 2 && name.empty()) {
            name = value;
        } else if (open == INSERT && code >= 41 && code <= 43) {
            // As the insert's record holds it, so that both find one class.
            scale[code - 41] = double(float(ScaleValue(value)));
        }
    }
    if (code != 0 || value != "EOF")
        finish();
    renderer->SettleBlockScales();
    reader.Rewind();
}
