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
    // A chunk that is believed however large it is: one of this file's media
    // or list codes lies right behind it.
    bool AviStrongFollowerAt(quint64 pos);
    // The walk's one step: the next media chunk at or after `p` that starts
    // before `end`; `p` moves past it. The rebuild repeats the walk's steps
    // over the ranges the log names, so both must take the same chunks.
    bool AviNextChunk(quint64& p, quint64 end, quint64& at, quint32& size);
    // Where the movie list of `reader` starts (0 when not near the start): a
    // small file's header can fill more than its first tenth.
    quint64 AviMediaStart(MediaReader& reader, quint64 fileSize);
    // The size of the hdrl list for the current formats; `superIndexEntries`
    // above 0 adds the OpenDML super indexes and the odml list.
    quint64 AviHeaderListSize(bool hasAudio, quint32 superIndexEntries = 0) const;
    // Whether a video format's compression code names no codec: neither one
    // of the numeric codes nor four printable characters.
    static bool AviCompressionImplausible(const uchar* code);

    AviStreamPositions AviVideo;
    AviStreamPositions AviAudio;
    AviCodec AviVideoCodec = AviCodec::Other;
    bool AviHasAudio = false;
    quint64 AviVideoChunks = 0;
    quint64 AviAudioChunks = 0;
    quint64 AviMovieSize = 4;
    quint64 AviAudioBytes = 0;
    quint64 AviLargestStep = 0;
    // The largest size any RIFF of the output may declare, and the output an
    // AVI 1.0 file may have; past it the output goes on as OpenDML, in RIFFs
    // of at most 1 GiB (or this limit when lower). Tests lower it.
    quint64 AviOutputLimit = 0xFFFFFFFFull;
    // Chunks found by the walk that the output could not hold.
    bool AviOutputLimitReached = false;
    bool AviOutputComplete = false;
    // A video compression that names no codec, replaced by the stream
    // handler's code when that names one.
    bool AviUseHandlerAsCompression = false;
