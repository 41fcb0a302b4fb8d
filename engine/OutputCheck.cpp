#include "engine/OutputCheck.h"

// Built as a module of its own and loaded when first needed: FFmpeg's
// libraries bring over a hundred others with them, which a program start
// should not wait for.

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

namespace {

using Clock = std::chrono::steady_clock;

struct Bounds
{
    Clock::time_point deadline;
    qint64 bytes = 0;
    AVFormatContext* format = nullptr;
    const std::atomic<bool>* stop = nullptr;
    bool timedOut = false;
    qint64 mostRead = 0; // the most bytes read at any call

    bool stopped() const { return stop && stop->load(std::memory_order_relaxed); }
};

// Called by FFmpeg inside every read: ends the look at the byte or time bound.
int Interrupt(void* opaque)
{
    auto* b = static_cast<Bounds*>(opaque);
    if (b->format && b->format->pb)
        b->mostRead = qMax<qint64>(b->mostRead, b->format->pb->bytes_read);
    if (b->stopped())
        return 1;
    if (Clock::now() >= b->deadline) {
        b->timedOut = true;
        return 1;
    }
    return b->format && b->format->pb && b->format->pb->bytes_read > b->bytes ? 1 : 0;
}

void SilenceFfmpeg()
{
    // The files judged here are damaged on purpose; FFmpeg's complaints about
    // them would only flood the program's error output.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// FFmpeg's bound is one for the process; looks run in two threads at once
// (the damaged file's in the background), so it is set only when it changes.
void SetLargestBlock(size_t bytes)
{
    static std::mutex mutex;
    static size_t set = 0;
    std::lock_guard<std::mutex> lock(mutex);
    if (bytes != set) {
        av_max_alloc(bytes);
        set = bytes;
    }
}

bool NameListed(const char* names, const QStringList& wanted)
{
    const QStringList parts = QString::fromLatin1(names).split(QLatin1Char(','));
    for (const QString& p : parts)
        if (wanted.contains(p))
            return true;
    return false;
}

// The demuxer that FFmpeg would choose for the file's first bytes. The file
// is opened only with a demuxer of its own family: some demuxers open further
// files named inside the data.
const AVInputFormat* ProbeFormat(const QString& path, qint64 probeBytes, QString& reason)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("the file cannot be opened");
        return nullptr;
    }
    const qint64 n = qMin<qint64>(f.size(), qMin<qint64>(probeBytes, 1 << 20));
    if (n <= 0) {
        reason = QStringLiteral("the file is empty");
        return nullptr;
    }
    std::vector<unsigned char> buf(size_t(n) + AVPROBE_PADDING_SIZE, 0);
    const qint64 got = f.read(reinterpret_cast<char*>(buf.data()), n);
    if (got <= 0) {
        reason = QStringLiteral("the file cannot be read");
        return nullptr;
    }
    const QByteArray name = path.toUtf8();
    AVProbeData pd{};
    pd.filename = name.constData();
    pd.buf = buf.data();
    pd.buf_size = int(got);
    int score = 0;
    const AVInputFormat* format = av_probe_input_format3(&pd, 1, &score);
    if (!format || score <= 0) {
        reason = QStringLiteral("the file is not a container FFmpeg knows");
        return nullptr;
    }
    return format;
}

// The demuxer of that short name, as ProbeFormat gave it before.
const AVInputFormat* FormatNamed(const QString& name)
{
    const QByteArray wanted = name.toLatin1();
    void* opaque = nullptr;
    while (const AVInputFormat* f = av_demuxer_iterate(&opaque))
        if (wanted == f->name)
            return f;
    return nullptr;
}

bool GoodFrame(const AVFrame* frame, bool video)
{
    if ((frame->flags & AV_FRAME_FLAG_CORRUPT) || frame->decode_error_flags != 0)
        return false;
    return video ? frame->width > 0 && frame->height > 0 : frame->nb_samples > 0;
}

} // namespace

namespace {

// One open file: its container, the stream judged and that stream's decoder.
struct Look
{
    Bounds bounds;
    AVFormatContext* fc = nullptr;
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int index = -1;

