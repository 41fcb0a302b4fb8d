#pragma once
// The last look at a file before it is called repaired: does it open as the
// container its name says, and does a picture (or, without video, a sound
// frame) decode from it without error? Done with the decoders every player
// uses, within fixed bounds of bytes, media time and wall time, so that a
// hostile or huge file costs no more than a fraction of a second.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <memory>

struct PlaybackLimits
{
    int frames = 8;                 // good frames that end the look; 0: the file is only opened
    qint64 bytes = 32ll << 20;      // bytes read from the file, probing included
    qint64 probeBytes = 4ll << 20;  // of which the stream probe may read
    double mediaSeconds = 30;       // of the judged stream, from its first packet
    // Wall time, opening included: a bound for hostile files only; the byte
    // and frame bounds end the look in a few tens of milliseconds of work,
    // and a machine under load must not fail a good repair.
    int milliseconds = 3000;
    // The largest block FFmpeg may allocate at once. Some demuxers allocate
    // and clear a block of a size read from the file before they read it (a
    // RIFF INFO tag, say), so a hostile size field would cost that much
    // memory; 64 MiB holds any picture plane up to 8K at 16 bits.
    qint64 largestBlock = 64ll << 20;
    // Once set, ends the look at its next read; what it found is then of no
    // use (a look begun ahead of need, no longer wanted).
    const std::atomic<bool>* stop = nullptr;
};

struct PlaybackCheck
{
    bool opened = false;         // the container opened and holds a stream to judge
    bool video = false;          // the stream judged is a picture stream
    int goodFrames = 0;          // frames decoded without error, at most PlaybackLimits::frames
    bool windowComplete = false; // the look ended by its frame, byte, media-time or end-of-file bound, not the clock
    QString reason;              // why the file does not play; empty when it plays
    int badFrames = 0;           // frames or packets that did not decode, within the same bounds
    // What the file's own header says, as far as it opened: the demuxer's
    // short name (also for a container outside `formats`), the picture
    // stream's codec and size, the sound stream's codec and channel layout.
    QString container;
    QString videoCodec;
    int width = 0;
    int height = 0;
    QString soundCodec;
    QString soundLayout;
    int channels = 0;
    bool plays() const { return goodFrames > 0; }
};

// `formats` are the demuxer names the file may open as (ffmpeg's short names,
// such as "mov" or "matroska"); any other container counts as not opening.
// With `needPicture` a file without a picture stream does not play, whatever
// its sound.
PlaybackCheck CheckPlayback(const QString& path, const QStringList& formats, bool needPicture = false,
                            const PlaybackLimits& limits = PlaybackLimits());

// A look over the whole recording, for comparing an output with the damaged
// file it came from: the start (as CheckPlayback), then one pass through the
// file that counts its picture and sound packets without decoding them and,
// at `places` − 1 further places spread evenly over the file's bytes, decodes
// the judged stream until a few good frames come (a place that begins inside
// damage looks on to the next key picture).
struct SurveyLimits
{
    PlaybackLimits start;            // the look at the start
    int places = 8;                  // the start included
    int framesPerPlace = 4;          // good frames that end the look at a further place
    double mediaSecondsPerPlace = 30; // of the judged stream, from the place's first packet
    // Wall time of all decoding at the further places together; places not
    // reached in it are not judged.
    int placeMilliseconds = 3000;
    // The pass reads the whole file once; its bounds only stop hostile
    // files (a count cut short by them is a lower bound).
    qint64 countBytesPerFileByte = 4; // bytes read per byte of the file, plus 64 MiB
    int countMilliseconds = 60000;
};

struct PlaybackSurvey
{
    PlaybackCheck start;             // the look at the start
    // Good frames decoded at each further place; -1 where the place was not
    // looked at in full (not reached, or the clock).
    QList<int> places;
    // Packets that begin with zeros are not counted.
    qint64 videoPackets = 0;         // packets of the judged picture stream
    qint64 soundPackets = 0;         // packets of the best sound stream (PCM: its samples)
    bool soundInSamples = false;     // the sound is PCM, counted in samples
    bool hasVideo = false;           // the file has a picture stream to count
    bool hasSound = false;           // the file has a sound stream to count
    bool countComplete = false;      // the count reached the end of what the file holds
};

// `start`, when given, is the look at the start already made of the same
// file (CheckPlayback with `limits.start`), which is then not made again.
PlaybackSurvey SurveyPlayback(const QString& path, const QStringList& formats, bool needPicture = false,
                              const SurveyLimits& limits = SurveyLimits(), const PlaybackCheck* start = nullptr);

// The survey of a damaged file, begun in a thread of its own as soon as the
// file is opened: it does not depend on the output, so the repair's own work
// hides its time. The thread never outlives the object: stop() and the
// destructor end a survey still running and wait for it.
class BackgroundSurvey
{
public:
    BackgroundSurvey();
    ~BackgroundSurvey();
    BackgroundSurvey(const BackgroundSurvey&) = delete;
    BackgroundSurvey& operator=(const BackgroundSurvey&) = delete;

    // Begins SurveyPlayback(path, formats, needPicture, limits); one begun
    // before is stopped first.
    void start(const QString& path, const QStringList& formats, bool needPicture, const SurveyLimits& limits);
    // The survey of `path`: the one begun for it, waited for, or else made
    // now with `limits`.
    PlaybackSurvey take(const QString& path, const QStringList& formats, bool needPicture, const SurveyLimits& limits);
    // Ends a survey still running and waits for it; its result is dropped.
    void stop();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Loads the check's decoders in the background, so that the first check of a
// run does not wait for them; CheckPlayback loads them itself otherwise.
void PreloadPlaybackCheck();
// Waits for a background load begun by PreloadPlaybackCheck: a load still
// running when the process ends races the libraries' teardown.
void FinishPlaybackCheckLoad();
