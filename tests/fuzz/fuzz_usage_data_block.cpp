// Arbitrary bytes as a stored usage-data block: the first line is the header file "s", the
// rest the events file "e", put in a block folder and loaded as the dispatcher does.
// Invariants: loading never crashes; a loaded block holds the header file whole and is clean;
// an empty header or events file never loads.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include "Runtime/Player/WebService/DataBlock.h"
#include "Runtime/Player/WebService/WebServiceFiles.h"
#include "tests/fuzz/FuzzCheck.h"

namespace
{
const std::string& BlocksFolder()
{
    // Memory-backed when there is one: every input writes two files.
    static const std::string folder = [] {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp");
        std::string path = std::string(base) + "/fuzz_usage_data_block." + std::to_string(getpid());
        DeleteFileOrDirectory(path, true);
        CreateDirectory(path);
        return path;
    }();
    return folder;
}

void Put(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    FuzzCheck(file != nullptr, "cannot make the block's files");
    if (size != 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t headerSize = 0;
    while (headerSize < size && data[headerSize] != '\n')
        ++headerSize;
    const size_t eventsStart = headerSize < size ? headerSize + 1 : size;

    const std::string name = "1700000000.0000abcd";
    const std::string path = BlocksFolder() + "/" + name;
    CreateDirectory(path);
    Put(path + "/s", data, headerSize);
    Put(path + "/e", data + eventsStart, size - eventsStart);

    DataBlock block;
    block.folder = BlocksFolder();
    block.dirty = 1;
    char buffer[37];
    if (DataBlock::Load(block, name, buffer, sizeof(buffer)))
    {
        FuzzCheck(block.header == std::string(reinterpret_cast<const char*>(data), headerSize),
                  "the header is not the header file");
        FuzzCheck(block.dirty == 0, "a loaded block is dirty");
        FuzzCheck(block.name == name, "a loaded block lost its name");
    }
    // An empty header or events file is a damaged block.
    if (headerSize == 0 || eventsStart == size)
        FuzzCheck(block.dirty == 1, "a block with an empty file loaded");
    DataBlock::Reset(block);
    DeleteFileOrDirectory(path, true);
    return 0;
}
