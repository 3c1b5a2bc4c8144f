// The header every test includes, precompiled once for all of them. Only <QTest> belongs here:
// precompiled headers are force-included, so anything more would hide a test's missing
// includes, and a bigger header takes longer to load than most tests take to compile.
#pragma once
#ifdef __cplusplus
#include <QtTest/QTest>
#endif
