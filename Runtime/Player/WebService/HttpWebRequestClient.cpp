#include "Runtime/Player/WebService/HttpWebRequestClient.h"
#include "Platform/Http/HttpCallbackQueue.h"
#include "Platform/Http/HttpConnection.h"
#include "Platform/Http/HttpConnectionDelegate.h"
#include "Platform/Http/HttpError.h"
#include "Platform/Http/HttpResponse.h"
#include "Platform/Http/HttpTransferWorker.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

namespace
{
void StopHttpTransfers(void*)
{
    HttpTransferWorker::StopThread();
}

// The transfer thread allocates through the engine's memory manager, so it must end before
// the runtime stops; the high order puts its cleanup before the others.
StaticInitCleanupRegistration s_HttpTransfersRegistration(nullptr, StopHttpTransfers, 1000);
} // namespace

class HttpWebRequestClient::Receiver : public HttpConnectionDelegate
{
public:
    void Clear()
    {
        done = false;
        hasResponse = false;
        statusCode = 0;
        headers.clear();
        body.clear();
    }

    void ConnectionDidReceiveResponse(HttpConnection&, const HttpResponse& response) override
    {
        // A redirect or a repeated head replaces what came before.
        hasResponse = true;
        statusCode = response.statusCode;
        headers.clear();
        for (const HttpHeaderField& field : response.headers)
            headers[field.name] = field.value;
        body.clear();
    }
    void ConnectionDidReceiveData(HttpConnection&, const uint8_t* data, size_t size) override
    {
        body.insert(body.end(), data, data + size);
    }
    void ConnectionDidFinishLoading(HttpConnection&) override { done = true; }
    void ConnectionDidFail(HttpConnection&, const HttpError&) override
    {
        done = true;
        hasResponse = false;
        statusCode = 0;
        headers.clear();
    }

    bool done = false;
    bool hasResponse = false;
    int statusCode = 0;
    WebRequestHeaderMap headers;
    std::vector<uint8_t> body;
};

HttpWebRequestClient::HttpWebRequestClient()
    : m_Queue(std::make_unique<HttpCallbackQueue>()), m_Receiver(std::make_unique<Receiver>())
{
}

HttpWebRequestClient::~HttpWebRequestClient()
{
    Close();
}

void HttpWebRequestClient::Close()
{
    if (m_Connection != nullptr)
    {
        m_Connection->Cancel();
        m_Connection.reset();
    }
    // What the cancelled connection had already posted is of no interest any more.
    m_Queue->RunPending();
}

int HttpWebRequestClient::Start(const std::string& url, const WebRequestHeaderMap& headers, const void* body,
                                uint32_t bodyLength)
{
    Close();
    m_Receiver->Clear();
    HttpRequest request;
    request.url = url;
    for (const auto& header : headers)
        request.headers.Set(header.first, header.second);
    if (body != nullptr && bodyLength > 0)
    {
        request.method = "POST";
        const uint8_t* bytes = static_cast<const uint8_t*>(body);
        request.body.assign(bytes, bytes + bodyLength);
        if (request.headers.Find("Content-Type") == nullptr)
            request.headers.Set("Content-Type", "application/json");
    }
    m_Connection = HttpConnection::Start(request, m_Receiver.get(), m_Queue.get());
    return m_Connection != nullptr ? 1 : 0;
}

bool HttpWebRequestClient::IsDone()
{
    m_Queue->RunPending();
    return m_Receiver->done;
}

const void* HttpWebRequestClient::GetBody(uint32_t& length)
{
    length = static_cast<uint32_t>(m_Receiver->body.size());
    return m_Receiver->body.data();
}

bool HttpWebRequestClient::GetResponseHeaders(WebRequestHeaderMap& headers, int& statusCode)
{
    statusCode = m_Receiver->statusCode;
    if (!m_Receiver->hasResponse)
        return false;
    headers = m_Receiver->headers;
    return true;
}
