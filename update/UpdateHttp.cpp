/*
 * Runs one HTTPS GET at a time and streams the body into a QSaveFile, which is committed only
 * after the whole answer has arrived. get() resets the per-request state and starts the request
 * and its two timers; a bad address or an unwritable file is refused through a queued
 * requestFinished. OnMetaData follows redirects and checks status and size, OnReadyRead writes and
 * caps the body, and OnFinished picks the failure reason, commits or discards the file and
 * reports. The TLS override, the timeouts and the network manager are statics shared by every
 * instance, and Fail keeps only a request's first reason.
 */
#include "update/UpdateHttp.h"

#include "update/UpdateState.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <optional>

namespace {

// Function-local static, so the override starts empty and one setting applies to the requests of
// every instance.
std::optional<QSslConfiguration>& ConfigurationOverride()
{
    static std::optional<QSslConfiguration> configuration;
    return configuration;
}

// These defaults are what ResetDeadlines and the initial values return to; the transfer timeout
// has no reset of its own here.
constexpr int DefaultTransferTimeoutMs = 30000;
constexpr int DefaultSmallFileDeadlineMs = 60000;
constexpr int DefaultInstallerMinimumMs = 10 * 60 * 1000;

int TransferTimeoutMs = DefaultTransferTimeoutMs;
int SmallFileDeadlineMs = DefaultSmallFileDeadlineMs;
int InstallerMinimumMs = DefaultInstallerMinimumMs;

QSslConfiguration RequestConfiguration()
{
    QSslConfiguration configuration =
        ConfigurationOverride() ? *ConfigurationOverride() : QSslConfiguration::defaultConfiguration();
    // The peer is always verified, whatever the seam holds.
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Versions below TLS 1.2 are refused, whatever configuration the override holds.
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    return configuration;
}

bool IsHttps(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !url.host().isEmpty();
}

// The statuses a browser follows to the Location they name.
bool IsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

UpdateHttp::UpdateHttp(QObject* parent) : QObject(parent)
{
    // Watchdog is restarted on every header and every read, so it measures silence. Deadline
    // bounds the whole transfer.
    Watchdog.setSingleShot(true);
    connect(&Watchdog, &QTimer::timeout, this, [this] {
        if (!Reply)
            return;
        // The reason is recorded before the abort, so the cancellation that abort() causes cannot
        // replace Timeout with Aborted.
        Fail(Failure::Timeout, tr("The server did not answer in time."));
        Reply->abort();
    });
    // The stall timer alone lets a server that trickles a byte at a time
    // hold a transfer for ever.
    Deadline.setSingleShot(true);
    connect(&Deadline, &QTimer::timeout, this, [this] {
        if (!Reply)
            return;
        Fail(Failure::Timeout, tr("The transfer did not finish in time."));
        Reply->abort();
    });
}

UpdateHttp::~UpdateHttp()
{
    if (Reply) {
        // Disconnecting first keeps the abort from reaching OnFinished, so no requestFinished is
        // emitted from a destructor.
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

void UpdateHttp::SetDeadlines(int smallFileMs, int installerMinimumMs)
{
    SmallFileDeadlineMs = smallFileMs;
    InstallerMinimumMs = installerMinimumMs;
}

void UpdateHttp::ResetDeadlines()
{
    SetDeadlines(DefaultSmallFileDeadlineMs, DefaultInstallerMinimumMs);
}

qint64 UpdateHttp::InstallerDeadline(qint64 bytes)
{
    // The integer division runs first. For 100 MiB (104857600 bytes), 104857600 / 65536 = 1600 and
    // 1600 * 1000 = 1600000 ms, which beats the 600000 ms minimum. For 10 MiB the result is
    // 160000, so the minimum of 600000 applies. Negative sizes count as 0.
    const qint64 atSlowestRate = qMax<qint64>(bytes, 0) / SlowestInstallerRate * 1000;
    return qMax<qint64>(InstallerMinimumMs, atSlowestRate);
}

QString UpdateHttp::StatusText(int status, const QString& reason)
{
    const QString trimmed = reason.trimmed();
    if (trimmed.isEmpty())
        return tr("The server answered %1.").arg(status);
    return tr("The server answered %1 %2.").arg(status).arg(trimmed);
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
    // The signal is queued, so a refused request reports only after get() has returned its id, and
    // the caller can match it.
    QMetaObject::invokeMethod(
        this, [this, id] { emit requestFinished(id, true); }, Qt::QueuedConnection);
}

int UpdateHttp::get(const QUrl& url, const QString& savePath, qint64 maxBytes, Transfer transfer)
{
    if (Reply)
        abort();
    // Ids start at 1 and only grow, so a request's id is never 0.
    const int id = NextId++;
    CurrentId = id;
    Kind = transfer;
    MaxBytes = maxBytes;
    Received = 0;
    SideBytes = 0;
    // -1 means the length is not known; OnMetaData fills it from Content-Length.
    Expected = -1;
    Redirects = 0;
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
    // PrepareUpdateFolder returns an empty text on success; anything else is the reason shown.
    const QString folderProblem = PrepareUpdateFolder();
    if (!folderProblem.isEmpty()) {
        Fail(Failure::Folder, folderProblem);
        FinishLater(id);
        return id;
    }
    Target = std::make_unique<QSaveFile>(savePath);
    // Without the direct-write fallback, QSaveFile never writes straight into savePath when it
    // cannot make a temporary file. A partial file therefore never appears under the final name.
    Target->setDirectWriteFallback(false);
    if (!Target->open(QIODevice::WriteOnly)) {
        Fail(Failure::Save, tr("The file %1 cannot be written: %2").arg(savePath, Target->errorString()));
        Target.reset();
        FinishLater(id);
        return id;
    }

    // Started once per get(), not per redirect, so the deadlines set later subtract the time
    // already spent.
    TransferClock.start();
    // The installer's size is not known yet: the cap is the most it can be.
    SetDeadline(transfer == Transfer::SmallFile ? SmallFileDeadlineMs : InstallerDeadline(maxBytes));
    StartRequest(url);
    return id;
}

void UpdateHttp::SetDeadline(qint64 milliseconds)
{
    // A deadline of 600000 ms set after 2000 ms have passed arms the timer with 598000 ms. A
    // deadline that has already passed fires at once, and the value is clamped to int for QTimer.
    const qint64 left = qMax<qint64>(0, milliseconds - TransferClock.elapsed());
    Deadline.start(int(qMin<qint64>(left, INT_MAX)));
}

void UpdateHttp::StartRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(RequestConfiguration());
    // Manual redirects bring every 3xx answer to OnMetaData, where FollowRedirect applies the
    // https and count checks.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The body always comes from the server and is never stored in the cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply* reply = Manager()->get(request);
    // Parented to this object, so a reply that is still alive is destroyed with it.
    reply->setParent(this);
    Reply = reply;
    LastSslErrors.clear();
    connect(reply, &QNetworkReply::metaDataChanged, this, &UpdateHttp::OnMetaData);
    connect(reply, &QIODevice::readyRead, this, &UpdateHttp::OnReadyRead);
    // The errors are only recorded and not ignored, so a certificate error still fails the
    // handshake. OnFinished reports the first of them.
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) { LastSslErrors = errors; });
    connect(reply, &QNetworkReply::finished, this, &UpdateHttp::OnFinished);
    // Armed before any answer, so a server that never responds also times out.
    Watchdog.start(TransferTimeoutMs);
}

