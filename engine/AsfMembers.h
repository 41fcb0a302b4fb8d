// ASF/WMV: members and functions of ThreadVideoRepair.
// Included inside the class body of ThreadVideoRepair; not a standalone header.
private:
    // Finds the header objects a player needs in the first MiB of InputStream
    // and keeps copies of them. True, and RepairSucceeded set, when the
    // required ones (File Properties, Data, a video Stream Properties, Codec
    // List) are there.
    bool AnalyseAsfHeader();
    // Keeps the Data Object at `at` of InputStream as the one to write.
    void TakeAsfDataObject(quint64 at);
    // Searches a bounded stretch from `from` for the Data Object; true when
    // one is found (and taken), preferring one whose packets confirm the
    // packet size.
    bool FindAsfDataObject(quint64 from);
    // The video Stream Properties object at `at` with bytes inserted past
    // its stated size: keeps it rebuilt in AsfVideoStream and returns its
    // real size, or 0 when it cannot be rebuilt one way only.
    quint64 RebuildAsfVideoStream(quint64 at, quint64 statedSize);
    // Writes a new header around the copies and every data packet of
    // InputStream that parses. False when no packet parses or the output
    // cannot be written.
    bool WriteAsf(QString repairedFolder);

    // What the payload parsing information of one data packet says.
    struct AsfPacketInfo
    {
        quint32 sendTime = 0; // milliseconds
        quint16 duration = 0; // milliseconds
        // The payloads were length-delimited and filled the packet exactly, so
        // the packet's own structure, not only its neighbour, vouches for it.
        bool selfDelimited = false;
        // A damaged packet: how many of its payloads to keep (-1: all), and
        // where the byte that counts them lies.
        int keptPayloads = -1;
        quint32 payloadFlagsAt = 0;
    };
    // How far a packet that does not parse as a whole checks out.
    struct AsfPacketCheck
    {
        bool multiple = false;   // parses up to its payload flags, which count several payloads
        int fittingPayloads = 0; // whole payloads inside their media objects, up to the first that does not parse
        bool misfit = false;     // a payload reaches past its media object
        int wholePayloads = -1;  // payloads before one that does not parse, -1: none failed
        quint32 payloadFlagsAt = 0;
        quint32 sendTime = 0;
        quint16 duration = 0;
    };
    // One payload of a packet: which media object it is a fragment of, and
    // where in the packet the object's size is stated (0 when it is not).
    struct AsfPayloadRef
    {
        uchar stream = 0;
        quint32 objectNumber = 0;
        quint32 offset = 0; // of the fragment in its media object
        quint32 objectSizeAt = 0;
    };
    // Parses the `packetSize` bytes at `packet` as one data packet that begins
    // with error-correction data. False when any field lies outside the packet
    // or contradicts another; `check` then tells how far it held. `payloads`,
    // when given, receives the payloads that parsed, in order.
    static bool ParseAsfPacket(const uchar* packet, quint32 packetSize, AsfPacketInfo* info,
                               AsfPacketCheck* check = nullptr, std::vector<AsfPayloadRef>* payloads = nullptr);

    // Whether a data packet of `packetSize` bytes that parses starts at
    // `offset` of InputStream and ends where its neighbour confirms it.
    // `sameFile`: the analysed header is this file's own.
    bool AsfPacketAt(quint64 offset, quint32 packetSize, bool sameFile, AsfPacketInfo* info);
    // Whether the packet at `offset`, which does not parse whole, still
    // holds whole payloads before its damage, as a player reads them.
    bool AsfDamagedPacketAt(quint64 offset, quint32 packetSize, AsfPacketInfo* info);
    // The first `present` bytes of a packet of `packetSize` that the end of
    // the file cuts, rebuilt whole into `out` with the payloads they hold.
    // False when none is left or the header has no room for the change.
    // `cutObject`, when given, tells the media object the cut fragment
    // belongs to, with its size now; its stream is 0 when the cut left no
    // fragment whose object began in an earlier packet.
    static bool RebuildCutAsfPacket(const uchar* p, quint32 present, quint32 packetSize, QByteArray& out,
                                    AsfPayloadRef* cutObject = nullptr, quint32* cutObjectSize = nullptr);
    // The fragments of the media object that the end of the file cuts, in
    // the packets already written to OutputStream (the last `packets` of
    // them from `firstPacketAt` on), are told the object's size now: a player
    // drops an object whose fragments disagree on it. False, and nothing
    // changed, when its first fragment is not among the last packets.
    bool RestateCutAsfObject(quint64 firstPacketAt, quint64 packets, quint32 packetSize,
                             const AsfPayloadRef& object, quint32 objectSize);

    // What one file's header analysis found (the file's own or the
    // sample's); reset for every file.
    struct AsfState
    {
        QByteArray fileProperties;
        bool filePropertiesFound = false;
        quint32 maxPacketSize = 0;
        QByteArray videoStream;
        bool videoStreamFound = false;
        QByteArray audioStream;
        bool audioStreamFound = false;
        QByteArray codecList;
        bool codecListFound = false;
        QByteArray extendedContent;
        bool extendedContentFound = false;
        QByteArray contentDescription;
        bool contentDescriptionFound = false;
        QByteArray dataHeaderTail;
        bool dataFound = false;
        // Where the analysed file's Data Object ends (0 when its size is not
        // plausible), and which file that was: it marks the last packet's end
        // only when the packets come from the same file.
        quint64 dataObjectEnd = 0;
        QString analysedPath;
    };
    AsfState Asf;
