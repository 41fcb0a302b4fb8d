// QuickTime/MP4 family: members and functions of ThreadVideoRepair.
// Included inside the class body of ThreadVideoRepair; not a standalone header.
private:
    // Finds and analyses the damaged file's movie header (InputStream); sets
    // RepairSucceeded when one is found.
    void SearchMoov();
    // Finds and analyses the sample's movie header (SampleStream).
    void SearchReferenceMoov();
    void ScanSamples3gp();
    void ScanSamplesJpeg();
    void ScanSamplesPcm();
    void ScanSamplesDefault();
    void RebuildMov(QString logPath);
