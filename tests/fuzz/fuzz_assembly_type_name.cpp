// Arbitrary bytes as the stored type name of an event's argument cache, tidied as after a
// read. Invariants: the name never grows, a name without the removed parts stays as it is,
// and a long name is handled in linear time (the fuzzer's timeout catches blow-ups).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include "ScriptAPI/Events.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const std::string tidy = OrvexEngine::Events::TidiedAssemblyTypeName(name);
    Check(tidy.size() <= name.size(), "tidying never adds text");
    if (name.find(", Version=") == std::string_view::npos && name.find(", Culture=") == std::string_view::npos &&
        name.find(", PublicKeyToken=") == std::string_view::npos)
        Check(tidy == name, "a name without the parts is kept");
    return 0;
}
