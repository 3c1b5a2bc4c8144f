// Heavy headers shared by most translation units of the program.
#pragma once
#ifdef __cplusplus
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QList>
#include <QtCore/QVector>
#include <QtCore/QMap>
#include <QtCore/QHash>
#include <QtCore/QVariant>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QDebug>
#include <QtCore/QDateTime>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>
#include <vtkSmartPointer.h>
#include <vtkObject.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#endif
