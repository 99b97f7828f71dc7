#include "Platform/Http/HttpConnection.h"
#include "Platform/Http/HttpAuthenticationChallenge.h"
#include "Platform/Http/HttpCallbackQueue.h"
#include "Platform/Http/HttpConnectionDelegate.h"
#include "Platform/Http/HttpTransferWorker.h"

void HttpConnectionDelegate::ConnectionWillSendRequestForAuthenticationChallenge(
    HttpConnection&, HttpAuthenticationChallenge& challenge)
{
    challenge.PerformDefaultHandling();
}

HttpConnection::HttpConnection(const HttpRequest& request, HttpConnectionDelegate* delegate, HttpCallbackQueue& queue)
    : m_Request(request), m_Delegate(delegate), m_Queue(queue)
{
}

HttpConnection::~HttpConnection() = default;

std::shared_ptr<HttpConnection> HttpConnection::Start(const HttpRequest& request, HttpConnectionDelegate* delegate,
                                                      HttpCallbackQueue* deliveryQueue)
{
    // The main queue is made before the worker, so it outlives the worker at exit.
    HttpCallbackQueue& mainQueue = GetHttpMainQueue();
    HttpCallbackQueue& queue = deliveryQueue != nullptr ? *deliveryQueue : mainQueue;
    std::shared_ptr<HttpConnection> connection(new HttpConnection(request, delegate, queue));
    HttpTransferWorker::Get().Start(connection);
    return connection;
}

void HttpConnection::Cancel()
{
    if (m_Cancelled.exchange(true))
        return;
    m_Delegate = nullptr;
    HttpTransferWorker::Get().Cancel(this);
}

void HttpConnection::Deliver(std::function<void(HttpConnectionDelegate&, HttpConnection&)> call, bool final)
{
    if (m_Cancelled.load())
        return;
    std::shared_ptr<HttpConnection> self = shared_from_this();
    m_Queue.Post([self, call = std::move(call), final] {
        HttpConnectionDelegate* delegate = self->m_Delegate;
        if (self->m_Cancelled.load() || delegate == nullptr)
            return;
        if (final)
            self->m_Delegate = nullptr;
        call(*delegate, *self);
    });
}

void HttpConnection::DeliverData(std::vector<uint8_t> data)
{
    if (m_Cancelled.load())
        return;
    m_UndeliveredBytes += data.size();
    std::shared_ptr<HttpConnection> self = shared_from_this();
    m_Queue.Post([self, data = std::move(data)] {
        HttpConnectionDelegate* delegate = self->m_Delegate;
        if (!self->m_Cancelled.load() && delegate != nullptr)
            delegate->ConnectionDidReceiveData(*self, data.data(), data.size());
        self->m_UndeliveredBytes -= data.size();
        HttpTransferWorker::Get().Wake();
    });
}
