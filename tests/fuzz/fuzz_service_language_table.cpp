// A language table's text as a table file holds it. Invariants: reading never fails, keys are
// unique and come from entry lines, and a text without backslashes converts to itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include "Services/Managed/Core/LanguageTable.h"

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
    const std::string text(reinterpret_cast<const char*>(data), size);
    const kvinternal::LanguageTableText table = kvinternal::ParseLanguageTable(text);
    std::set<std::string> keys;
    for (const auto& entry : table.entries)
    {
        Check(keys.insert(entry.first).second, "a key is kept once");
        Check(entry.first.find('\n') == std::string::npos, "a key stays on its line");
    }
    std::string converted;
    if (text.find('\\') == std::string::npos)
    {
        Check(kvinternal::ConvertLanguageEscapes(text, converted), "plain text converts");
        Check(converted == text, "plain text converts to itself");
    }
    else
        kvinternal::ConvertLanguageEscapes(text, converted);
    return 0;
}
