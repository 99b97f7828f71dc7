#pragma once
// The shell's side of one engine web request: owns the platform connection, collects the
// body, answers a credential challenge with the user name and password written in the
// URL, and reports every event to the engine's request (iPhoneWWW) on the main thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include "Platform/Http/HttpConnectionDelegate.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class iPhoneWWW;
class HttpURL;
class HttpHeaderFields;
struct HttpRequest;

class OrvexWWWConnectionDelegate : public HttpConnectionDelegate
{
public:
    // The class the shell makes its delegates of, and the request provider it uses.
    static OrvexWWWConnectionDelegate* NewDelegateWithCStringURL(const char* url, iPhoneWWW* udata);
    static OrvexWWWConnectionDelegate* NewDelegateWithURL(const std::string& url, iPhoneWWW* udata);
    static std::unique_ptr<HttpRequest> NewRequestForHTTPMethod(const char* method, const std::string& url,
                                                                const HttpHeaderFields& headers);

    // initWithURL:udata: — a URL with a user name is replaced by its cleaned form.
    OrvexWWWConnectionDelegate(const std::string& url, iPhoneWWW* udata);
    ~OrvexWWWConnectionDelegate() override;

    // Created with one reference.
    void Retain();
    void Release();

    // Keeps the URL's user name and password and answers the URL rebuilt from scheme, host,
    // port, path and fragment (the query is not carried over).
    std::string ExtractUserPassFromUrl(const HttpURL& url);
    // Cancels and drops the connection, drops the data.
    void Cleanup();
    // For subclasses: true when the challenge was dealt with.
    virtual bool HandleAuthenticationChallenge(HttpConnection& connection, HttpAuthenticationChallenge& challenge);

    const std::string& GetURL() const { return m_URL; }
    void SetURL(const std::string& url) { m_URL = url; }
    const std::string* GetUser() const { return m_HasUser ? &m_User : nullptr; }
    const std::string* GetPassword() const { return m_HasPassword ? &m_Password : nullptr; }
    // Null before the first bytes.
    const dynamic_array<uint8_t>* GetData() const { return m_HasData ? &m_Data : nullptr; }
    const std::shared_ptr<HttpConnection>& GetConnection() const { return m_Connection; }
    void SetConnection(const std::shared_ptr<HttpConnection>& connection) { m_Connection = connection; }
    iPhoneWWW* GetUdata() const { return m_Udata; }
    void SetUdata(iPhoneWWW* udata) { m_Udata = udata; }
    bool GetShouldAbort() const { return m_ShouldAbort; }
    void SetShouldAbort(bool shouldAbort) { m_ShouldAbort = shouldAbort; }
    int GetRetryCount() const { return m_RetryCount; }

    void ConnectionWillSendRequestForAuthenticationChallenge(HttpConnection& connection,
                                                             HttpAuthenticationChallenge& challenge) override;
    void ConnectionDidReceiveResponse(HttpConnection& connection, const HttpResponse& response) override;
    void ConnectionDidReceiveData(HttpConnection& connection, const uint8_t* data, size_t size) override;
    void ConnectionDidSendBodyData(HttpConnection& connection, int64_t bytesWritten, int64_t totalBytesWritten,
                                   int64_t totalBytesExpectedToWrite) override;
    void ConnectionDidFinishLoading(HttpConnection& connection) override;
    void ConnectionDidFail(HttpConnection& connection, const HttpError& error) override;

private:
    iPhoneWWW* m_Udata;
    std::shared_ptr<HttpConnection> m_Connection;
    std::string m_URL;
    std::string m_User;
    std::string m_Password;
    bool m_HasUser = false;
    bool m_HasPassword = false;
    std::string m_ResponseHeader;
    bool m_HasResponseHeader = false;
    int32_t m_Status = 0;
    uint32_t m_EstimatedLength = 0;
    int32_t m_RetryCount = 0;
    dynamic_array<uint8_t> m_Data;
    bool m_HasData = false;
    bool m_ShouldAbort = false;
    std::atomic<int> m_RefCount{1};
};
