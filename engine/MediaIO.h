#pragma once
// The engine's one way of reading and writing media files.
//
// MediaReader keeps a large window of the file in memory so that the scans,
// which look at a few bytes at nearly every position, cost a memory access
// instead of a seek and a read. Every read returns exactly what a seek plus a
// zero-filled read would: bytes past the end of the file read as zero.
// MediaWriter buffers appends and patches placeholders in place.
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>

class MediaReader
{
public:
    static constexpr size_t WindowSize = size_t(4) << 20; // the most bytes one refill reads
    static constexpr size_t MaxSpan = size_t(1) << 20;    // largest contiguous view
    static constexpr size_t PeekSize = size_t(64) << 10;  // the side window of far, small reads

    MediaReader();
    ~MediaReader();
    MediaReader(const MediaReader&) = delete;
    MediaReader& operator=(const MediaReader&) = delete;

    // Read-only; the file is never written through a reader.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    quint64 size() const { return size_; }
    const QString& path() const { return path_; }

    // A view of `count` bytes (at most MaxSpan) at `offset`, zero past the end.
    // Valid until the next call on this reader.
    const uchar* span(quint64 offset, size_t count);

    // Copies `count` bytes at `offset` into `dst`, zero past the end. Returns
    // how many of them lay inside the file.
    size_t readAt(quint64 offset, void* dst, size_t count);

    // readAt for a few bytes far from where a scan works: read straight from
    // the file, the window stays where it is.
    size_t peek(quint64 offset, void* dst, size_t count);

    // readAt for a few bytes that must move neither window (a header that an
    // index names, checked at a place no scan is going): copied from a
    // window that holds them, else read straight from the file.
    size_t readThrough(quint64 offset, void* dst, size_t count);

    uchar byteAt(quint64 offset)
    {
        if (offset >= winStart_ && offset - winStart_ < winValid_) {
            noteMainUsed();
            return buffer_[offset - winStart_];
        }
        return *span(offset, 1);
    }
    quint16 be16At(quint64 offset);
    quint16 le16At(quint64 offset);
    quint32 be32At(quint64 offset);
    quint32 le32At(quint64 offset);
    quint64 be64At(quint64 offset);
    quint64 le64At(quint64 offset);

    // Bytes read from the file so far (for measurements).
    quint64 bytesRead() const { return bytesRead_; }

    // First offset o with from <= o < to at which the bytes o .. o+len-1 equal
    // `pattern` (len at most MaxSpan / 2); -1 when there is none.
    qint64 find(const void* pattern, size_t len, quint64 from, quint64 to);

private:
    friend class MediaWriter; // its in-kernel copy reads the file directly

    // Bytes a refill after a jump reads, how far past the window a read
    // still counts as running on, and the side window's refill.
    static constexpr size_t JumpRead = size_t(16) << 10;
    static constexpr size_t RunRead = size_t(64) << 10;
    static constexpr quint64 RunOnSlack = quint64(8) << 10;
    static constexpr size_t PeekRead = size_t(16) << 10;
    static constexpr quint64 PageSize = 4096;

    void fill(quint64 offset, size_t count);
    void noteMainUsed()
    {
        sideLast_ = false;
        mainIdle_ = 0;
    }
    void fillPeek(quint64 offset, size_t count);
    void readRaw(quint64 offset, uchar* dst, size_t count);

    int fd_ = -1;
    quint64 size_ = 0;
    QString path_;
    // The windows start at page boundaries of the file and of memory alike:
    // the kernel copies into memory that shares the file's alignment at a
    // fraction of the cost of memory that does not.
    std::unique_ptr<uchar[]> bufferStore_;
    uchar* buffer_ = nullptr; // WindowSize + MaxSpan bytes
    quint64 winStart_ = 0;
    quint64 winValid_ = 0; // bytes from winStart_ that a view may cover
    size_t readAhead_ = JumpRead; // grows while a scan runs on
    // A small second window for reads far from where the scan works (a
    // follower test at a length read from the data, say), so that they do
    // not drag the main window away and back again.
    std::unique_ptr<uchar[]> peekStore_;
    uchar* peekBuffer_ = nullptr; // PeekSize + PeekSize / 2 bytes
    quint64 peekStart_ = 0;
    quint64 peekValid_ = 0;
    int peekRun_ = 0;
    bool sideLast_ = false; // the side window served the last read
    quint8 mainIdle_ = 0;   // side refills since the main window was last read
    quint64 bytesRead_ = 0;
    bool readErrorReported_ = false;
};