void UpdateHttp::EndReplyLater()
{
    QMetaObject::invokeMethod(
        this,
        [this, reply = Reply] {
            // The captured reply is compared with the current one. If a redirect or a new get()
            // has replaced it, or it is gone, the queued abort does nothing.
            if (reply && reply == Reply)
                reply->abort();
        },
        Qt::QueuedConnection);
}

void UpdateHttp::abort()
{
    if (!Reply)
        return;
    // When a non-200 header has already arrived, the stop is reported as that status rather than
    // as Aborted. Fail still ignores both if a reason is already set.
    if (HeaderSent && Header.statusCode != 200)
        Fail(Failure::Status, StatusText(Header.statusCode, Header.reasonPhrase));
    else
        Fail(Failure::Aborted, tr("The transfer was stopped."));
    // Nothing of a stopped transfer stays on disk.
    Target.reset();
    // The abort is queued; with Target gone and a failure set, OnFinished commits nothing.
    EndReplyLater();
}

void UpdateHttp::FollowRedirect(const QUrl& target)
{
    // The target was resolved against the current address, so a relative Location stays https. A
    // move to http is refused.
    if (!IsHttps(target)) {
        Fail(Failure::InsecureRedirect, tr("The server redirected to an address that does not use https."));
        EndReplyLater();
        return;
    }
    // The pre-increment allows five redirects; the sixth takes Redirects from 5 to 6, which is
    // above the limit, and fails.
    if (++Redirects > MaxRedirects) {
        Fail(Failure::TooManyRedirects, tr("Too many redirects."));
        EndReplyLater();
        return;
    }
    // The redirect's own body is not read: its reply goes, the next begins.
    QNetworkReply* previous = Reply;
    // The old reply is disconnected so that its finished signal cannot end the request. Its abort
    // is queued because this runs inside its own header handler.
    previous->disconnect(this);
    QMetaObject::invokeMethod(
        previous,
        [previous] {
            previous->abort();
            previous->deleteLater();
        },
        Qt::QueuedConnection);
    // The new request restarts the watchdog but not Deadline, so the whole redirect chain shares
    // one deadline.
    StartRequest(target);
}

