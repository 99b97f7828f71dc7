#include "Runtime/iOS/DeviceInfo.h"
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <uuid/uuid.h>
#include "Platform/Host/SystemVersion.h"
#include "Platform/Posix/AppFolders.h"
#include "Platform/Posix/DurableFile.h"

namespace
{
const char kVendorIdentifierFile[] = "VendorIdentifier";

const char* Keep(const std::string& text)
{
    return text.empty() ? nullptr : strdup(text.c_str());
}

bool IsUuidText(const std::string& text)
{
    uuid_t parsed;
    return text.size() == 36 && uuid_parse(text.c_str(), parsed) == 0;
}

std::string UnameMachine()
{
    struct utsname name;
    if (uname(&name) != 0)
        return std::string();
    return name.machine;
}
} // namespace

std::string LoadOrCreateVendorIdentifier(const std::string& folder)
{
    if (folder.empty())
        return std::string();
    const std::string path = folder + "/" + kVendorIdentifierFile;
    {
        std::ifstream in(path);
        std::string line;
        if (in && std::getline(in, line))
        {
            for (char& c : line)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            if (IsUuidText(line))
                return line;
        }
    }
    // Missing or unreadable as an identifier: a new installation identity.
    uuid_t fresh;
    uuid_generate_random(fresh);
    char text[37];
    uuid_unparse_upper(fresh, text);
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string content = std::string(text) + "\n";
    if (!WriteFileDurably(path, content.data(), content.size(), 0600))
        return std::string();
    return text;
}

const char* GetVendorIdentifier()
{
    static const char* cached = nullptr;
    if (cached == nullptr)
    {
        const char* library = GetLibraryPath();
        cached = Keep(LoadOrCreateVendorIdentifier(library != nullptr ? library : ""));
    }
    return cached;
}

const char* GetDeviceUniqueIdentifier()
{
    static const char* cached = nullptr;
    if (cached == nullptr)
        cached = GetVendorIdentifier();
    return cached;
}

const char* GetSystemName()
{
    return "iOS";
}

const char* GetSystemVersion()
{
    // Follows the host when its version is changed; an earlier answer's text stays valid, so
    // every answer given is kept (a deque never moves its elements).
    static std::deque<std::string>* answers = new std::deque<std::string>;
    const std::string current = GetHostSystemVersion();
    if (current.empty())
        return nullptr;
    if (answers->empty() || answers->back() != current)
        answers->push_back(current);
    return answers->back().c_str();
}

std::string GetOperatingSystemDescription()
{
    const char* name = GetSystemName();
    const char* version = GetSystemVersion();
    return std::string(name != nullptr ? name : "(null)") + " " + (version != nullptr ? version : "(null)");
}

const char* GetDeviceModel()
{
    static const char* cached = nullptr;
    if (cached == nullptr)
        cached = Keep(UnameMachine());
    return cached;
}

std::string GetProcessorArchitectureName()
{
    const std::string machine = UnameMachine();
    return machine.empty() ? "UNKNOWN" : machine;
}

int QueryProcessorCount()
{
    static int cached = -1;
    if (cached < 1)
    {
        const long online = sysconf(_SC_NPROCESSORS_ONLN);
        cached = online > INT_MAX ? INT_MAX : int(online);
    }
    return cached;
}

int GetPhysicalMemoryMB()
{
    static int cached = 0;
    if (cached != 0)
        return cached;
    uint64_t bytes = 0;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0)
    {
        bytes = uint64_t(pages) * uint64_t(pageSize);
    }
    else
    {
        struct sysinfo info;
        if (sysinfo(&info) == 0)
            bytes = uint64_t(info.totalram) * uint64_t(info.mem_unit);
    }
    const uint64_t megabytes = bytes >> 20;
    cached = megabytes > uint64_t(INT_MAX) ? INT_MAX : int(megabytes);
    return cached;
}
