// Arbitrary bytes as a downloaded more-games package. Invariants: unpacking never crashes;
// a refused package leaves no folder; an accepted one holds "index.html" and nothing was
// written outside its folder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "Services/iOS/MoreGamesManager/MoreGamesPackage.h"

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

const std::string& Scratch()
{
    // Never destroyed: the exit handler below still reads it.
    static const std::string* const folder = [] {
        auto* made = new std::string(std::filesystem::temp_directory_path().string() + "/fuzz-more-games-" +
                                     std::to_string(getpid()));
        std::filesystem::create_directories(*made + "/box");
        // A replay or a clean run leaves nothing behind; a crash keeps it for the report.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Scratch(), ignored);
        });
        return made;
    }();
    return *folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string box = Scratch() + "/box";
    const std::string target = box + "/mg";
    std::string error;
    const MoreGamesUnpackResult result = UnpackMoreGamesPackage(data, size, target, &error);
    if (result == MoreGamesUnpackResult::kUnpacked)
        Check(std::filesystem::is_regular_file(target + "/index.html"), "an accepted package has its page");
    else
        Check(!std::filesystem::exists(target), "a refused package leaves nothing");
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(box))
    {
        Check(entry.path().filename() == "mg", "nothing is written beside the page's folder");
        ++entries;
    }
    Check(entries <= 1, "one folder at most");
    std::filesystem::remove_all(target);
    return 0;
}
