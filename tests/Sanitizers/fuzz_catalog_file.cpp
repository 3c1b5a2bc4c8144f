// libFuzzer entry: any bytes as "catalog.json" must give a catalogue or a
// refusal, never a memory fault, and every kept entry must carry a prefix and
// checksums of the accepted form.
#include "SpeakerData/FileProperties.h"
#include "SpeakerData/QelRiggingFileDetails.h"
#include "SpeakerData/QelSpeakerCatalogData.h"
#include "SpeakerData/QelSpeakerCatalogFile.h"
#include "SpeakerData/QelSpeakerFamilyItem.h"
#include "SpeakerData/QelSpeakerFileDetails.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(const QString &prefix, const FileProperties *file)
{
    if (!prefix.isEmpty() && !QelSpeakerCatalogFile::IsValidPrefix(prefix))
        std::abort();
    if (!file || !QelSpeakerCatalogFile::IsValidChecksum(file->checksum) || file->size < 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList refused;
    QelSpeakerCatalogData *catalog = QelSpeakerCatalogFile::Parse(
        QByteArray(reinterpret_cast<const char *>(data), int(size)), &refused);
    if (!catalog)
        return 0;
    for (const QelRiggingFileDetails *part : catalog->getRiggingFileDetails()) {
        check(part->getPrefixName(), part->getObjDetails());
        check(part->getPrefixName(), part->getPhyDetails());
    }
    for (const QelSpeakerFamilyItem *family : catalog->getFamilyList()) {
        for (const QelSpeakerFileDetails *speaker : family->getSpeakerFileDetails()) {
            check(speaker->getPrefixName(), speaker->getObjDetails());
            check(speaker->getPrefixName(), speaker->getPhyDetails());
            check(speaker->getPrefixName(), speaker->getPol3dDetails());
        }
    }
    delete catalog;
    return 0;
}
