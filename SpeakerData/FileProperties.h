// Catalogue properties of one data file of a model or rigging part: the first
// four hexadecimal digits of its MD5 digest, its size in bytes and its update
// date. Owned by the details record that holds it.
#pragma once

#include <QString>

class FileProperties
{
public:
    QString checksum;
    qint32 size = 0;
    QString updated;
};
