// The calls of gmsh that the face mesher makes, as a table of functions with
// C linkage: the one entry of the meshing module (QelGmshCalls.cpp, built as
// its own shared module and linked against gmsh), which QelGmshModule loads
// the first time a face is meshed. gmsh and the ninety-odd libraries it
// needs are then loaded only by a program that meshes, not at every start.
// Nothing is thrown across the module's edge: each call catches whatever
// gmsh throws and answers with a status; texts (an exception's message,
// gmsh's last error) come back through the caller's text sink before the
// call returns. Shared by keld_core and the module (both C++).
#pragma once

#include <stddef.h>

extern "C" {

// Receives a text of `length` bytes (not terminated); called at most once per call, before
// the call returns. Must not throw.
typedef void (*QelGmshTextSink)(void *context, const char *text, size_t length);

enum QelGmshStatus {
    QEL_GMSH_DONE = 0,
    // gmsh threw a std::exception; the sink got its what().
    QEL_GMSH_THREW_EXCEPTION = 1,
    // gmsh threw something else (gmsh throws plain values); the sink got nothing.
    QEL_GMSH_THREW_OTHER = 2
};

// Raised whenever a call is added, removed or changes its arguments: a module of another
// build is refused.
#define QEL_GMSH_CALLS_VERSION 1u

struct QelGmshCalls {
    // QEL_GMSH_CALLS_VERSION and sizeof(QelGmshCalls) of the module's build.
    unsigned version;
    unsigned size;
    // Each as the gmsh call of the same name; a QelGmshStatus.
    int (*initialize)(int readConfigFiles, QelGmshTextSink sink, void *context);
    int (*finalize)(QelGmshTextSink sink, void *context);
    int (*optionSetNumber)(const char *name, double value, QelGmshTextSink sink, void *context);
    // shape: a TopoDS_Shape of the caller's OpenCASCADE (gmsh is linked against the same).
    int (*occImportShapesNativePointer)(const void *shape, int highestDimOnly, QelGmshTextSink sink,
                                        void *context);
    int (*occSynchronize)(QelGmshTextSink sink, void *context);
    int (*meshGenerate)(int dim, QelGmshTextSink sink, void *context);
    int (*meshRefine)(QelGmshTextSink sink, void *context);
    // fileName: UTF-8.
    int (*write)(const char *fileName, QelGmshTextSink sink, void *context);
    // On QEL_GMSH_DONE the sink got gmsh's last error (possibly empty); on a throw, what any
    // other call gives.
    int (*loggerGetLastError)(QelGmshTextSink sink, void *context);
};

// The module's one exported symbol: returns its table, which lives as long as the module.
#define QEL_GMSH_CALLS_ENTRY "keld_gmsh_calls"
typedef const struct QelGmshCalls *(*QelGmshCallsEntry)(void);

} // extern "C"
