// Comparisons of the rigging tests against their hand calculations: to 1e-6,
// relative above 1.
#pragma once

#include <QString>
#include <QTest>

#include <algorithm>
#include <cmath>

// Both macros pass their values through RigClose and report through QVERIFY2, whose failure
// normally returns from the enclosing function, so later checks there are skipped.
constexpr double kRigDeg = 0.017453292519943295;
constexpr double kRigG = 9.807;
constexpr double kRigLbf = 4.4482216152605;

inline bool RigClose(double actual, double expected)
{
    // An expected 0.5 allows 1e-6 of error, an expected 2000 allows 0.002; a NaN result fails.
    return std::fabs(actual - expected) <= 1e-6 * std::max(1.0, std::fabs(expected));
}

// Arguments are expanded more than once, so pass expressions without side effects. Twelve digits
// keep small mismatches visible.
#define RIG_NEAR(actual, expected)                                                                                \
    QVERIFY2(RigClose((actual), (expected)),                                                                       \
             qPrintable(QStringLiteral(#actual " is %1, expected %2")                                             \
                            .arg(QString::number(double(actual), 'g', 12), QString::number(double(expected), 'g', 12))))

// The height ez is compared with y(), the 2D point's second coordinate.
#define RIG_POINT(p, ex, ez)                                                                                       \
    do {                                                                                                           \
        RIG_NEAR(double((p).x()), (ex));                                                                           \
        RIG_NEAR(double((p).y()), (ez));                                                                           \
    } while (0)
