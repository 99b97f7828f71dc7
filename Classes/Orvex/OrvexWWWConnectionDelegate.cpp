#include "Classes/Orvex/OrvexWWWConnectionDelegate.h"
#include <cstdio>
#include <type_traits>
#include "Classes/Orvex/OrvexWWWRequestProvider.h"
#include "Platform/Http/HttpAuthenticationChallenge.h"
#include "Platform/Http/HttpConnection.h"
#include "Platform/Http/HttpError.h"
#include "Platform/Http/HttpResponse.h"
#include "Platform/Http/HttpURL.h"
#include "Runtime/Core/Utilities/AsciiCase.h"
#include "Runtime/iOS/iPhoneWWW.h"

namespace
{
// The classes the shell is built with.
typedef OrvexWWWConnectionDelegate ConnectionDelegateClass;
typedef OrvexWWWRequestDefaultProvider RequestProviderClass;
static_assert(std::is_base_of_v<OrvexWWWConnectionDelegate, ConnectionDelegateClass>,
              "You MUST subclass OrvexWWWConnectionDelegate");
static_assert(OrvexWWWRequestProvider<RequestProviderClass>, "You MUST implement OrvexWWWRequestProvider protocol");

// The body buffer starts at the announced length only up to this; the announcement is the
// server's word, not what arrives.
const uint32_t kMaxInitialCapacity = 1u << 20;
// What the engine's 32-bit byte counts and script byte arrays can hold.
const size_t kMaxDataLength = 0x7FFFFFFFu;
} // namespace

OrvexWWWConnectionDelegate* OrvexWWWConnectionDelegate::NewDelegateWithCStringURL(const char* url, iPhoneWWW* udata)
{
    return NewDelegateWithURL(url != nullptr ? url : "", udata);
}

OrvexWWWConnectionDelegate* OrvexWWWConnectionDelegate::NewDelegateWithURL(const std::string& url, iPhoneWWW* udata)
{
    return new ConnectionDelegateClass(url, udata);
}

std::unique_ptr<HttpRequest> OrvexWWWConnectionDelegate::NewRequestForHTTPMethod(const char* method,
                                                                                const std::string& url,
                                                                                const HttpHeaderFields& headers)
{
    return RequestProviderClass::AllocRequestForHTTPMethod(method, url, headers);
}

OrvexWWWConnectionDelegate::OrvexWWWConnectionDelegate(const std::string& url, iPhoneWWW* udata)
    : m_Udata(udata), m_URL(url), m_Data(kMemNetwork)
{
    HttpURL parsed;
    if (parsed.Parse(url) && parsed.HasUser())
        m_URL = ExtractUserPassFromUrl(parsed);
}

OrvexWWWConnectionDelegate::~OrvexWWWConnectionDelegate()
{
    Cleanup();
}

void OrvexWWWConnectionDelegate::Retain()
{
    m_RefCount.fetch_add(1);
}

void OrvexWWWConnectionDelegate::Release()
{
    if (m_RefCount.fetch_sub(1) == 1)
        delete this;
}

std::string OrvexWWWConnectionDelegate::ExtractUserPassFromUrl(const HttpURL& url)
{
    m_HasUser = url.HasUser();
    m_User = url.GetUser();
    m_HasPassword = url.HasPassword();
    m_Password = url.GetPassword();
    std::string rebuilt = url.GetScheme() + "://" + url.GetHost();
    if (url.GetPort() >= 0)
        rebuilt += ":" + std::to_string(url.GetPort());
    rebuilt += url.GetPath();
    if (url.HasFragment())
        rebuilt += "#" + url.GetFragment();
    return rebuilt;
}

void OrvexWWWConnectionDelegate::Cleanup()
{
    if (m_Connection)
    {
        m_Connection->Cancel();
        m_Connection.reset();
    }
    m_Data.clear();
    m_HasData = false;
}

bool OrvexWWWConnectionDelegate::HandleAuthenticationChallenge(HttpConnection&, HttpAuthenticationChallenge&)
{
    return false;
}

