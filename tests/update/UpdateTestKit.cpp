/*
 * Builds the fixtures the update tests run against. A throwaway certificate authority and server
 * certificates are made by running the openssl command in a temporary folder. An HTTPS server
 * answers each request path from a table of scripted replies, and a plain TCP server answers
 * everything with 400. Ed25519 key pairs come from libcrypto, and helpers write the system
 * settings file and answer message boxes. TestPki::make must succeed before its certificates go to
 * HttpsTestServer. That server reads a request up to its blank line, records the path and passes
 * the matching reply to Answer, which writes it in one of several modes.
 */
#include "UpdateTestKit.h"

#include "dialogs/MessageDialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace {

// Runs openssl in `folder` and waits up to 30 seconds. A timeout, a start failure or a nonzero
// exit puts the command line and its standard error into `error` and returns false.
bool Run(const QString& folder, const QStringList& arguments, QString* error)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        *error = QStringLiteral("openssl ") + arguments.join(' ') + QStringLiteral(": ")
            + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

// Reads the whole file in one call. A file that does not open gives no bytes, so the certificate
// or key built from it comes out null, which make checks.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// Makes two self-signed CAs, then one server key and signing request. That request is signed three
// times, so all three server certificates share server.key.
bool TestPki::make()
{
    const QString d = dir.path();
    // A new P-256 key for each request, written unencrypted (-nodes) so the files load without a
    // passphrase.
    const QStringList ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    // A self-signed CA valid for two days, with the CA constraint and keyCertSign so it can issue
    // the server certificates.
    auto makeCa = [&](const QString& name) {
        return Run(d, QStringList{"req", "-x509"} + ec
                          + QStringList{"-keyout", name + ".key", "-out", name + ".pem", "-days", "2", "-subj",
                                        "/CN=" + name, "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                                        "keyUsage=critical,keyCertSign,cRLSign"},
                   &error);
    };
    // strangerca exists only to sign the unknownIssuer certificate; the tests give the client
    // testca alone.
    if (!makeCa("testca") || !makeCa("strangerca"))
        return false;
    // One key pair and one request; each signing below reuses server.csr.
    if (!Run(d, QStringList{"req"} + ec + QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=update test server"},
             &error))
        return false;
    // x509 -req takes its extensions from a file, so one file is written for each output.
    // serverAuth and subjectAltName decide which host the certificate is good for; -CAcreateserial
    // makes the serial file on first use.
    auto sign = [&](const QString& out, const QString& issuer, const QByteArray& altName) {
        QFile ext(d + "/" + out + ".ext");
        ext.open(QIODevice::WriteOnly);
        ext.write("basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\nsubjectAltName=" + altName + "\n");
        ext.close();
        return Run(d, {"x509", "-req", "-in", "server.csr", "-CA", issuer + ".pem", "-CAkey", issuer + ".key",
                       "-CAcreateserial", "-out", out + ".pem", "-days", "2", "-extfile", out + ".ext"},
                   &error);
    };
    if (!sign("server", "testca", "IP:127.0.0.1") || !sign("otherhost", "testca", "DNS:other.example")
        || !sign("unknown", "strangerca", "IP:127.0.0.1"))
        return false;
    ca = QSslCertificate(ReadAll(d + "/testca.pem"));
    // QSsl::Ec has to match the prime256v1 key; Qt's default algorithm is RSA.
    key = QSslKey(ReadAll(d + "/server.key"), QSsl::Ec);
    server = QSslCertificate(ReadAll(d + "/server.pem"));
    otherHost = QSslCertificate(ReadAll(d + "/otherhost.pem"));
    unknownIssuer = QSslCertificate(ReadAll(d + "/unknown.pem"));
    if (ca.isNull() || key.isNull() || server.isNull() || otherHost.isNull() || unknownIssuer.isNull()) {
        error = QStringLiteral("certificates did not load");
        return false;
    }
    return true;
}

// Serves TLS with the given certificate and key and asks no certificate of the client. Each
// handshake counts as a connection, and a 60-second single-shot timer closes the listener.
HttpsTestServer::HttpsTestServer(const QSslCertificate& certificate, const QSslKey& key, QObject* parent)
    : QObject(parent)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    Server.setSslConfiguration(configuration);
    connect(&Server, &QSslServer::startedEncryptionHandshake, this, [this] { ++connections; });
    // QSslServer queues QSslSocket objects, so the static_cast holds. The loop drains every
    // socket, since one signal may cover several.
    connect(&Server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = Server.nextPendingConnection())
            Serve(static_cast<QSslSocket*>(socket));
    });
    // The server stops by itself, whatever the test does.
    Lifetime.setSingleShot(true);
    // Closing only stops new connections; sockets already open keep running.
    connect(&Lifetime, &QTimer::timeout, this, [this] { Server.close(); });
    Lifetime.start(60000);
}

