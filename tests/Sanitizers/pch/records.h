// Precompiled for the record tests on Qt Core, Gui and Test: systems, rigging, viewer and processor records.
// Only headers of Qt, VTK, OpenCASCADE and the standard library that these sources include
// belong here, never the program's own (see keld_san_test_pch in ../CMakeLists.txt).
#pragma once
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <unordered_set>
#include <QtTest/QTest>
#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtGui/QColor>
