// Precompiled for the prediction library's tests, optimised and with OpenMP.
// Only headers of Qt, VTK, OpenCASCADE and the standard library that these sources include
// belong here, never the program's own (see keld_san_test_pch in ../CMakeLists.txt).
#pragma once
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>
#include <QtTest/QTest>
#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
