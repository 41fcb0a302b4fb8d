// MPEG-2 transport stream with 192-byte packets: members and functions of
// ThreadVideoRepair.
// Included inside the class body of ThreadVideoRepair; not a standalone header.
public:
    // One 192-byte source packet: a 4-byte arrival header and a transport
    // stream packet whose sync byte 0x47 sits at offset 4.
    struct MtsPacket
    {
        uchar bytes[192];
    };
    static constexpr quint16 MtsPidPat = 0x0000;
    static constexpr quint16 MtsPidSit = 0x001F;
    static constexpr quint16 MtsPidPmt = 0x0100;
    static constexpr quint16 MtsPidPcr = 0x1001;
    static constexpr quint16 MtsPidVideo = 0x1011;
    static constexpr quint16 MtsPidAudio = 0x1100;
    static constexpr quint16 MtsPidNone = 0x1FFF; // "no PCR" in a PMT

    // CRC-32/MPEG-2 (polynomial 0x04C11DB7, initial all ones, no reflection).
    static quint32 MtsCrc32(const uchar* data, size_t length);
    // The table packets written ahead of a stream whose own tables are lost;
    // their section CRCs are computed, their continuity counters are 0.
    static MtsPacket MtsPatTemplate();
    static MtsPacket MtsPmtTemplate(quint16 pcrPid);
    // What a PMT says of one kept stream: its stream type and descriptors.
    struct MtsStreamEntry
    {
        bool found = false;
        uchar type = 0;
        quint16 infoLength = 0;
        uchar info[180] = {};
    };
    // The template PMT with the source's own entries for the streams it
    // lists; the template's entries stand for the others.
    static MtsPacket MtsPmtFor(quint16 pcrPid, const MtsStreamEntry& video, const MtsStreamEntry& audio);
    // Reads the entries of 0x1011 and 0x1100 from a PMT section that starts in
    // the transport packet `ts` (188 bytes) and ends in it with a valid CRC.
    static bool MtsReadPmt(const uchar* ts, MtsStreamEntry& video, MtsStreamEntry& audio);
    static MtsPacket MtsSitTemplate();
    static MtsPacket MtsPcrTemplate();

private:
    // The sync offset of the first packet at or after `from` that looks like
    // a real one (see Mts.cpp); FileSize when there is none.
    quint64 MtsNextPacket(quint64 from);
    // The PID of the first video, audio or clock packet that carries a PCR
    // among the first packets from `from`; MtsPidNone when none does.
    quint16 MtsFindPcrPid(quint64 from);
    // The first readable PMT among the first packets from `from` that lists
    // a kept stream; false when there is none.
    bool MtsFindSourcePmt(quint64 from, MtsStreamEntry& video, MtsStreamEntry& audio);
    // Follows the copied video packets until one whole picture that a
    // decoder can start from has gone by.
    void MtsFollowVideo(const uchar* ts);
    // Appends the source packet whose sync byte is at `sync`: it joins the
    // run of source bytes still to be copied.
    void MtsCopyPacket(quint64 sync);
    // Appends a kept video or audio packet, whose transport packet `ts` (188
    // bytes, a view of the reader) is at `sync`; a break that repeats the
    // PID's last continuity counter across stepped-over damage is marked
    // first (see Mts.cpp).
    void MtsCopyStreamPacket(quint64 sync, const uchar* ts);
    // Across stepped-over damage: marks the break before the packet `ts` at
    // `sync` of the `k`th stream when its counter repeats the last one's.
    void MtsMarkBreak(quint64 sync, const uchar* ts, int k);
    // Copies the pending run of source packets; every write of a packet made
    // here comes after it.
    void MtsFlushRun();
    // Appends a packet made here (`bytes`, 192 of them) behind the pending run.
    void MtsWritePacket(const uchar* bytes);
    // Appends a table packet with its PID's next continuity counter.
    void MtsWriteTable(MtsPacket& packet, uchar& counter);
    void MtsReportProgress(ulong range);

    // One file's copy: the table packets, their counters and rhythm, and the
    // search for a picture to start from; reset for every file.
    struct MtsState
    {
        MtsPacket patPacket{};
        MtsPacket pmtPacket{};
        MtsPacket sitPacket{};
        MtsPacket pcrPacket{};
        quint32 pesStartCount = 0;
        quint32 tableRepeatCount = 0;
        quint64 copyOffset = 0;   // bytes written to the output so far
        // Consecutive source packets kept as they are, not yet copied: one
        // range for the kernel to copy instead of a write per packet.
        quint64 runStart = 0;
        quint64 runLength = 0;
        quint64 videoPackets = 0; // video packets copied
        uchar patCounter = 0;
        uchar pmtCounter = 0;
        uchar sitCounter = 0;
        // The video's stream type, and the picture-start search of MtsFollowVideo.
        uchar videoType = 0x1B;
        bool keyInUnit = false;
        bool wholeKeyPicture = false;
        bool afterStartCode = false;
        int zeroBytes = 0;
        // Where the last kept packet with payload of the video [0] and audio
        // [1] PID lies in the source (its sync byte); read again only across
        // damage.
        quint64 lastStreamPacket[2] = {0, 0};
        bool hasLastStreamPacket[2] = {false, false};
        // Damage was stepped over since that packet.
        bool gapSinceLast[2] = {false, false};
    };
    MtsState Mts;
