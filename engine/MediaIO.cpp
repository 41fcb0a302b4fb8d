#include "engine/MediaIO.h"

#include "engine/ByteHelpers.h"
#include "engine/EngineGlobals.h"

#include <QDebug>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const uchar* zeroBlock()
{
    static const std::unique_ptr<uchar[]> zeros(new uchar[MediaReader::MaxSpan]());
    return zeros.get();
}

// pread until `count` bytes or the end of the file; returns bytes read, or -1
// when the device reported an error.
ssize_t preadFully(int fd, uchar* dst, size_t count, quint64 offset)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, dst + done, count - done, off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        done += size_t(n);
    }
    return ssize_t(done);
}

// Opens `path` with `flags`, retrying when a signal interrupts; with
// `regularOnly`, anything but a regular file (a folder, a device, a pipe) is
// refused, so that a scan can trust the size. -1 on failure.
int OpenFile(const QString& path, int flags, bool regularOnly, quint64* size = nullptr)
{
    const QByteArray native = path.toLocal8Bit();
    int fd;
    do {
        fd = ::open(native.constData(), flags | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 || !regularOnly)
        return fd;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (size)
        *size = quint64(st.st_size);
    return fd;
}

// `size` bytes at a page boundary, kept in `store`.
uchar* PageAligned(std::unique_ptr<uchar[]>& store, size_t size)
{
    constexpr size_t Page = 4096;
    store.reset(new uchar[size + Page]);
    const quintptr at = quintptr(store.get());
    return store.get() + ((Page - at % Page) % Page);
}

} // namespace

// ---------------------------------------------------------------- MediaReader

MediaReader::MediaReader() = default;

MediaReader::~MediaReader()
{
    close();
}

bool MediaReader::open(const QString& path)
{
    close();
    quint64 size = 0;
    const int fd = OpenFile(path, O_RDONLY, true, &size);
    if (fd < 0)
        return false;
    fd_ = fd;
    size_ = size;
    path_ = path;
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    if (!buffer_)
        buffer_ = PageAligned(bufferStore_, WindowSize + MaxSpan);
    if (!peekBuffer_)
        peekBuffer_ = PageAligned(peekStore_, PeekSize + PeekSize / 2);
    winStart_ = 0;
    winValid_ = 0;
    peekStart_ = 0;
    peekValid_ = 0;
    readAhead_ = JumpRead;
    peekRun_ = 0;
    sideLast_ = false;
    mainIdle_ = 0;
    bytesRead_ = 0;
    readErrorReported_ = false;
    return true;
}

void MediaReader::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
    path_.clear();
    winStart_ = 0;
    winValid_ = 0;
    peekStart_ = 0;
    peekValid_ = 0;
}

void MediaReader::readRaw(quint64 offset, uchar* dst, size_t count)
{
    // Bytes past the end read as zero; unreadable sectors of failing media too,
    // so that the rest of a recording can still be rescued.
    const size_t inside = offset >= size_ ? 0 : size_t(std::min<quint64>(count, size_ - offset));
    bytesRead_ += inside;
    size_t got = 0;
    if (inside > 0 && fd_ >= 0) {
        const ssize_t n = preadFully(fd_, dst, inside, offset);
        if (n >= 0) {
            got = size_t(n);
        } else {
            if (!readErrorReported_) {
                qWarning() << "Read error in" << path_ << "near offset" << offset
                           << "- unreadable blocks are taken as zeros";
                readErrorReported_ = true;
            }
            const size_t sector = 4096;
            for (size_t at = 0; at < inside; at += sector) {
                const size_t len = std::min(sector, inside - at);
                const ssize_t m = preadFully(fd_, dst + at, len, offset + at);
                if (m < ssize_t(len))
                    std::memset(dst + at + (m > 0 ? size_t(m) : 0), 0, len - (m > 0 ? size_t(m) : 0));
            }
            got = inside;
        }
    }
    if (got < count)
        std::memset(dst + got, 0, count - got);
}

