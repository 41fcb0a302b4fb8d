// The repair worker: entry points, the run, the per-file loop with its suffix
// dispatch, and the helpers that every handler shares.
#include "engine/ThreadVideoRepair.h"

#include "engine/OutputCheck.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <iterator>

namespace {

constexpr quint64 MiB = 1024 * 1024;

// "clip (1).mp4", "clip (2).mp4", ...: the first name beside `path` that is
// free; empty if none is.
QString FreeNameBeside(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath() + QLatin1Char('/');
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 1; n < 10000; ++n) {
        const QFileInfo candidate(folder + QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
        if (!candidate.exists() && !candidate.isSymLink())
            return candidate.filePath();
    }
    return QString();
}

} // namespace

bool ThreadVideoRepair::SamePath(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    if (QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath()))
        return true;
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

// Suffixes are compared with case, in this order; QuickTime/MP4, last, takes
// every other suffix.
const ThreadVideoRepair::FamilyEntry ThreadVideoRepair::Families[] = {
    {{"AVI", "avi", "DIVX", "divx"}, Family::Avi, &ThreadVideoRepair::RepairAvi, false},
    {{"FLV", "flv", nullptr, nullptr}, Family::Flv, &ThreadVideoRepair::RepairFlv, true},
    {{"wmv", "asf", "WMV", "ASF"}, Family::Asf, &ThreadVideoRepair::RepairAsf, true},
    {{"MTS", nullptr, nullptr, nullptr}, Family::Mts, &ThreadVideoRepair::RepairMts, true},
    {{"MKV", "mkv", "WEBM", "webm"}, Family::Mkv, &ThreadVideoRepair::RepairMkv, false},
    {{"MPEG", "MPG", "mpeg", "mpg"}, Family::Mpeg, &ThreadVideoRepair::RepairMpeg, false},
    {{nullptr, nullptr, nullptr, nullptr}, Family::Mov, &ThreadVideoRepair::RepairMov, true},
};

const ThreadVideoRepair::FamilyEntry& ThreadVideoRepair::EntryForSuffix(const QString& suffix)
{
    for (const FamilyEntry& row : Families)
        for (const char* spelling : row.spellings)
            if (spelling && suffix == QLatin1String(spelling))
                return row;
    return Families[std::size(Families) - 1];
}

const ThreadVideoRepair::FamilyEntry& ThreadVideoRepair::EntryForFamily(Family family)
{
    for (const FamilyEntry& row : Families)
        if (row.family == family)
            return row;
    return Families[std::size(Families) - 1];
}

ThreadVideoRepair::Family ThreadVideoRepair::FamilyForSuffix(const QString& suffix)
{
    return EntryForSuffix(suffix).family;
}

bool ThreadVideoRepair::ReportsThroughWriteStatus(Family family)
{
    return EntryForFamily(family).writeStatus;
}

std::atomic<bool> ThreadVideoRepair::playbackCheck_{true};

void ThreadVideoRepair::SetPlaybackCheck(bool on)
{
    playbackCheck_ = on;
}

ThreadVideoRepair::ThreadVideoRepair(QObject* parent) : QThread(parent), damagedSurvey_(std::make_unique<BackgroundSurvey>())
{
    AbortRequested = false;
    progressClock_.start();
}

ThreadVideoRepair::~ThreadVideoRepair()
{
    AbortRequested = true;
    wait();
    CloseLog();
}

void ThreadVideoRepair::StartRepair(QStringList files, bool advanceRepair)
{
    QMutexLocker lock(&RunMutex);
    RepairFiles = files;
    // The mode is taken from ReferenceMode at the start of every file.
    Q_UNUSED(advanceRepair);
    if (isRunning())
        AbortRequested = true;
    else
        start(QThread::LowPriority);
}

void ThreadVideoRepair::SetReferenceFile(QString path)
{
    ReferencePath.set(path);
}

