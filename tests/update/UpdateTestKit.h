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
#include <QSslServer>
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
    enum Mode { Normal, Silent, CutShort, Chunked, HugeLength };
    int status = 200;
    QByteArray reason = "OK";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    Mode mode = Normal;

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
    static ScriptedReply Redirect(const QByteArray& location)
    {
        ScriptedReply r;
        r.status = 302;
        r.reason = "Found";
        r.headers << qMakePair(QByteArray("Location"), location);
        return r;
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

private:
    void Serve(QSslSocket* socket);
    QSslServer Server;
    QTimer Lifetime;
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

// Accepts every message box as soon as it opens and notes its text; closes
// other modal dialogs only when asked.
class BoxCloser : public QObject
{
public:
    QStringList texts;
    BoxCloser();

private:
    QTimer timer;
};
