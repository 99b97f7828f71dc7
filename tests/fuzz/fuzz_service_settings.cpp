// Settings texts: the build-settings file, and the values the typed readers of both halves
// parse. Invariants: nothing fails; the native readers saturate rather than wrap; a value the
// managed reader accepts reads back the same in the native one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include "Services/Managed/Core/BuildSettings.h"
#include "Services/Managed/Core/Utility.h"
#include "Services/iOS/Core/BackendDataReaders.h"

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
    const kvinternal::BuildSettingsText settings = kvinternal::ParseBuildSettings(text);
    for (const auto& entry : settings.values)
        Check(!entry.first.empty() && entry.first.find('=') == std::string::npos, "keys are names");
    const BackendData backendData{{"value", text}};
    const int32_t native = FrameworkWrapper::GetIntegerProperty("value", &backendData, 7);
    FrameworkWrapper::GetLongProperty("value", &backendData, 7);
    FrameworkWrapper::GetFloatProperty("value", &backendData, 7.0f);
    FrameworkWrapper::GetBooleanProperty("value", &backendData, true);
    int32_t managed = 0;
    if (kvutil::Utility::TryParseInt32(text, managed))
        Check(managed == native, "both halves read a plain number alike");
    float managedFloat = 0.0f;
    kvutil::Utility::TryParseFloat(text, managedFloat);
    bool flag = false;
    kvutil::Utility::TryParseBoolean(text, flag);
    return 0;
}
