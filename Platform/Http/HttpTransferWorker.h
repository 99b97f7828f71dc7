#pragma once
// The one thread that runs every transfer with libcurl's multi interface. Connections talk
// to it through commands; it answers through their delivery queues.
#include <memory>
#include <string>

class HttpConnection;

class HttpTransferWorker
{
public:
    static HttpTransferWorker& Get();
    // Ends the worker's thread, when it was started, before the memory the thread uses goes
    // away (engine shutdown). Commands that come later are dropped; a cancel still returns.
    static void StopThread();

    void Start(const std::shared_ptr<HttpConnection>& connection);
    void Cancel(HttpConnection* connection);
    // disposition is an HttpAuthenticationChallenge::Disposition.
    void AnswerChallenge(HttpConnection* connection, int disposition, const std::string& user,
                         const std::string& password);
    // Something the worker waits for may have changed (delivered data).
    void Wake();

    ~HttpTransferWorker();
    HttpTransferWorker(const HttpTransferWorker&) = delete;
    HttpTransferWorker& operator=(const HttpTransferWorker&) = delete;

    struct Impl;

private:
    HttpTransferWorker();
    std::unique_ptr<Impl> m_Impl;
};
