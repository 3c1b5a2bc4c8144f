// The entry points of a batch of test objects (tests/KeldTestBatch.h), each under the name of
// the source it was compiled from, and the run of one of them by its test's name.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct BatchedTest
{
    std::string name; // the source file's name without folder and extension
    int (*entry)(int, char **);
};

// Filled while the batch's objects are initialised, before main.
std::vector<BatchedTest> &BatchedTests()
{
    static std::vector<BatchedTest> tests;
    return tests;
}

std::string TestNameOfSource(const char *sourceFile)
{
    const char *base = std::strrchr(sourceFile, '/');
    std::string name = base ? base + 1 : sourceFile;
    const std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

int keldRegisterBatchedTest(const char *sourceFile, int (*entry)(int, char **))
{
    BatchedTests().push_back({TestNameOfSource(sourceFile), entry});
    return static_cast<int>(BatchedTests().size());
}

int keldRunBatchedTest(const char *name, int argc, char **argv)
{
    const BatchedTest *found = nullptr;
    for (const BatchedTest &test : BatchedTests()) {
        if (test.name != name)
            continue;
        if (found) {
            std::fprintf(stderr, "%s: two tests of this name in one batch\n", name);
            return 2;
        }
        found = &test;
    }
    if (!found) {
        std::fprintf(stderr, "%s: no test of this name in its batch of test objects\n", name);
        return 2;
    }
    return found->entry(argc, argv);
}

int keldRunBatchedTestOfProgram(int argc, char **argv)
{
    // Each test's program is a hard link to its batch's program (cmake/keld-test-link.in):
    // the name it was started by names the test.
    const std::string name = argc > 0 ? TestNameOfSource(argv[0]) : std::string();
    for (const BatchedTest &test : BatchedTests()) {
        if (test.name == name)
            return keldRunBatchedTest(name.c_str(), argc, argv);
    }
    std::fprintf(stderr, "%s: the program of a batch of test objects runs the test its name names; its tests:",
                 name.c_str());
    for (const BatchedTest &test : BatchedTests())
        std::fprintf(stderr, " %s", test.name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}
