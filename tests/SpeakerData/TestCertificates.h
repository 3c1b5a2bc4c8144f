// Test helper: a throw-away certificate authority and a server certificate for
// "localhost" and 127.0.0.1 signed by it, made with OpenSSL at test start. The
// client trusts the authority's certificate alone; nothing is written to disk.
#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

// Builds two RSA key pairs and two certificates with OpenSSL, then hands them to Qt as PEM text
// held in memory. make() has to succeed before the fields or clientConfiguration() are of use;
// when it returns false, error names the step that failed. The authority's private key is dropped
// when make() returns, so nothing more can be signed by it.
struct TestCertificates {
    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;
    QString error;

    // A client's TLS settings that trust the test's authority alone; the peer
    // is verified as always.
    QSslConfiguration clientConfiguration() const
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates({authority});
        return tls;
    }

    bool make()
    {
        using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
        using Cert = std::unique_ptr<X509, decltype(&X509_free)>;
        Key caKey(EVP_RSA_gen(2048), EVP_PKEY_free);
        Key key(EVP_RSA_gen(2048), EVP_PKEY_free);
        if (!caKey || !key)
            return fail("key generation failed");
        // The authority is signed with its own key and has no issuer, which makes it self-signed;
        // the server certificate below takes the authority's key and name instead.
        Cert ca(build(caKey.get(), caKey.get(), nullptr, "KELD test authority", 1, true), X509_free);
        if (!ca)
            return fail("authority certificate failed");
        Cert leaf(build(key.get(), caKey.get(), ca.get(), "localhost", 2, false), X509_free);
        if (!leaf)
            return fail("server certificate failed");
        authority = QSslCertificate(pem(ca.get()), QSsl::Pem);
        server = QSslCertificate(pem(leaf.get()), QSsl::Pem);
        serverKey = QSslKey(keyPem(key.get()), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey);
        if (authority.isNull() || server.isNull() || serverKey.isNull())
            return fail("Qt could not read the generated certificates");
        return true;
    }

private:
    bool fail(const char *what)
    {
        error = QString::fromLatin1(what);
        return false;
    }

    static bool addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
    {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // A self-signed certificate comes with a null issuer and stands in as its own.
        X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext)
            return false;
        // X509_add_ext appends a copy (position -1), so the extension is freed here whether or not
        // that worked.
        const bool ok = X509_add_ext(cert, ext, -1) == 1;
        X509_EXTENSION_free(ext);
        return ok;
    }

    static X509 *build(EVP_PKEY *key, EVP_PKEY *signer, X509 *issuer, const char *commonName, long serial, bool isCa)
    {
        X509 *cert = X509_new();
        // The version field counts from zero: 2 means X.509 v3, the version that carries
        // extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
        // Valid from an hour ago until a day ahead, in seconds relative to now.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME *name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(commonName), -1,
                                   -1, 0);
        // name points into cert itself, so the common name must be added before this line copies
        // it as the issuer of a self-signed certificate.
        X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
        bool ok = true;
        if (isCa) {
            // The "hash" identifier is computed from the public key, so X509_set_pubkey has to
            // come earlier.
            ok = addExtension(cert, issuer, NID_basic_constraints, "critical,CA:TRUE")
                 && addExtension(cert, issuer, NID_key_usage, "critical,keyCertSign,cRLSign")
                 && addExtension(cert, issuer, NID_subject_key_identifier, "hash");
        } else {
            ok = addExtension(cert, issuer, NID_basic_constraints, "critical,CA:FALSE")
                 && addExtension(cert, issuer, NID_key_usage, "critical,digitalSignature,keyEncipherment")
                 && addExtension(cert, issuer, NID_ext_key_usage, "serverAuth")
                 && addExtension(cert, issuer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        }
        // Signing comes last because the signature covers every field and extension set above.
        // X509_sign returns the signature's length, or 0 on failure. On success the caller owns
        // the certificate.
        if (!ok || X509_sign(cert, signer, EVP_sha256()) <= 0) {
            X509_free(cert);
            return nullptr;
        }
        return cert;
    }

    static QByteArray drain(BIO *bio)
    {
        char *data = nullptr;
        const long n = BIO_get_mem_data(bio, &data);
        // The data pointer belongs to the BIO, so the bytes are copied out before it is freed.
        QByteArray out(data, int(n));
        BIO_free(bio);
        return out;
    }

    static QByteArray pem(X509 *cert)
    {
        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert);
        return drain(bio);
    }

    static QByteArray keyPem(EVP_PKEY *key)
    {
        BIO *bio = BIO_new(BIO_s_mem());
        // No cipher is given, so the key is written unencrypted and QSslKey needs no passphrase.
        PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
        return drain(bio);
    }
};
