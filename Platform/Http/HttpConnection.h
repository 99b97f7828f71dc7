#pragma once
// One HTTP request in flight. The transfer runs on the HTTP worker thread; what happens is
// told to the delegate on the delivery queue (the main queue unless another is given).
// Redirects are followed (at most 16); credentials come only from challenges the delegate
// answers, never from the URL, and never go to another origin.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include "Platform/Http/HttpRequest.h"

class HttpCallbackQueue;
class HttpConnectionDelegate;
class HttpTransferWorker;

class HttpConnection : public std::enable_shared_from_this<HttpConnection>
{
public:
    // Starts at once. The delegate and the delivery queue must outlive the connection's end
    // or a Cancel.
    static std::shared_ptr<HttpConnection> Start(const HttpRequest& request, HttpConnectionDelegate* delegate,
                                                 HttpCallbackQueue* deliveryQueue = nullptr);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // Called on the delivery thread: the delegate hears nothing more, even of what was
    // already on its way, and nothing more is posted to the delivery queue once this
    // returns. Does nothing after the end.
    void Cancel();
    bool IsCancelled() const { return m_Cancelled.load(); }
    const HttpRequest& GetOriginalRequest() const { return m_Request; }

private:
    HttpConnection(const HttpRequest& request, HttpConnectionDelegate* delegate, HttpCallbackQueue& queue);
    friend class HttpTransferWorker;

    // Delivers the call unless cancelled; a final call ends the delegate's part.
    void Deliver(std::function<void(HttpConnectionDelegate&, HttpConnection&)> call, bool final);
    // Data waiting for delivery; the worker holds a transfer back while too much waits.
    void DeliverData(std::vector<uint8_t> data);
    size_t GetUndeliveredBytes() const { return m_UndeliveredBytes.load(); }

    HttpRequest m_Request;
    HttpConnectionDelegate* m_Delegate; // delivery thread only
    HttpCallbackQueue& m_Queue;
    std::atomic<bool> m_Cancelled{false};
    std::atomic<size_t> m_UndeliveredBytes{0};
};
