// Arbitrary text as a composite format (as language tables hand it to the API's formatting),
// with up to four arguments drawn from the input. Invariants: the call answers a string or
// raises FormatException, nothing else; text without braces comes back unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingRuntime.h"
#include "ScriptAPI/OrvexString.h"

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

// One argument of a kind the first byte picks, its value from the next eight.
ScriptValue ArgumentOf(const uint8_t* data)
{
    uint64_t bits;
    std::memcpy(&bits, data + 1, sizeof(bits));
    switch (data[0] % 6)
    {
    case 0: return ScriptValue(int32_t(bits));
    case 1: return ScriptValue(int64_t(bits));
    case 2: { float value; std::memcpy(&value, &bits, sizeof(value)); return ScriptValue(value); }
    case 3: { double value; std::memcpy(&value, &bits, sizeof(value)); return ScriptValue(value); }
    case 4: return ScriptValue(bool(bits & 1));
    default: return ScriptValue(std::string(reinterpret_cast<const char*>(data + 1), 8).c_str());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegisterScriptingRuntimeClasses();
    if (size == 0)
        return 0;
    const size_t count = data[0] % 5;
    size_t used = 1;
    ScriptArray<Ref<ScriptingObject>> args = ScriptArray<Ref<ScriptingObject>>::New(int32_t(count));
    for (size_t i = 0; i < count && used + 9 <= size; ++i, used += 9)
        args.Set(int32_t(i), BoxScriptValue(ArgumentOf(data + used)));
    const std::string format(reinterpret_cast<const char*>(data + used), size - used);
    const ScriptString fmt(format);
    try
    {
        const ScriptString text = OrvexEngine::OrvexString::Format(fmt, args);
        Check(!text.IsNull(), "a formatted text is never null");
        if (format.find_first_of("{}") == std::string::npos)
            Check(text == fmt, "text without items is kept");
    }
    catch (const FormatException&)
    {
    }
    return 0;
}
