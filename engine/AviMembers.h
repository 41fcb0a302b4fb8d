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

    // Each returns whether the output is a repair.
    bool AnalyseAviHeader(bool hasAudio);
    bool AnalyseAviReferenceHeader(bool hasAudio);
    void ScanAviChunks();
    bool RebuildAvi(bool hasAudio, bool videoFormatFromInput, bool videoHeaderFromInput, bool audioHeaderFromInput,
                    bool audioFormatFromInput);

    // The rebuild's steps, in their order, and what they share (Avi.cpp).
    struct AviRebuild;
    // AVI 1.0 or OpenDML, and the room the super indexes get.
    void PlanAviLayout(AviRebuild& r) const;
    // Everything before the first media chunk.
    void WriteAviHeader(AviRebuild& r, MediaReader& videoFormatSource, MediaReader& videoHeaderSource,
                        MediaReader& audioHeaderSource, MediaReader& audioFormatSource);
    void OpenAviScratch(AviRebuild& r);
    void CopyAviLoggedChunks(AviRebuild& r);
    // Writes one chunk; false when the output cannot take it.
    bool TakeAviChunk(AviRebuild& r, quint64 q, quint32 s, const uchar* head);
    // OpenDML: ends a RIFF with its standard indexes (the first also with
    // idx1) and begins the next.
    void CloseAviRiff(AviRebuild& r);
    void OpenAviRiff(AviRebuild& r);
    // Ends the movie and writes the indexes; true when they are all written.
    bool FinishAviIndexes(AviRebuild& r);
    void PatchAviHeader(AviRebuild& r, bool indexWritten);

    // The stream-header search shared by both analyses.
    bool FindAviStreamHeaders(MediaReader& reader, quint64 positions, bool hasAudio);
    // Walk and rebuild once the headers are known.
    bool FinishAvi(bool hasAudio, bool fromInput);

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

    // The file's own idx1 index: where its entries lie and what their
    // offsets count from.
    struct AviOwnIndex
    {
        bool found = false;
        quint64 entries = 0; // position of the first entry
        quint64 count = 0;   // entries inside the file
        quint64 base = 0;    // added to an entry's offset: the chunk's position
        // OpenDML: the standard index chunks ("ix##") the super indexes name,
        // in file order; their entries, merged in file order, stand in for
        // idx1's.
        bool odml = false;
        std::vector<quint64> standard;
    };
    // One entry, in the file's terms.
    struct AviIndexEntry
    {
        quint64 pos = 0; // of the chunk's code
        quint32 size = 0;
        uchar code[4] = {};
        bool confirmed = false; // the chunk's own header says the same
    };
    // Where the walk stands in the index. Entries whose chunk header was
    // damaged are taken only between two entries that their headers confirm,
    // when the entries in between fill the room exactly; they wait in
    // `pending` until the walk reaches them.
    struct AviIndexCursor
    {
        MediaReader entries;     // its own reader: the index lies far from the walk
        quint64 next = 0;        // the next entry to read
        bool afterTaken = false; // the entry before `next` was taken, and its header confirms it
        quint64 takenEnd = 0;    // where that chunk's data ends
        bool takenOdd = false;   // and whether a pad byte may follow
        quint64 unconfirmedRun = 0;
        std::vector<AviIndexEntry> pending;
        size_t pendingAt = 0;
        // OpenDML: the entries merged so far that may still be asked for,
        // from entry `mergedFirst` on, and the standard indexes being merged.
        struct Standard
        {
            quint64 entry = 0;   // position of its next entry
            quint64 left = 0;    // entries still to come
            quint64 base = 0;
            uchar code[4] = {};
        };
        std::vector<AviIndexEntry> merged;
        quint64 mergedFirst = 0;
        std::vector<Standard> open;
        size_t nextStandard = 0;
    };
    // OpenDML: the super indexes of the header area and the standard
    // indexes they name; entry `i` of their merge.
    void AviFindStandardIndexes(quint64 headerEnd);
    bool AviMergedEntry(AviIndexCursor& c, quint64 i, AviIndexEntry& e);
    // Finds the index of the damaged file: behind the movie list, else near
    // the end of the file.
    void AviFindOwnIndex();
    bool AviIndexAt(quint64 at, quint64 movi);
    // Entry `i`: false when it names no chunk of this file's streams that
    // fits inside the file.
    bool AviReadIndexEntry(AviIndexCursor& c, quint64 i, AviIndexEntry& e);
    // The next entry at or after `floor` that the walk is to take.
    bool AviNextIndexed(AviIndexCursor& c, quint64 floor, AviIndexEntry& out);
    bool AviFillIndexGap(AviIndexCursor& c, quint64 first);
    bool AviAllZero(quint64 pos, quint32 size);

    // What one file's analysis and walk found; reset for every file.
    struct AviState
    {
        AviStreamPositions video;
        AviStreamPositions audio;
        AviCodec videoCodec = AviCodec::Other;
        quint64 videoChunks = 0;
        quint64 audioChunks = 0;
        quint64 movieSize = 4; // the movi list's size: its code and the chunks
        quint64 largestStep = 0;
        // A video compression that names no codec, replaced by the stream
        // handler's code when that names one.
        bool useHandlerAsCompression = false;
        AviOwnIndex index;
        // The sound is PCM: a damaged chunk of it costs only its own bytes,
        // where damaged bytes of compressed sound throw its parser out of
        // step for the frames behind them.
        bool audioPcm = false;
        // Its block alignment (bytes of one sample of every channel); 0 when
        // the format does not say.
        quint32 audioBlockAlign = 0;
        // The start of a picture, read for its key-frame test.
        std::vector<uchar> keyFrameProbe;
    };
    AviState Avi;

    // The largest size any RIFF of the output may declare, and the output an
    // AVI 1.0 file may have; past it the output goes on as OpenDML, in RIFFs
    // of at most 1 GiB (or this limit when lower). Tests lower it; it stays
    // from file to file.
    quint64 AviOutputLimit = 0xFFFFFFFFull;