// Port 0 lets the system pick a free port, which base and port read back. Each server therefore
// gets its own port.
bool HttpsTestServer::listen()
{
    return Server.listen(QHostAddress::LocalHost, 0);
}

QString HttpsTestServer::base() const
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(Server.serverPort());
}

// The socket becomes the server's child and dies with it. Request bytes collect in a heap buffer
// that the readyRead lambda keeps across calls; the buffer is deleted when the socket is
// destroyed.
void HttpsTestServer::Serve(QSslSocket* socket)
{
    socket->setParent(this);
    auto* buffer = new QByteArray;
    connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
    connect(socket, &QIODevice::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        // Waits for the blank line that ends the request head, so a head split across reads is
        // completed later. A request body is never read.
        const int end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // The request line's second word is the path, e.g. "GET /moved HTTP/1.1" gives "/moved". A
        // line with no second word gives an empty path.
        const QList<QByteArray> first = buffer->left(buffer->indexOf("\r\n")).split(' ');
        // Cleared so that a further request on the same socket starts from nothing.
        buffer->clear();
        const QByteArray path = first.value(1);
        requests << path;
        // Any path with no scripted reply gets a 404 page.
        const ScriptedReply reply = replies.value(path, ScriptedReply::Status(404, "Not Found"));
        // Silent sends nothing and leaves the socket open, so only the client's timeout ends the
        // exchange.
        if (reply.mode == ScriptedReply::Silent)
            return;
        // The delay timer's context is the socket, so the answer is dropped if the socket goes
        // first.
        if (reply.delayMs > 0)
            QTimer::singleShot(reply.delayMs, socket, [this, socket, reply] { Answer(socket, reply); });
        else
            Answer(socket, reply);
    });
}

// Writes the status line and the scripted headers, always with Connection: close, then the body in
// the reply's mode. Every mode other than Endless and Trickle closes the connection right after
// writing.
void HttpsTestServer::Answer(QSslSocket* socket, const ScriptedReply& reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + reply.reason + "\r\n";
    for (const auto& header : reply.headers)
        head += header.first + ": " + header.second + "\r\n";
    head += "Connection: close\r\n";
    if (reply.mode == ScriptedReply::Endless) {
        // No length: the body ends only when the client goes.
        socket->write(head + "\r\n");
        // Counted up here and down when the pump finds the socket gone, so tests can wait until
        // every endless body has been dropped by its client.
        ++endlessRunning;
        auto* pump = new QTimer(socket);
        connect(pump, &QTimer::timeout, socket, [this, socket, pump] {
            if (socket->state() != QAbstractSocket::ConnectedState) {
                pump->stop();
                --endlessRunning;
                return;
            }
            // Skips a tick while more than 256 KiB waits unsent, for example sixteen 16 KiB
            // pieces. This keeps memory bounded when the client reads slowly or has stopped.
            if (socket->bytesToWrite() + socket->encryptedBytesToWrite() > 256 * 1024)
                return;
            const QByteArray piece(16 * 1024, 'x');
            socket->write(piece);
            // Counts bytes handed to the socket, not bytes the client received.
            bodyBytesSent += piece.size();
        });
        pump->start(2);
        return;
    }
    if (reply.mode == ScriptedReply::Trickle) {
        // Announces the true length, then sends one byte per trickleMs. At 1000 ms an 8-byte body
        // takes 8 seconds.
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
        socket->write(head);
        auto* drip = new QTimer(socket);
        // The position lives on the heap and is freed with the timer, because the copied lambda
        // must share one counter across ticks.
        auto* at = new int(0);
        connect(drip, &QObject::destroyed, [at] { delete at; });
        connect(drip, &QTimer::timeout, socket, [this, socket, drip, at, body = reply.body] {
            // Stops after the last byte or once the client has left, then closes.
            if (*at >= body.size() || socket->state() != QAbstractSocket::ConnectedState) {
                drip->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*at)++, 1));
            ++bodyBytesSent;
        });
        drip->start(reply.trickleMs);
        return;
    }
    if (reply.mode == ScriptedReply::Chunked) {
        head += "Transfer-Encoding: chunked\r\n\r\n";
        socket->write(head);
        // Sends chunks of up to 1000 bytes, each with a hex size line. A 5000-byte body becomes
        // five chunks headed "3e8", and the zero chunk ends it.
        for (int at = 0; at < reply.body.size(); at += 1000) {
            const QByteArray piece = reply.body.mid(at, 1000);
            socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
        }
        socket->write("0\r\n\r\n");
    } else {
        qint64 length = reply.body.size();
        // CutShort announces twice the real length and then closes. For example, 16 bytes are sent
        // under Content-Length 32, so the body ends early.
        if (reply.mode == ScriptedReply::CutShort)
            length *= 2;
        // HugeLength announces 600 MiB but sends only the scripted body.
        if (reply.mode == ScriptedReply::HugeLength)
            length = qint64(600) * 1024 * 1024;
        head += "Content-Length: " + QByteArray::number(length) + "\r\n\r\n";
        socket->write(head + reply.body);
    }
    bodyBytesSent += reply.body.size();
    socket->flush();
    // disconnectFromHost lets bytes still waiting be written before the socket closes.
    socket->disconnectFromHost();
}

