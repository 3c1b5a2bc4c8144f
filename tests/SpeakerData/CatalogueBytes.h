// Generated file contents and their catalogue checksum for the catalogue tests.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

// Bytes that follow from the seed, so every file differs from every other.
inline QByteArray content(const QString &seed, int size)
{
    QByteArray out;
    QByteArray block = seed.toUtf8();
    while (out.size() < size) {
        block = QCryptographicHash::hash(block, QCryptographicHash::Sha256);
        out += block;
    }
    return out.left(size);
}

// The four-character checksum the catalogue lists for the bytes.
inline QString checksumOf(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(4));
}
