// The meshing module: gmsh's calls behind the table of QelGmshCalls.h. Built
// as a shared module of its own (keld_gmsh), the only code of the program
// linked against gmsh, and loaded by QelGmshModule when a face is first
// meshed. Every call catches what gmsh throws; nothing leaves the module but
// a status and a text. Only the entry is exported.
#include "Prediction/QelGmshCalls.h"

#include <gmsh.h>

#include <cstring>
#include <exception>
#include <string>

namespace {

void Send(QelGmshTextSink sink, void *context, const char *text, size_t length)
{
    if (sink)
        sink(context, text, length);
}

template <typename Call>
int Guarded(QelGmshTextSink sink, void *context, Call &&call)
{
    try {
        call();
        return QEL_GMSH_DONE;
    } catch (const std::exception &e) {
        const char *text = e.what();
        Send(sink, context, text, std::strlen(text));
        return QEL_GMSH_THREW_EXCEPTION;
    } catch (...) {
        return QEL_GMSH_THREW_OTHER;
    }
}

int Initialize(int readConfigFiles, QelGmshTextSink sink, void *context)
{
    return Guarded(sink, context, [&] { gmsh::initialize(0, nullptr, readConfigFiles != 0); });
}

int Finalize(QelGmshTextSink sink, void *context)
{
    return Guarded(sink, context, [] { gmsh::finalize(); });
}

int OptionSetNumber(const char *name, double value, QelGmshTextSink sink, void *context)
{
    return Guarded(sink, context, [&] { gmsh::option::setNumber(name, value); });
}

int OccImportShapesNativePointer(const void *shape, int highestDimOnly, QelGmshTextSink sink, void *context)
{
    return Guarded(sink, context, [&] {
        gmsh::vectorpair imported;
        gmsh::model::occ::importShapesNativePointer(shape, imported, highestDimOnly != 0);
    });
}

int OccSynchronize(QelGmshTextSink sink, void *context)
{
    return Guarded(sink, context, [] { gmsh::model::occ::synchronize(); });
}

int MeshGenerate(int dim, QelGmshTextSink sink, void *context)
{
    return Guarded(sink, context, [&] { gmsh::model::mesh::generate(dim); });
}

int MeshRefine(QelGmshTextSink sink, void *context)
{
    return Guarded(sink, context, [] { gmsh::model::mesh::refine(); });
}

int Write(const char *fileName, QelGmshTextSink sink, void *context)
{
    return Guarded(sink, context, [&] { gmsh::write(fileName); });
}

int LoggerGetLastError(QelGmshTextSink sink, void *context)
{
    std::string error;
    const int status = Guarded(sink, context, [&] { gmsh::logger::getLastError(error); });
    if (status == QEL_GMSH_DONE)
        Send(sink, context, error.data(), error.size());
    return status;
}

const QelGmshCalls calls = {
    QEL_GMSH_CALLS_VERSION,
    sizeof(QelGmshCalls),
    &Initialize,
    &Finalize,
    &OptionSetNumber,
    &OccImportShapesNativePointer,
    &OccSynchronize,
    &MeshGenerate,
    &MeshRefine,
    &Write,
    &LoggerGetLastError,
};

} // namespace

extern "C" __attribute__((visibility("default"))) const QelGmshCalls *keld_gmsh_calls(void)
{
    return &calls;
}