// Counts each accepted TCP connection. At its first bytes, whatever they are, it answers 400 in
// plain text, closes, and deletes the socket on disconnect.
PlainHttpServer::PlainHttpServer(QObject* parent) : QObject(parent)
{
    connect(&Server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = Server.nextPendingConnection()) {
            ++connections;
            // A TLS ClientHello lands here as raw bytes, so the client gets clear text where it
            // expects a handshake.
            connect(socket, &QIODevice::readyRead, socket, [socket] {
                socket->readAll();
                socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
            connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool PlainHttpServer::listen()
{
    return Server.listen(QHostAddress::LocalHost, 0);
}

QString PlainHttpServer::base() const
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(Server.serverPort());
}

// Generates an Ed25519 key and keeps its raw public key and its private key in DER. Returns true
// only when both came out, the public key at exactly 32 bytes.
bool SigningKeyPair::make()
{
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (!key)
        return false;
    unsigned char raw[32];
    size_t length = sizeof raw;
    const bool ok = EVP_PKEY_get_raw_public_key(key, raw, &length) == 1 && length == 32;
    rawPublic = QByteArray(reinterpret_cast<const char*>(raw), 32);
    unsigned char* der = nullptr;
    // With a null output pointer, i2d_PrivateKey allocates the buffer itself; it is freed below
    // with OPENSSL_free.
    const int derLength = i2d_PrivateKey(key, &der);
    privateDer = QByteArray(reinterpret_cast<const char*>(der), derLength);
    OPENSSL_free(der);
    EVP_PKEY_free(key);
    return ok && derLength > 0;
}

// Parses the DER key again on each call and signs the whole message in one step. Ed25519 takes no
// separate digest, hence the null digest in the init call and the one-shot EVP_DigestSign. The
// signature is 64 bytes.
QByteArray SigningKeyPair::sign(const QByteArray& data) const
{
    const unsigned char* der = reinterpret_cast<const unsigned char*>(privateDer.constData());
    EVP_PKEY* key = d2i_AutoPrivateKey(nullptr, &der, privateDer.size());
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    unsigned char signature[64];
    size_t length = sizeof signature;
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
    EVP_DigestSign(context, signature, &length, reinterpret_cast<const unsigned char*>(data.constData()),
                   size_t(data.size()));
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return QByteArray(reinterpret_cast<const char*>(signature), int(length));
}

// The folder comes from XDG_CONFIG_DIRS as the test environment sets it, with a fixed relative
// file name added.
QString SystemSettingsPath()
{
    return QFile::decodeName(qgetenv("XDG_CONFIG_DIRS")) + QStringLiteral("/Merivon/Vantaclip.conf");
}

void WriteSystemSettings(const QByteArray& text)
{
    QFile file(SystemSettingsPath());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    file.flush();
    // The settings cache rereads a file whose time stamp changed.
    static int generation = 0;
    // Each write is stamped one second later than the one before, e.g. now+1 s, then now+2 s. Two
    // writes within the same second therefore still differ in time stamp.
    file.setFileTime(QDateTime::currentDateTime().addSecs(++generation), QFileDevice::FileModificationTime);
}

// Polls the active modal widget every 10 ms.
BoxCloser::BoxCloser()
{
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [this] {
        // A box is answered at the tick after the one that first saw it: the
        // program's box is a splash window, whose show() turns the event
        // loop once before exec() has a loop to leave.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != seen) {
            seen = modal;
            return;
        }
        // Reset, so the next box, even the same widget again, must again be seen on two ticks.
        seen = nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            texts << box->text();
            centres << box->frameGeometry().center();
            box->accept();
        } else if (auto* own = qobject_cast<ReferenceRepairedDlg*>(modal)) {
            const QString text = own->findChild<QLabel*>(QStringLiteral("label_2"))->text();
            texts << text;
            centres << own->frameGeometry().center();
            ownTexts << text;
            ownCentres << own->frameGeometry().center();
            own->accept();
        }
    });
    timer.start();
}
