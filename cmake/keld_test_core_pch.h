// The header precompiled for the tests that link keld_core: <QTest> and the Qt and VTK headers
// that nearly every such test reaches through the program's own headers (the widgets, the
// views' VTK classes). Parsing these was about half of a batch of test objects' compile; loaded
// precompiled, a batch compiles some 12-17% faster. Only headers of Qt, VTK and the standard
// library belong here, never the program's own: a change to one of them would rebuild every
// test. Force-included as it is, it hides a test's missing include of one of these headers, as
// a batch of test objects (KELD_TEST_BATCH) already does among its sources; a build with
// -DKELD_USE_TEST_PCH=OFF -DKELD_TEST_BATCH=1 shows such includes.
#pragma once
#ifdef __cplusplus
#include <QtTest/QTest>
#include <QtTest/QSignalSpy>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QVector3D>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QWidget>
#include <QVTKOpenGLNativeWidget.h>
#include <vtkCamera.h>
#include <vtkCubeSource.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkObject.h>
#include <vtkOpenGLActor.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#endif
