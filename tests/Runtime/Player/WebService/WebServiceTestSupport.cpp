#include "WebServiceTestSupport.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include "Runtime/Player/WebService/CreateDirectoryRecursive.h"
#include "Runtime/Player/WebService/WebRequestContext.h"
#include "Runtime/Player/WebService/WebRequestJob.h"
#include "Runtime/Player/WebService/WebServiceFiles.h"

namespace webtest
{
namespace
{
std::atomic<double> gNow{0.0};
ScriptedWaits* gActive = nullptr;
} // namespace

ScriptedWaits::ScriptedWaits()
{
    gNow = 0.0;
    gActive = this;
}

ScriptedWaits::~ScriptedWaits()
{
    gActive = nullptr;
}

void ScriptedWaits::Install(WebRequestContext& context)
{
    context.sleep = &ScriptedWaits::Sleep;
    context.reachability = &ScriptedWaits::Reachability;
}

double ScriptedWaits::Now() const
{
    return gNow.load();
}

void ScriptedWaits::Sleep(double seconds)
{
    gNow = gNow.load() + seconds;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int ScriptedWaits::Reachability()
{
    ScriptedWaits& self = *gActive;
    const size_t index = self.reachabilityTimes.size();
    self.reachabilityTimes.push_back(gNow.load());
    return self.reachabilityAnswers[std::min(index, self.reachabilityAnswers.size() - 1)];
}

int ScriptedClient::Start(const std::string& url, const WebRequestHeaderMap&, const void*, uint32_t)
{
    startTimes.push_back(clock != nullptr ? clock->Now() : 0.0);
    urls.push_back(url);
    return startAnswer;
}

const void* ScriptedClient::GetBody(uint32_t& length)
{
    length = static_cast<uint32_t>(m_Body.size());
    return m_Body.data();
}

bool ScriptedClient::GetResponseHeaders(WebRequestHeaderMap& headers, int& statusCode)
{
    const size_t index = std::min(static_cast<size_t>(m_Current), m_Statuses.size() - 1);
    statusCode = m_Statuses[index];
    ++m_Current;
    headers["Server"] = "scripted";
    return m_HeadersAnswer;
}

void RecordingListener::OnWebRequestJobDone(WebRequestJob& job)
{
    lastFailed = job.failed;
    ++calls;
}

bool RecordingListener::WaitForCalls(int count) const
{
    return WaitUntil([&] { return calls.load() >= count; });
}

std::string MakeScratchFolder(const std::string& name)
{
    const char* root = getenv("ORVEX_TEST_TMP");
    std::string base = root != nullptr ? root : "/tmp/orvex-test-tmp";
    std::string folder = base + "/WebService/" + name;
    DeleteFileOrDirectory(folder, true);
    CreateDirectoryRecursive(folder);
    return folder;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
}

bool PathExists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> ListSubfolders(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr)
        return names;
    while (dirent* entry = readdir(directory))
    {
        std::string name = entry->d_name;
        if (name != "." && name != ".." && IsDirectoryCreated(folder + "/" + name))
            names.push_back(name);
    }
    closedir(directory);
    std::sort(names.begin(), names.end());
    return names;
}

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
} // namespace webtest
