// Precompiled for the drawing, SketchUp, project archive and older-project tests: Qt Widgets and Xml with VTK.
// Only headers of Qt, VTK, OpenCASCADE and the standard library that these sources include
// belong here, never the program's own (see keld_san_test_pch in ../CMakeLists.txt).
#pragma once
#include <cmath>
#include <fstream>
#include <map>
#include <unordered_set>
#include <QtTest/QTest>
#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVector>
#include <QtGui/QVector2D>
#include <QtGui/QVector3D>
#include <QtWidgets/QMessageBox>
#include <vtkCubeSource.h>
#include <vtkDataSetMapper.h>
#include <vtkMatrix4x4.h>
#include <vtkOpenGLActor.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
