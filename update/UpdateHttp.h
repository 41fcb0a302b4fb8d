#pragma once
// The update windows' HTTP client: one GET at a time into a file, over https
// only. It reports in the manner of the windows' slots (a response header, read
// progress, a finished request with its id and an error flag); every request
// answers through requestFinished, a refused one too, never from inside get().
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
        Certificate,
        Timeout,
        Status,
        TooLarge,
        CutShort,
        Connection,
        Aborted,
    };

    explicit UpdateHttp(QObject* parent = nullptr);
    ~UpdateHttp() override;

    // GET of url into savePath (through QSaveFile: the file appears only when
    // complete). At most maxBytes are accepted. Returns the request's id.
    int get(const QUrl& url, const QString& savePath, qint64 maxBytes);
    // Ends the running request; it then finishes with an error.
    void abort();
    bool isRunning() const { return Reply != nullptr; }

    Failure failure() const { return LastFailure; }
    // Why the last request failed, as a sentence for the user (plain text).
    QString failureText() const { return LastFailureText; }
    const QList<QSslError>& sslErrors() const { return LastSslErrors; }

    // Test seams: the TLS configuration of every request (the trusted
    // authorities) and the time a transfer may stand still.
    static void SetSslConfiguration(const QSslConfiguration& configuration);
    static void ResetSslConfiguration();
    static void SetTransferTimeout(int milliseconds);
    static int TransferTimeout();
    // The one network manager of the process.
    static QNetworkAccessManager* Manager();

signals:
    void responseHeaderReceived(const UpdateResponseHeader& header);
    void dataReadProgress(qint64 done, qint64 total);
    void requestFinished(int id, bool error);

private:
    void Fail(Failure failure, const QString& text);
    void FinishLater(int id);
    void OnMetaData();
    void OnReadyRead();
    void OnRedirected(const QUrl& url);
    void OnFinished();

    QPointer<QNetworkReply> Reply;
    std::unique_ptr<QSaveFile> Target;
    QTimer Watchdog;
    int CurrentId = 0;
    int NextId = 1;
    qint64 MaxBytes = 0;
    qint64 Received = 0;
    qint64 Expected = -1;
    bool HeaderSent = false;
    UpdateResponseHeader Header;
    Failure LastFailure = Failure::None;
    QString LastFailureText;
    QList<QSslError> LastSslErrors;
};