void MediaReader::fill(quint64 offset, size_t count)
{
    // A scan that runs on from the window (or back from its start) gets
    // more bytes each time, up to RunRead; one that jumps (a walk from
    // header to header) gets a few pages, so that the payload it jumps over
    // is never read. Only a view larger than that makes the window larger:
    // a window that stays in the processor's cache costs a third of one
    // that does not, read after read.
    const quint64 end = winStart_ + winValid_;
    const bool on = winValid_ != 0 && offset >= winStart_ && offset <= end + RunOnSlack;
    const bool backOn = winValid_ != 0 && offset < winStart_ && winStart_ - offset <= RunOnSlack;
    readAhead_ = on || backOn ? std::min(readAhead_ * 2, RunRead) : JumpRead;
    // Keep a little of what lies before the offset: some scans look back.
    quint64 back = backOn ? readAhead_ / 2 : on ? 4096 : 512;
    back = std::min(back, offset);
    winStart_ = (offset - back) & ~quint64(PageSize - 1);
    // lead + count stays below WindowSize: lead is at most half of RunRead
    // and a page, count at most MaxSpan.
    const quint64 lead = offset - winStart_;
    // Views larger than a run's read that move on by less than their size
    // (a test over two whole units, a step at a time) would each miss the
    // window and read their whole size again: such a scan reads a few views
    // ahead.
    quint64 ahead = std::max<quint64>(readAhead_, count);
    if (on && count > RunRead)
        ahead = 4 * quint64(count);
    const size_t wanted = size_t(std::min<quint64>({lead + ahead, WindowSize, size_ - winStart_}));
    readRaw(winStart_, buffer_, wanted);
    // A window that reaches the end of the file may be viewed into the zero
    // padding behind it; a view starts inside the file and spans at most
    // MaxSpan, so that much padding is enough (a small file costs no
    // zeroing of the whole buffer).
    if (winStart_ + wanted >= size_) {
        std::memset(buffer_ + wanted, 0, MaxSpan);
        winValid_ = wanted + MaxSpan;
    } else {
        winValid_ = wanted;
    }
}

void MediaReader::fillPeek(quint64 offset, size_t count)
{
    const quint64 back = std::min<quint64>(offset, 512);
    peekStart_ = (offset - back) & ~quint64(PageSize - 1);
    const quint64 lead = offset - peekStart_;
    const size_t wanted =
        size_t(std::min<quint64>({lead + std::max<quint64>(count, PeekRead), PeekSize, size_ - peekStart_}));
    readRaw(peekStart_, peekBuffer_, wanted);
    if (peekStart_ + wanted >= size_) {
        std::memset(peekBuffer_ + wanted, 0, PeekSize / 2);
        peekValid_ = wanted + PeekSize / 2;
    } else {
        peekValid_ = wanted;
    }
}

const uchar* MediaReader::span(quint64 offset, size_t count)
{
    Q_ASSERT(count <= MaxSpan);
    if (count > MaxSpan)
        count = MaxSpan;
    if (fd_ < 0 || offset >= size_)
        return zeroBlock();
    if (offset >= winStart_ && offset - winStart_ + count <= winValid_) {
        noteMainUsed();
        return buffer_ + (offset - winStart_);
    }
    if (offset >= peekStart_ && offset - peekStart_ + count <= peekValid_) {
        sideLast_ = true;
        return peekBuffer_ + (offset - peekStart_);
    }
    // A miss. The main window moves when the read continues from it (a scan
    // running on) or is large. While it serves a scan that runs on, a small
    // read elsewhere (a follower test at a length read from the data) goes
    // to the side window, unless the scan moved: two side refills in a row
    // that each run on from the last, or two without a look at the main
    // window in between. A walk that jumps from header to header keeps both
    // windows small and refills the one it used longer ago.
    const bool small = count <= PeekSize / 2;
    const bool mainScans = readAhead_ > JumpRead;
    const quint64 reach = mainScans ? PeekSize : RunOnSlack;
    const bool aheadOfMain = winValid_ != 0 && offset >= winStart_ && offset - winStart_ <= winValid_ + reach;
    if (small && winValid_ != 0 && !aheadOfMain) {
        const bool runsOnFromPeek = peekValid_ != 0 && offset >= peekStart_ + peekValid_ / 2
                                    && offset - peekStart_ <= peekValid_ + PeekSize;
        peekRun_ = runsOnFromPeek ? peekRun_ + 1 : 0;
        if (mainScans ? peekRun_ < 2 && mainIdle_ < 2 : !sideLast_) {
            fillPeek(offset, count);
            sideLast_ = true;
            mainIdle_ = quint8(std::min(mainIdle_ + 1, 2));
            return peekBuffer_ + (offset - peekStart_);
        }
    }
    peekRun_ = 0;
    fill(offset, count);
    noteMainUsed();
    return buffer_ + (offset - winStart_);
}

