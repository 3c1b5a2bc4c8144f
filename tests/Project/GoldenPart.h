// Test helper: the bytes of a hand-written golden part of tests/Project/golden.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(KELD_SOURCE_DIR "/tests/Project/golden/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("golden part %s missing", name);
    return file.readAll();
}