void ThreadVideoRepair::run()
{
    QMutexLocker lock(&RunMutex);
    const bool abortedAtStart = AbortRequested;
    RepairRunning = true;
    if (abortedAtStart) {
        emit ProcessAborted();
    } else {
        if (!AbortRequested) {
            if (playbackCheck_)
                PreloadPlaybackCheck(); // ready by the time the first file is scanned
            const QString samplePath = ReferencePath.get();
            const QStringList files = RepairFiles;
            RepairFileList(files, samplePath);
        }
        FlushProgress();
        FinishPlaybackCheckLoad();
        if (AbortRequested)
            emit ProcessAborted();
        else
            emit RepairFinish();
    }
    AbortRequested = false;
    RepairRunning = false;
}

namespace {

// The damaged file's survey as begun with the file: its header and its count,
// without decoding at its start or places (OutputCheckFailure decodes them
// only where the output's frames leave the comparison open).
SurveyLimits DamagedFileLimits()
{
    SurveyLimits limits;
    limits.start.frames = 0;
    limits.places = 1;
    return limits;
}

} // namespace

void ThreadVideoRepair::RepairFileList(QStringList files, QString samplePath)
{
    emit OverAllProgressValue(0, 0);
    InputStream.close();
    AviSampleInUse = MpegSampleInUse = MkvSampleInUse = false;
    JpegVideo = PcmSound = false;
    AbortRequested = false;
    FileName.clear();

    const uint n = uint(files.size());
    if (ReferenceMode)
        emit disableAddReferenceBtn();
    emit ShowOverAllProgressBar();
    emit OverAllProgressBarMax(n);

    for (uint i = 0; i < n && !AbortRequested; ++i) {
        const QString p = files.at(int(i));
        const QFileInfo info(p);
        const QString folder = info.absolutePath();
        QDir(folder).mkdir(QStringLiteral("Repaired"));
        SourcePath = p;
        InputStream.open(p);
        RepairedFolderPath = folder + QStringLiteral("/Repaired");
        LogPath = RepairedFolderPath + QStringLiteral("/logFile.txt");
        const bool referenceMode = ReferenceMode;
        if (!referenceMode)
            samplePath.clear();
        RepairSucceeded = false;
        InputSize = InputFileSize = FileSize =
            InputStream.isOpen() ? InputStream.size() : quint64(qMax<qint64>(0, info.size()));
        FileName = info.fileName();
        const QString suffix = info.suffix();
        Is3gpInput = suffix == QLatin1String("3gp") || suffix == QLatin1String("3g2");
        FileSamplePath = samplePath;
        FileReferenceMode = referenceMode;
        Avi = AviState{};
        Flv = FlvState{};
        Mts = MtsState{};
        Mkv = MkvState{};
        Asf = AsfState{};
        Mpeg = MpegState{};
        Mov = MovState{};

        FlushProgress();
        emit WriteProcessingStatus(FileName);
        LogHandle = platform::CreateAlways(LogPath);
        LogBytesWritten = 0;
        LogFull = false;
        HoldOutcome();

        const FamilyEntry& entry = EntryForSuffix(suffix);
        const Family family = entry.family;
        const QFileInfo folderInfo(RepairedFolderPath);
        if (!folderInfo.isDir() || !folderInfo.isWritable() || LogHandle == platform::InvalidFileHandle) {
            // Nowhere to write (read-only media, no permission): this file
            // fails, the run goes on.
            qWarning() << "Cannot write to" << RepairedFolderPath << "- skipping" << FileName;
            ReportFailure(family);
        } else {
            if (referenceMode && !samplePath.isEmpty() && playbackCheck_)
                CheckSample(family, samplePath);
            if (playbackCheck_ && !AbortRequested)
                damagedSurvey_->start(SourcePath, DemuxersOf(family), family != Family::Mkv, DamagedFileLimits());
            const bool repaired = (this->*entry.repair)();
            RepairSucceeded = repaired;
            if (entry.writeStatus)
                ReportWriteStatus(repaired);
            else
                ReportAviStatus(repaired);
        }
        ReleaseOutcome(family);
        damagedSurvey_->stop(); // not taken: the file failed before its check

        CloseLog();
        InputStream.close();
        EndFile();
        FlushProgress();
        if (n == 1)
            emit OverAllProgressValue(0, 0);
        else
            emit OverAllProgressValue(i + 1, (i + 1) * 100 / n);
    }
}