size_t MediaReader::readAt(quint64 offset, void* dst, size_t count)
{
    uchar* out = static_cast<uchar*>(dst);
    const size_t inside = (fd_ < 0 || offset >= size_) ? 0 : size_t(std::min<quint64>(count, size_ - offset));
    if (count <= MaxSpan) {
        std::memcpy(out, span(offset, count), count);
    } else {
        readRaw(offset, out, count);
    }
    return inside;
}

size_t MediaReader::peek(quint64 offset, void* dst, size_t count)
{
    uchar* out = static_cast<uchar*>(dst);
    const size_t inside = (fd_ < 0 || offset >= size_) ? 0 : size_t(std::min<quint64>(count, size_ - offset));
    if (offset >= winStart_ && offset - winStart_ + count <= winValid_)
        std::memcpy(out, buffer_ + (offset - winStart_), count);
    else if (count <= PeekSize / 2)
        std::memcpy(out, span(offset, count), count);
    else
        readRaw(offset, out, count);
    return inside;
}

size_t MediaReader::readThrough(quint64 offset, void* dst, size_t count)
{
    uchar* out = static_cast<uchar*>(dst);
    const size_t inside = (fd_ < 0 || offset >= size_) ? 0 : size_t(std::min<quint64>(count, size_ - offset));
    if (offset >= winStart_ && offset - winStart_ + count <= winValid_)
        std::memcpy(out, buffer_ + (offset - winStart_), count);
    else if (offset >= peekStart_ && offset - peekStart_ + count <= peekValid_)
        std::memcpy(out, peekBuffer_ + (offset - peekStart_), count);
    else
        readRaw(offset, out, count);
    return inside;
}

quint16 MediaReader::be16At(quint64 offset) { return ReadBE16(span(offset, 2)); }
quint16 MediaReader::le16At(quint64 offset) { return ReadLE16(span(offset, 2)); }
quint32 MediaReader::be32At(quint64 offset) { return ReadBE32(span(offset, 4)); }
quint32 MediaReader::le32At(quint64 offset) { return ReadLE32(span(offset, 4)); }
quint64 MediaReader::be64At(quint64 offset) { return ReadBE64(span(offset, 8)); }
quint64 MediaReader::le64At(quint64 offset) { return ReadLE64(span(offset, 8)); }

qint64 MediaReader::find(const void* pattern, size_t len, quint64 from, quint64 to)
{
    if (len == 0 || len > MaxSpan / 2 || from >= to)
        return -1;
    const uchar* pat = static_cast<const uchar*>(pattern);
    // Small views keep the window small (see fill); a longer pattern needs
    // room for its tail.
    const size_t chunk = std::max<size_t>(32 * 1024, len);
    quint64 pos = from;
    while (pos < to) {
        if (AbortRequested.load(std::memory_order_relaxed))
            return -1;
        // Candidates pos .. pos+starts-1; the view also holds their tails.
        const size_t starts = size_t(std::min<quint64>(chunk, to - pos));
        const uchar* view = span(pos, starts + len - 1);
        const void* hit = memmem(view, starts + len - 1, pat, len);
        if (hit)
            return qint64(pos + quint64(static_cast<const uchar*>(hit) - view));
        pos += starts;
    }
    return -1;
}

// ---------------------------------------------------------------- MediaWriter

MediaWriter::MediaWriter() = default;

MediaWriter::~MediaWriter()
{
    close();
}

bool MediaWriter::create(const QString& path)
{
    close();
    const int fd = OpenFile(path, O_RDWR | O_CREAT | O_TRUNC, false);
    if (fd < 0)
        return false;
    fd_ = fd;
    path_ = path;
    if (!buffer_)
        buffer_ = PageAligned(bufferStore_, BufferSize + 4096);
    bufStart_ = bufLen_ = 0;
    pos_ = end_ = 0;
    failed_ = false;
    kernelCopy_ = true;
    writebackFrom_ = 0;
    return true;
}

