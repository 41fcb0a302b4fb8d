#include "engine/OutputCheck.h"

// Built as a module of its own and loaded when first needed: FFmpeg's
// libraries bring over a hundred others with them, which a program start
// should not wait for.

#include <QFile>
#include <chrono>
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
    bool timedOut = false;
};

// Called by FFmpeg inside every read: ends the look at the byte or time bound.
int Interrupt(void* opaque)
{
    auto* b = static_cast<Bounds*>(opaque);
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

bool GoodFrame(const AVFrame* frame, bool video)
{
    if ((frame->flags & AV_FRAME_FLAG_CORRUPT) || frame->decode_error_flags != 0)
        return false;
    return video ? frame->width > 0 && frame->height > 0 : frame->nb_samples > 0;
}

} // namespace

static PlaybackCheck CheckPlaybackNow(const QString& path, const QStringList& formats, bool needPicture,
                               const PlaybackLimits& limits)
{
    SilenceFfmpeg();
    av_max_alloc(size_t(qMax<qint64>(1 << 20, limits.largestBlock)));
    PlaybackCheck result;
    Bounds bounds;
    bounds.deadline = Clock::now() + std::chrono::milliseconds(limits.milliseconds);
    bounds.bytes = limits.bytes;

    const AVInputFormat* format = ProbeFormat(path, limits.probeBytes, result.reason);
    if (!format)
        return result;
    result.container = QString::fromLatin1(format->name);
    if (!formats.isEmpty() && !NameListed(format->name, formats)) {
        result.reason = QStringLiteral("the file is a \"%1\" file, not \"%2\"")
                            .arg(QString::fromLatin1(format->name), formats.join(QLatin1Char('/')));
        return result;
    }

    AVFormatContext* fc = avformat_alloc_context();
    if (!fc) {
        result.reason = QStringLiteral("out of memory");
        return result;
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
        result.reason = bounds.timedOut ? QStringLiteral("the container did not open in time")
                                        : QStringLiteral("the container does not open");
        return result;
    }

    AVCodecContext* decoder = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto finish = [&]() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&fc);
        return result;
    };
    if (!packet || !frame) {
        result.reason = QStringLiteral("out of memory");
        return finish();
    }
    if (avformat_find_stream_info(fc, nullptr) < 0 && fc->nb_streams == 0) {
        result.reason = QStringLiteral("no stream can be found");
        return finish();
    }
    int index = av_find_best_stream(fc, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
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
        return finish();
    }
    if (index < 0)
        index = av_find_best_stream(fc, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0) {
        result.reason = QStringLiteral("it holds no picture or sound stream");
        return finish();
    }
    result.opened = true;
    AVStream* stream = fc->streams[index];
    for (unsigned i = 0; i < fc->nb_streams; ++i)
        if (int(i) != index)
            fc->streams[i]->discard = AVDISCARD_ALL;
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!decoder || avcodec_parameters_to_context(decoder, stream->codecpar) < 0) {
        result.reason = QStringLiteral("no decoder for its %1 stream").arg(result.video ? "picture" : "sound");
        return finish();
    }
    decoder->thread_count = 1;
    if (avcodec_open2(decoder, codec, nullptr) < 0) {
        result.reason = QStringLiteral("its %1 decoder does not open").arg(result.video ? "picture" : "sound");
        return finish();
    }

    const double timeBase = av_q2d(stream->time_base);
    qint64 firstTs = AV_NOPTS_VALUE;
    bool draining = false;
    auto receive = [&]() {
        while (result.goodFrames < limits.frames && avcodec_receive_frame(decoder, frame) == 0) {
            if (GoodFrame(frame, result.video))
                ++result.goodFrames;
            else
                ++result.badFrames;
            av_frame_unref(frame);
        }
    };
    while (result.goodFrames < limits.frames && !draining) {
        if (av_read_frame(fc, packet) < 0) {
            draining = true;
            if (!bounds.timedOut && avcodec_send_packet(decoder, nullptr) >= 0)
                receive();
            break;
        }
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
        const int sent = avcodec_send_packet(decoder, packet);
        av_packet_unref(packet);
        if (sent < 0 && sent != AVERROR(EAGAIN))
            ++result.badFrames;
        if (sent >= 0 || sent == AVERROR(EAGAIN))
            receive();
        if (Clock::now() >= bounds.deadline) {
            bounds.timedOut = true;
            break;
        }
    }
    result.windowComplete = !bounds.timedOut;
    if (!result.plays())
        result.reason = bounds.timedOut ? QStringLiteral("no %1 decoded in time").arg(result.video ? "picture" : "sound frame")
                                        : QStringLiteral("no %1 decodes").arg(result.video ? "picture" : "sound frame");
    return finish();
}

// The module's one entry, found by name by the engine's loader.
extern "C" Q_DECL_EXPORT void VideoRepairCheckPlayback(const QString& path, const QStringList& formats,
                                                      bool needPicture, const PlaybackLimits& limits,
                                                      PlaybackCheck& out)
{
    out = CheckPlaybackNow(path, formats, needPicture, limits);
}