void OrvexWWWConnectionDelegate::ConnectionWillSendRequestForAuthenticationChallenge(
    HttpConnection& connection, HttpAuthenticationChallenge& challenge)
{
    // Certificates are checked by the transport itself; no server-trust challenge comes here.
    if (HandleAuthenticationChallenge(connection, challenge))
        return;
    bool firstChallenge = m_RetryCount++ == 0;
    // The URL's credentials belong to the URL's own origin: a challenge from a host that a
    // redirect led to never gets them.
    HttpURL url;
    const HttpProtectionSpace& space = challenge.GetProtectionSpace();
    bool sameOrigin = url.Parse(m_URL) && EqualsIgnoringCaseASCII(space.scheme, url.GetScheme()) &&
                      EqualsIgnoringCaseASCII(space.host, url.GetHost()) &&
                      space.port == url.GetEffectivePort();
    if (firstChallenge && sameOrigin && m_HasUser && m_HasPassword && !m_User.empty() && !m_Password.empty())
        challenge.UseCredential(m_User, m_Password);
    else
        challenge.Cancel();
}

void OrvexWWWConnectionDelegate::ConnectionDidReceiveResponse(HttpConnection& connection, const HttpResponse& response)
{
    m_Status = response.statusCode;
    const char* statusText = HttpLocalizedStringForStatusCode(response.statusCode);
    std::string header;
    header.reserve(1024);
    char line[64];
    std::snprintf(line, sizeof(line), "Status: HTTP/1.1 %d ", response.statusCode);
    header += line;
    header += statusText;
    header += "\n";
    for (const HttpHeaderField& field : response.headers)
    {
        header += field.name;
        header += ": ";
        header += field.value;
        header += "\n";
    }
    m_ResponseHeader = header;
    m_HasResponseHeader = true;
    // A length that 32 bits cannot hold is treated as unknown rather than cut down.
    int64_t expected = response.expectedContentLength;
    m_EstimatedLength = (expected > 0 && expected <= int64_t(UINT32_MAX)) ? uint32_t(expected) : 0;
    if (m_Status < 200 || m_Status > 299)
    {
        if (m_Udata != nullptr)
            WWWReportStatusError(m_Udata, m_Status, statusText);
        connection.Cancel();
    }
    if (m_Udata != nullptr)
        WWWReportResponse(m_Udata, m_Status, m_EstimatedLength,
                          m_HasResponseHeader ? m_ResponseHeader.c_str() : nullptr);
}

void OrvexWWWConnectionDelegate::ConnectionDidReceiveData(HttpConnection& connection, const uint8_t* data, size_t size)
{
    if (!m_HasData)
    {
        uint32_t capacity = m_EstimatedLength != 0 ? m_EstimatedLength : 1024;
        if (capacity > kMaxInitialCapacity)
            capacity = kMaxInitialCapacity;
        m_Data.reserve(capacity);
        m_HasData = true;
    }
    // Downloaded data is outside input: its length is checked before the buffer grows.
    if (size > kMaxDataLength - m_Data.size() || m_Data.insert(m_Data.end(), data, data + size) == nullptr)
    {
        connection.Cancel();
        m_Connection.reset();
        if (m_Udata != nullptr)
            WWWReportFailure(m_Udata, "The download is too large to be kept in memory.");
        return;
    }
    if (m_Udata != nullptr)
        WWWReportData(m_Udata, uint32_t(m_Data.size()), m_EstimatedLength);
    if (m_ShouldAbort)
        connection.Cancel();
}

void OrvexWWWConnectionDelegate::ConnectionDidSendBodyData(HttpConnection&, int64_t, int64_t totalBytesWritten,
                                                           int64_t totalBytesExpectedToWrite)
{
    if (m_Udata != nullptr)
        WWWReportUploadProgress(m_Udata, totalBytesWritten, totalBytesExpectedToWrite);
}

void OrvexWWWConnectionDelegate::ConnectionDidFinishLoading(HttpConnection&)
{
    m_Connection.reset();
    if (m_Udata != nullptr)
        WWWReportFinished(m_Udata);
}

void OrvexWWWConnectionDelegate::ConnectionDidFail(HttpConnection&, const HttpError& error)
{
    if (m_Udata != nullptr)
        WWWReportFailure(m_Udata, error.description.c_str());
}
