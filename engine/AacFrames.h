#pragma once
// Raw AAC frames (one raw_data_block each, as MP4 and QuickTime store them)
// recognised by their syntax. A raw frame does not state its length: only
// parsing it under the stream's AudioSpecificConfig finds where it ends.
//
// The parser is libfaad2, which has a long record of memory faults on
// malformed input: it is only ever given a configuration this class wrote
// itself (AAC LC, 1,024 samples a frame, channel configuration 1 to 7), a
// frame of bounded size in a buffer of ours, and
// an output buffer of ours that the library checks its writes against.
#include <QByteArray>
#include <QtGlobal>
#include <cstddef>
#include <vector>

class AacFrames
{
public:
    // The largest raw frame: 6,144 bits for each of at most 8 channels.
    static constexpr size_t MaxFrameSize = 6144;

    AacFrames();
    ~AacFrames();
    AacFrames(const AacFrames&) = delete;
    AacFrames& operator=(const AacFrames&) = delete;

    // Configures from an AudioSpecificConfig (the payload of the "esds"
    // decoder-specific descriptor). False, and unconfigured, when it is not
    // a configuration this recogniser supports: AAC LC, a sampling-frequency
    // index 0-11 or an explicit rate of 7,350-96,000 Hz, channel
    // configuration 1-7, 1,024 samples a frame, no core coder, no extension
    // but the one that says there is no SBR.
    bool configure(const QByteArray& audioSpecificConfig);
    // Configures from the AudioSpecificConfig inside a sample description
    // (an "mp4a" entry with its "esds"); false when there is none.
    bool configureFromSampleDescription(const QByteArray& stsd);
    // Tries the common AAC-LC configurations (8 to 48 kHz, mono and stereo;
    // `rateHint`'s first when it is one of them) in turn and keeps the first
    // under which frames chain exactly over `data`. False, and unconfigured,
    // when none does.
    bool configureFromChain(const uchar* data, size_t size, quint32 rateHint = 0);
    void reset();

    bool isConfigured() const { return configured_; }
    // The configuration in use, as this class wrote it (two bytes).
    QByteArray config() const { return config_; }
    int channels() const { return channels_; }
    quint32 sampleRate() const { return sampleRate_; }
    // The largest frame handed to the decoder: 6,144 bits a channel, and
    // one channel more, as encoders go beyond that bound in their first
    // frames (ffmpeg's mono frames at 8 kHz reach 824 bytes).
    size_t maxFrameLength() const { return qMin(MaxFrameSize, size_t(channels_ + 1) * 768); }

    // Length of the frame that begins at `data` and ends inside its `size`
    // bytes; 0 when none parses there (or when unconfigured). Frames tested
    // before change no answer.
    size_t frameLength(const uchar* data, size_t size);
    // frameLength of the frame at `offset` of the one stream a scan reads:
    // answers are kept by offset (and size) until the configuration
    // changes, so that a frame the chain, its boundary test and a second
    // chain from the same place all ask about is decoded once.
    size_t frameLengthAt(quint64 offset, const uchar* data, size_t size);
    // Whether frames chain from `data` to exactly `data + size`: each one
    // parses and the last ends at the last byte. The frames' lengths go to
    // `lengths` when given (cleared first). An empty range is no chain.
    bool chainEndsAt(const uchar* data, size_t size, std::vector<quint32>* lengths = nullptr);

    // The AudioSpecificConfig in a sample description; empty when none.
    static QByteArray ConfigFromSampleDescription(const QByteArray& stsd);
    // The AAC-LC AudioSpecificConfig for a rate and channel configuration.
    static QByteArray CommonConfig(quint32 sampleRate, int channels);
    // The configurations configureFromChain tries, in its order.
    static std::vector<QByteArray> CommonConfigs(quint32 rateHint = 0);

    // The cheap test in front of the parser: false only where no frame can
    // begin under the current configuration. It follows the channel
    // elements the configuration prescribes as far as it can without
    // decoding: while they carry no spectral data their ends are known.
    bool mayBeginFrame(const uchar* data, size_t size) const;

private:
    bool open();
    void close();
    // One decode of the `size` bytes in frame_; the library's report.
    int decode(size_t size, unsigned long* consumed, int* channels, int* sbr);

    void* decoder_ = nullptr;
    bool stale_ = false; // the decoder's state may no longer be the primed one
    bool configured_ = false;
    QByteArray config_;
    int channels_ = 0;
    int channelConfig_ = 0;
    quint32 sampleRate_ = 0;
    int rateIndex_ = -1;
    std::vector<uchar> frame_;   // the frame handed to the library, zero padded
    std::vector<float> samples_; // the library's output
    // frameLengthAt's answers, by offset; an unused slot holds the offset ~0.
    struct Known
    {
        quint64 offset = ~quint64(0);
        quint32 size = 0;
        quint32 length = 0;
    };
    static constexpr size_t KnownSlots = 4096;
    std::vector<Known> known_;
};
