/*
 * Enciphers and deciphers files and byte blocks with AES in counter mode, deriving both key and
 * starting counter from a password. Opening the device or calling prepareCipher builds one OpenSSL
 * context, and reading, writing and encrypting all advance that same key stream. Bytes come back
 * only if they pass through in the same order from the same start. Password, key length and rounds
 * are read when the context is built, so they have to be set before that.
 */
#include "Application/QelCryptFile.h"

#include "Application/QelOutputFile.h"

#include <QFile>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>

// Without a file, open fails, but prepareCipher and encrypt still work in memory, as
// WriteWholeFile uses them.
QelCryptFile::QelCryptFile() = default;

QelCryptFile::QelCryptFile(const QString &fileName, const QByteArray &password)
    : password(password), file(std::make_unique<QFile>(fileName))
{
}

QelCryptFile::~QelCryptFile()
{
    close();
}

void QelCryptFile::setPassword(const QByteArray &value)
{
    password = value;
}

void QelCryptFile::setKeyLength(Aes_Key_Length value)
{
    keyLength = value;
}

void QelCryptFile::setNumRounds(int value)
{
    rounds = value;
}

bool QelCryptFile::open(QIODevice::OpenMode mode)
{
    if (!file)
        return false;
    // A second open succeeds only with the identical mode and a live context, and it does not
    // rewind the file or the key stream.
    if (file->isOpen())
        return file->openMode() == mode && cipher != nullptr;
    if (!file->open(mode))
        return false;
    if (!prepareCipher()) {
        // Closed again so that isOpen does not report a device that has no cipher.
        file->close();
        return false;
    }
    return true;
}

void QelCryptFile::close()
{
    releaseCipher();
    if (file && file->isOpen())
        file->close();
}

bool QelCryptFile::isOpen() const
{
    return file && file->isOpen();
}

bool QelCryptFile::prepareCipher()
{
    releaseCipher();
    // A key length other than the 256 and 192 values falls through to AES-128.
    const EVP_CIPHER *type = keyLength == AES_256   ? EVP_aes_256_ctr()
                             : keyLength == AES_192 ? EVP_aes_192_ctr()
                                                    : EVP_aes_128_ctr();
    unsigned char key[EVP_MAX_KEY_LENGTH];
    unsigned char counter[EVP_MAX_IV_LENGTH];
    const int derived = EVP_BytesToKey(type, EVP_sha256(), nullptr,
                                       reinterpret_cast<const unsigned char *>(password.constData()),
                                       password.size(), rounds, key, counter);
    // EVP_BytesToKey returns the key length it derived, 32 for AES-256, and 0 on error.
    bool ok = derived == EVP_CIPHER_get_key_length(type);
    if (ok) {
        cipher = EVP_CIPHER_CTX_new();
        ok = cipher && EVP_EncryptInit_ex2(cipher, type, key, counter, nullptr) == 1;
    }
    // Wiped on success and failure alike, as the context holds its own copy. Unlike memset, this
    // call is not optimized away.
    OPENSSL_cleanse(key, sizeof key);
    OPENSSL_cleanse(counter, sizeof counter);
    // Frees a context whose initialization failed, so a null cipher reliably means not ready.
    if (!ok)
        releaseCipher();
    return ok;
}

void QelCryptFile::releaseCipher()
{
    if (cipher) {
        EVP_CIPHER_CTX_free(cipher);
        cipher = nullptr;
    }
}

// Counter mode keeps its block position between updates, so consecutive calls
// continue one key stream whatever the sizes of the pieces.
bool QelCryptFile::applyKeyStream(const char *in, char *out, qint64 size)
{
    if (!cipher)
        return false;
    qint64 done = 0;
    while (done < size) {
        // OpenSSL takes an int length, so larger data goes in pieces: 3221225472 bytes run as
        // 2147483647 and then 1073741825.
        const int piece = static_cast<int>(qMin<qint64>(size - done, INT_MAX));
        int written = 0;
        if (EVP_EncryptUpdate(cipher, reinterpret_cast<unsigned char *>(out + done), &written,
                              reinterpret_cast<const unsigned char *>(in + done), piece) != 1
            || written != piece)
            return false;
        done += piece;
    }
    return true;
}

qint64 QelCryptFile::readData(char *data, qint64 maxSize)
{
    if (!file || !file->isOpen() || !cipher || maxSize <= 0)
        return 0;
    QByteArray buffer;
    // A read may return less than asked, so it repeats until the buffer is full or a piece comes
    // back empty, at the end or on an error.
    while (buffer.size() < maxSize) {
        const QByteArray piece = file->read(maxSize - buffer.size());
        if (piece.isEmpty())
            break;
        buffer.append(piece);
    }
    if (buffer.isEmpty())
        return 0;
    if (!applyKeyStream(buffer.constData(), data, buffer.size()))
        return 0;
    return buffer.size();
}

QByteArray QelCryptFile::readAll()
{
    if (!file || !file->isOpen())
        return QByteArray();
    QByteArray content(static_cast<int>(file->size()), Qt::Uninitialized);
    const qint64 count = readData(content.data(), content.size());
    // After a short read this cuts off the uninitialized tail; ReadWholeFile notices the smaller
    // size.
    content.truncate(static_cast<int>(count));
    return content;
}

qint64 QelCryptFile::writeData(const char *data, qint64 size)
{
    if (!file || !file->isOpen() || !cipher || size < 0)
        return -1;
    if (size == 0)
        return 0;
    QByteArray buffer(static_cast<int>(size), Qt::Uninitialized);
    if (!applyKeyStream(data, buffer.data(), size))
        return -1;
    // A partial write counts as failure.
    return file->write(buffer) == size ? size : -1;
}

QByteArray QelCryptFile::encrypt(const char *data, qint64 size)
{
    QByteArray out(static_cast<int>(size), Qt::Uninitialized);
    // An empty result means failure unless size was 0, so callers compare sizes.
    if (!applyKeyStream(data, out.data(), size))
        return QByteArray();
    return out;
}

QByteArray QelCryptFile::decrypt(const char *data, qint64 size)
{
    // Counter mode XORs data with the key stream, so one operation serves both ways. The context
    // has to stand at the position where the data was enciphered; calling this right after encrypt
    // on the same object does not undo it.
    return encrypt(data, size);
}

bool QelCryptFile::WriteWholeFile(const QString &path, const QByteArray &password,
                                  const QByteArray &content, QString *errorMessage)
{
    QelCryptFile cipher;
    cipher.setPassword(password);
    QByteArray enciphered;
    // The assignment runs only once the cipher is ready. Empty content passes, as 0 equals 0, and
    // a failure here leaves the target file untouched.
    if (!cipher.prepareCipher()
        || (enciphered = cipher.encrypt(content.constData(), content.size())).size() != content.size()) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Could not prepare the cipher for %1").arg(path);
        return false;
    }
    QString reason;
    if (!QelOutputFile::WriteAll(path, enciphered, &reason)) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Could not write %1: %2").arg(path, reason);
        return false;
    }
    return true;
}

bool QelCryptFile::ReadWholeFile(const QString &path, const QByteArray &password,
                                 QByteArray &content, QString *errorMessage)
{
    QelCryptFile device(path, password);
    if (!device.open(QIODevice::ReadOnly)) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Could not open %1").arg(path);
        return false;
    }
    // Counter mode keeps the length, so the file size is also the size of the plain content.
    const qint64 expected = device.file->size();
    content = device.readAll();
    device.close();
    if (content.size() != expected) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Could not read %1 whole").arg(path);
        // The caller gets either the full length or nothing, not a partial text.
        content.clear();
        return false;
    }
    return true;
}
