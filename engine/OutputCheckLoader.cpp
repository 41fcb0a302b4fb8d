// Finds and loads the output check's module (OutputCheck.cpp with FFmpeg's
// libraries) on first use, or ahead of it in the background.
#include "engine/OutputCheck.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <mutex>
#include <thread>

namespace {

using Entry = void (*)(const QString&, const QStringList&, bool, const PlaybackLimits&, PlaybackCheck&);
using SurveyEntry = void (*)(const QString&, const QStringList&, bool, const SurveyLimits&, const PlaybackCheck*,
                            PlaybackSurvey&);

std::mutex loadMutex;
bool loadTried = false;
Entry entry = nullptr;
SurveyEntry surveyEntry = nullptr;
QString loadError;

QString ModuleFileName()
{
    return QStringLiteral(VIDEOREPAIR_CHECK_MODULE_NAME);
}

// Beside the program first (an installed program), then where the build put
// it; never a relative path, so the working folder cannot supply one.
QStringList ModuleCandidates()
{
    QStringList c;
    // The program's folder: without an application object (a tool that only
    // links the engine) it is read from the running executable.
    const QString programDir = QCoreApplication::instance()
                                   ? QCoreApplication::applicationDirPath()
                                   : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (!programDir.isEmpty())
        c << programDir + QLatin1Char('/') + ModuleFileName();
    c << QStringLiteral(VIDEOREPAIR_CHECK_MODULE_BUILT);
    return c;
}

Entry Load()
{
    std::lock_guard<std::mutex> lock(loadMutex);
    if (loadTried)
        return entry;
    loadTried = true;
    for (const QString& path : ModuleCandidates()) {
        if (!QFileInfo(path).isAbsolute() || !QFileInfo::exists(path))
            continue;
        QLibrary library(path);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load()) {
            loadError = library.errorString();
            continue;
        }
        // Kept loaded for the life of the process (QLibrary does not unload
        // on destruction).
        entry = reinterpret_cast<Entry>(library.resolve("VideoRepairCheckPlayback"));
        surveyEntry = reinterpret_cast<SurveyEntry>(library.resolve("VideoRepairSurveyPlayback"));
        if (entry && surveyEntry)
            return entry;
        entry = nullptr;
        surveyEntry = nullptr;
        loadError = QStringLiteral("%1 has no check entry").arg(path);
    }
    if (loadError.isEmpty())
        loadError = QStringLiteral("%1 was not found").arg(ModuleFileName());
    return nullptr;
}

} // namespace

namespace {

// The background load is waited for before the process ends: a load still
// running while exit() tears the libraries down crashes the process, or
// leaves the toolkit's library lock held as its statics are destroyed. The
// run that began it waits at its end; the destructor is the last resort.
struct PreloadThread
{
    std::mutex mutex;
    std::thread thread;
    void join()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (thread.joinable())
            thread.join();
    }
    ~PreloadThread() { join(); }
};
PreloadThread preload;

} // namespace

void PreloadPlaybackCheck()
{
    {
        std::lock_guard<std::mutex> lock(loadMutex);
        if (loadTried)
            return;
    }
    std::lock_guard<std::mutex> lock(preload.mutex);
    if (preload.thread.joinable())
        return; // started by an earlier run
    preload.thread = std::thread([] { Load(); });
}

void FinishPlaybackCheckLoad()
{
    preload.join();
}

PlaybackCheck CheckPlayback(const QString& path, const QStringList& formats, bool needPicture,
                            const PlaybackLimits& limits)
{
    PlaybackCheck result;
    const Entry check = Load();
    if (!check) {
        // Without the check nothing can be called repaired.
        result.reason = QStringLiteral("the playback check cannot be loaded: ") + loadError;
        return result;
    }
    check(path, formats, needPicture, limits, result);
    return result;
}

PlaybackSurvey SurveyPlayback(const QString& path, const QStringList& formats, bool needPicture,
                              const SurveyLimits& limits, const PlaybackCheck* start)
{
    PlaybackSurvey result;
    if (!Load() || !surveyEntry) {
        result.start.reason = QStringLiteral("the playback check cannot be loaded: ") + loadError;
        return result;
    }
    surveyEntry(path, formats, needPicture, limits, start, result);
    return result;
}

struct BackgroundSurvey::State
{
    std::thread thread;
    std::atomic<bool> stop{false};
    // Written by the thread, read only after it is joined.
    PlaybackSurvey result;
    QString path;
    QStringList formats;
    bool needPicture = false;
    SurveyLimits limits;
};

BackgroundSurvey::BackgroundSurvey() : state_(std::make_unique<State>()) {}

BackgroundSurvey::~BackgroundSurvey()
{
    stop();
}

void BackgroundSurvey::start(const QString& path, const QStringList& formats, bool needPicture,
                             const SurveyLimits& limits)
{
    stop();
    State& s = *state_;
    s.stop = false;
    s.result = PlaybackSurvey();
    s.path = path;
    s.formats = formats;
    s.needPicture = needPicture;
    s.limits = limits;
    s.limits.start.stop = &s.stop;
    s.thread = std::thread([&s] { s.result = SurveyPlayback(s.path, s.formats, s.needPicture, s.limits); });
}

PlaybackSurvey BackgroundSurvey::take(const QString& path, const QStringList& formats, bool needPicture,
                                      const SurveyLimits& limits)
{
    State& s = *state_;
    if (s.thread.joinable() && s.path == path && s.formats == formats && s.needPicture == needPicture) {
        s.thread.join();
        s.path.clear();
        return std::move(s.result);
    }
    stop();
    return SurveyPlayback(path, formats, needPicture, limits);
}

void BackgroundSurvey::stop()
{
    State& s = *state_;
    if (!s.thread.joinable())
        return;
    s.stop = true;
    s.thread.join();
    s.path.clear();
    s.result = PlaybackSurvey();
}
