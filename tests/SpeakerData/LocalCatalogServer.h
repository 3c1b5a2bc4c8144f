// Test helper: a catalogue server on the loopback interface, speaking HTTPS
// with basic authentication. Each catalogue folder ("catalog_plus",
// "catalog_standard") has its own account; a request without it gets 401. Paths
// can be made to answer 404, 500, a redirect, a truncated, short, long,
// stalled or altered body. Every request is recorded with its path and the user name it
// carried (passwords are compared, never recorded). One request per connection.
#pragma once

#include "CatalogueBytes.h"
#include "TestCertificates.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QSslSocket>
#include <QTcpServer>

class LocalCatalogServer : public QTcpServer
{
public:
    enum class Fault { None, NotFound, ServerError, Redirect, Truncated, ShortBody, LongBody, Stalled, WrongBody };

    struct Request {
        QString path;
        QString user;
        bool authorised = false;
    };

    explicit LocalCatalogServer(const TestCertificates &certificates) : certs(certificates) {}

    bool start() { return listen(QHostAddress::LocalHost, 0); }
    QString baseAddress() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }

    void setAccount(const QString &folder, const QString &user, const QString &password)
    {
        accounts.insert(folder, qMakePair(user, password));
    }
    void setFile(const QString &path, const QByteArray &body) { files.insert(path, body); }
    // Serves the entries' catalogue and every file it lists in the folder;
    // capitals names the files with checksums in capitals, as the catalogue
    // then lists them. Returns the catalogue's bytes.
    QByteArray publish(const QString &folder, const QList<CatalogueEntry> &entries, bool capitals = false)
    {
        const QByteArray json = catalogueJson(entries, capitals);
        setFile(QStringLiteral("/%1/catalog.json").arg(folder), json);
        for (const CatalogueEntry &e : entries) {
            for (const QString &ext : e.files.keys()) {
                const QString sum = capitals ? e.checksum(ext).toUpper() : e.checksum(ext);
                setFile(QStringLiteral("/%1/%2").arg(folder, QelSpeakerDataSyncService::ServerFileName(e.prefix, sum, ext)),
                        e.files.value(ext));
            }
        }
        return json;
    }
    void removeFile(const QString &path) { files.remove(path); }
    void setFault(const QString &path, Fault fault) { faults.insert(path, fault); }
    void setRedirectTarget(const QString &address) { redirectTarget = address; }
    void reset()
    {
        requests.clear();
        faults.clear();
    }

    // Paths of the requests that carried the folder's account, in order.
    QStringList authorisedPaths() const
    {
        QStringList out;
        for (const Request &r : requests)
            if (r.authorised)
                out << r.path;
        return out;
    }

    QList<Request> requests;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(certs.server);
        socket->setPrivateKey(certs.serverKey);
        socket->setProtocol(QSsl::TlsV1_2OrLater);
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        socket->startServerEncryption();
    }

private:
    void onReadyRead(QSslSocket *socket)
    {
        QByteArray &buffer = pending[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            if (buffer.size() > 65536)
                socket->abort();
            return;
        }
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        pending.remove(socket);
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request request;
        request.path = QString::fromLatin1(requestLine.value(1));
        QString password;
        for (const QByteArray &line : lines) {
            const int colon = line.indexOf(':');
            if (colon < 0 || line.left(colon).trimmed().toLower() != "authorization")
                continue;
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (!value.startsWith("Basic "))
                continue;
            const QString pair = QString::fromUtf8(QByteArray::fromBase64(value.mid(6)));
            const int split = pair.indexOf(QLatin1Char(':'));
            request.user = pair.left(split);
            password = pair.mid(split + 1);
        }
        const QString folder = request.path.section(QLatin1Char('/'), 1, 1);
        const auto account = accounts.value(folder);
        request.authorised = accounts.contains(folder) && !request.user.isEmpty() && request.user == account.first
                             && password == account.second;
        requests.append(request);

        if (requestLine.value(0) != "GET") {
            respond(socket, "405 Method Not Allowed", {}, QByteArray());
            return;
        }
        if (!request.authorised) {
            respond(socket, "401 Unauthorized", "WWW-Authenticate: Basic realm=\"catalogue\"\r\n", QByteArray());
            return;
        }
        const Fault fault = faults.value(request.path, Fault::None);
        if (fault == Fault::NotFound || (fault == Fault::None && !files.contains(request.path))) {
            respond(socket, "404 Not Found", {}, QByteArray("no such file"));
            return;
        }
        const QByteArray body = files.value(request.path);
        switch (fault) {
        case Fault::ServerError:
            respond(socket, "500 Internal Server Error", {}, QByteArray("broken"));
            return;
        case Fault::Redirect:
            respond(socket, "302 Found", "Location: " + redirectTarget.toLatin1() + request.path.toLatin1() + "\r\n",
                    QByteArray());
            return;
        case Fault::Truncated:
            // Announces the whole body, sends half and hangs up.
            socket->write(header("200 OK", {}, body.size()) + body.left(body.size() / 2));
            socket->disconnectFromHost();
            return;
        case Fault::Stalled:
            // Announces the whole body, sends half and then nothing more.
            socket->write(header("200 OK", {}, body.size()) + body.left(body.size() / 2));
            return;
        case Fault::ShortBody:
            // A complete reply with a third of the body missing.
            respond(socket, "200 OK", {}, body.left(body.size() * 2 / 3));
            return;
        case Fault::LongBody:
            // A complete reply far longer than the file.
            respond(socket, "200 OK", {}, body + QByteArray(256 * 1024, 'z'));
            return;
        case Fault::WrongBody: {
            QByteArray altered = body;
            for (char &c : altered)
                c = char(c ^ 0x5a);
            if (altered.isEmpty())
                altered = "x";
            respond(socket, "200 OK", {}, altered);
            return;
        }
        default:
            respond(socket, "200 OK", {}, body);
        }
    }

    static QByteArray header(const QByteArray &status, const QByteArray &extra, qint64 length)
    {
        return "HTTP/1.1 " + status + "\r\nContent-Type: application/octet-stream\r\nContent-Length: "
               + QByteArray::number(length) + "\r\nConnection: close\r\n" + extra + "\r\n";
    }

    static void respond(QSslSocket *socket, const QByteArray &status, const QByteArray &extra, const QByteArray &body)
    {
        socket->write(header(status, extra, body.size()) + body);
        socket->disconnectFromHost();
    }

    const TestCertificates &certs;
    QHash<QString, QPair<QString, QString>> accounts;
    QHash<QString, QByteArray> files;
    QHash<QString, Fault> faults;
    QHash<QSslSocket *, QByteArray> pending;
    QString redirectTarget;
};
