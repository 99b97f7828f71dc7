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

namespace
{
std::atomic<int> gInFlight{0};

// The session's callback thread: it runs what the connections deliver, for the rest of the
// process (made once, never torn down, as the system's shared session).
class SessionThread
{
public:
    SessionThread()
        : m_Thread([this] { Run(); })
    {
        m_Thread.detach();
    }
    HttpCallbackQueue& Queue() { return m_Queue; }

private:
    void Run()
    {
        for (;;)
            if (m_Queue.WaitForPending(1.0))
                m_Queue.RunPending();
    }
    HttpCallbackQueue m_Queue;
    std::thread m_Thread;
};

SessionThread& Session()
{
    static SessionThread* session = new SessionThread();
    return *session;
}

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
