#include "Runtime/iOS/DeviceServices.h"
#include "Platform/Http/HttpURL.h"
#include "Platform/Posix/Md5Digest.h"
#include "Runtime/Serialize/WWW.h"

namespace
{
std::vector<std::string>& OpenedURLs()
{
    static std::vector<std::string> urls;
    return urls;
}
} // namespace

bool ComputeMD5(const void* data, size_t length, uint8_t out[16])
{
    ComputeMd5Digest(data, length, out);
    return true;
}

void OpenURL(const char* url)
{
    HttpURL parsed;
    OpenedURLs().push_back(url != nullptr && parsed.Parse(url) ? std::string(url) : std::string());
}

const std::vector<std::string>& GetOpenedURLs()
{
    return OpenedURLs();
}

void ClearOpenedURLs()
{
    OpenedURLs().clear();
}


