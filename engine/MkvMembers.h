// Matroska/WebM: members and functions of ThreadVideoRepair.
// Included inside the class body of ThreadVideoRepair; not a standalone header.
private:
    // An EBML variable-length integer: its length in bytes (0 when the bytes at
    // the position are no valid integer or run past the end of the file), its
    // value, and whether it is the reserved "unknown size" (all value bits set).
    struct EbmlVint
    {
        quint32 length = 0;
        quint64 value = 0;
        bool unknown = false;
        bool usable() const { return length != 0 && !unknown; }
    };
    // One element header: identifier, where its data starts and its size.
    struct MkvElement
    {
        quint64 pos = 0;
        quint32 id = 0;
        quint64 dataPos = 0;
        quint64 size = 0;
        quint64 end() const { return dataPos + size; }
    };
    // What a walk over a cluster's children found.
    // Bytes inside a cluster that are no child of it (inserted or foreign),
    // stepped over by a walk: where they start and how many.
    struct MkvGap
    {
        quint64 pos = 0;
        quint64 length = 0;
    };
    struct MkvClusterWalk
    {
        quint64 end = 0;         // end of the last whole, known child
        bool tiled = false;      // the children filled the range exactly
        int blocks = 0;          // SimpleBlocks and BlockGroups met
        qint64 lastBlockEnd = 0; // largest block timecode (+ duration), relative
        std::vector<MkvGap> gaps;
    };

    static EbmlVint ReadEbmlVint(MediaReader& file, quint64 position);
    // The count bytes (1 to 8) as a big-endian number; 0 for a null pointer or
    // any other count.
    static quint64 BytesToUInt(const uchar* bytes, quint32 count);
    // The element header at pos, accepted only when the whole element ends at
    // or before limit.
    static bool ReadMkvElement(MediaReader& file, quint64 pos, quint64 limit, MkvElement& element);

    // Whether the output is a repair.
    bool RepairMkvFile(quint64 size, MediaReader& source);
    void ScanMkvClusters();
    // False when no output could be written or no cluster reached it.
    bool RebuildMkv(bool infoFromInput, bool tracksFromInput);

    bool FindMkvDuration(MediaReader& source, quint64 dataPos, quint64 end, qint64& budget);
    void ReadMkvDocType(MediaReader& source);
    // Size of the cluster at j as it is to be copied (0: no cluster there).
    quint64 MkvClusterAt(quint64 j, quint64& timecode);
    // Walks a cluster's children from `from` up to `to`. Bytes before
    // `resyncBefore` that are no child are stepped over to the next block
    // before it from which the children go on again (recorded as gaps); the
    // walk ends at a top-level element or where none follows.
    MkvClusterWalk WalkMkvCluster(quint64 from, quint64 to, quint64 resyncBefore = 0);
    // Whether a block from which a cluster's children go on starts at q.
    bool MkvBlockResumesAt(quint64 q, quint64 to);
    // Copies a whole element (Cluster or Tracks) of `length` bytes, writing its
    // size field anew when it differs from the stored one; a leading CRC-32
    // that does not match what was copied is replaced by a Void. The bytes of
    // `gaps` (inside the element, in order) are left out.
    bool CopyMkvElement(MediaReader& source, quint64 pos, quint64 length, const std::vector<MkvGap>* gaps = nullptr);
    // Whether the Tracks data [dataPos, end) holds track entries whose
    // elements all parse, each with a track number and a codec.
    static bool MkvTracksParse(MediaReader& source, quint64 dataPos, quint64 end);

    // Where the Info and Tracks were found and what the cluster scan
    // measured; reset for every file.
    struct MkvState
    {
        quint64 infoDataPos = 0;
        quint64 durationOffset = 0;
        quint64 afterDurationPos = 0;
        quint64 infoRestSize = 0;
        bool infoHasCrc = false;
        quint64 tracksPos = 0;
        quint64 tracksSize = 0;
        quint64 segmentDataSize = 0;
        double clusterDuration = 0;
        QByteArray docType;
        quint64 docTypeVersion = 2;
        quint64 docTypeReadVersion = 2;
        // The gaps of each cluster that has any, by its position; the number
        // of gaps kept in all is bounded.
        std::map<quint64, std::vector<MkvGap>> clusterGaps;
        size_t gapCount = 0;
    };
    MkvState Mkv;