void ThreadVideoRepair::EndFile()
{
    // Nothing of one file's sample may leak into the next file, nor the
    // AAC decoder its sound configured.
    SampleStream.close();
    SoundFrames.reset();
    AviSampleInUse = MpegSampleInUse = MkvSampleInUse = false;
    OutputStream.close();
}

bool ThreadVideoRepair::OpenSample(const QString& samplePath)
{
    SampleStream.close();
    if (samplePath.isEmpty())
        return false;
    if (SamePath(samplePath, OutputPath())) {
        // Creating the output would truncate the sample.
        qWarning() << "The sample cannot be the output file itself:" << samplePath;
        return false;
    }
    return SampleStream.open(samplePath);
}

bool ThreadVideoRepair::OpenBranchSample(const QString& samplePath, SampleAnnounce announce)
{
    if (!OpenSample(samplePath))
        return false; // the handler runs without the sample
    RepairSucceeded = false;
    SampleFileSize = SampleStream.size();
    ReferenceFileSize = quint32(SampleFileSize);
    const bool large = (SampleFileSize >> 32) != 0 || ReferenceFileSize > 2147483648u;
    ulong range;
    if (SampleFileSize < 3 * MiB) {
        Cursor = 0;
        range = 5000;
    } else {
        Cursor = SampleFileSize - (large ? 6 * MiB : 3 * MiB);
        range = 50000;
    }
    FlushProgress();
    if (announce == SampleAnnounce::Value) {
        emit setProgressvalue(range);
        return true;
    }
    if (announce == SampleAnnounce::RangeAndName) {
        emit ShowProgressBar();
        emit FileNamelabel(QFileInfo(samplePath).fileName());
    }
    SetProgressRange(range);
    return true;
}

QString ThreadVideoRepair::OutputPath() const
{
    return RepairedFolderPath + QLatin1Char('/') + FileName;
}

bool ThreadVideoRepair::BeginOutput(const QString& path)
{
    OutputStream.close();
    if (SamePath(path, SourcePath) || (SampleStream.isOpen() && SamePath(path, SampleStream.path()))) {
        qWarning() << "Refusing to write the output over an input:" << path;
        return false;
    }
    // A file of that name that this process did not make (one the user kept
    // here in an earlier session) is moved to a free name, not replaced.
    // A folder in the way is not moved: the output cannot be made there.
    const QFileInfo existing(path);
    if ((existing.isFile() || existing.isSymLink()) && !RepairedOutputs.get().contains(path)) {
        const QString kept = FreeNameBeside(path);
        if (kept.isEmpty() || !QFile::rename(path, kept)) {
            qWarning() << "Cannot move the existing" << path << "aside";
            return false;
        }
        MovedAsideFiles.append({existing.absoluteFilePath(), QFileInfo(kept).absoluteFilePath()});
        const QString line = QStringLiteral("Existing %1 renamed to %2; it gets its name back at exit unless the "
                                            "repaired files are kept here")
                                 .arg(existing.fileName(), QFileInfo(kept).fileName());
        if (LogHandle != platform::InvalidFileHandle) {
            WritePlainLogLine(line);
        } else {
            // Some handlers have closed the log before they write; readers
            // of the log pass over plain lines.
            QFile log(LogPath);
            if (log.open(QIODevice::WriteOnly | QIODevice::Append))
                log.write((line + QStringLiteral("\r\n")).toUtf8());
        }
    }
    RepairedOutputs.append(path);
    LastOutputPath = path;
    OutputHandle = platform::CreateAlways(path);
    if (OutputHandle == platform::InvalidFileHandle) {
        qWarning() << "Cannot create" << path;
        return false;
    }
    platform::CloseFileHandle(OutputHandle);
    OutputHandle = platform::InvalidFileHandle;
    return OutputStream.openForUpdate(path);
}

