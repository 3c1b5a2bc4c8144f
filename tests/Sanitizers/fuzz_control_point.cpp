// libFuzzer entry: any bytes as the reports of a processor link (lines of
// "/path/to/parameter=value", as the processor sends them) must be applied or
// refused without a memory fault, an overflow or a hang, to a record of each
// kind of linked processor: the first byte picks the kind.
#include "tests/Sanitizers/FuzzPrivateHome.h"

#include "Application/QelConstants.h"
#include "Network/QelCirroxNode.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelProcessorSettingsInit.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<QelDeviceConfigurationSettings>> *records = nullptr;
std::vector<std::unique_ptr<QelCirroxNode>> *nodes = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    KeldFuzz::StartPrivateHome();
    static QCoreApplication application(*argc, *argv);
    records = new std::vector<std::unique_ptr<QelDeviceConfigurationSettings>>;
    nodes = new std::vector<std::unique_ptr<QelCirroxNode>>;
    for (const QString &type : {QelConst::PROCESSOR_CIRROX_408, QelConst::PROCESSOR_CIRROX_816,
                                QelConst::PROCESSOR_CIRROX_816_AES}) {
        records->emplace_back(QelProcessorSettingsInit::CreateDeviceObject(type, QStringLiteral("Rack")));
        if (!records->back())
            std::abort();
        nodes->emplace_back(new QelCirroxNode);
        nodes->back()->SetCirroxDeviceConfigurationSettings(records->back().get());
    }
    // Registered after the records are made, so that it runs before the
    // tables of the program that their destruction still uses are gone (and
    // before the private home goes).
    std::atexit([] {
        delete nodes;
        delete records;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    QelCirroxNode &node = *(*nodes)[data[0] % nodes->size()];
    node.ReadControlPoints(QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1)));
    return 0;
}
