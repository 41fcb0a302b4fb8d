// MPEG program stream: members and functions of ThreadVideoRepair.
// Included inside the class body of ThreadVideoRepair; not a standalone header.
private:
    // Probes the damaged file for PES packets, then searches the headers in
    // the sample (advance repair) or in the file itself. True when an output
    // was written.
    bool RepairMpeg(QString fileName);
    // Header search in `source`, then the writer. True when an output was
    // written.
    bool RepairMpegFile(bool hasPes, MediaReader& source, quint64 sourceSize);
    // Writes the output from InputStream and the headers found. False when
    // nothing usable could be written.
    bool WriteMpeg(bool hasPes, bool shortSequenceHeader, bool longSequenceHeader);
    // Copies `in` from `from` to its end into OutputStream, each packet as it
    // is, except that a packet whose length runs over where the stream
    // resumes gets the length that ends it there. False when the copy fails.
    bool CopyMpegPackets(MediaReader& in, quint64 from);
    // Where a sequence header of Mpeg.sequenceHeader's length would begin
    // right before the group of pictures at `gop`, when a start code of
    // another kind lies there (the header's own code damaged); -1 otherwise.
    qint64 DamagedSequenceHeaderBefore(MediaReader& in, quint64 from, quint64 gop);

    // What the header search hands to the writer; reset for every file and
    // once the writer has used it.
    struct MpegState
    {
        uchar systemFields[6] = {}; // rate bound .. packet rate restriction
        bool systemHeaderFound = false;
        // The accepted sequence header with the extension and user-data
        // units that follow it, as the source carries them (a few hundred
        // bytes at most).
        QByteArray sequenceHeader;
    };
    MpegState Mpeg;
