// libFuzzer entry: any bytes as a ".phy" file read from memory must give a
// record with finite values and no memory fault.
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelPhyFileParser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LoudSpeakerData *record = nullptr;
    QelPhyFileParser::FetchLSData(QByteArray(reinterpret_cast<const char *>(data), int(size)),
                                  QStringLiteral("fuzz.phy"), record);
    if (!record)
        std::abort();
    double point[3];
    for (int index = -1; index <= 14; ++index) {
        record->GetAnchorPoint(index, point);
        if (!std::isfinite(point[0]) || !std::isfinite(point[1]) || !std::isfinite(point[2]))
            std::abort();
    }
    for (double value : {record->weight, record->depth, record->frontHeight, record->rearHeight, record->frontWidth,
                         record->rearWidth, record->cog[0], record->cog[1], record->cog[2]})
        if (!std::isfinite(value))
            std::abort();
    delete record;
    return 0;
}
