#pragma once
// Drives the QuickTime/MP4 steps of the engine one at a time on small made-up
// files, and reads back what they wrote.
#include "engine/ThreadVideoRepair.h"
#include "platform/FileHandle.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

struct ThreadVideoRepairTestAccess
{
    // Opens `input` as the current file with its log in `folder`.
    static void open(ThreadVideoRepair& e, const QString& input, const QString& folder)
    {
        e.InputStream.open(input);
        e.FileSize = e.InputFileSize = e.InputStream.size();
        e.SourcePath = input;
        e.FileName = QFileInfo(input).fileName();
        e.RepairedFolderPath = folder;
        e.LogPath = folder + QStringLiteral("/logFile.txt");
        e.LogHandle = platform::CreateAlways(e.LogPath);
        RepairSucceeded = false;
    }
    static void scan(ThreadVideoRepair& e, bool pcm = false)
    {
        e.PcmSound = pcm;
        e.ScanSamplesAvcAac();
        e.CloseLog();
    }
    // Runs one of the scanners chosen by the per-file loop: "default", "pcm",
    // "3gp" or "jpeg".
    static void scanWith(ThreadVideoRepair& e, const QString& which)
    {
        if (which == QLatin1String("pcm chunks")) {
            // Without delimiters, sound in chunks of 1,024 or 2,048 frames
            // of two bytes.
            setPcmLayout(e, 2, 1024, 2048);
            e.PcmSound = true;
            e.ScanSamplesAvcAac();
            e.CloseLog();
            return;
        }
        e.PcmSound = which == QLatin1String("pcm");
        if (which == QLatin1String("default"))
            e.ScanSamplesDefault();
        else if (which == QLatin1String("pcm"))
            e.ScanSamplesPcm();
        else if (which == QLatin1String("3gp"))
            e.ScanSamples3gp();
        else
            e.ScanSamplesJpeg();
        e.CloseLog();
    }
    static void logLine(ThreadVideoRepair& e, const QString& kind, quint64 offset, quint64 size)
    {
        e.WriteLogLine(LogDataLine(kind, offset, size));
    }
    static void closeLog(ThreadVideoRepair& e) { e.CloseLog(); }
    // The steps' outcomes: whether the output plays, whether a header was
    // found.
    static bool rebuild(ThreadVideoRepair& e)
    {
        e.CloseLog();
        return e.RebuildMov(e.LogPath);
    }
    static bool searchMoov(ThreadVideoRepair& e) { return e.SearchMoov(); }
    static bool searchReference(ThreadVideoRepair& e, const QString& sample, bool* found)
    {
        if (!e.SampleStream.open(sample))
            return false;
        *found = e.SearchReferenceMoov();
        return true;
    }
    static QString outputPath(ThreadVideoRepair& e) { return e.OutputPath(); }
    static QString logPath(ThreadVideoRepair& e) { return e.LogPath; }
    static void setCtts(ThreadVideoRepair& e, quint32 first, quint32 second, quint32 third)
    {
        e.Mov.HasCttsPattern = true;
        e.Mov.CttsFirstOffset = first;
        e.Mov.CttsSecondOffset = second;
        e.Mov.CttsThirdOffset = third;
    }
    static void setStsd(ThreadVideoRepair& e, const QByteArray& video, const QByteArray& sound)
    {
        e.Mov.VideoStsdSize = quint32(video.size());
        e.Mov.VideoStsdCopy = video;
        e.Mov.SoundStsdSize = quint32(sound.size());
        e.Mov.SoundStsdCopy = sound;
    }
    static void setPcm(ThreadVideoRepair& e, bool pcm) { e.PcmSound = pcm; }
    // PCM in chunks as a header would describe it: bytes per frame, chunk
    // sizes in frames (common divisor, largest).
    static void setPcmLayout(ThreadVideoRepair& e, quint32 frameBytes, quint32 gcd, quint32 largest)
    {
        e.Mov.pcmBytesPerFrame = frameBytes;
        e.Mov.pcmChunkFramesGcd = gcd;
        e.Mov.pcmChunkFramesMax = largest;
    }
    static bool hasCtts(ThreadVideoRepair& e) { return e.Mov.HasCttsPattern; }
    static bool pcm(ThreadVideoRepair& e) { return e.PcmSound; }
    static quint32 moovSize(ThreadVideoRepair& e) { return e.MoovSize; }
    static quint64 inputFileSize(ThreadVideoRepair& e) { return e.InputFileSize; }
};

// The deciphered data lines of a log, as "kind offset size".
inline QStringList LogLines(const QString& logPath)
{
    QStringList out;
    RepairLogReader reader(logPath);
    RepairLogEntry e;
    while (reader.next(e))
        if (e.isDataLine())
            out << QStringLiteral("%1 %2 %3").arg(e.kind()).arg(e.offset()).arg(e.size());
    return out;
}

// A minimal reader of the atom tree of a written movie.
struct Atom
{
    QByteArray type;
    quint64 offset = 0; // of the size field
    quint64 size = 0;
    QByteArray body;    // contents after the 8-byte header
    QList<Atom> children;
    const Atom* find(const QByteArray& path) const; // "moov/trak/tkhd"
    QList<const Atom*> all(const QByteArray& name) const;
};

// Parses `data` from `from` to `to`; false when a size does not add up.
bool ParseAtoms(const QByteArray& data, quint64 from, quint64 to, QList<Atom>& out);