bool MediaWriter::openForUpdate(const QString& path)
{
    close();
    quint64 size = 0;
    const int fd = OpenFile(path, O_RDWR, true, &size);
    if (fd < 0)
        return false;
    fd_ = fd;
    path_ = path;
    if (!buffer_)
        buffer_ = PageAligned(bufferStore_, BufferSize + 4096);
    bufStart_ = bufLen_ = 0;
    pos_ = 0;
    end_ = size;
    failed_ = false;
    kernelCopy_ = true;
    writebackFrom_ = 0;
    return true;
}

bool MediaWriter::close()
{
    if (fd_ < 0)
        return !failed_;
    flush();
    if (::close(fd_) != 0)
        failed_ = true;
    fd_ = -1;
    return !failed_;
}

bool MediaWriter::pwriteAll(quint64 offset, const uchar* data, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::pwrite(fd_, data, length, off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failed_ = true;
            return false;
        }
        data += n;
        offset += quint64(n);
        length -= size_t(n);
    }
    return true;
}

bool MediaWriter::flush()
{
    if (fd_ < 0 || bufLen_ == 0)
        return !failed_;
    const bool ok = pwriteAll(bufStart_, buffer_ + skew_, bufLen_);
    bufLen_ = 0;
    startWriteback();
    return ok;
}

quint64 MediaWriter::copyFromFile(MediaReader& source, quint64 offset, quint64 length)
{
    if (!kernelCopy_ || fd_ < 0 || failed_ || source.fd_ < 0 || !flush())
        return 0;
    loff_t in = loff_t(offset);
    loff_t out = loff_t(pos_);
    quint64 done = 0;
    while (done < length) {
        const ssize_t n = ::copy_file_range(source.fd_, &in, fd_, &out, size_t(length - done), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Not supported between these files (or the source ended early):
            // the buffered copy takes over and shows any real error.
            if (n < 0 && done == 0)
                kernelCopy_ = false;
            break;
        }
        done += quint64(n);
    }
    pos_ += done;
    end_ = std::max(end_, pos_);
    startWriteback();
    return done;
}

void MediaWriter::startWriteback()
{
    // A repaired file is gigabytes: its pages go to the disk while the rest
    // is written, instead of all of them waiting for the end.
    constexpr quint64 Step = quint64(16) << 20;
    if (end_ < writebackFrom_ + Step)
        return;
    ::sync_file_range(fd_, off_t(writebackFrom_), off_t(end_ - writebackFrom_), SYNC_FILE_RANGE_WRITE);
    writebackFrom_ = end_;
}

bool MediaWriter::write(const void* data, size_t length)
{
    if (fd_ < 0) {
        failed_ = true;
        return false;
    }
    const uchar* p = static_cast<const uchar*>(data);
    if (bufLen_ > 0 && bufStart_ + bufLen_ != pos_)
        flush();
    if (bufLen_ == 0) {
        bufStart_ = pos_;
        skew_ = size_t(pos_ % 4096);
    }
    if (bufLen_ + length > BufferSize) {
        flush();
        bufStart_ = pos_;
        skew_ = size_t(pos_ % 4096);
        if (length >= BufferSize) {
            const bool ok = pwriteAll(pos_, p, length);
            pos_ += length;
            end_ = std::max(end_, pos_);
            return ok;
        }
    }
    std::memcpy(buffer_ + skew_ + bufLen_, p, length);
    bufLen_ += length;
    pos_ += length;
    end_ = std::max(end_, pos_);
    return !failed_;
}

bool MediaWriter::writeZeros(quint64 length)
{
    static const uchar zeros[4096] = {};
    while (length > 0) {
        const size_t n = size_t(std::min<quint64>(length, sizeof zeros));
        if (!write(zeros, n))
            return false;
        length -= n;
    }
    return true;
}

bool MediaWriter::writeBE16(quint16 v) { uchar b[2]; WriteBE16(b, v); return write(b, 2); }
bool MediaWriter::writeBE32(quint32 v) { uchar b[4]; WriteBE32(b, v); return write(b, 4); }
bool MediaWriter::writeBE64(quint64 v) { uchar b[8]; WriteBE64(b, v); return write(b, 8); }
bool MediaWriter::writeLE16(quint16 v) { uchar b[2]; WriteLE16(b, v); return write(b, 2); }
bool MediaWriter::writeLE32(quint32 v) { uchar b[4]; WriteLE32(b, v); return write(b, 4); }
bool MediaWriter::writeLE64(quint64 v) { uchar b[8]; WriteLE64(b, v); return write(b, 8); }