void ThreadVideoRepair::WriteLogLine(const QString& plainText)
{
    if (LogHandle == platform::InvalidFileHandle)
        return;
    static thread_local StringCipher cipher = MakeLogCipher();
    if (LogBuffer.append(cipher.EncryptLine(plainText)))
        FlushLog();
}

void ThreadVideoRepair::WriteRunLogLine(quint64 start, quint32 firstSize, quint64 end, quint32 count)
{
    if (count == 1)
        WriteLogLine(QString::number(start) + QLatin1Char(' ') + QString::number(firstSize));
    else if (count > 1)
        WriteLogLine(QString::number(start) + QLatin1Char(' ') + QString::number(end) + QLatin1Char(' ')
                     + QString::number(count));
}

void ThreadVideoRepair::WritePlainLogLine(const QString& text)
{
    if (LogHandle == platform::InvalidFileHandle)
        return;
    if (LogBuffer.append(text))
        FlushLog();
}

quint64 ThreadVideoRepair::LogLimit() const
{
    return InputSize + 64 * 1024;
}

void ThreadVideoRepair::FlushLog()
{
    // What the writer kept of the log no longer matches it.
    LoggedSamples.forget();
    if (LogHandle != platform::InvalidFileHandle && !LogBuffer.isEmpty() && !LogFull) {
        if (LogBytesWritten + LogBuffer.size() > LogLimit()) {
            // Lines past the limit are dropped whole; the rebuild then lacks
            // them, and the file fails (ReleaseOutcome).
            LogFull = true;
            qWarning() << "The working log of" << FileName << "reached the size of the file; further lines dropped";
        } else {
            platform::WriteAll(LogHandle, LogBuffer.data(), LogBuffer.size());
            LogBytesWritten += LogBuffer.size();
        }
    }
    LogBuffer.clear();
}

void ThreadVideoRepair::CloseLog()
{
    FlushLog();
    platform::CloseFileHandle(LogHandle);
    LogHandle = platform::InvalidFileHandle;
}

void ThreadVideoRepair::SetProgressRange(ulong maximum)
{
    FlushProgress();
    emit SetProgressBarRange(maximum);
    progressLast_ = ulong(-1);
    progressStep_ = qMax<ulong>(1, maximum / 1000);
}

void ThreadVideoRepair::ReportProgress(ulong value)
{
    if (value == progressLast_) {
        progressHeld_ = false;
        return;
    }
    progressPending_ = value;
    progressHeld_ = true;
    // The clock is read once per thousandth of the bar (or per 1024 calls),
    // not on every call: scans report at nearly every packet or byte, and a
    // value held back for the 10 ms would otherwise cost a look each time.
    const ulong delta = value > progressChecked_ ? value - progressChecked_ : progressChecked_ - value;
    if (progressLast_ != ulong(-1) && delta < progressStep_ && (++progressCalls_ & 1023) != 0)
        return;
    progressChecked_ = value;
    const qint64 now = progressClock_.elapsed();
    if (progressLast_ == ulong(-1) || now - progressLastMs_ >= 10) {
        emit setProgressvalue(value);
        progressLast_ = value;
        progressLastMs_ = now;
        progressHeld_ = false;
    }
}

void ThreadVideoRepair::FlushProgress()
{
    if (progressHeld_ && progressPending_ != progressLast_) {
        emit setProgressvalue(progressPending_);
        progressLast_ = progressPending_;
        progressLastMs_ = progressClock_.elapsed();
    }
    progressHeld_ = false;
}

void ThreadVideoRepair::ReportWriteStatus(bool success)
{
    FlushProgress();
    if (AbortRequested)
        return;
    if (outcomeHeld_) {
        outcomePending_ = true;
        outcomeAvi_ = false;
        outcomeSuccess_ = success;
        return;
    }
    emit WriteStatus(success, false, FileName);
}

