// Precompiled for the drawing, undo and project document tests: Qt Gui with VTK, without Qt Widgets.
// Only headers of Qt, VTK, OpenCASCADE and the standard library that these sources include
// belong here, never the program's own (see keld_san_test_pch in ../CMakeLists.txt).
#pragma once
#include <unordered_set>
#include <QtTest/QTest>
#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtCore/QVector>
#include <QtGui/QVector3D>
#include <vtkDataSetMapper.h>
#include <vtkOpenGLActor.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
