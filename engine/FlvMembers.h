// FLV: members and functions of ThreadVideoRepair.
// Included inside the class body of ThreadVideoRepair; not a standalone header.
private:
    // Files no larger than this fail; it is also the span of positions at
    // which the metadata search looks for script tags.
    static constexpr quint64 FlvMetadataWindow = 15000;
    static constexpr int FlvMetaKeyCount = 7;

    // What the tag walk found.
    struct FlvWalk
    {
        bool videoTagSeen = false;
        quint64 recordedVideoTags = 0; // pictures, from the first key frame on
        bool timestampSet = false;
        quint32 firstTimestamp = 0;
        quint32 lastTimestamp = 0;
        quint32 lowestTimestamp = 0;
        quint32 highestTimestamp = 0;
        quint32 lastVideoTimestamp = 0;
        bool videoTimestampSet = false;
        quint32 frameInterval = 0; // smallest positive step between recorded video tags, 0 when none
    };

    // The values taken from the damaged file's own script tags, as the raw
    // bytes of big-endian AMF numbers, in the order of FlvMetaKeys.
    struct FlvMetadata
    {
        bool found = false;
        quint64 values[FlvMetaKeyCount] = {};
    };

    // The data size of a tag whose trailing previous-tag size agrees with its
    // header, or -1.
    qint64 FlvTagDataSize(quint64 position);
    FlvWalk FlvWalkTags();
    static void NoteFlvTimestamp(FlvWalk& walk, bool video, quint32 timestamp);
    FlvMetadata FlvSearchMetadata();
    // Looks the keys up in the data of the script tag at `position`.
    void FlvReadScriptTag(quint64 position, quint32 dataSize, FlvMetadata& meta);
    // Seconds from the first to the last recorded timestamp plus one frame.
    static double FlvDuration(const FlvWalk& walk, const FlvMetadata& meta);
    // The FLV header and the rebuilt onMetaData tag with its previous-tag size.
    static QByteArray FlvHeaderAndScriptTag(const FlvMetadata& meta, double duration);
    // Copies the tags named in the log; false on a write or read failure.
    // Counts the pictures among them.
    // `configMissing`: AAC was copied without its sequence header.
    bool FlvCopyLoggedTags(quint64& videoTagsCopied, bool& configMissing);
    // The data size of a sequence header tag whose header size or trailing
    // size field is damaged, when the tag after it confirms the real one; -1
    // otherwise.
    qint64 FlvDamagedConfigDataSize(quint64 position);

    // What one file's walk and metadata search found; reset for every file.
    struct FlvState
    {
        FlvWalk walk;
        FlvMetadata meta;
    };
    FlvState Flv;