class MediaWriter
{
public:
    static constexpr size_t BufferSize = size_t(1) << 20;

    MediaWriter();
    ~MediaWriter();
    MediaWriter(const MediaWriter&) = delete;
    MediaWriter& operator=(const MediaWriter&) = delete;

    bool create(const QString& path);        // create or truncate
    bool openForUpdate(const QString& path); // existing file, position 0
    bool close();                            // false when any write failed
    bool isOpen() const { return fd_ >= 0; }
    bool failed() const { return failed_; }
    const QString& path() const { return path_; }

    bool write(const void* data, size_t length);
    bool writeZeros(quint64 length);
    bool writeByte(uchar b) { return write(&b, 1); }
    bool writeBE16(quint16 v);
    bool writeBE32(quint32 v);
    bool writeBE64(quint64 v);
    bool writeLE16(quint16 v);
    bool writeLE32(quint32 v);
    bool writeLE64(quint64 v);
    bool write(const QByteArray& data) { return write(data.constData(), size_t(data.size())); }

    // Writes at `offset` without moving the current position (placeholders).
    bool writeAt(quint64 offset, const void* data, size_t length);
    bool patchBE32(quint64 offset, quint32 v);
    bool patchLE32(quint64 offset, quint32 v);
    bool patchBE64(quint64 offset, quint64 v);
    bool patchLE64(quint64 offset, quint64 v);

    bool seek(quint64 offset);
    quint64 pos() const { return pos_; }
    quint64 size() const; // the end of everything written so far
    size_t readAt(quint64 offset, void* dst, size_t count);
    bool flush();

    // Appends `length` bytes of `source` from `offset` at the current
    // position without passing them through this process (the kernel copies
    // from file to file). Returns the bytes copied; fewer, down to 0, when
    // the file systems cannot do it, and the caller copies the rest itself.
    quint64 copyFromFile(MediaReader& source, quint64 offset, quint64 length);

private:
    bool pwriteAll(quint64 offset, const uchar* data, size_t length);
    void startWriteback();

    int fd_ = -1;
    QString path_;
    // Appends start in the buffer at their offset's place within a page, so
    // that the kernel copies from memory aligned as the file is.
    std::unique_ptr<uchar[]> bufferStore_;
    uchar* buffer_ = nullptr; // BufferSize + a page
    size_t skew_ = 0;      // where in buffer_ the pending bytes start
    quint64 bufStart_ = 0; // file offset of buffer_[skew_]
    size_t bufLen_ = 0;
    quint64 pos_ = 0;
    quint64 end_ = 0;
    bool failed_ = false;
    bool kernelCopy_ = true; // cleared once the kernel refuses a copy
    quint64 writebackFrom_ = 0; // where the disk writes not yet started begin
};

// Copies `length` bytes of `source` from `offset` to `target` at its current
// position, in blocks of at most MediaReader::MaxSpan, testing AbortRequested
// between blocks. Never copies past the end of the source. Returns the number
// of bytes copied; `progress`, when given, is called after each block with the
// running count.
quint64 CopyRange(MediaReader& source, quint64 offset, quint64 length, MediaWriter& target,
                  const std::function<void(quint64 copied)>& progress = {});

// CopyRange for a run of whole packets whose count a header written after
// it states: where a stop request ends the copy early, the rest of the run is
// written all the same, so that a stopped output holds whole packets.
void CopyRunWhole(MediaReader& source, quint64 offset, quint64 length, MediaWriter& target);

// Appends source ranges to a writer, copying touching ranges as one (the
// samples of a recording mostly follow each other). Bytes that cannot be read
// are written as zeros, so that every later offset in the target stays where
// its tables say.
class RangeCopier
{
public:
    RangeCopier(MediaReader& source, MediaWriter& target) : source_(source), target_(target) {}
    ~RangeCopier() { finish(); }
    RangeCopier(const RangeCopier&) = delete;
    RangeCopier& operator=(const RangeCopier&) = delete;

    void add(quint64 offset, quint64 length);
    // Copies what is still pending; false when a write failed or the copy
    // was stopped.
    bool finish();

private:
    MediaReader& source_;
    MediaWriter& target_;
    quint64 start_ = 0;
    quint64 length_ = 0;
    bool ok_ = true;
};

// CopyRange, then closes `target` and `source`.
quint64 CopyFileRange(MediaReader& source, MediaWriter& target, quint64 length, quint64 offset);
