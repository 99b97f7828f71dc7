// Program binary cache files as they come back from disk. The first 20 bytes are the key the
// device would look up; the rest is the file.
// Invariants: an accepted file's binary lies inside the file, and writing that binary again
// under the same key and format gives back exactly the file that was accepted.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "Runtime/GfxDevice/opengles/ProgramBinaryCacheGLES.h"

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
    if (size < kProgramDigestLength)
        return 0;
    ProgramBinaryCacheKey key;
    std::memcpy(key.digest, data, kProgramDigestLength);
    const uint8_t* file = data + kProgramDigestLength;
    const size_t fileSize = size - kProgramDigestLength;
    uint32_t format = 0;
    size_t offset = 0, length = 0;
    if (!ReadProgramBinaryCacheFile(file, fileSize, key, &format, &offset, &length))
        return 0;
    Check(offset <= fileSize && length <= fileSize - offset, "the binary lies inside the file");
    const std::vector<uint8_t> again = WriteProgramBinaryCacheFile(key, format, file + offset, length);
    Check(again.size() == fileSize && std::memcmp(again.data(), file, fileSize) == 0,
          "an accepted file is what the writer makes of its binary");
    return 0;
}
