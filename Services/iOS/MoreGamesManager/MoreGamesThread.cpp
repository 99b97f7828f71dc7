#include "Services/iOS/MoreGamesManager/MoreGamesThread.h"
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/Host/UserDefaults.h"
#include "Platform/Posix/DurableFile.h"
#include "Services/iOS/Core/HttpGetSession.h"
#include "Services/iOS/MoreGamesManager/MoreGamesFiles.h"
#include "Services/iOS/MoreGamesManager/MoreGamesPackage.h"

namespace
{
constexpr double kRequestTimeoutSeconds = 60.0;

std::mutex gWorkLock;
std::mutex gCountLock;
std::condition_variable gIdle;
int gRunning = 0;

// The body of a 200 answer, or nothing.
std::optional<std::vector<uint8_t>> FetchSynchronously(const std::string& url)
{
    auto answer = std::make_shared<std::promise<HttpGetAnswer>>();
    std::future<HttpGetAnswer> result = answer->get_future();
    StartUncachedHttpGet(url, kRequestTimeoutSeconds, [answer](const HttpGetAnswer& got) { answer->set_value(got); });
    HttpGetAnswer got = result.get();
    if (got.status != 200)
        return std::nullopt;
    return std::move(got.body);
}

std::string TrimmedText(const std::vector<uint8_t>& bytes)
{
    std::string text(bytes.begin(), bytes.end());
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool Exists(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

// A folder name beside "mg" that nothing else uses.
std::string FreshFolderBeside(const std::string& folder)
{
    for (int attempt = 0;; ++attempt)
    {
        const std::string candidate = folder + ".incoming" + std::to_string(attempt);
        if (!Exists(candidate))
            return candidate;
    }
}
} // namespace

MoreGamesThread::MoreGamesThread(std::string server)
    : m_Server(std::move(server))
{
}

void MoreGamesThread::Start() const
{
    {
        std::lock_guard<std::mutex> guard(gCountLock);
        ++gRunning;
    }
    const auto finished = [] {
        std::lock_guard<std::mutex> guard(gCountLock);
        --gRunning;
        gIdle.notify_all();
    };
    try
    {
        std::thread([work = *this, finished] {
            work.Work();
            finished();
        }).detach();
    }
    catch (const std::system_error&)
    {
        SystemLog("MoreGamesThread: no thread for the page check; the page is not updated");
        finished();
    }
}

void MoreGamesThread::WaitUntilIdle()
{
    std::unique_lock<std::mutex> guard(gCountLock);
    gIdle.wait(guard, [] { return gRunning == 0; });
}

void MoreGamesThread::Work() const
{
    std::lock_guard<std::mutex> one(gWorkLock);
    const std::string folder = MoreGamesFiles::PageFolder();
    std::error_code failure;
    if (!Exists(folder) && !std::filesystem::create_directory(folder, failure))
    {
        SystemLog("Documents path for saving the files does not exist and could not be created.");
        return;
    }

    const std::optional<std::vector<uint8_t>> checksum = FetchSynchronously(m_Server + "/ios.md5");
    if (!checksum)
    {
        SystemLog("Error finding md5. Probably server down.");
        return;
    }
    const std::string remote = TrimmedText(*checksum);
    std::string stored;
    const bool hasStored = GetStandardUserDefaults().GetString(kMoreGamesChecksumDefault, &stored);
    if (hasStored && stored == remote && Exists(MoreGamesFiles::LocalIndexPath()))
        return;

    const std::optional<std::vector<uint8_t>> package = FetchSynchronously(m_Server + "/ios.zip");
    if (!package)
    {
        SystemLog("Error finding Zip. Probably no conection.");
        return;
    }
    // The checksum text is the package's MD5: a package that does not match it is damaged or
    // not the one the server announced.
    if (!MoreGamesChecksumMatches(remote, package->data(), package->size()))
    {
        SystemLog("Error: the zip file does not match its md5, server copy might be broken.");
        return;
    }

    const std::string fresh = FreshFolderBeside(folder);
    std::string reason;
    const MoreGamesUnpackResult unpacked = UnpackMoreGamesPackage(package->data(), package->size(), fresh, &reason);
    if (unpacked == MoreGamesUnpackResult::kOpenFailed)
    {
        SystemLog("Error opening zip file, server copy might be broken.");
        return;
    }
    if (unpacked != MoreGamesUnpackResult::kUnpacked)
    {
        SystemLog("Error unpacking zip file. Device full?");
        SystemLog("    %s", reason.c_str());
        return;
    }
    // The new page replaces the old one whole; only then is its checksum stored.
    bool displaced = false;
    if (!ReplaceFolderDurably(fresh, folder, &displaced))
    {
        SystemLog("Error unpacking zip file. Device full?");
        std::filesystem::remove_all(fresh, failure);
        return;
    }
    if (displaced)
        std::filesystem::remove_all(fresh, failure);
    UserDefaults& defaults = GetStandardUserDefaults();
    defaults.SetString(kMoreGamesChecksumDefault, remote);
    std::string error;
    if (!defaults.Synchronize(&error))
        SystemLog("Error storing the page's md5: %s", error.c_str());
}
