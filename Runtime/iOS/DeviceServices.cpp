#include "Runtime/iOS/DeviceServices.h"
#include "Platform/Http/HttpURL.h"
#include "Platform/Posix/Md5Digest.h"
#include "Runtime/Core/Logging/LogAssert.h"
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
    const bool valid = url != nullptr && parsed.Parse(url);
    OpenedURLs().push_back(valid ? std::string(url) : std::string());
    // This host has no browser to hand the address to: the line is what is seen of it. A
    // query or credentials may carry an account's values, so only the page is named.
    if (valid)
        LogPrintf("OrvexPlayer: OpenURL %s://%s%s (no browser on this host)\n", parsed.GetScheme().c_str(),
                  parsed.GetHost().c_str(), parsed.GetPath().c_str());
}

const std::vector<std::string>& GetOpenedURLs()
{
    return OpenedURLs();
}

void ClearOpenedURLs()
{
    OpenedURLs().clear();
}


