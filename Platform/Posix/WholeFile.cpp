#include "Platform/Posix/WholeFile.h"
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool ReadWholeFile(const std::string& path, std::string* content, int* error)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        *error = errno;
        return false;
    }
    content->clear();
    char buffer[16384];
    for (;;)
    {
        ssize_t count = ::read(fd, buffer, sizeof(buffer));
        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            *error = errno;
            ::close(fd);
            return false;
        }
        if (count == 0)
            break;
        content->append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return true;
}
