#include "update/UpdateHttp.h"

#include "update/UpdateState.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <optional>

namespace {

std::optional<QSslConfiguration>& ConfigurationOverride()
{
    static std::optional<QSslConfiguration> configuration;
    return configuration;
}

int TransferTimeoutMs = 30000;

QSslConfiguration RequestConfiguration()
{
    QSslConfiguration configuration =
        ConfigurationOverride() ? *ConfigurationOverride() : QSslConfiguration::defaultConfiguration();
    // The peer is always verified, whatever the seam holds.
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    return configuration;
}

} // namespace

UpdateHttp::UpdateHttp(QObject* parent) : QObject(parent)
{
    Watchdog.setSingleShot(true);
    connect(&Watchdog, &QTimer::timeout, this, [this] {
        if (!Reply)
            return;
        Fail(Failure::Timeout, tr("The server did not answer in time."));
        Reply->abort();
    });
}

UpdateHttp::~UpdateHttp()
{
    if (Reply) {
        Reply->disconnect(this);
        Reply->abort();
        delete Reply.data();
    }
}

void UpdateHttp::SetSslConfiguration(const QSslConfiguration& configuration)
{
    ConfigurationOverride() = configuration;
}

void UpdateHttp::ResetSslConfiguration()
{
    ConfigurationOverride().reset();
}

void UpdateHttp::SetTransferTimeout(int milliseconds)
{
    TransferTimeoutMs = milliseconds;
}

int UpdateHttp::TransferTimeout()
{
    return TransferTimeoutMs;
}

QNetworkAccessManager* UpdateHttp::Manager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        // Gone before the application object takes its children down.
        qAddPostRoutine([] { delete manager.data(); });
    }
    return manager;
}

void UpdateHttp::Fail(Failure failure, const QString& text)
{
    // The first reason is the one that counts; the abort it causes adds others.
    if (LastFailure != Failure::None)
        return;
    LastFailure = failure;
    LastFailureText = text;
}

void UpdateHttp::FinishLater(int id)
{
    QMetaObject::invokeMethod(
        this, [this, id] { emit requestFinished(id, true); }, Qt::QueuedConnection);
}

int UpdateHttp::get(const QUrl& url, const QString& savePath, qint64 maxBytes)
{
    if (Reply)
        abort();
    const int id = NextId++;
    CurrentId = id;
    MaxBytes = maxBytes;
    Received = 0;
    Expected = -1;
    HeaderSent = false;
    Header = UpdateResponseHeader();
    LastFailure = Failure::None;
    LastFailureText.clear();
    LastSslErrors.clear();
    Target.reset();

    if (url.isEmpty() || !url.isValid()) {
        Fail(Failure::NoAddress, tr("No valid update address is set."));
        FinishLater(id);
        return id;
    }
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        Fail(Failure::NotHttps, tr("The update address does not use https."));
        FinishLater(id);
        return id;
    }
    if (url.host().isEmpty()) {
        Fail(Failure::NoAddress, tr("No valid update address is set."));
        FinishLater(id);
        return id;
    }
    const QString folderProblem = PrepareUpdateFolder();
    if (!folderProblem.isEmpty()) {
        Fail(Failure::Folder, folderProblem);
        FinishLater(id);
        return id;
    }
    Target = std::make_unique<QSaveFile>(savePath);
    Target->setDirectWriteFallback(false);
    if (!Target->open(QIODevice::WriteOnly)) {
        Fail(Failure::Save, tr("The file %1 cannot be written: %2").arg(savePath, Target->errorString()));
        Target.reset();
        FinishLater(id);
        return id;
    }

    QNetworkRequest request(url);
    request.setSslConfiguration(RequestConfiguration());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply* reply = Manager()->get(request);
    reply->setParent(this);
    Reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, &UpdateHttp::OnMetaData);
    connect(reply, &QIODevice::readyRead, this, &UpdateHttp::OnReadyRead);
    connect(reply, &QNetworkReply::redirected, this, &UpdateHttp::OnRedirected);
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) { LastSslErrors = errors; });
    connect(reply, &QNetworkReply::finished, this, &UpdateHttp::OnFinished);
    Watchdog.start(TransferTimeoutMs);
    return id;
}

