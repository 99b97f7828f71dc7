#include "Classes/Orvex/WWWConnection.h"
#include <cstdio>
#include <memory>
#include "Classes/Orvex/OrvexWWWConnectionDelegate.h"
#include "Platform/Http/HttpCallbackQueue.h"
#include "Platform/Http/HttpConnection.h"

namespace
{
OrvexWWWConnectionDelegate* StartOnMainQueue(OrvexWWWConnectionDelegate* delegate, std::unique_ptr<HttpRequest> request)
{
    // The block keeps the delegate alive; a request destroyed meanwhile has no udata left.
    delegate->Retain();
    std::shared_ptr<HttpRequest> pending(std::move(request));
    GetHttpMainQueue().Post([delegate, pending] {
        if (delegate->GetUdata() != nullptr)
            delegate->SetConnection(HttpConnection::Start(*pending, delegate));
        delegate->Release();
    });
    return delegate;
}
} // namespace

OrvexWWWConnectionDelegate* ShellWWWStartGet(iPhoneWWW* udata, const HttpHeaderFields& headers, const char* url)
{
    OrvexWWWConnectionDelegate* delegate = OrvexWWWConnectionDelegate::NewDelegateWithCStringURL(url, udata);
    std::unique_ptr<HttpRequest> request =
        OrvexWWWConnectionDelegate::NewRequestForHTTPMethod("GET", delegate->GetURL(), headers);
    return StartOnMainQueue(delegate, std::move(request));
}

OrvexWWWConnectionDelegate* ShellWWWStartPost(iPhoneWWW* udata, const HttpHeaderFields& headers, const char* url,
                                              const void* body, int length)
{
    OrvexWWWConnectionDelegate* delegate = OrvexWWWConnectionDelegate::NewDelegateWithCStringURL(url, udata);
    std::unique_ptr<HttpRequest> request =
        OrvexWWWConnectionDelegate::NewRequestForHTTPMethod("POST", delegate->GetURL(), headers);
    const uint8_t* bytes = static_cast<const uint8_t*>(body);
    if (bytes != nullptr && length > 0)
        request->body.assign(bytes, bytes + length);
    char text[16];
    std::snprintf(text, sizeof(text), "%d", length);
    request->headers.Set("Content-Length", text);
    return StartOnMainQueue(delegate, std::move(request));
}

void ShellWWWDestroy(OrvexWWWConnectionDelegate* delegate)
{
    if (delegate == nullptr)
        return;
    delegate->Cleanup();
    delegate->SetUdata(nullptr);
    delegate->Release();
}

const void* ShellWWWGetBytes(OrvexWWWConnectionDelegate* delegate)
{
    const dynamic_array<uint8_t>* data = delegate->GetData();
    return data != nullptr ? data->data() : nullptr;
}

uint32_t ShellWWWGetLength(OrvexWWWConnectionDelegate* delegate)
{
    const dynamic_array<uint8_t>* data = delegate->GetData();
    return data != nullptr ? uint32_t(data->size()) : 0;
}

const char* ShellWWWGetURL(OrvexWWWConnectionDelegate* delegate)
{
    return delegate->GetURL().c_str();
}

void ShellWWWAbort(OrvexWWWConnectionDelegate* delegate)
{
    delegate->SetShouldAbort(true);
}
