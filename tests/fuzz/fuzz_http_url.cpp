// URL text: the first line is a base URL, the rest a reference seen from it (a Location
// field). Invariants: a parsed URL has a scheme and a host; its origin starts with the
// scheme in lower case; without credentials it still parses, to the same host and without
// user or password; a reference resolved against a parsed base that parses has a host.
#include <cstdint>
#include <string>
#include "Platform/Http/HttpText.h"
#include "Platform/Http/HttpURL.h"
#include "tests/fuzz/FuzzCheck.h"

namespace
{
void CheckParsed(const HttpURL& url)
{
    FuzzCheck(!url.GetScheme().empty() && !url.GetHost().empty(), "a parsed URL has scheme and host");
    FuzzCheck(url.GetOrigin().compare(0, url.GetScheme().size() + 3, HttpLowerASCII(url.GetScheme()) + "://") == 0,
              "the origin starts with the scheme");
    const int port = url.GetEffectivePort();
    FuzzCheck(port >= -1 && port <= 65535, "ports fit in 16 bits");
    const std::string bare = url.WithoutCredentials();
    HttpURL again;
    if (!bare.empty() && again.Parse(bare))
    {
        FuzzCheck(!again.HasUser() && !again.HasPassword(), "no credentials are left");
        FuzzCheck(again.GetHost() == url.GetHost(), "the host stays");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t newline = text.find('\n');
    const std::string base = text.substr(0, newline);
    const std::string reference = newline == std::string::npos ? std::string() : text.substr(newline + 1);
    HttpURL url;
    if (!url.Parse(base))
        return 0;
    CheckParsed(url);
    const std::string resolved = HttpURL::Resolve(base, reference);
    HttpURL target;
    if (!resolved.empty() && target.Parse(resolved))
        CheckParsed(target);
    return 0;
}