void ThreadVideoRepair::ReportAviStatus(bool success)
{
    FlushProgress();
    if (AbortRequested)
        return;
    if (outcomeHeld_) {
        outcomePending_ = true;
        outcomeAvi_ = true;
        outcomeSuccess_ = success;
        return;
    }
    emit WriteAVIFileStatus(success, FileName);
}

void ThreadVideoRepair::HoldOutcome()
{
    outcomeHeld_ = true;
    outcomePending_ = false;
    LastOutputPath.clear();
}

void ThreadVideoRepair::ReleaseOutcome(Family family)
{
    outcomeHeld_ = false;
    if (!outcomePending_)
        return;
    outcomePending_ = false;
    bool success = outcomeSuccess_;
    if (success && LogFull) {
        success = RepairSucceeded = false;
        AppendPlainLogLine(LogPath, QStringLiteral("The working log reached the size of the damaged file: the output "
                                                   "is not complete"));
    }
    if (success && playbackCheck_) {
        OutputStream.close();
        const QString failure = OutputCheckFailure(family);
        if (!failure.isEmpty()) {
            success = RepairSucceeded = false;
            AppendPlainLogLine(LogPath, QStringLiteral("Check of the output failed: ") + failure);
        }
    }
    if (!success)
        DropOversizedOutput();
    if (AbortRequested)
        return;
    if (outcomeAvi_)
        emit WriteAVIFileStatus(success, FileName);
    else
        emit WriteStatus(success, false, FileName);
}

namespace {

// The container as users know it, from a demuxer's short names.
QString ContainerLabel(const QString& demuxer)
{
    const QString first = demuxer.section(QLatin1Char(','), 0, 0);
    static const struct
    {
        const char* demuxer;
        const char* label;
    } labels[] = {{"mov", "MP4/MOV"}, {"avi", "AVI"},        {"asf", "WMV/ASF"},  {"flv", "FLV"},
                  {"live_flv", "FLV"}, {"mpegts", "MTS"},    {"mpeg", "MPEG"},    {"mpegvideo", "MPEG"},
                  {"matroska", "MKV/WebM"}};
    for (const auto& row : labels)
        if (first == QLatin1String(row.demuxer))
            return QLatin1String(row.label);
    return first.toUpper();
}

QString SoundText(const PlaybackCheck& check)
{
    if (check.channels <= 0)
        return QStringLiteral("no sound");
    return check.soundLayout.isEmpty() ? QStringLiteral("%1 channels").arg(check.channels) : check.soundLayout;
}

} // namespace

