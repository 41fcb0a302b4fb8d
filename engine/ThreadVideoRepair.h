#pragma once
// The repair engine: a worker thread that walks a list of damaged files and
// hands each one to the handler of its container family. All handlers are
// members of this class; each family keeps its own members and functions in
// its <Family>Members.h, included into the class below, and its code in
// <Family>.cpp.
#include "engine/AacFrames.h"
#include "engine/EngineGlobals.h"
#include "engine/MediaIO.h"
#include "engine/RepairLog.h"
#include "platform/FileHandle.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QtGlobal>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

struct PlaybackSurvey;
class BackgroundSurvey;

class ThreadVideoRepair : public QThread
{
    Q_OBJECT

public:
    // The container families of the suffix dispatch.
    enum class Family { Avi, Flv, Asf, Mts, Mkv, Mpeg, Mov };
    // The family of a suffix, compared with case, in the dispatch table's order.
    static Family FamilyForSuffix(const QString& suffix);
    // Whether a family reports through WriteStatus (else WriteAVIFileStatus).
    static bool ReportsThroughWriteStatus(Family family);
    // Why a sample video cannot serve the damaged file (SampleUnusable).
    enum SampleFault { SampleOtherContainer = 1, SampleOtherCodec, SampleOtherPictureSize, SampleOtherSound,
                       SampleDamaged };

    explicit ThreadVideoRepair(QObject* parent = nullptr);
    ~ThreadVideoRepair() override;

    // On by default. Tests of the handlers' structure rules switch it off:
    // their hand-built files carry bytes in the shape of media, not pictures.
    static void SetPlaybackCheck(bool on);

    void StartRepair(QStringList files, bool advanceRepair);
    void SetReferenceFile(QString path);

    // The per-file loop. Called by run; also callable directly (synchronously)
    // by tools that drive the engine without a thread.
    void RepairFileList(QStringList files, QString samplePath);

signals:
    void WriteProcessingStatus(QString fileName);
    void FileNamelabel(QString fileName);
    void WriteStatus(bool success, bool secondFlag, QString fileName);
    void WriteAVIFileStatus(bool hasVideo_Strh, QString fileNmae);
    void ShowProgressBar();
    void SetProgressBarRange(ulong maximum);
    void setProgressvalue(ulong value);
    void ShowOverAllProgressBar();
    void OverAllProgressBarMax(uint files);
    void OverAllProgressValue(uint filesDone, uint percent);
    void disableAddReferenceBtn();
    void RepairFinish();
    void ProcessAborted();
    // Sent before the outcome of a file whose sample cannot serve it: what the
    // sample has (`sampleHas`) against what the damaged file's own header
    // says (`fileHas`), empty where the fault needs no values. The repair
    // runs all the same.
    void SampleUnusable(QString fileName, int fault, QString sampleHas, QString fileHas);

protected:
    void run() override;

private:
    // ---- shared by the loop and every handler
    MediaReader InputStream;   // the damaged file, read-only
    MediaWriter OutputStream;  // the output being written
    MediaReader SampleStream;  // the sample video, read-only; closed when none
    platform::FileHandle LogHandle = platform::InvalidFileHandle;
    platform::FileHandle OutputHandle = platform::InvalidFileHandle;
    quint64 Cursor = 0;
    quint64 FileSize = 0;
    quint64 MdatSize = 0;
    quint64 SampleFileSize = 0;
    QString RepairedFolderPath;
    QString LogPath;
    QString SourcePath;
    QString FileName;
    bool HasSoundTrack = false;
    bool PcmSound = false;
    bool HasVideoTrack = false;
    bool JpegVideo = false;
    bool AviSampleInUse = false;
    bool MpegSampleInUse = false;
    bool MkvSampleInUse = false;
    QMutex RunMutex;
    QStringList RepairFiles;
    // The damaged file's size.
    quint64 InputSize = 0;
    // What the QuickTime/MP4 analysis has left to examine; it starts at the
    // file's size and counts down.
    quint64 InputFileSize = 0;
    bool Is3gpInput = false;
    quint32 ReferenceFileSize = 0;
    // The sample of the current file (empty unless an advance repair has one)
    // and whether the file is repaired in advance mode.
    QString FileSamplePath;
    bool FileReferenceMode = false;

    // ---- the families' entries: each does its own set-up and returns
    // whether its output is a repair; the per-file loop reports that through
    // the family's outcome signal.
    struct FamilyEntry
    {
        const char* spellings[4]; // the suffixes, compared with case
        Family family;
        bool (ThreadVideoRepair::*repair)();
        bool writeStatus; // WriteStatus, else WriteAVIFileStatus
    };
    static const FamilyEntry Families[7];
    static const FamilyEntry& EntryForSuffix(const QString& suffix);
    static const FamilyEntry& EntryForFamily(Family family);
    bool RepairAvi();
    bool RepairFlv();
    bool RepairAsf();
    bool RepairMts();
    bool RepairMkv();
    bool RepairMpeg();
    bool RepairMov();

