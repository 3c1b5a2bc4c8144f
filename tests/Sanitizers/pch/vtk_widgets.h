// Precompiled for the DXF reader's and renderer's tests: Qt Widgets with VTK.
// Only headers of Qt, VTK, OpenCASCADE and the standard library that these sources include
// belong here, never the program's own (see keld_san_test_pch in ../CMakeLists.txt).
#pragma once
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>
#include <QtCore/QVector>
#include <QtGui/QVector3D>
#include <QtWidgets/QMessageBox>
#include <vtkCellArray.h>
#include <vtkMapper.h>
#include <vtkMatrix4x4.h>
#include <vtkOpenGLActor.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
