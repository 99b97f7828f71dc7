// Arbitrary bytes as the user-defaults file. Invariants: a load never crashes; a file that
// loads is written back and loads again to the same keys, types and values; a file that
// does not load leaves the store empty.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include "Platform/Host/UserDefaults.h"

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

std::string ScratchPath(const char* name)
{
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(folder) + "/orvex-fuzz-" + std::to_string(getpid()) + "-" + name;
}

void WriteAll(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr, "scratch file");
    if (size != 0)
        Check(std::fwrite(data, 1, size, file) == size, "scratch write");
    std::fclose(file);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string input = ScratchPath("defaults.txt");
    static const std::string copy = ScratchPath("defaults-copy.txt");
    WriteAll(input, data, size);

    UserDefaults store(input);
    std::string error;
    const bool loaded = store.Load(&error);
    std::remove((input + ".damaged").c_str());
    std::remove(input.c_str());
    if (!loaded)
    {
        Check(store.GetCount() == 0, "a failed load leaves the store empty");
        return 0;
    }

    store.SetFilePath(copy);
    Check(store.Synchronize(&error), "a loaded store can be written");
    UserDefaults again(copy);
    Check(again.Load(&error), "what was written loads");
    std::remove(copy.c_str());
    Check(again.GetKeys() == store.GetKeys(), "same keys");
    for (const std::string& key : store.GetKeys())
    {
        Check(again.GetType(key) == store.GetType(key), "same types");
        std::string a, b;
        int32_t i = 0, j = 0;
        float f = 0.0f, g = 0.0f;
        Check(store.GetString(key, &a) == again.GetString(key, &b) && a == b, "same strings");
        Check(store.GetInteger(key, &i) == again.GetInteger(key, &j) && i == j, "same integers");
        const bool isFloat = store.GetFloat(key, &f);
        Check(isFloat == again.GetFloat(key, &g), "same float presence");
        Check(!isFloat || (f == g || (f != f && g != g)), "same floats");
    }
    return 0;
}