bool MediaWriter::writeAt(quint64 offset, const void* data, size_t length)
{
    if (fd_ < 0) {
        failed_ = true;
        return false;
    }
    flush();
    const bool ok = pwriteAll(offset, static_cast<const uchar*>(data), length);
    end_ = std::max(end_, offset + length);
    return ok;
}

bool MediaWriter::patchBE32(quint64 offset, quint32 v) { uchar b[4]; WriteBE32(b, v); return writeAt(offset, b, 4); }
bool MediaWriter::patchLE32(quint64 offset, quint32 v) { uchar b[4]; WriteLE32(b, v); return writeAt(offset, b, 4); }
bool MediaWriter::patchBE64(quint64 offset, quint64 v) { uchar b[8]; WriteBE64(b, v); return writeAt(offset, b, 8); }
bool MediaWriter::patchLE64(quint64 offset, quint64 v) { uchar b[8]; WriteLE64(b, v); return writeAt(offset, b, 8); }

bool MediaWriter::seek(quint64 offset)
{
    if (fd_ < 0)
        return false;
    flush();
    pos_ = offset;
    return true;
}

quint64 MediaWriter::size() const
{
    return end_;
}

size_t MediaWriter::readAt(quint64 offset, void* dst, size_t count)
{
    uchar* out = static_cast<uchar*>(dst);
    if (fd_ < 0) {
        std::memset(out, 0, count);
        return 0;
    }
    flush();
    const ssize_t n = preadFully(fd_, out, count, offset);
    const size_t got = n > 0 ? size_t(n) : 0;
    if (got < count)
        std::memset(out + got, 0, count - got);
    return got;
}

// ---------------------------------------------------------------- copies

quint64 CopyRange(MediaReader& source, quint64 offset, quint64 length, MediaWriter& target,
                  const std::function<void(quint64)>& progress)
{
    if (!source.isOpen() || !target.isOpen() || offset >= source.size())
        return 0;
    length = std::min<quint64>(length, source.size() - offset);
    // Large ranges go file to file inside the kernel, small ones through the
    // reader's window; both in blocks small enough to see a stop request and
    // report progress soon.
    constexpr quint64 KernelCopyMin = quint64(64) << 10;
    constexpr quint64 KernelCopyBlock = MediaReader::MaxSpan;
    quint64 done = 0;
    while (done < length) {
        if (AbortRequested.load(std::memory_order_relaxed))
            break;
        if (length - done >= KernelCopyMin) {
            const quint64 n = target.copyFromFile(source, offset + done, std::min(KernelCopyBlock, length - done));
            if (n > 0) {
                done += n;
                if (progress)
                    progress(done);
                continue;
            }
        }
        const size_t block = size_t(std::min<quint64>(MediaReader::MaxSpan, length - done));
        if (!target.write(source.span(offset + done, block), block))
            break;
        done += block;
        if (progress)
            progress(done);
    }
    return done;
}

void CopyRunWhole(MediaReader& source, quint64 offset, quint64 length, MediaWriter& target)
{
    quint64 done = CopyRange(source, offset, length, target);
    while (done < length && !target.failed()) {
        const size_t n = size_t(std::min<quint64>(MediaReader::MaxSpan, length - done));
        if (!target.write(source.span(offset + done, n), n))
            break;
        done += n;
    }
}

void RangeCopier::add(quint64 offset, quint64 length)
{
    if (length == 0)
        return;
    // A run is copied once it is long, so that progress shown per range is
    // never far ahead of the bytes really written.
    constexpr quint64 LongRun = quint64(16) << 20;
    if (length_ > 0 && start_ + length_ == offset && length_ < LongRun) {
        length_ += length;
        return;
    }
    finish();
    start_ = offset;
    length_ = length;
}

bool RangeCopier::finish()
{
    if (length_ > 0) {
        const quint64 copied = CopyRange(source_, start_, length_, target_);
        if (AbortRequested.load(std::memory_order_relaxed))
            ok_ = false;
        else if (copied < length_ && !target_.writeZeros(length_ - copied))
            ok_ = false;
        length_ = 0;
    }
    return ok_ && !target_.failed();
}

quint64 CopyFileRange(MediaReader& source, MediaWriter& target, quint64 length, quint64 offset)
{
    const quint64 copied = CopyRange(source, offset, length, target);
    target.close();
    source.close();
    return copied;
}