void ThreadVideoRepair::CheckSample(Family family, const QString& samplePath)
{
    const QStringList formats = DemuxersOf(family);
    const bool needPicture = family != Family::Mkv;
    // About a second of pictures: a sample whose own start does not decode
    // cleanly is damaged itself.
    PlaybackLimits sampleLimits;
    sampleLimits.frames = 30;
    const PlaybackCheck sample = CheckPlayback(samplePath, formats, needPicture, sampleLimits);
    // Only the header of the damaged file is asked.
    PlaybackLimits headerOnly;
    headerOnly.frames = 1;
    headerOnly.milliseconds = 1000;
    const PlaybackCheck file = CheckPlayback(SourcePath, formats, needPicture, headerOnly);

    int fault = 0;
    QString sampleHas, fileHas, text;
    const bool otherContainer = !sample.container.isEmpty() && !formats.isEmpty()
                                && [&] {
                                       for (const QString& name : sample.container.split(QLatin1Char(',')))
                                           if (formats.contains(name))
                                               return false;
                                       return true;
                                   }();
    if (otherContainer) {
        fault = SampleOtherContainer;
        sampleHas = ContainerLabel(sample.container);
        fileHas = ContainerLabel(formats.first());
        text = QStringLiteral("its format is %1, the damaged file's %2").arg(sampleHas, fileHas);
    } else if (!sample.opened || !sample.plays() || sample.badFrames > 0) {
        fault = SampleDamaged;
        text = QStringLiteral("it is damaged itself (%1)")
                   .arg(sample.reason.isEmpty() ? QStringLiteral("%1 frames do not decode").arg(sample.badFrames)
                                                : sample.reason);
    } else if (!file.videoCodec.isEmpty() && !sample.videoCodec.isEmpty() && file.videoCodec != sample.videoCodec) {
        fault = SampleOtherCodec;
        sampleHas = sample.videoCodec.toUpper();
        fileHas = file.videoCodec.toUpper();
        text = QStringLiteral("its pictures are %1, the damaged file's %2").arg(sampleHas, fileHas);
    } else if (file.width > 0 && file.height > 0 && sample.width > 0 && sample.height > 0
               && (file.width != sample.width || file.height != sample.height)) {
        fault = SampleOtherPictureSize;
        sampleHas = QStringLiteral("%1x%2").arg(sample.width).arg(sample.height);
        fileHas = QStringLiteral("%1x%2").arg(file.width).arg(file.height);
        text = QStringLiteral("its pictures are %1, the damaged file's %2").arg(sampleHas, fileHas);
    } else if (file.channels > 0 && sample.channels != file.channels) {
        fault = SampleOtherSound;
        sampleHas = SoundText(sample);
        fileHas = SoundText(file);
        text = QStringLiteral("its sound is %1, the damaged file's %2").arg(sampleHas, fileHas);
    }
    if (!fault)
        return;
    WritePlainLogLine(QStringLiteral("The sample %1 cannot serve: %2")
                          .arg(QFileInfo(samplePath).fileName(), text));
    FlushLog();
    if (!AbortRequested)
        emit SampleUnusable(FileName, fault, sampleHas, fileHas);
}

void ThreadVideoRepair::DropOversizedOutput()
{
    if (LastOutputPath.isEmpty())
        return;
    // The same allowance as the log's: a container's own head may outgrow a
    // tiny input.
    const QFileInfo output(LastOutputPath);
    if (!output.isFile() || quint64(output.size()) <= LogLimit())
        return;
    OutputStream.close();
    if (QFile::remove(LastOutputPath))
        AppendPlainLogLine(LogPath, QStringLiteral("The failed output was larger than the damaged file and was "
                                                   "removed"));
}

QStringList ThreadVideoRepair::DemuxersOf(Family family)
{
    switch (family) {
    case Family::Avi: return {QStringLiteral("avi")};
    case Family::Flv: return {QStringLiteral("flv"), QStringLiteral("live_flv")};
    case Family::Asf: return {QStringLiteral("asf")};
    case Family::Mts: return {QStringLiteral("mpegts")};
    case Family::Mkv: return {QStringLiteral("matroska")};
    case Family::Mpeg: return {QStringLiteral("mpeg"), QStringLiteral("mpegvideo")};
    case Family::Mov: break;
    }
    return {QStringLiteral("mov")};
}