void UpdateHttp::OnMetaData()
{
    // Headers can be reported more than once; only the first of a final answer is handled, and
    // nothing after a failure.
    if (!Reply || HeaderSent || LastFailure != Failure::None)
        return;
    Watchdog.start(TransferTimeoutMs);
    const int status = Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray location = Reply->rawHeader("Location");
    // A redirect status without a Location header is treated as an ordinary non-200 answer and
    // fails below with its status.
    if (IsRedirect(status) && !location.isEmpty()) {
        FollowRedirect(Reply->url().resolved(QUrl::fromEncoded(location.trimmed())));
        return;
    }
    bool known = false;
    const qint64 length = Reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // Without Content-Length, the size cap is enforced only by counting bytes in OnReadyRead.
    Expected = known ? length : -1;
    HeaderSent = true;
    Header.statusCode = status;
    Header.reasonPhrase = Reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    emit responseHeaderReceived(Header);
    // The header's receivers run synchronously; Reply is a QPointer, so it is null here if the
    // reply object is gone after the emit.
    if (!Reply)
        return;
    // Only a 200 answer is a file; any other ends here, whatever its body.
    if (status != 200) {
        Fail(Failure::Status, StatusText(status, Header.reasonPhrase));
        EndReplyLater();
        return;
    }
    // An unknown length (-1) never exceeds the cap. With MaxBytes 1000, a declared 1001 fails
    // before any body is written.
    if (Expected > MaxBytes) {
        Fail(Failure::TooLarge, tr("The file is larger than %1 bytes.").arg(MaxBytes));
        EndReplyLater();
        return;
    }
    // Once the real size is known, the installer's deadline is recomputed from it instead of from
    // the cap, minus the time already spent.
    if (Kind == Transfer::Installer && Expected >= 0)
        SetDeadline(InstallerDeadline(Expected));
}

void UpdateHttp::OnReadyRead()
{
    if (!Reply)
        return;
    Watchdog.start(TransferTimeoutMs);
    const QByteArray data = Reply->readAll();
    if (data.isEmpty())
        return;
    // The bytes are counted but discarded. Past 4096 of them the reply is aborted directly, which
    // is allowed here, outside the header handler.
    if (!HeaderSent || Header.statusCode != 200 || LastFailure != Failure::None || !Target) {
        // An error page, or what arrives after a failure, is not kept; nor
        // is it read on while the transfer is being ended.
        SideBytes += data.size();
        if (SideBytes > SideBodyCap)
            Reply->abort();
        return;
    }
    Received += data.size();
    // The check comes before the write, so no more than MaxBytes ever reach the temporary file.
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
    // total is -1 when the server gave no length.
    emit dataReadProgress(Received, Expected);
}

void UpdateHttp::OnFinished()
{
    if (!Reply)
        return;
    // Data can still be buffered when finished arrives without a last readyRead; it is written
    // now, so a complete body is not judged short.
    if (LastFailure == Failure::None && Reply->bytesAvailable() > 0)
        OnReadyRead();
    QNetworkReply* reply = Reply;
    // Reply is cleared before anything is emitted, so isRunning() is false, the timer lambdas
    // return early, and a get() from a requestFinished receiver starts clean.
    Reply = nullptr;
    Watchdog.stop();
    Deadline.stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    if (LastFailure == Failure::None) {
        // The first matching case sets the reason. A handshake failure wins over everything. A 200
        // answer that declared 1000 bytes but closed after 600 is reported as CutShort rather than
        // as a connection error.
        if (error == QNetworkReply::SslHandshakeFailedError) {
            // No certificate was judged: the other side did not speak TLS.
            if (LastSslErrors.isEmpty())
                Fail(Failure::Handshake, tr("The secure connection could not be set up."));
            else
                Fail(Failure::Certificate,
                     tr("The server's certificate could not be verified: %1").arg(LastSslErrors.first().errorString()));
        } else if (status != 0 && status != 200) {
            const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            Fail(Failure::Status, StatusText(status, reason));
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
    // The error flag is true exactly when some failure was recorded. CurrentId is the id that
    // get() returned for the latest request.
    emit requestFinished(CurrentId, LastFailure != Failure::None);
}
