// Arbitrary bytes as a refused player data file, described for the person who has to mend it.
// Invariants: the description never crashes; a file just written is never called unreadable;
// it is one of the documented kinds; a file shorter than a header is cut short, by its length.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include "Runtime/Serialize/SerializedFileDiagnosis.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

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

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                    "/orvex-fuzz-" + std::to_string(getpid()) + "-mainData";
    FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr, "scratch file");
    if (size != 0)
        Check(std::fwrite(data, 1, size, file) == size, "scratch write");
    std::fclose(file);

    const std::string text = DescribeUnreadableSerializedFile(path);
    std::remove(path.c_str());
    Check(!StartsWith(text, "unreadable ("), "a file just written is readable");
    Check(StartsWith(text, "cut short (") || StartsWith(text, "not a serialized file"), "a documented kind");
    const std::string shorterThanAHeader = "cut short (" + std::to_string(size) +
                                           " bytes, less than the 20 bytes of a serialized file's header)";
    if (size < kSerializedFileHeaderSize)
        Check(text == shorterThanAHeader, "a file shorter than a header is cut short by its length");
    return 0;
}