    // ---- helpers shared by the handlers

    // Writes one enciphered line (or a plain one) to the open working log.
    void WriteLogLine(const QString& plainText);
    // Logs a run of small chunks or tags that follow each other: one alone as
    // "position size", more as "first end count" (the rebuild walks them
    // again); nothing for an empty run.
    void WriteRunLogLine(quint64 start, quint32 firstSize, quint64 end, quint32 count);
    void WritePlainLogLine(const QString& text);
    void CloseLog();

    // Appends `path` to RepairedOutputs, creates the file empty and opens it
    // as OutputStream. False (and nothing written) when it cannot be opened,
    // or when it would overwrite the damaged file or the sample. A file
    // already there that this process did not make is first renamed to a
    // free name ("clip (1).mp4"), with a plain log line.
    bool BeginOutput(const QString& path);
    // The output path of the current file: RepairedFolderPath + "/" + FileName.
    QString OutputPath() const;

    // File progress: SetProgressRange flushes what is pending and announces a
    // new maximum; ReportProgress emits a value only when it changed and at
    // most every few milliseconds; FlushProgress emits the last value held
    // back. Every signal other than setProgressvalue is preceded by a flush.
    void SetProgressRange(ulong maximum);
    void ReportProgress(ulong value);
    void FlushProgress();

    // The outcome signals, each preceded by a progress flush and suppressed
    // once the run is being stopped.
    void ReportWriteStatus(bool success);
    void ReportAviStatus(bool success);
    void ReportFailure(Family family);

    // The outcome of a file is held from the start of its work until the
    // handler is done; it is then sent once, after the output has been
    // looked at: "Completed" only for an output that plays, and never for an
    // output that plays less than the damaged file itself.
    void HoldOutcome();
    void ReleaseOutcome(Family family);
    // Why the current output does not count as repaired; empty when it does.
    QString OutputCheckFailure(Family family);
    // Looks at the sample of an advance repair before the handler runs; a
    // sample that cannot serve is logged and reported with its reason.
    void CheckSample(Family family, const QString& samplePath);
    // What the damaged file plays more of than its output, as one line of
    // the log; empty when the output plays no less wherever the two can be
    // compared.
    static QString PlaysLess(const PlaybackSurvey& damaged, const PlaybackSurvey& output);
    // The ffmpeg demuxer names of a family's files.
    static QStringList DemuxersOf(Family family);

    // Whether two paths name the same file.
    static bool SamePath(const QString& a, const QString& b);
    // Opens the sample of an advance repair read-only into SampleStream.
    bool OpenSample(const QString& samplePath);
    // How the sample block announces the scan of the sample: AVI/DivX sets
    // only a progress value, MPEG a new range, Matroska also shows the bar
    // with the sample's name.
    enum class SampleAnnounce { Value, Range, RangeAndName };
    // The sample block of the AVI/DivX, MPEG and Matroska entries; true when
    // the sample is open.
    bool OpenBranchSample(const QString& samplePath, SampleAnnounce announce);
    void EndFile();

    QString LastOutputPath;     // the output BeginOutput last created for this file
    RepairLogBuffer LogBuffer;  // log lines not yet written to LogHandle
    void FlushLog();
    // The log of one file grows no larger than its input (and a little
    // more for a tiny one): a hostile file of millions of tiny units must
    // not fill the disk. A file whose log was cut short fails.
    quint64 LogBytesWritten = 0;
    bool LogFull = false;
    quint64 LogLimit() const;
    // A failed output larger than its input (and that allowance) is not kept.
    void DropOversizedOutput();

    static std::atomic<bool> playbackCheck_;
    // The damaged file's side of the output check, begun with the file.
    std::unique_ptr<BackgroundSurvey> damagedSurvey_;
    bool outcomeHeld_ = false;
    bool outcomePending_ = false;
    bool outcomeAvi_ = false;     // WriteAVIFileStatus, else WriteStatus
    bool outcomeSuccess_ = false;

    ulong progressLast_ = ulong(-1);
    ulong progressPending_ = 0;
    bool progressHeld_ = false;
    unsigned progressCalls_ = 0;
    ulong progressStep_ = 1;
    ulong progressChecked_ = 0; // the value at the last look at the clock
    QElapsedTimer progressClock_;
    qint64 progressLastMs_ = -1000;

    // Tests reach the handlers' internals through this.
    friend struct ThreadVideoRepairTestAccess;

    // ---- the container families (each fragment opens with its own access)
#include "engine/MovMembers.h"
#include "engine/AviMembers.h"
#include "engine/AsfMembers.h"
#include "engine/FlvMembers.h"
#include "engine/MtsMembers.h"
#include "engine/MkvMembers.h"
#include "engine/MpegMembers.h"
};
