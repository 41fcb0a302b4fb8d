#pragma once
// The update windows' HTTP client: one GET at a time into a file, over https
// only. It reports in the manner of the windows' slots (a response header, read
// progress, a finished request with its id and an error flag); every request
// answers through requestFinished, a refused one too, never from inside get().
// Redirects are followed here, not by the network manager, so that every
// answer passes the same header step and no answer's body goes unbounded.
#include <QElapsedTimer>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QSaveFile;

struct UpdateResponseHeader
{
    int statusCode = 0;
    QString reasonPhrase;
};

class UpdateHttp : public QObject
{
    Q_OBJECT

public:
    enum class Failure {
        None,
        NoAddress,
        NotHttps,
        Folder,
        Save,
        InsecureRedirect,
        TooManyRedirects,
        Certificate,
        Handshake,
        Timeout,
        Status,
        TooLarge,
        CutShort,
        Connection,
        Aborted,
    };

    // What sets a transfer's deadline: a small file (the version file, the
    // signature) has a fixed one, the installer one scaled from its size.
    enum class Transfer { SmallFile, Installer };

    // Redirects followed per request; a redirect's or an error's body is not
    // read past SideBodyCap bytes.
    static constexpr int MaxRedirects = 5;
    static constexpr qint64 SideBodyCap = 4 * 1024;
    // The slowest installer transfer that is still waited for.
    static constexpr qint64 SlowestInstallerRate = 64 * 1024; // bytes per second

    explicit UpdateHttp(QObject* parent = nullptr);
    ~UpdateHttp() override;

    // GET of url into savePath (through QSaveFile: the file appears only when
    // complete). At most maxBytes are accepted. Returns the request's id.
    int get(const QUrl& url, const QString& savePath, qint64 maxBytes, Transfer transfer = Transfer::SmallFile);
    // Ends the running request and discards what it has written; it then
    // finishes with an error.
    void abort();
    bool isRunning() const { return Reply != nullptr; }

    Failure failure() const { return LastFailure; }
    // Why the last request failed, as a sentence for the user (plain text).
    QString failureText() const { return LastFailureText; }
    const QList<QSslError>& sslErrors() const { return LastSslErrors; }

    // "The server answered 404 Not Found.", or without a reason phrase (as
    // over HTTP/2) "The server answered 404.".
    static QString StatusText(int status, const QString& reason);
    // The longest an installer of this many bytes may take, in milliseconds.
    static qint64 InstallerDeadline(qint64 bytes);

    // Test seams: the TLS configuration of every request (the trusted
    // authorities), the time a transfer may stand still, and the deadlines
    // of a whole transfer (a small file's; the least an installer gets).
    static void SetSslConfiguration(const QSslConfiguration& configuration);
    static void ResetSslConfiguration();
    static void SetTransferTimeout(int milliseconds);
    static int TransferTimeout();
    static void SetDeadlines(int smallFileMs, int installerMinimumMs);
    static void ResetDeadlines();
    // The one network manager of the process.
    static QNetworkAccessManager* Manager();

signals:
    void responseHeaderReceived(const UpdateResponseHeader& header);
    void dataReadProgress(qint64 done, qint64 total);
    void requestFinished(int id, bool error);

private:
    void Fail(Failure failure, const QString& text);
    void FinishLater(int id);
    void StartRequest(const QUrl& url);
    // Ends the running reply once the handler that is running has returned
    // (a reply is not aborted from inside its own header handling).
    void EndReplyLater();
    void FollowRedirect(const QUrl& target);
    void SetDeadline(qint64 milliseconds);
    void OnMetaData();
    void OnReadyRead();
    void OnFinished();

    QPointer<QNetworkReply> Reply;
    std::unique_ptr<QSaveFile> Target;
    QTimer Watchdog;
    QTimer Deadline;
    QElapsedTimer TransferClock;
    Transfer Kind = Transfer::SmallFile;
    int CurrentId = 0;
    int NextId = 1;
    int Redirects = 0;
    qint64 MaxBytes = 0;
    qint64 Received = 0;
    qint64 SideBytes = 0;
    qint64 Expected = -1;
    bool HeaderSent = false;
    UpdateResponseHeader Header;
    Failure LastFailure = Failure::None;
    QString LastFailureText;
    QList<QSslError> LastSslErrors;
};
