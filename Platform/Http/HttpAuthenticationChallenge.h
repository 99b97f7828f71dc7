#pragma once
// A server's request for credentials (a 401 answer with a Basic challenge). The delegate
// answers it before its callback returns; an unanswered challenge gets the default
// handling, which goes on without a credential.
#include <string>
#include "Platform/Http/HttpResponse.h"

struct HttpProtectionSpace
{
    std::string scheme;
    std::string host;
    int port = -1;
    std::string realm;
    // "Basic", the only method asked for.
    std::string authenticationMethod;
};

class HttpAuthenticationChallenge
{
public:
    enum Disposition
    {
        kPerformDefaultHandling,
        kUseCredential,
        kCancel,
        kContinueWithoutCredential,
    };

    HttpAuthenticationChallenge(const HttpProtectionSpace& space, int previousFailureCount,
                                const HttpResponse& failureResponse)
        : m_Space(space), m_PreviousFailureCount(previousFailureCount), m_FailureResponse(failureResponse)
    {
    }

    const HttpProtectionSpace& GetProtectionSpace() const { return m_Space; }
    // How many credentials were already refused in this request.
    int GetPreviousFailureCount() const { return m_PreviousFailureCount; }
    const HttpResponse& GetFailureResponse() const { return m_FailureResponse; }

    // The request is sent again with the credential; it is kept for this request only and
    // only for the challenging origin.
    void UseCredential(const std::string& user, const std::string& password)
    {
        m_Disposition = kUseCredential;
        m_User = user;
        m_Password = password;
    }
    // The request fails.
    void Cancel() { m_Disposition = kCancel; }
    // The request is sent again and the server's refusal is delivered as the response.
    void ContinueWithoutCredential() { m_Disposition = kContinueWithoutCredential; }
    void PerformDefaultHandling() { m_Disposition = kPerformDefaultHandling; }

    Disposition GetDisposition() const { return m_Disposition; }
    const std::string& GetUser() const { return m_User; }
    const std::string& GetPassword() const { return m_Password; }

private:
    HttpProtectionSpace m_Space;
    int m_PreviousFailureCount;
    HttpResponse m_FailureResponse;
    Disposition m_Disposition = kPerformDefaultHandling;
    std::string m_User;
    std::string m_Password;
};