void UpdateHttp::abort()
{
    if (!Reply)
        return;
    if (HeaderSent && Header.statusCode != 200)
        Fail(Failure::Status, tr("The server answered %1 %2.").arg(Header.statusCode).arg(Header.reasonPhrase));
    else
        Fail(Failure::Aborted, tr("The transfer was stopped."));
    // Called from a response header: the reply is still inside its own
    // header handling, so it is ended once that has returned.
    QMetaObject::invokeMethod(
        this,
        [this, reply = Reply] {
            if (reply && reply == Reply)
                reply->abort();
        },
        Qt::QueuedConnection);
}

void UpdateHttp::OnMetaData()
{
    if (!Reply)
        return;
    Watchdog.start(TransferTimeoutMs);
    const int status = Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400 && Reply->hasRawHeader("Location"))
        return; // the redirect is judged in OnRedirected
    bool known = false;
    const qint64 length = Reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    Expected = known ? length : -1;
    if (!HeaderSent) {
        HeaderSent = true;
        Header.statusCode = status;
        Header.reasonPhrase = Reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        emit responseHeaderReceived(Header);
        if (!Reply)
            return;
    }
    if (status == 200 && Expected > MaxBytes) {
        Fail(Failure::TooLarge, tr("The file is larger than %1 bytes.").arg(MaxBytes));
        // Not from inside the reply's header handling.
        QMetaObject::invokeMethod(
            this,
            [this, reply = Reply] {
                if (reply && reply == Reply)
                    reply->abort();
            },
            Qt::QueuedConnection);
    }
}

void UpdateHttp::OnReadyRead()
{
    if (!Reply)
        return;
    Watchdog.start(TransferTimeoutMs);
    const QByteArray data = Reply->readAll();
    if (data.isEmpty() || !Target || Header.statusCode != 200)
        return; // an error page is not kept
    Received += data.size();
    if (Received > MaxBytes) {
        Fail(Failure::TooLarge, tr("The file is larger than %1 bytes.").arg(MaxBytes));
        Reply->abort();
        return;
    }
    if (Target->write(data) != data.size()) {
        Fail(Failure::Save, tr("The file cannot be saved: %1").arg(Target->errorString()));
        Reply->abort();
        return;
    }
    emit dataReadProgress(Received, Expected);
}

void UpdateHttp::OnRedirected(const QUrl& url)
{
    if (!Reply)
        return;
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !url.host().isEmpty()) {
        Watchdog.start(TransferTimeoutMs);
        emit Reply->redirectAllowed();
        return;
    }
    Fail(Failure::InsecureRedirect, tr("The server redirected to an address that does not use https."));
    Reply->abort();
}

void UpdateHttp::OnFinished()
{
    if (!Reply)
        return;
    if (LastFailure == Failure::None && Reply->bytesAvailable() > 0)
        OnReadyRead();
    QNetworkReply* reply = Reply;
    Reply = nullptr;
    Watchdog.stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    if (LastFailure == Failure::None) {
        if (error == QNetworkReply::SslHandshakeFailedError) {
            const QString detail =
                LastSslErrors.isEmpty() ? reply->errorString() : LastSslErrors.first().errorString();
            Fail(Failure::Certificate, tr("The server's certificate could not be verified: %1").arg(detail));
        } else if (status != 0 && status != 200) {
            const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            Fail(Failure::Status, tr("The server answered %1 %2.").arg(status).arg(reason));
        } else if (status == 200 && Expected >= 0 && Received < Expected) {
            Fail(Failure::CutShort, tr("The transfer was cut short."));
        } else if (error == QNetworkReply::OperationCanceledError) {
            Fail(Failure::Aborted, tr("The transfer was stopped."));
        } else if (error != QNetworkReply::NoError) {
            Fail(Failure::Connection, tr("The connection failed: %1").arg(reply->errorString()));
        } else if (status != 200) {
            Fail(Failure::Status, tr("The server gave no valid answer."));
        } else if (!Target || !Target->commit()) {
            Fail(Failure::Save, tr("The file cannot be saved: %1").arg(Target ? Target->errorString() : QString()));
        }
    }
    // Not committed: the partial file is discarded.
    Target.reset();
    reply->deleteLater();
    emit requestFinished(CurrentId, LastFailure != Failure::None);
}
