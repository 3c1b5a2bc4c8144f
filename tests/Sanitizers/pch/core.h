// Precompiled for the tests that build on Qt Core and Qt Test alone: the messaging library's, the catalogue's,
// the speaker file parser's, the report settings' and the workbook's.
// Only headers of Qt, VTK, OpenCASCADE and the standard library that these sources include
// belong here, never the program's own (see keld_san_test_pch in ../CMakeLists.txt).
#pragma once
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <QtTest/QTest>
#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVector>
#include <QtCore/QtGlobal>