    Look() = default;
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;
    ~Look()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&fc);
    }

    qint64 bytesRead() const { return fc && fc->pb ? fc->pb->bytes_read : 0; }

    // Opens the file within `limits` and its judged stream's decoder; false
    // with `result.reason` set when the file does not open as one of
    // `formats` or holds nothing to judge. `probed` is the demuxer an
    // earlier look at the same file found, which is then not probed for again
    // (the probe tries every demuxer on a megabyte: a good part of a look).
    bool open(const QString& path, const QStringList& formats, bool needPicture, const PlaybackLimits& limits,
              PlaybackCheck& result, const AVInputFormat* probed = nullptr)
    {
        SilenceFfmpeg();
        SetLargestBlock(size_t(qMax<qint64>(1 << 20, limits.largestBlock)));
        bounds.deadline = Clock::now() + std::chrono::milliseconds(limits.milliseconds);
        bounds.bytes = limits.bytes;
        bounds.stop = limits.stop;

        const AVInputFormat* format = probed ? probed : ProbeFormat(path, limits.probeBytes, result.reason);
        if (!format)
            return false;
        result.container = QString::fromLatin1(format->name);
        if (!formats.isEmpty() && !NameListed(format->name, formats)) {
            result.reason = QStringLiteral("the file is a \"%1\" file, not \"%2\"")
                                .arg(QString::fromLatin1(format->name), formats.join(QLatin1Char('/')));
            return false;
        }

        fc = avformat_alloc_context();
        if (!fc) {
            result.reason = QStringLiteral("out of memory");
            return false;
        }
        bounds.format = fc;
        fc->interrupt_callback.callback = &Interrupt;
        fc->interrupt_callback.opaque = &bounds;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        av_dict_set_int(&options, "probesize", qMax<qint64>(32, limits.probeBytes), 0);
        av_dict_set_int(&options, "formatprobesize", qMin<qint64>(limits.probeBytes, 1 << 20), 0);
        av_dict_set_int(&options, "analyzeduration", 2 * AV_TIME_BASE, 0);
        // A stream whose codec the demuxer leaves to probing (an MPEG program
        // stream's video, for one) and whose data never scores high enough, as
        // when a damaged start code looks like a packet start, is otherwise
        // probed over 2,500 packets: seconds of work, more than the wall-time
        // bound in a slower build, so that the verdict would depend on the build.
        // The best guess after a few dozen packets is as good.
        av_dict_set_int(&options, "max_probe_packets", 64, 0);
        const QByteArray url = QByteArray("file:") + path.toUtf8();
        const int opened = avformat_open_input(&fc, url.constData(), format, &options);
        av_dict_free(&options);
        if (opened < 0) {
            // avformat_open_input has freed the context.
            fc = nullptr;
            result.reason = bounds.timedOut ? QStringLiteral("the container did not open in time")
                                            : QStringLiteral("the container does not open");
            return false;
        }
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        if (!packet || !frame) {
            result.reason = QStringLiteral("out of memory");
            return false;
        }
        if (avformat_find_stream_info(fc, nullptr) < 0 && fc->nb_streams == 0) {
            result.reason = QStringLiteral("no stream can be found");
            return false;
        }
        index = av_find_best_stream(fc, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        result.video = index >= 0;
        if (index >= 0) {
            const AVCodecParameters* p = fc->streams[index]->codecpar;
            result.videoCodec = QString::fromLatin1(avcodec_get_name(p->codec_id));
            result.width = p->width;
            result.height = p->height;
        }
        const int sound = av_find_best_stream(fc, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (sound >= 0) {
            const AVCodecParameters* p = fc->streams[sound]->codecpar;
            result.soundCodec = QString::fromLatin1(avcodec_get_name(p->codec_id));
            result.channels = p->ch_layout.nb_channels;
            char layout[64] = {};
            if (av_channel_layout_describe(&p->ch_layout, layout, sizeof layout) > 0)
                result.soundLayout = QString::fromLatin1(layout);
        }
        if (index < 0 && needPicture) {
            result.reason = QStringLiteral("it holds no picture stream");
            return false;
        }
        if (index < 0)
            index = av_find_best_stream(fc, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (index < 0) {
            result.reason = QStringLiteral("it holds no picture or sound stream");
            return false;
        }
        result.opened = true;
        AVStream* stream = fc->streams[index];
        const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
        if (!decoder || avcodec_parameters_to_context(decoder, stream->codecpar) < 0) {
            result.reason = QStringLiteral("no decoder for its %1 stream").arg(result.video ? "picture" : "sound");
            return false;
        }
        decoder->thread_count = 1;
        if (avcodec_open2(decoder, codec, nullptr) < 0) {
            result.reason = QStringLiteral("its %1 decoder does not open").arg(result.video ? "picture" : "sound");
            return false;
        }
        return true;
    }

    // Decoded frames waiting in the decoder: good ones are counted, up to
    // `wanted`, and the others in `bad` when given.
    void receive(int& good, int wanted, bool video, int* bad = nullptr)
    {
        while (good < wanted && avcodec_receive_frame(decoder, frame) == 0) {
            if (GoodFrame(frame, video))
                ++good;
            else if (bad)
                ++*bad;
            av_frame_unref(frame);
        }
    }
};

// Packets of the judged stream per place below which a file is not looked
// at in places.
constexpr qint64 MinPacketsPerPlace = 16;
// Packets looked at for the stream's first good picture, at most.
constexpr size_t MaxLeadingPackets = 4096;

bool AllZero(const uint8_t* p, int n)
{
    return n > 0 && p[0] == 0 && (n == 1 || std::memcmp(p, p + 1, size_t(n - 1)) == 0);
}

bool IsPcm(const AVCodecParameters* p)
{
    return av_get_exact_bits_per_sample(p->codec_id) > 0;
}

} // namespace

// The verdict of a look at the start that opened the file.
static void EndStartLook(PlaybackCheck& result, bool timedOut)
{
    result.windowComplete = !timedOut;
    if (!result.plays())
        result.reason = timedOut ? QStringLiteral("no %1 decoded in time").arg(result.video ? "picture" : "sound frame")
                                 : QStringLiteral("no %1 decodes").arg(result.video ? "picture" : "sound frame");
}

static PlaybackCheck CheckPlaybackNow(const QString& path, const QStringList& formats, bool needPicture,
                                      const PlaybackLimits& limits)
{
    PlaybackCheck result;
    Look look;
    if (!look.open(path, formats, needPicture, limits, result))
        return result;
    AVFormatContext* fc = look.fc;
    Bounds& bounds = look.bounds;
    const int index = look.index;
    for (unsigned i = 0; i < fc->nb_streams; ++i)
        if (int(i) != index)
            fc->streams[i]->discard = AVDISCARD_ALL;

    const double timeBase = av_q2d(fc->streams[index]->time_base);
    qint64 firstTs = AV_NOPTS_VALUE;
    while (result.goodFrames < limits.frames) {
        if (av_read_frame(fc, look.packet) < 0) {
            if (!bounds.timedOut && avcodec_send_packet(look.decoder, nullptr) >= 0)
                look.receive(result.goodFrames, limits.frames, result.video, &result.badFrames);
            break;
        }
        AVPacket* packet = look.packet;
        if (packet->stream_index != index) {
            av_packet_unref(packet);
            continue;
        }
        const qint64 ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (ts != AV_NOPTS_VALUE) {
            if (firstTs == AV_NOPTS_VALUE)
                firstTs = ts;
            else if ((double(ts) - double(firstTs)) * timeBase > limits.mediaSeconds) {
                av_packet_unref(packet);
                break;
            }
        }
        const int sent = avcodec_send_packet(look.decoder, packet);
        av_packet_unref(packet);
        if (sent < 0 && sent != AVERROR(EAGAIN))
            ++result.badFrames;
        if (sent >= 0 || sent == AVERROR(EAGAIN))
            look.receive(result.goodFrames, limits.frames, result.video, &result.badFrames);
        if (Clock::now() >= bounds.deadline) {
            bounds.timedOut = true;
            break;
        }
    }
    EndStartLook(result, bounds.timedOut);
    return result;
}

static PlaybackSurvey SurveyPlaybackNow(const QString& path, const QStringList& formats, bool needPicture,
                                        const SurveyLimits& limits, const PlaybackCheck* start)
{
    PlaybackSurvey survey;
    // The pass: a context of its own, bounded by the count's limits.
    PlaybackLimits passLimits = limits.start;
    const qint64 size = qMax<qint64>(0, QFileInfo(path).size());
    const qint64 perByte = qBound(qint64(1), limits.countBytesPerFileByte, qint64(64));
    passLimits.bytes = size > (std::numeric_limits<qint64>::max() - (64ll << 20)) / perByte
                           ? std::numeric_limits<qint64>::max()
                           : size * perByte + (64ll << 20);
    passLimits.milliseconds = qMax(1, limits.countMilliseconds);
    auto pass = std::make_unique<Look>();
    PlaybackCheck opened;
    bool passOpen = false;
    bool startMade = start != nullptr;
    if (start) {
        survey.start = *start;
    } else if (limits.start.frames <= 0) {
        // A look at the start that only opens the file is the pass's own
        // opening, where that stayed within the look's bounds of bytes and
        // time (otherwise the look would have ended otherwise).
        const Clock::time_point t0 = Clock::now();
        passOpen = pass->open(path, formats, needPicture, passLimits, opened);
        if (pass->bounds.mostRead <= limits.start.bytes
            && Clock::now() - t0 < std::chrono::milliseconds(limits.start.milliseconds)) {
            survey.start = opened;
            if (passOpen)
                EndStartLook(survey.start, false);
            else
                return survey;
            startMade = true;
        } else {
            pass = std::make_unique<Look>();
            passOpen = false;
            opened = PlaybackCheck();
        }
    }
    if (!startMade)
        survey.start = CheckPlaybackNow(path, formats, needPicture, limits.start);
    if (!survey.start.opened)
        return survey;
    if (!passOpen && !pass->open(path, formats, needPicture, passLimits, opened, FormatNamed(survey.start.container)))
        return survey;
    if (opened.video != survey.start.video)
        return survey;
    Look& look = *pass;
    AVFormatContext* fc = look.fc;
    const int index = look.index;
    const bool video = opened.video;
    const int sound = video ? av_find_best_stream(fc, AVMEDIA_TYPE_AUDIO, -1, index, nullptr, 0)
                            : index;
    for (unsigned i = 0; i < fc->nb_streams; ++i)
        if (int(i) != index && int(i) != sound)
            fc->streams[i]->discard = AVDISCARD_ALL;
    survey.hasVideo = video;
    survey.hasSound = sound >= 0;
    int soundBlock = 0; // bytes per PCM sample frame; 0: count packets
    if (sound >= 0 && IsPcm(fc->streams[sound]->codecpar)) {
        const AVCodecParameters* p = fc->streams[sound]->codecpar;
        const int channels = qMax(1, p->ch_layout.nb_channels);
        soundBlock = p->block_align > 0 ? p->block_align
                                        : qMax(1, av_get_exact_bits_per_sample(p->codec_id) * channels / 8);
        survey.soundInSamples = true;
    }
    qint64 soundBytes = 0;
    qint64 lastSoundTs = AV_NOPTS_VALUE;
    qint64 lastVideoTs = AV_NOPTS_VALUE;

    const int places = qBound(1, limits.places, 64);
    const int wanted = qMax(1, limits.framesPerPlace);
    for (int k = 1; k < places; ++k)
        survey.places.append(-1);
    const double timeBase = av_q2d(fc->streams[index]->time_base);
    // The place being looked at (0: none) and the last place it stands for,
    // its good frames and first time.
    int place = 0;
    int placeLast = 0;
    int next = 1; // the next place to begin
    int good = 0;
    qint64 placeFirstTs = AV_NOPTS_VALUE;
    qint64 seen = 0;       // packets of the judged stream so far
    qint64 placeFrom = 0;  // `seen` where the place began
    struct Leading
    {
        struct Sent
        {
            qint64 ts;
            qint64 countedBefore;
        };
        bool active = true;
        std::vector<Sent> sent;
        qint64 firstTs = AV_NOPTS_VALUE;
        qint64 uncounted = 0;
    } leading;
    bool flagsTellKeys = false; // a packet of the judged stream was not a key
    bool waitForKey = false;
    Clock::duration decodeTime{};
    const Clock::duration decodeBudget = std::chrono::milliseconds(qMax(0, limits.placeMilliseconds));
    auto endPlace = [&](bool judged) {
        for (int k = place; judged && k <= placeLast; ++k)
            survey.places[k - 1] = good;
        place = 0;
    };

    bool ended = false;
    for (;;) {
        const int read = av_read_frame(fc, look.packet);
        if (read < 0) {
            // The end of what the demuxer can read, unless a bound stopped it.
            ended = !look.bounds.timedOut && !look.bounds.stopped() && look.bytesRead() <= look.bounds.bytes;
            break;
        }
        AVPacket* packet = look.packet;
        const int si = packet->stream_index;
        // A packet that begins with zeros (a zeroed stretch of a damaged
        // file over it or its head) holds nothing a decoder can start on:
        // every coded picture and sound frame begins with a length, a start
        // code or a header.
        // PCM is the exception: its zeros are silence, and two files cut it
        // into packets at other places.
        const bool pcm = si == sound && soundBlock > 0;
        const bool counted = packet->size > 0 && !(packet->flags & AV_PKT_FLAG_CORRUPT)
                             && (pcm || !AllZero(packet->data, qMin(packet->size, 8)));
        if (counted && si == sound) {
            // Sound frames whose time was already covered (frames a parser
            // made of foreign bytes overlap the real ones) are not counted.
            const qint64 ts = packet->dts;
            if (soundBlock > 0)
                soundBytes += packet->size;
            else if (ts == AV_NOPTS_VALUE || lastSoundTs == AV_NOPTS_VALUE || ts > lastSoundTs)
                ++survey.soundPackets;
            if (ts != AV_NOPTS_VALUE && (lastSoundTs == AV_NOPTS_VALUE || ts > lastSoundTs))
                lastSoundTs = ts;
        }
        if (si != index) {
            av_packet_unref(packet);
            continue;
        }
        ++seen;
        // So are pictures whose time is already covered: a parser that met
        // foreign bytes inside a stream makes pictures of them.
        bool newTime = true;
        if (video) {
            // Decoding times only: presentation times of reordered pictures
            // go back by nature.
            const qint64 ts = packet->dts;
            newTime = ts == AV_NOPTS_VALUE || lastVideoTs == AV_NOPTS_VALUE || ts > lastVideoTs;
            if (counted && newTime && ts != AV_NOPTS_VALUE)
                lastVideoTs = ts;
        }
        if (counted && video && newTime)
            ++survey.videoPackets;
        const bool key = packet->flags & AV_PKT_FLAG_KEY;
        flagsTellKeys = flagsTellKeys || !key;
        if (video && leading.active) {
            // Pictures ahead of the first one that decodes (a stream whose
            // head is lost) are held but do not play: they are not counted.
            const qint64 ts = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
            leading.sent.push_back({packet->pts, survey.videoPackets - (counted && newTime ? 1 : 0)});
            const Clock::time_point t0 = Clock::now();
            const int sent = avcodec_send_packet(look.decoder, packet);
            qint64 before = -1; // counted packets ahead of the first good picture
            while ((sent >= 0 || sent == AVERROR(EAGAIN)) && before < 0
                   && avcodec_receive_frame(look.decoder, look.frame) == 0) {
                if (GoodFrame(look.frame, true)) {
                    // The picture's own packet, by its presentation time.
                    const qint64 from = look.frame->pts;
                    const auto match = std::find_if(leading.sent.begin(), leading.sent.end(),
                                                    [&](const Leading::Sent& e) { return from != AV_NOPTS_VALUE && e.ts == from; });
                    const size_t delay = size_t(qMax(0, look.decoder->has_b_frames));
                    before = match != leading.sent.end() ? match->countedBefore
                             : leading.sent.size() > delay ? leading.sent[leading.sent.size() - 1 - delay].countedBefore
                                                           : 0;
                }
                av_frame_unref(look.frame);
            }
            decodeTime += Clock::now() - t0;
            const bool window = leading.firstTs == AV_NOPTS_VALUE || ts == AV_NOPTS_VALUE
                                || (double(ts) - double(leading.firstTs)) * timeBase <= limits.start.mediaSeconds;
            if (leading.firstTs == AV_NOPTS_VALUE)
                leading.firstTs = ts;
            if (before < 0 && (!window || leading.sent.size() >= MaxLeadingPackets || decodeTime >= decodeBudget))
                before = survey.videoPackets; // nothing of the window plays
            if (before >= 0) {
                leading.uncounted = before;
                leading.active = false;
                leading.sent.clear();
                leading.sent.shrink_to_fit();
                avcodec_flush_buffers(look.decoder);
            }
        }

        const qint64 pos = packet->pos >= 0 ? packet->pos : avio_tell(fc->pb);
        if (place == 0 && !leading.active && next < places && size > 0 && pos >= 0
            && pos >= qint64(double(size) * next / places)) {
            // Past the place's first byte: look from here on. Places the
            // file's packets skip over are looked at here too, as one.
            place = next;
            while (next + 1 < places && pos >= qint64(double(size) * (next + 1) / places))
                ++next;
            placeLast = next++;
            placeFrom = seen - 1;
            good = 0;
            placeFirstTs = AV_NOPTS_VALUE;
            avcodec_flush_buffers(look.decoder);
            // Where the container tells key pictures from others, the look
            // begins at the next one; where it calls every packet a key (as
            // a rebuilt file without a key index does), the decoder finds it.
            waitForKey = flagsTellKeys;
        }
        if (place != 0) {
            const qint64 ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (ts != AV_NOPTS_VALUE) {
                if (placeFirstTs == AV_NOPTS_VALUE)
                    placeFirstTs = ts;
                else if ((double(ts) - double(placeFirstTs)) * timeBase > limits.mediaSecondsPerPlace)
                    endPlace(true);
            }
        }
        if (place != 0 && waitForKey && key)
            waitForKey = false;
        if (place != 0 && !waitForKey) {
            const Clock::time_point t0 = Clock::now();
            const int sent = avcodec_send_packet(look.decoder, packet);
            if (sent >= 0 || sent == AVERROR(EAGAIN))
                look.receive(good, wanted, video);
            decodeTime += Clock::now() - t0;
            if (good >= wanted)
                endPlace(true);
            else if (decodeTime >= decodeBudget)
                endPlace(false);
        }
        av_packet_unref(packet);
        if (decodeTime >= decodeBudget)
            next = places; // no further place is begun
        if (Clock::now() >= look.bounds.deadline) {
            look.bounds.timedOut = true;
            break;
        }
        if (look.bounds.stopped())
            break;
    }
    if (place != 0 && ended) {
        // The last place ran into the end of the file: what is still in the
        // decoder belongs to it. Short of its frames it is judged only if it
        // spanned two places' share of the stream: where a place begins differs
        // a little between two files, and near the end that decides whether
        // a last key picture is in it at all.
        if (avcodec_send_packet(look.decoder, nullptr) >= 0)
            look.receive(good, wanted, video);
        endPlace(good >= wanted || (seen - placeFrom) * places >= 2 * seen);
    }
    if (seen < qint64(places) * MinPacketsPerPlace) {
        // Too short a stream for places: where a place begins differs between
        // two files by about as much as the pictures are apart. The start
        // and the count judge it.
        for (int& n : survey.places)
            n = -1;
    }
    if (video && leading.active && ended) {
        // A stream shorter than the decoder's delay: what it still holds.
        bool plays = false;
        if (avcodec_send_packet(look.decoder, nullptr) >= 0)
            while (avcodec_receive_frame(look.decoder, look.frame) == 0) {
                plays = plays || GoodFrame(look.frame, true);
                av_frame_unref(look.frame);
            }
        leading.active = !plays;
    }
    if (video)
        survey.videoPackets -= leading.active ? survey.videoPackets : leading.uncounted;
    if (soundBlock > 0)
        survey.soundPackets = soundBytes / soundBlock;
    survey.countComplete = ended;
    return survey;
}

// The module's entries, found by name by the engine's loader.
extern "C" Q_DECL_EXPORT void VideoRepairCheckPlayback(const QString& path, const QStringList& formats,
                                                      bool needPicture, const PlaybackLimits& limits,
                                                      PlaybackCheck& out)
{
    out = CheckPlaybackNow(path, formats, needPicture, limits);
}

extern "C" Q_DECL_EXPORT void VideoRepairSurveyPlayback(const QString& path, const QStringList& formats,
                                                       bool needPicture, const SurveyLimits& limits,
                                                       const PlaybackCheck* start, PlaybackSurvey& out)
{
    out = SurveyPlaybackNow(path, formats, needPicture, limits, start);
}