QString ThreadVideoRepair::PlaysLess(const PlaybackSurvey& damaged, const PlaybackSurvey& output)
{
    QStringList worse;
    const bool sameKind = damaged.start.video == output.start.video;
    const QString unit = damaged.start.video ? QStringLiteral("pictures") : QStringLiteral("sound frames");
    // The start, as far as both looks went to the end of their window.
    if (damaged.start.plays() && damaged.start.windowComplete && output.start.windowComplete) {
        const int before = damaged.start.goodFrames;
        const int after = sameKind ? output.start.goodFrames : (damaged.start.video ? 0 : before);
        if (after < before)
            worse << QStringLiteral("the damaged file decodes %1 %2 where the output decodes %3")
                         .arg(before)
                         .arg(unit)
                         .arg(after);
    }
    // The places over the recording that both files were looked at in full.
    if (sameKind) {
        int before = 0, after = 0, compared = 0;
        bool less = false;
        for (int k = 0; k < damaged.places.size() && k < output.places.size(); ++k) {
            if (damaged.places[k] < 0 || output.places[k] < 0)
                continue;
            ++compared;
            before += damaged.places[k];
            after += output.places[k];
            less = less || output.places[k] < damaged.places[k];
        }
        if (less)
            worse << QStringLiteral("at %1 places over the recording the damaged file decodes %2 %3 where the output "
                                    "decodes %4")
                         .arg(compared)
                         .arg(before)
                         .arg(unit)
                         .arg(after);
    }
    // The packets each holds. A count of the damaged file cut short by its
    // bounds is still a lower bound of what it holds.
    if (output.countComplete) {
        const qint64 videoAfter = output.hasVideo ? output.videoPackets : 0;
        const bool soundComparable = damaged.soundInSamples == output.soundInSamples || !output.hasSound;
        const qint64 soundAfter = output.hasSound ? output.soundPackets : 0;
        if (damaged.videoPackets > videoAfter || (soundComparable && damaged.soundPackets > soundAfter)) {
            const QString sound = damaged.soundInSamples ? QStringLiteral("sound samples")
                                                         : QStringLiteral("sound packets");
            worse << QStringLiteral("the damaged file holds %1 picture packets and %2 %3 where the output holds %4 "
                                    "and %5")
                         .arg(damaged.videoPackets)
                         .arg(damaged.soundPackets)
                         .arg(sound)
                         .arg(videoAfter)
                         .arg(soundAfter);
        }
    }
    return worse.join(QStringLiteral("; "));
}

QString ThreadVideoRepair::OutputCheckFailure(Family family)
{
    if (LastOutputPath.isEmpty() || !QFileInfo(LastOutputPath).isFile())
        return QStringLiteral("no output was written");
    const QStringList formats = DemuxersOf(family);
    // Every family but Matroska/WebM needs a picture to call a file repaired;
    // a Matroska file may hold only sound.
    const bool needPicture = family != Family::Mkv;
    // First the output's start: most failures end the look there, and its
    // survey below goes on from it.
    const SurveyLimits limits;
    const PlaybackCheck start = CheckPlayback(LastOutputPath, formats, needPicture, limits.start);
    if (!start.plays())
        return start.reason;
    // Then the output against the damaged file over the whole recording: an
    // output that plays less of it anywhere is no repair.
    PlaybackSurvey damaged = damagedSurvey_->take(SourcePath, formats, needPicture, DamagedFileLimits());
    if (!damaged.start.opened)
        return QString();
    const PlaybackSurvey output = SurveyPlayback(LastOutputPath, formats, needPicture, limits, &start);
    if (!output.start.opened)
        return output.start.reason;
    // The damaged file's pictures count only where the output's fall short of
    // what a look asks for: where the output decodes all of them it cannot
    // decode fewer. Most outputs do everywhere, and the damaged file is then
    // not decoded at all.
    const bool sameKind = damaged.start.video == output.start.video;
    bool placeShort = false;
    for (int n : output.places)
        placeShort = placeShort || (n >= 0 && n < limits.framesPerPlace);
    if (sameKind && placeShort)
        damaged = SurveyPlayback(SourcePath, formats, needPicture, limits);
    else if (!sameKind || output.start.goodFrames < limits.start.frames)
        damaged.start = CheckPlayback(SourcePath, formats, needPicture, limits.start);
    // An MPEG program stream's packets are cut by a parser from the byte
    // stream: in a damaged file it makes pictures and sound frames of
    // foreign bytes too, so its count says nothing of what plays.
    if (family == Family::Mpeg) {
        PlaybackSurvey uncounted = output;
        uncounted.countComplete = false;
        return PlaysLess(damaged, uncounted);
    }
    return PlaysLess(damaged, output);
}

void ThreadVideoRepair::ReportFailure(Family family)
{
    RepairSucceeded = false;
    if (EntryForFamily(family).writeStatus)
        ReportWriteStatus(false);
    else
        ReportAviStatus(false);
}
