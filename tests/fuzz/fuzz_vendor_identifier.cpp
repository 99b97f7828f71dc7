// Arbitrary bytes as the vendor identifier file. Invariants: the answer is always an
// upper-case 36-character UUID; a file whose first line is one (in any case) keeps it; any
// other file is replaced by the new answer, which the next read gives back.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <uuid/uuid.h>
#include "Runtime/iOS/DeviceInfo.h"
#include "tests/fuzz/FuzzCheck.h"

namespace
{
std::string ScratchFolder()
{
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    const std::string folder = std::string(base) + "/orvex-fuzz-vendor-" + std::to_string(getpid());
    mkdir(folder.c_str(), 0700);
    return folder;
}

bool IsUpperUuid(const std::string& text)
{
    uuid_t parsed;
    if (text.size() != 36 || uuid_parse(text.c_str(), parsed) != 0)
        return false;
    for (char c : text)
        if (std::islower(static_cast<unsigned char>(c)))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = ScratchFolder();
    const std::string path = folder + "/VendorIdentifier";
    FILE* file = std::fopen(path.c_str(), "wb");
    FuzzCheck(file != nullptr, "scratch file");
    if (size != 0)
        FuzzCheck(std::fwrite(data, 1, size, file) == size, "scratch write");
    std::fclose(file);

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string firstLine = text.substr(0, text.find('\n'));
    for (char& c : firstLine)
        c = char(std::toupper(static_cast<unsigned char>(c)));

    const std::string answer = LoadOrCreateVendorIdentifier(folder);
    FuzzCheck(IsUpperUuid(answer), "the answer is an upper-case UUID");
    if (IsUpperUuid(firstLine))
        FuzzCheck(answer == firstLine, "a stored identifier is kept");
    FuzzCheck(LoadOrCreateVendorIdentifier(folder) == answer, "the answer is stored for the next read");
    std::remove(path.c_str());
    return 0;
}
