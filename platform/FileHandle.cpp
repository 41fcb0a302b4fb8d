#include "platform/FileHandle.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

FileHandle CreateAlways(const QString& path)
{
    const QByteArray native = path.toLocal8Bit();
    int fd;
    do {
        fd = ::open(native.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? InvalidFileHandle : fd;
}

bool WriteAll(FileHandle handle, const void* data, size_t length)
{
    if (handle == InvalidFileHandle)
        return false;
    const char* p = static_cast<const char*>(data);
    while (length > 0) {
        const ssize_t n = ::write(handle, p, length);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        length -= size_t(n);
    }
    return true;
}

void CloseFileHandle(FileHandle handle)
{
    if (handle != InvalidFileHandle)
        ::close(handle);
}

} // namespace platform
