#pragma once
// Test helpers for the update checker: certificates made with the openssl
// command line, a scripted HTTPS/1.1 server on 127.0.0.1 (a fresh port per
// case, stopping by itself), Ed25519 keys and signatures, the system settings
// file, and a closer for the message boxes the windows open.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QPoint>
#include <QPointer>
#include <QSslServer>
#include <QTcpServer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

struct TestPki
{
    QTemporaryDir dir;
    QSslCertificate ca;
    QSslKey key;                   // the server key of all three certificates
    QSslCertificate server;        // 127.0.0.1, signed by ca
    QSslCertificate otherHost;     // other.example, signed by ca
    QSslCertificate unknownIssuer; // 127.0.0.1, signed by a CA the client does not know
    QString error;
    bool make();
};

struct ScriptedReply
{
    // Endless: the head without a length, then a body that never ends.
    // Trickle: the body one byte per trickleMs.
    enum Mode { Normal, Silent, CutShort, Chunked, HugeLength, Endless, Trickle };
    int status = 200;
    QByteArray reason = "OK";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    Mode mode = Normal;
    int delayMs = 0; // before the answer is sent
    int trickleMs = 1000;

    static ScriptedReply Ok(const QByteArray& body, Mode mode = Normal)
    {
        ScriptedReply r;
        r.body = body;
        r.mode = mode;
        return r;
    }
    static ScriptedReply Status(int status, const QByteArray& reason)
    {
        ScriptedReply r;
        r.status = status;
        r.reason = reason;
        r.body = "<html><b>" + reason + "</b></html>";
        return r;
    }
    static ScriptedReply Redirect(const QByteArray& location, int status = 302, const QByteArray& reason = "Found")
    {
        ScriptedReply r;
        r.status = status;
        r.reason = reason;
        r.headers << qMakePair(QByteArray("Location"), location);
        return r;
    }
    ScriptedReply& endless()
    {
        mode = Endless;
        return *this;
    }
    ScriptedReply& trickle(int milliseconds)
    {
        mode = Trickle;
        trickleMs = milliseconds;
        return *this;
    }
    ScriptedReply& delayed(int milliseconds)
    {
        delayMs = milliseconds;
        return *this;
    }
};

class HttpsTestServer : public QObject
{
    Q_OBJECT

public:
    explicit HttpsTestServer(const QSslCertificate& certificate, const QSslKey& key, QObject* parent = nullptr);
    bool listen();
    QString base() const; // "https://127.0.0.1:port/"
    quint16 port() const { return Server.serverPort(); }

    QHash<QByteArray, ScriptedReply> replies; // by path
    int connections = 0;
    QList<QByteArray> requests; // the paths asked for
    qint64 bodyBytesSent = 0;   // handed to the sockets, all answers together
    int endlessRunning = 0;     // endless bodies still being sent

private:
    void Serve(QSslSocket* socket);
    void Answer(QSslSocket* socket, const ScriptedReply& reply);
    QSslServer Server;
    QTimer Lifetime;
};

// A plain-http server on 127.0.0.1: whatever arrives (a TLS greeting
// included) gets a plain "400 Bad Request".
class PlainHttpServer : public QObject
{
public:
    explicit PlainHttpServer(QObject* parent = nullptr);
    bool listen();
    QString base() const; // "https://127.0.0.1:port/": https spoken to a plain port
    int connections = 0;

private:
    QTcpServer Server;
};

// Ed25519 keys through libcrypto.
struct SigningKeyPair
{
    QByteArray privateDer;
    QByteArray rawPublic;
    bool make();
    QByteArray sign(const QByteArray& data) const;
};

// Writes the system settings file the XDG_CONFIG_DIRS of the test points at.
void WriteSystemSettings(const QByteArray& text);
QString SystemSettingsPath();

// Accepts every message box as soon as it opens and notes its text: the
// toolkit's boxes and the program's own message box, whose texts and
// centres are noted apart as well. Other modal dialogs stay open.
class BoxCloser : public QObject
{
public:
    QStringList texts;
    QList<QPoint> centres; // each box's centre, global
    QStringList ownTexts;
    QList<QPoint> ownCentres; // the program's boxes' centres, global
    BoxCloser();

private:
    QTimer timer;
    QPointer<QWidget> seen;
};
