#pragma once
// The web-service client over the engine's HTTP layer. Its connection reports to a queue of
// its own, drained by the thread that polls IsDone (the web-request worker).
#include <memory>
#include <vector>
#include "Runtime/Player/WebService/WebRequestClient.h"

class HttpConnection;
class HttpCallbackQueue;

class HttpWebRequestClient : public WebRequestClient
{
public:
    HttpWebRequestClient();
    ~HttpWebRequestClient() override;

    void Close() override;
    int Start(const std::string& url, const WebRequestHeaderMap& headers, const void* body,
              uint32_t bodyLength) override;
    bool IsDone() override;
    const void* GetBody(uint32_t& length) override;
    bool GetResponseHeaders(WebRequestHeaderMap& headers, int& statusCode) override;

private:
    class Receiver;

    std::unique_ptr<HttpCallbackQueue> m_Queue;
    std::unique_ptr<Receiver> m_Receiver;
    std::shared_ptr<HttpConnection> m_Connection;
};
