// Reads and writes a whole file enciphered with AES in counter mode, the key and
// the initial counter derived from a password (SHA-256 key derivation, no salt).
// The file holds the enciphered bytes only: no header, salt or length, so it is
// as long as its content and deciphers with
//   openssl enc -d -aes-256-ctr -md sha256 -nosalt -pass pass:<password>
// A plain object used by one thread from construction to destruction; it owns its
// file. Every caller: construct, open, one readAll or writeData, close.
//
// Whole-file writers that must never leave a half-written file over a good one use
// WriteWholeFile, which enciphers in memory and replaces the file atomically.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

class QFile;
struct evp_cipher_ctx_st;

enum Aes_Key_Length {
    AES_128 = 0,
    AES_192 = 1,
    AES_256 = 2
};

class QelCryptFile
{
public:
    QelCryptFile();
    QelCryptFile(const QString &fileName, const QByteArray &password);
    ~QelCryptFile();

    QelCryptFile(const QelCryptFile &) = delete;
    QelCryptFile &operator=(const QelCryptFile &) = delete;

    // Take effect at the next open.
    void setPassword(const QByteArray &password);
    void setKeyLength(Aes_Key_Length keyLength);
    void setNumRounds(int rounds);

    // False without a file, when the file cannot be opened, when it is already
    // open with another mode, or when the key cannot be derived.
    bool open(QIODevice::OpenMode mode);
    void close();
    bool isOpen() const;

    // The whole deciphered content.
    QByteArray readAll();
    // Reads up to maxSize bytes, deciphered, into data; 0 when nothing was read.
    qint64 readData(char *data, qint64 maxSize);
    // Enciphers and writes; the count handed in, or -1 when the file did not take
    // every byte (a failed write is never reported as success).
    qint64 writeData(const char *data, qint64 size);

    // Encipher or decipher in memory on the same key stream (identical in counter
    // mode). Empty when the cipher is not prepared.
    QByteArray encrypt(const char *data, qint64 size);
    QByteArray decrypt(const char *data, qint64 size);

    // Enciphers content with the password and replaces path with it as a whole
    // (temporary file and rename); the previous file survives any failure.
    static bool WriteWholeFile(const QString &path, const QByteArray &password,
                               const QByteArray &content, QString *errorMessage = nullptr);
    // Deciphers the whole file; false when it cannot be opened or read.
    static bool ReadWholeFile(const QString &path, const QByteArray &password,
                              QByteArray &content, QString *errorMessage = nullptr);

private:
    bool prepareCipher();
    void releaseCipher();
    bool applyKeyStream(const char *in, char *out, qint64 size);

    QByteArray password;
    Aes_Key_Length keyLength = AES_256;
    int rounds = 1;
    evp_cipher_ctx_st *cipher = nullptr;
    std::unique_ptr<QFile> file;
};
