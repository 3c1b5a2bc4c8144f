#include "Application/QelVtkThreads.h"

#include <QTest>

// TBB, under VTK's SMP tools, has members named as Qt's emit keyword.
#pragma push_macro("emit")
#undef emit
#include <vtkSMPThreadLocal.h>
#include <vtkSMPTools.h>
#pragma pop_macro("emit")

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Every piece of VTK per-thread storage asks how many threads the thread
// backend may run. Unpinned, the answer is read from the kernel (a file read
// for each); pinned, it comes from memory. The backend in use, its thread
// count and the count the thread backend reports stay what they were, also
// after the project read's sequential scope.
class TestVtkThreads : public QObject
{
    Q_OBJECT

    int ioFile = -1;
    // Reads the process may make meanwhile on its own, far below one a piece.
    static constexpr long long kNoise = 5;

    // Read calls this process has made, from the kernel's own account.
    long long readCalls() const
    {
        char text[4096];
        const ssize_t got = pread(ioFile, text, sizeof text - 1, 0);
        if (got <= 0)
            return -1;
        text[got] = '\0';
        const char *field = std::strstr(text, "syscr:");
        return field ? std::atoll(field + 6) : -1;
    }

    // The read calls made while count pieces of per-thread storage are made,
    // less those the counting itself costs.
    long long readsFor(int count) const
    {
        const long long a = readCalls();
        const long long b = readCalls();
        std::vector<std::unique_ptr<vtkSMPThreadLocal<double>>> made;
        for (int i = 0; i < count; ++i)
            made.push_back(std::make_unique<vtkSMPThreadLocal<double>>(0.0));
        const long long c = readCalls();
        return (c - b) - (b - a);
    }

private slots:
    void initTestCase()
    {
        ioFile = open("/proc/self/io", O_RDONLY);
        if (ioFile < 0 || readCalls() < 0)
            QSKIP("the kernel keeps no read count for this process");
    }

    void cleanupTestCase()
    {
        if (ioFile >= 0)
            close(ioFile);
    }

    void pinnedStorageReadsNothing()
    {
        const std::string backend = vtkSMPTools::GetBackend();
        const int estimated = vtkSMPTools::GetEstimatedNumberOfThreads();
        vtkSMPTools::SetBackend("STDThread");
        const int threadBackendCount = vtkSMPTools::GetEstimatedNumberOfThreads();
        vtkSMPTools::SetBackend(backend.c_str());

        // Unpinned, each costs at least one read.
        QVERIFY2(readsFor(200) >= 200, "unpinned storage no longer reads the processor count");

        QelVtkThreads::PinThreadBackendCount();
        QVERIFY2(readsFor(200) <= kNoise, "pinned storage still reads");
        QCOMPARE(std::string(vtkSMPTools::GetBackend()), backend);
        QCOMPARE(vtkSMPTools::GetEstimatedNumberOfThreads(), estimated);
        QCOMPARE(vtk::detail::smp::vtkSMPToolsAPI::GetInstance().GetInternalDesiredNumberOfThread(), 0);

        // The project read's scope and the window's sequential backend keep it.
        vtkSMPTools::LocalScope(vtkSMPTools::Config{std::string("Sequential")}, [&] {
            QVERIFY(readsFor(50) <= kNoise);
        });
        vtkSMPTools::SetBackend("Sequential");
        QVERIFY(readsFor(50) <= kNoise);
        vtkSMPTools::SetBackend(backend.c_str());
        QVERIFY(readsFor(50) <= kNoise);

        // The thread backend still reports the count it chose itself.
        vtkSMPTools::SetBackend("STDThread");
        QCOMPARE(vtkSMPTools::GetEstimatedNumberOfThreads(), threadBackendCount);
        vtkSMPTools::SetBackend(backend.c_str());
        QCOMPARE(std::string(vtkSMPTools::GetBackend()), backend);
    }
};

QTEST_APPLESS_MAIN(TestVtkThreads)
#include "tst_vtk_threads.moc"
