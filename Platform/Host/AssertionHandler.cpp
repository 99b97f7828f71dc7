#include "Platform/Host/AssertionHandler.h"
#include <atomic>
#include <cstdio>

namespace
{
std::atomic<int> gFailures{0};
}

void HostAssertionFailure(const char* text)
{
    ++gFailures;
    std::fprintf(stderr, "Assertion failure: %s\n", text != nullptr ? text : "");
    std::fflush(stderr);
}

int HostAssertionFailureCount()
{
    return gFailures.load();
}
