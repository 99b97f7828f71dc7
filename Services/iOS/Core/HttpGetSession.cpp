#include "Services/iOS/Core/HttpGetSession.h"
#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <thread>
#include "Platform/Http/HttpCallbackQueue.h"
#include "Platform/Http/HttpConnection.h"
#include "Platform/Http/HttpConnectionDelegate.h"
#include "Platform/Http/HttpResponse.h"
#include "Platform/Http/HttpTransferWorker.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

namespace
{
std::atomic<int> gInFlight{0};

// The session's callback thread: it runs what the connections deliver, for the rest of the
// process (made once, as the system's shared session). It allocates through the engine's
// memory manager, so it ends, and the transfers with it, before the runtime stops.
class SessionThread
{
public:
    SessionThread() : m_Thread([this] { Run(); }) {}
    HttpCallbackQueue& Queue() { return m_Queue; }
    void Stop()
    {
        m_Stopping.store(true);
        // Wakes the wait at once.
        m_Queue.Post([] {});
        if (m_Thread.joinable())
            m_Thread.join();
    }

private:
    void Run()
    {
        while (!m_Stopping.load())
            if (m_Queue.WaitForPending(1.0))
                m_Queue.RunPending();
        // What was delivered before the stop still runs (and lets go of its requests).
        m_Queue.RunPending();
    }
    std::atomic<bool> m_Stopping{false};
    HttpCallbackQueue m_Queue;
    std::thread m_Thread;
};

std::atomic<SessionThread*> gStartedSession{nullptr};

SessionThread& Session()
{
    // Kept for the process: connections still hold its queue after it stopped.
    static SessionThread* session = [] {
        SessionThread* made = new SessionThread();
        gStartedSession.store(made);
        return made;
    }();
    return *session;
}

void StopSessionThread(void*)
{
    HttpTransferWorker::StopThread();
    if (SessionThread* session = gStartedSession.load())
        session->Stop();
}

// Before the other cleanups, as the engine's own transfers stop.
StaticInitCleanupRegistration gSessionRegistration(nullptr, &StopSessionThread, 1000);

class GetRequest : public HttpConnectionDelegate
{
public:
    explicit GetRequest(HttpGetAnswerCompletion completion)
        : m_Completion(std::move(completion))
    {
    }
    void Start(HttpRequest request)
    {
        m_Self.reset(this);
        ++gInFlight;
        // The answer may come before Start returns here: the connection is stored under the lock.
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Connection = HttpConnection::Start(request, this, &Session().Queue());
    }

    void ConnectionDidReceiveResponse(HttpConnection&, const HttpResponse& response) override
    {
        m_Status = response.statusCode > 0 ? response.statusCode : 200;
        m_MimeType.clear();
        if (const std::string* type = response.headers.Find("Content-Type"))
            m_MimeType = MimeTypeOf(*type);
        m_Body.clear();
    }
    void ConnectionDidReceiveData(HttpConnection&, const uint8_t* data, size_t size) override
    {
        m_Body.insert(m_Body.end(), data, data + size);
    }
    void ConnectionDidFinishLoading(HttpConnection&) override
    {
        HttpGetAnswer answer;
        answer.status = m_Status > 0 ? m_Status : 200;
        answer.mimeType = m_MimeType;
        answer.body = std::move(m_Body);
        End(answer);
    }
    void ConnectionDidFail(HttpConnection&, const HttpError&) override { End(HttpGetAnswer()); }

private:
    static std::string MimeTypeOf(const std::string& contentType)
    {
        std::string type = contentType.substr(0, contentType.find(';'));
        while (!type.empty() && (type.back() == ' ' || type.back() == '\t'))
            type.pop_back();
        size_t first = 0;
        while (first < type.size() && (type[first] == ' ' || type[first] == '\t'))
            ++first;
        type.erase(0, first);
        for (char& c : type)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return type;
    }
    void End(const HttpGetAnswer& answer)
    {
        if (m_Completion)
            m_Completion(answer);
        --gInFlight;
        // The connection holds this delegate until its last call returns; released after it.
        std::shared_ptr<HttpConnection> connection;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            connection = std::move(m_Connection);
        }
        std::unique_ptr<GetRequest> self = std::move(m_Self);
        Session().Queue().Post([connection, owned = std::shared_ptr<GetRequest>(std::move(self))] {});
    }

    HttpGetAnswerCompletion m_Completion;
    std::mutex m_Lock;
    std::shared_ptr<HttpConnection> m_Connection;
    std::unique_ptr<GetRequest> m_Self;
    int m_Status = 0;
    std::string m_MimeType;
    std::vector<uint8_t> m_Body;
};
} // namespace

void StartHttpGet(const std::string& url, HttpGetCompletion completion)
{
    HttpRequest request;
    request.url = url;
    (new GetRequest([completion = std::move(completion)](const HttpGetAnswer& answer) {
        if (completion)
            completion(answer.status, answer.status > 0 ? &answer.body : nullptr);
    }))->Start(std::move(request));
}

void StartUncachedHttpGet(const std::string& url, double timeoutSeconds, HttpGetAnswerCompletion completion)
{
    HttpRequest request;
    request.url = url;
    request.timeoutInterval = timeoutSeconds;
    request.headers.Set("Cache-Control", "no-cache");
    request.headers.Set("Pragma", "no-cache");
    (new GetRequest(std::move(completion)))->Start(std::move(request));
}

int GetHttpGetsInFlight()
{
    return gInFlight.load();
}
