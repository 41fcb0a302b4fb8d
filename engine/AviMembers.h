// AVI/DivX: members and functions of ThreadVideoRepair.
// Included inside the class body of ThreadVideoRepair; not a standalone header.
private:
    // How a video stream marks its key frames in the bitstream.
    enum class AviCodec { Other, Mpeg4, H264, Jpeg, Uncompressed };

    // Where the copied header fields lie in the file they were found in.
    struct AviStreamPositions
    {
        bool found = false;
        int number = 0;          // stream number, the "NN" of its chunk codes
        quint64 handler = 0;     // strh: handler (video 4 bytes, audio 28 bytes)
        quint64 timing = 0;      // strh: scale, rate, start
        quint64 buffer = 0;      // strh: suggested buffer size onwards
        quint64 frame = 0;       // strh: right and bottom of the frame rectangle
        quint32 formatSize = 0;  // strf size
        quint64 format = 0;      // strf data
    };

    void RepairAvi(QString fileName);
    void AnalyseAviHeader(bool hasAudio);
    void AnalyseAviReferenceHeader(bool hasAudio);
    void ScanAviChunks();
    void RebuildAvi(bool hasAudio, bool videoFormatFromInput, bool videoHeaderFromInput, bool audioHeaderFromInput,
                    bool audioFormatFromInput);

    // The stream-header search shared by both analyses.
    bool FindAviStreamHeaders(MediaReader& reader, quint64 positions, bool hasAudio);
    // Walk, rebuild and report once the headers are known.
    void FinishAvi(bool hasAudio, bool fromInput);
    void ResetAvi();

    AviCodec AviCodecOf(MediaReader& reader);
    bool AviIsKeyFrame(quint64 dataPos, quint32 size, bool audio, bool uncompressed, quint32 videoIndex);
    // Whether `code` is one of this file's video ("NNdc"/"NNdb") or audio ("NNwb") codes.
    bool AviIsVideoCode(const uchar* code) const;
    bool AviIsAudioCode(const uchar* code) const;
    // Whether a media chunk of `size` bytes at `pos` can be taken; `next` gets the
    // position after it.
    bool AviChunkPlausible(quint64 pos, quint32 size, quint64& next);
    bool AviFollowerAt(quint64 pos, bool allowZero);
    // The size of the hdrl list for the current formats.
    quint64 AviHeaderListSize(bool hasAudio) const;

    AviStreamPositions AviVideo;
    AviStreamPositions AviAudio;
    AviCodec AviVideoCodec = AviCodec::Other;
    bool AviHasAudio = false;
    quint32 AviVideoChunks = 0;
    quint32 AviAudioChunks = 0;
    quint64 AviMovieSize = 4;
    quint64 AviAudioBytes = 0;
    // The largest RIFF size an AVI 1.0 output may declare; tests lower it.
    quint64 AviOutputLimit = 0xFFFFFFFFull;
    bool AviOutputLimitReached = false;
    bool AviOutputComplete = false;
