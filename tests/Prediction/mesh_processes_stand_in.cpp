// A meshing process of tst_mesh_processes that does not do what it says, in
// place of keld-mesher: started as "mesh_processes_stand_in FAULT TRIGGER
// MODULE" (by a script the test puts where the pool looks; the module is the
// one keld_core finds, MODULE is not read), it greets and meshes each face it
// takes as keld-mesher does (QelMesherAnswer), until the file TRIGGER
// appears. The face it takes then (the trigger goes with it) gets the fault:
//   hang        takes the face and never answers;
//   silent      stops itself (SIGSTOP) and answers nothing more;
//   huge-header sends a reply header of 200 MiB and nothing after it;
//   failed      answers Failed, with no file;
//   no-file     answers Meshed without writing the file;
//   short-file  meshes the face, cuts the file to half and says its whole size;
//   not-a-mesh  meshes the face, then writes over the whole file with text that
//               is no mesh, and says its size.
// After "failed", "no-file", "short-file" and "not-a-mesh" it meshes the faces that follow as
// before.
#include "Prediction/QelGmshModule.h"
#include "Prediction/QelGmshSequence.h"
#include "Prediction/QelMesherAnswer.h"
#include "Prediction/QelMesherWire.h"

#include <QCoreApplication>
#include <QString>

#include <csignal>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

constexpr int kSocketStandIn = 3;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const std::string fault = argv[1];
    const std::string trigger = argv[2];
    QString notLoaded;
    const QelGmshCalls *calls = QelGmshModule::Calls(&notLoaded);
    QelMesherWire::Greeting greeting;
    greeting.loaded = calls != nullptr;
    greeting.why = notLoaded.toStdString();
    if (!QelMesherWire::WriteFrame(kSocketStandIn, greeting.Encode()) || !calls)
        return 1;
    std::string frame;
    while (QelMesherWire::ReadFrame(kSocketStandIn, frame)) {
        QelMesherWire::Request request;
        if (!request.Decode(frame))
            return 1;
        if (::unlink(trigger.c_str()) != 0) {
            if (!QelMesherWire::WriteFrame(kSocketStandIn, QelMesherAnswer::Mesh(*calls, request).Encode()))
                return 1;
            continue;
        }
        if (fault == "hang") {
            for (;;)
                ::pause();
        }
        if (fault == "silent") {
            ::raise(SIGSTOP);
            for (;;)
                ::pause();
        }
        if (fault == "huge-header") {
            const uint32_t length = uint32_t(200) << 20;
            QelMesherWire::WriteAll(kSocketStandIn, &length, sizeof length);
            for (;;)
                ::pause();
        }
        QelMesherWire::Reply reply;
        if (fault == "failed") {
            reply.result = uint32_t(QelGmshSequence::Failed);
            reply.lines.emplace_back(false, "stand-in: this face failed");
        } else if (fault == "no-file") {
            reply.result = uint32_t(QelGmshSequence::Meshed);
            reply.generated = true;
            reply.fileSize = 4096;
        } else if (fault == "short-file") {
            reply = QelMesherAnswer::Mesh(*calls, request);
            if (::truncate(request.path.c_str(), off_t(reply.fileSize / 2)) != 0)
                return 1;
        } else if (fault == "not-a-mesh") {
            reply = QelMesherAnswer::Mesh(*calls, request);
            const std::string text(size_t(reply.fileSize), 'x');
            FILE *file = std::fopen(request.path.c_str(), "wb");
            if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0)
                return 1;
        } else {
            return 2;
        }
        if (!QelMesherWire::WriteFrame(kSocketStandIn, reply.Encode()))
            return 1;
    }
    return 0;
}
