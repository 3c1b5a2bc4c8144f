// Included ahead of every test source of a batch of test objects (see keld_add_test in
// cmake/KeldHelpers.cmake): the sources of a batch are compiled as one translation unit, and
// each test program links the whole batch. Every QTEST_* entry point then becomes a function of
// its own, registered under its source file's name, and the program's main (generated per test)
// runs the one its test is named after. A test compiled on its own keeps Qt's macros.
#ifndef KELD_TEST_BATCH_H
#define KELD_TEST_BATCH_H

#include <QtTest/qtest.h>

int keldRegisterBatchedTest(const char *sourceFile, int (*entry)(int, char **));

#define KELD_TEST_BATCH_JOIN2(a, b) a##b
#define KELD_TEST_BATCH_JOIN(a, b) KELD_TEST_BATCH_JOIN2(a, b)
// KELD_TEST_UNIT names the source being included (the batch's UNITY_BUILD_UNIQUE_ID).
#define KELD_TEST_BATCH_ENTRY KELD_TEST_BATCH_JOIN(keldTestEntry_, KELD_TEST_UNIT)
#define KELD_TEST_BATCH_REGISTER(entry)                                                                                \
    [[maybe_unused]] static const int KELD_TEST_BATCH_JOIN(keldTestRegistered_, KELD_TEST_UNIT) =                                     \
        keldRegisterBatchedTest(__FILE__, &entry);

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject)                                                                                         \
    static int KELD_TEST_BATCH_ENTRY(int argc, char *argv[]) { QTEST_MAIN_IMPL(TestObject) }                         \
    KELD_TEST_BATCH_REGISTER(KELD_TEST_BATCH_ENTRY)

#undef QTEST_GUILESS_MAIN
#define QTEST_GUILESS_MAIN(TestObject)                                                                                 \
    static int KELD_TEST_BATCH_ENTRY(int argc, char *argv[])                                                           \
    {                                                                                                                  \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        QCoreApplication app(argc, argv);                                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    KELD_TEST_BATCH_REGISTER(KELD_TEST_BATCH_ENTRY)

#undef QTEST_APPLESS_MAIN
#define QTEST_APPLESS_MAIN(TestObject)                                                                                 \
    static int KELD_TEST_BATCH_ENTRY(int argc, char *argv[])                                                           \
    {                                                                                                                  \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    KELD_TEST_BATCH_REGISTER(KELD_TEST_BATCH_ENTRY)

#endif
