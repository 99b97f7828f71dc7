#pragma once
// Scripted time, scripted clients and scratch folders for the web-service tests.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>
#include "Runtime/Player/WebService/IWebRequestJobListener.h"
#include "Runtime/Player/WebService/WebRequestClient.h"

struct WebRequestContext;

namespace webtest
{
// Every wait of the jobs advances a simulated clock by the step instead of sleeping (a
// millisecond of real time passes, so that other threads get to run).
class ScriptedWaits
{
public:
    ScriptedWaits();
    ~ScriptedWaits();
    void Install(WebRequestContext& context);
    double Now() const;

    static void Sleep(double seconds);
    static int Reachability();

    // Answers of the reachability query, in order; the last one repeats.
    std::vector<int> reachabilityAnswers{1};
    // The simulated time of each reachability query.
    std::vector<double> reachabilityTimes;
};

// A client whose answers are scripted: one status per request (the last one repeats).
class ScriptedClient : public WebRequestClient
{
public:
    explicit ScriptedClient(std::vector<int> statuses, bool headersAnswer = true)
        : m_Statuses(std::move(statuses)), m_HeadersAnswer(headersAnswer)
    {
    }
    void Close() override { ++closeCount; }
    int Start(const std::string& url, const WebRequestHeaderMap&, const void*, uint32_t) override;
    bool IsDone() override { return true; }
    const void* GetBody(uint32_t& length) override;
    bool GetResponseHeaders(WebRequestHeaderMap& headers, int& statusCode) override;

    // The simulated time of each Start.
    std::vector<double> startTimes;
    std::vector<std::string> urls;
    int closeCount = 0;
    ScriptedWaits* clock = nullptr;
    int startAnswer = 1;

private:
    std::vector<int> m_Statuses;
    bool m_HeadersAnswer;
    int m_Current = 0;
    std::string m_Body = "answer";
};

class RecordingListener : public OrvexEngine::CloudWebService::IWebRequestJobListener
{
public:
    void OnWebRequestJobDone(WebRequestJob& job) override;
    // Waits up to 10 seconds for the given number of calls.
    bool WaitForCalls(int count) const;
    std::atomic<int> calls{0};
    std::atomic<int> lastFailed{-1};
};

// A fresh empty folder below ORVEX_TEST_TMP.
std::string MakeScratchFolder(const std::string& name);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
bool PathExists(const std::string& path);
// Names of the directories in a folder, sorted.
std::vector<std::string> ListSubfolders(const std::string& folder);
// Polls the condition for up to 10 seconds.
bool WaitUntil(const std::function<bool()>& condition);
} // namespace webtest
