#pragma once
// Raw AAC frames (one raw_data_block each, as MP4 and QuickTime store them)
// recognised by their syntax. A raw frame does not state its length: only
// parsing it under the stream's AudioSpecificConfig finds where it ends.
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
    // an AAC configuration the parser can use.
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
    QByteArray config() const { return config_; }
    int channels() const { return channels_; }
    quint32 sampleRate() const { return sampleRate_; }

    // Length of the frame that begins at `data` and ends inside its `size`
    // bytes; 0 when none parses there (or when unconfigured).
    size_t frameLength(const uchar* data, size_t size);
    // Whether frames chain from `data` to exactly `data + size`: each one
    // parses and the last ends at the last byte. The frames' lengths go to
    // `lengths` when given (cleared first). An empty range is no chain.
    bool chainEndsAt(const uchar* data, size_t size, std::vector<quint32>* lengths = nullptr);

    // The AudioSpecificConfig in a sample description; empty when none.
    static QByteArray ConfigFromSampleDescription(const QByteArray& stsd);
    // The AAC-LC AudioSpecificConfig for a rate and channel count.
    static QByteArray CommonConfig(quint32 sampleRate, int channels);
    // The configurations configureFromChain tries, in its order.
    static std::vector<QByteArray> CommonConfigs(quint32 rateHint = 0);

    // The cheap test in front of the parser: false only where no frame can
    // begin under the current configuration.
    bool mayBeginFrame(const uchar* data, size_t size) const;

private:
    bool open(const QByteArray& asc);
    void close();

    void* decoder_ = nullptr;
    bool configured_ = false;
    QByteArray config_;
    int channels_ = 0;
    quint32 sampleRate_ = 0;
    int rateIndex_ = -1;
    int objectType_ = 0;
};
