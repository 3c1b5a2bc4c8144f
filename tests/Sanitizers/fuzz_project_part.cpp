// libFuzzer entry: any bytes as a project's "project.xml" must be read or
// refused without a memory fault or a hang, must leave the project with its
// four ground planes whole, and must be written back without an error.
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelProjectXMLParser.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QXmlStreamWriter>

#include <cstdint>
#include <cstdlib>

namespace {

QelProject *project = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    // One project for every input: reading changes only what it finds, so
    // each input meets what the ones before it left.
    project = new QelProject;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QelProjectXMLParser().ReadXMLBytes(*project, QByteArray(reinterpret_cast<const char *>(data), int(size)));
    const QelPrediction &prediction = *project->prediction;
    if (prediction.getGroundPlaneNames().size() != 4 || prediction.getGroundPlanePredictionPosition().size() != 12 ||
        prediction.getGroundPlanePredictionRotation().size() != 12 ||
        project->projectSettings->groundPlaneVisibility.size() != 4)
        std::abort();
    // Whatever was read can be written again (into memory: the file's own
    // handling is the same for every part and is tested elsewhere).
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    QelProjectXMLParser::WriteRoot(*project, xml);
    if (xml.hasError())
        std::abort();
    return 0;
}
