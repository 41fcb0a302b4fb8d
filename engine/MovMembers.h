// QuickTime/MP4 family: members and functions of ThreadVideoRepair.
// Included inside the class body of ThreadVideoRepair; not a standalone header.
public:
    // Header values that the analysis finds and the scanners and the movie
    // header writer read. Process-wide: one repair runs at a time.
    static inline quint32 MoovVideoTimescale = 0;
    static inline quint32 MoovFrameWidth = 0;
    static inline quint32 MoovFrameHeight = 0;
    static inline quint32 MoovSttsDelta = 0;
    static inline quint32 MoovSoundTimescale = 0;
    static inline quint32 MoovSoundSampleSize = 0;

private:
    // Finds and analyses the damaged file's movie header (InputStream); true
    // when one is found.
    bool SearchMoov();
    // Finds and analyses the sample's movie header (SampleStream); true when
    // one is found.
    bool SearchReferenceMoov();
    // False when the header is larger than its file and was not analysed.
    bool AnalyseMoov();
    bool AnalyseReferenceMoov();
    // True when it found pictures of its kinds (or the file's own tables
    // listed them): the file is then scanned no further.
    bool ScanSamples3gp();
    void ScanSamplesJpeg();
    void ScanSamplesPcm();
    void ScanSamplesDefault();
    void ScanSamplesAvcAac();
    void ScanSamplesAvcAacAlt();
    // True when the output plays: pictures, their description and timing,
    // and the sound the header describes.
    bool RebuildMov(QString logPath);
    void WriteMovVideoTrack();
    void WriteMovSoundTrack();

    // ---- structure analysis
    // The top-level walk over `reader` from `start`; calls the analysis at the
    // first "mvhd" of a "moov". True when it met a "moov".
    bool WalkTopLevel(MediaReader& reader, quint64 start, bool reference);
    // One byte scan of the fallback search: positions start .. start+count
    // (inclusive); analyses the header at the first "mvhd" behind a "moov".
    // True when it met a "moov".
    bool ScanForMoov(MediaReader& reader, quint64 start, quint64 count, quint64 limit, ulong range,
                     bool signalPositions, bool reference);
    // First "vmhd" or "smhd" at or after `from` (remembered, so that a header
    // full of "trak" codes cannot make the search quadratic).
    qint64 NextMediaHeader(MediaReader& reader, quint64 from, quint32* code);
    bool AnalyseHeader(MediaReader& reader, bool reference);
    // The analysis's handlers, one per atom kind and track (AnalyseHeader
    // holds their order): each reacts to its code at Cursor; End ends the
    // analysis.
    struct MovHeaderPass;
    enum class MovAtomStep { Next, End };
    MovAtomStep OnTrak(MovHeaderPass& pass);
    MovAtomStep OnMdat(MovHeaderPass& pass);
    MovAtomStep OnVideoMdhd(MovHeaderPass& pass);
    MovAtomStep OnVideoJpeg(MovHeaderPass& pass);
    MovAtomStep OnVideoStsc(MovHeaderPass& pass);
    MovAtomStep OnVideoTkhd(MovHeaderPass& pass);
    MovAtomStep OnVideoStsd(MovHeaderPass& pass);
    MovAtomStep OnVideoStts(MovHeaderPass& pass);
    MovAtomStep OnVideoCtts(MovHeaderPass& pass);
    MovAtomStep OnSoundStsd(MovHeaderPass& pass);
    MovAtomStep OnSoundStsc(MovHeaderPass& pass);
    MovAtomStep OnSoundMdhd(MovHeaderPass& pass);
    MovAtomStep OnSoundPcm(MovHeaderPass& pass);
    MovAtomStep OnSoundStsz(MovHeaderPass& pass);
    MovAtomStep OnSoundStts(MovHeaderPass& pass);
    // Whether a track that its handler calls a picture track begins in
    // [from, moovEnd).
    bool VideoTrackAhead(MediaReader& reader, quint64 from, quint64 moovEnd);
    // Copies the sample description at Cursor (`size` from its size field)
    // into `copy`, mended as MendStsd says; false (and empty) when its
    // entries do not fill it.
    bool CopyStsd(MediaReader& reader, QByteArray& copy, quint32 size);

    quint32 MoovSize = 0;
    quint64 MoovPosition = 0;
    quint64 MoovScanStart = 0;

    // ---- sample scanning
    // ScanSamplesDefault's steps: the pending picture's and the sound
    // frame's log lines; the movie header at `at` (analysed unless one was
    // found already; true when it ends the file); the place a chain of AAC
    // frames ends (the next picture's delimiter, a unit, the movie header);
    // the stretch of sound at Cursor (false when the file ended in it); the
    // byte search for the next delimiter or movie header (true when that
    // header ends the file).
    // ScanSamplesPcm's steps: the pending picture's and the sound run's log
    // lines; the next delimiter that a unit follows, in (from, end), end when
    // none; the pictures from the delimiter at Cursor; a run of zeros; the
    // PCM sound at Cursor, up to the next picture, filler, zeros or the
    // movie header.
    void LogPcmVideoRun();
    void EndPcmRun();
    quint64 NextPcmPicture(quint64 from, quint64 end);
    void PcmDelimitedPicture();
    void PcmZeroRun();
    void PcmSoundRun();
    void LogDefaultVideoRun();
    void LogDefaultSoundFrame();
    bool DefaultMovieHeader(quint64 at);
    bool DefaultSoundBoundary(quint64 p);
    bool DefaultSoundStretch();
    bool SeekDefaultDelimiter();
    void ScanPcmBranch();
    // Its steps where the chunk layout is not known: the sound run's log
    // line; the unit at Cursor (its eight bytes `b`; true when the movie
    // header follows it and ends the walk); the PCM sound at Cursor.
    void EndBranchPcmRun();
    bool PcmBranchUnit(const uchar* b);
    void PcmBranchSound();
    void ScanAacBranch();
    // ScanAacBranch's steps, each on the bytes at Cursor: a unit (true when
    // taken), a chain of frames ending at a unit (true when logged), frames
    // found by their start alone (true when the movie header ended them),
    // the movie header (true when it ends the file).
    struct AacScan;
    bool AacUnit(AacScan& s, const uchar* b);
    bool AacSoundChain(AacScan& s);
    bool AacLooseFrames(AacScan& s);
    bool AacMovieHeader();
    // Where no configuration is known: the chain's end once the stretch up
    // to the next unit has told which of the common ones it is; 0 when none.
    quint64 AacChainByGuess();
    // A unit at p (its eight bytes `b`): its end, or 0 when it is empty or
    // reaches past the end of the file.
    quint64 AacUnitEnd(quint64 p, const uchar* b) const;
    // What may follow a unit: another unit, an AAC frame, the movie header
    // or the end of the file.
    bool AacGoodFollower(quint64 at);
    // A picture's first slice of plausible size followed by the start of an
    // AAC syntax element (single or paired channel, fill) that the frame
    // table does not know.
    bool AacPictureBeforeSound(quint64 p, const uchar* b, quint64 end);
    // Where a chain of AAC frames may end: a unit that another unit, the
    // movie header, the end of the file or a frame follows; the movie header.
    bool AacSoundBoundary(quint64 p);
    // With the frames parsed, what may follow a unit is a chain of frames
    // that ends at the next unit, not just a frame start.
    bool AacSoundFollows(quint64 at);
    // Whether the camera SEI unit occurs in the first 2 MiB from `start`;
    // hands the file to ScanSamplesAvcAacAlt when it does.
    bool ProbeCameraSei(quint64 start);
    // Adds the unit at `offset` (length L, NAL header byte, first slice byte)
    // to the pending video run, logging the run when it is complete.
    void AddUnitToRun(quint64 offset, quint64 length, uchar header, uchar firstSliceByte);
    void WriteVideoLine();
    void WriteSoundLine(quint64 offset, quint64 length);
    // Walks the stretch of sound that begins with the frame at Cursor, as
    // the frame table of `Stretch` splits it, calling `logFrame` for each
    // frame that another follows (AudioRunStart, AudioRunLength). True when
    // the next picture or the movie header ended it; its last frame is
    // then the caller's to log.
    template <typename Stretch, typename LogFrame> bool WalkSoundStretch(LogFrame logFrame);
    void LogPendingVideoRun();

    // ---- AAC frames by their syntax
    // Configures SoundFrames from the sound sample description (the file's
    // own, else the sample's); without one, the common configurations are
    // tried on the first stretches between pictures.
    void ConfigureSoundFrames();
    // The chain of AAC frames from `from` that ends exactly where
    // `isBoundary` holds (a video unit, the movie header, the end of the
    // file); its end, or 0 when there is none. The frames' lengths are left
    // in soundChain. `openEnd` (for a chain that begins where a picture
    // ended) also takes the frames before bytes that are neither.
    template <typename Boundary> quint64 SoundChainEnd(quint64 from, Boundary isBoundary, bool openEnd = false);
    // Whether the chain of AAC frames from `from` ends exactly at `to`.
    bool SoundChainReaches(quint64 from, quint64 to);
    // Where no configuration is known yet: tries the common ones on the
    // stretch [from, to); true when one now reads it.
    bool TrySoundConfiguration(quint64 from, quint64 to);
    // Logs the frames of the chain found at `from`.
    void WriteSoundChain(quint64 from);

    AacFrames SoundFrames;

    // ---- the file's own sample tables
    // Where the damaged file's own movie header still describes its media
    // data, its tables say where every sample is: logs them and keeps each
    // picture's duration and composition offset. False (nothing logged)
    // when the tables are incomplete or do not match the data.
    bool LogSamplesFromOwnHeader();
    void RememberOwnMoov();
    // What the plain repair takes from the damaged file's own header is
    // checked against its structure: a sound track whose atoms do not parse
    // (or whose sample description is no whole one) is left out, and a
    // picture duration that cannot be right is taken from the header's
    // other timing.
    void MendOwnHeader();
    // In advance repair: the damaged file's own header found by its top
    // level, and used only where it counts in the sample's time scale.
    void FindOwnMoov(bool sampleHeaderFound);
    // Where the scan found the pictures itself (H.264 with PCM), the own
    // header's tables give the logged pictures their times when every one
    // of them is a sample of the header's picture track.
    bool TimesFromOwnHeader();
    bool PicturesFromOwnHeader();
    // Where a scanner found the pictures and the own header's picture
    // table is intact, the pictures keep the table's times: the scan notes
    // each picture it logs between the two calls; true when the times were
    // taken.
    void BeginPictureTimes();
    void NoteLoggedPicture(quint64 offset, quint64 size);
    bool EndPictureTimes();
    bool ScannedPicturesInOwnTables();
    // The edit lists of the own header's picture and sound tracks (where
    // the header's atoms fit), kept for the writer.
    void ReadOwnEdits();

    // Whether an access unit delimiter followed by a unit occurs in
    // [from, end).
    bool ProbeAud(quint64 from, quint64 end);

    // ---- PCM sound laid out in chunks
    void ReadPcmChunkTable(MediaReader& reader, quint64 typeAt);
    bool PcmLayoutKnown() const;
    // The PCM branch's walk when the chunk layout is known: a sound chunk
    // ends where pictures begin at a whole number of chunk steps.
    void ScanPcmChunks();
    // Its steps: a run of sound in whole frames; the sound in front of the
    // pictures at `to` that damage from `from` cut; the unit of a picture at
    // Cursor (false when it ends the file); the sound chunk at Cursor.
    struct PcmChunkWalk;
    void LogPcmRun(const PcmChunkWalk& w, quint64 start, quint64 length);
    void PcmSoundBehindZeros(const PcmChunkWalk& w, quint64 from, quint64 to);
    bool PcmChainUnit(PcmChunkWalk& w, const uchar* b);
    void PcmSoundChunk(PcmChunkWalk& w);
    // End of the H.264 unit at `at`, 0 when there is none.
    quint64 PcmUnitEnd(quint64 at);
    // Where the units that begin a picture at `at` end (the picture's
    // last unit, or where the chain meets the end of the file or the movie
    // header); 0 when no picture begins there.
    quint64 VideoChainEnd(quint64 at);
    // Whether sound of at most one chunk follows `at`, then pictures, the
    // movie header or the end of the file.
    bool SoundThenPictures(quint64 at);
    // Whether pictures begin at `at`: units from a first slice on, one of
    // whose slices is followed by sound as SoundThenPictures says (or by
    // the end of the file or the movie header).
    bool PicturesAt(quint64 at);
    // The next position from `from` where pictures begin (followed by sound
    // as the layout says), or the type code of a movie header; FileSize
    // when there is none.
    quint64 NextVideoChain(quint64 from);
    bool MoovAtomAt(quint64 at);

    // ---- rebuild and movie header writer
    // Calls `visit` for every logged sample that the rebuild copies, in log
    // order (audio = "AAC(soun)").
    template <typename Visit> void ForEachCopiedSample(Visit visit);
    bool SampleIsCopied(quint64 offset, quint32 size) const;
    // The logged samples as ForEachCopiedSample's first complete pass over
    // the log read them, so that the table passes after it do not decipher
    // the whole log again; at most MaxEntries, else every pass reads the log.
    // Written lines make it stale (FlushLog forgets it).
    struct LoggedSampleList
    {
        struct Entry
        {
            quint64 offset;
            quint32 size;
            bool audio;
        };
        static constexpr size_t MaxEntries = (32u << 20) / sizeof(Entry);
        std::vector<Entry> entries;
        QString logPath;
        qint64 logSize = -1;
        bool complete = false;
        void forget()
        {
            entries.clear();
            entries.shrink_to_fit();
            logPath.clear();
            logSize = -1;
            complete = false;
        }
    };
    LoggedSampleList LoggedSamples;

    // The steps of the track writers: the picture and sound counts, the
    // pictures' composition offsets, and one track's stts/stsc/stsz/co64.
    struct MovTrackTables;
    void CountMovSamples();
    void WriteMovCtts(bool ownTimes, quint64 segmentAt, const std::vector<quint32>* counted);
    // The pictures' composition offsets from the order counts of their slice
    // headers (H.264 only), with the time of the first picture shown; false
    // where they cannot be read.
    bool CountedCompositionOffsets(bool ownTimes, std::vector<quint32>* offsets, quint64* firstShown);
    // The file's own offsets, mended where they break the counted order;
    // false when too few of them follow it.
    bool FitOwnOffsetsToCounts(const std::vector<quint32>& counted);
    void WriteSampleTables(MovTrackTables& t);

    // One entry of an edit list: a segment of the movie's time line (in the
    // movie's time scale) showing the track's media from `mediaTime` (-1:
    // nothing shown).
    struct MovEdit
    {
        quint64 duration = 0;
        qint64 mediaTime = 0;
        quint32 rate = 0x00010000;
    };
    // A track's edits as its own header gives them, with what decides
    // whether they hold for the output: the media's time scale and
    // duration, and where its first sample lies.
    struct MovOwnEdits
    {
        std::vector<MovEdit> edits;
        quint32 timescale = 0;
        quint64 mediaDuration = 0;
        quint64 firstOffset = ~quint64(0);
    };
    // The source's edits of the track (picture or sound), in the output's
    // movie time scale, where they describe the output; empty when not.
    std::vector<MovEdit> KeptEdits(bool sound, quint64 mediaDuration);
    // Writes an edit list; returns the presentation duration it gives.
    quint64 WriteEditList(const std::vector<MovEdit>& edits);

    // What one file's header analysis, sample scan and rebuild find; reset
    // for every file. The header values the Moov* names hold stay above.
    struct MovState
    {
        // A movie header was found (by the search, or by a scanner that met
        // it): the scanners analyse no later one.
        bool headerFound = false;
        quint32 VideoStsdSize = 0;
        quint32 CttsEntryCount = 0;
        quint32 CttsFirstCount = 0;
        quint32 CttsFirstOffset = 0;
        quint32 CttsSecondCount = 0;
        quint32 CttsThirdCount = 0;
        quint32 SoundStsdSize = 0;
        quint64 TrakPosition = 0;
        quint64 CttsSecondOffset = 0;
        quint64 CttsThirdOffset = 0;
        QByteArray VideoStsdCopy;
        QByteArray SoundStsdCopy;
        bool HasCttsPattern = false;
        qint64 mediaHeaderMemoFrom[2] = {-1, -1};
        qint64 mediaHeaderMemoAt[2] = {-1, -1};
        const MediaReader* mediaHeaderMemoReader = nullptr;
        bool soundFramesParsed = false;  // frames recognised by parsing, not by the tables
        bool soundConfigGuessed = false; // may try the common configurations
        int soundConfigAttempts = 0;
        quint64 soundChainsFound = 0;
        quint64 soundChainsTried = 0;
        std::vector<quint32> soundChain;
        quint64 soundChainFrom = ~quint64(0);
        quint64 soundChainTo = 0;
        bool soundChainOpen = false;
        // The header (the file's own or the sample's) describes a sound track.
        bool headerDescribesSound = false;
        bool soundHeaderDamaged = false; // the own header's sound track was left out
        // The scan looked for the sound that the header describes: an output
        // without it fails.
        bool soundExpected = false;
        bool soundStsdRejected = false;
        bool ownTablesNeedSameScale = false;
        quint64 ownMoovStart = 0;
        quint64 ownMoovSize = 0;
        bool headerTablesUsed = false;
        std::vector<quint32> headerVideoDurations; // per logged picture
        std::vector<quint32> headerVideoOffsets;
        bool collectLoggedPictures = false;
        bool loggedPicturesComplete = false;
        std::vector<std::pair<quint64, quint32>> loggedPictures; // offset, size
        quint64 VideoRunStart = 0;
        quint64 AudioRunStart = 0;
        quint64 AudioRunLength = 0;
        quint64 PcmRunStart = 0;
        quint64 PcmRunLength = 0;
        quint64 CameraSeiOffset = 0;
        bool UnitAudioFound = false;
        bool UnitVideoFound = false;
        bool GpBlockSkipped = false;
        quint64 RunLength = 0;
        quint64 ProgressBytes = 0;
        bool VideoLogged = false;
        bool runHasSlice = false;
        uchar lastUnitBytes[5] = {0, 0, 0, 0, 0};
        bool AudFound = false;
        quint32 JpegSkip = 5000;
        quint32 JpegFrameCount = 0;
        // Wider than the 32 bits of the line format, so that files above 4 GiB
        // keep their offsets.
        quint64 JpegStart = 0;
        quint64 JpegLength = 0;
        quint64 ZeroRunStart = 0;
        quint32 ZeroRunLength = 0;
        // What the sound sample description and chunk table (of the file or
        // the sample) say: bytes per frame, and the chunk sizes in frames (their
        // common divisor and the largest). 0 when not known.
        quint32 pcmBytesPerFrame = 0;
        quint32 pcmChunkFramesGcd = 0;
        quint32 pcmChunkFramesMax = 0;
        quint64 VideoSampleCount = 0;
        quint64 SoundSampleCount = 0;
        quint64 VideoChunkCount = 0;
        quint64 fileTypeSize = 0;
        quint64 mvhdTimescaleAt = 0;
        quint64 mvhdDurationAt = 0;
        quint64 mvhdNextTrackAt = 0;
        quint64 videoTrackDuration = 0;
        quint64 soundTrackDuration = 0; // in the video time scale
        bool videoStsdWritten = false;
        bool soundKept = true; // sound samples are copied and described
        // The own header's edit lists (picture, sound) and movie time scale;
        // where the first copied sample of each kind lies.
        MovOwnEdits ownEdits[2];
        quint32 ownMovieTimescale = 0;
        quint64 firstCopiedVideo = ~quint64(0);
        quint64 firstCopiedSound = ~quint64(0);
        quint64 movieDuration = 0;
        QString movLogPath;
    };
    MovState Mov;
