#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Classes/Orvex/OrvexWWWConnectionDelegate.h"
#include "Classes/Orvex/OrvexWWWRequestProvider.h"
#include "Platform/Http/HttpAuthenticationChallenge.h"
#include "Platform/Http/HttpCallbackQueue.h"
#include "Platform/Http/HttpConnection.h"
#include "Platform/Http/HttpURL.h"

namespace
{
// A connection that is never delivered: only its identity is passed to the delegate.
std::shared_ptr<HttpConnection> IdleConnection(HttpCallbackQueue& queue)
{
    HttpRequest request;
    request.url = "not a url";
    return HttpConnection::Start(request, nullptr, &queue);
}

HttpProtectionSpace Space(const char* scheme, const char* host, int port)
{
    HttpProtectionSpace space;
    space.scheme = scheme;
    space.host = host;
    space.port = port;
    space.realm = "R";
    space.authenticationMethod = "Basic";
    return space;
}
} // namespace

TEST(OrvexWWWConnectionDelegate, CleansCredentialsOutOfTheURL)
{
    struct Case
    {
        const char* url;
        const char* cleaned;
        const char* user;
        const char* password;
    };
    const std::vector<Case> cases = {
        {"http://bob:s%3Acret@example.org:8080/a/b?query=1#frag", "http://example.org:8080/a/b#frag", "bob", "s:cret"},
        {"https://bob:pw@example.org/p?q", "https://example.org/p", "bob", "pw"},
        {"http://bob@example.org/p", "http://example.org/p", "bob", nullptr},
        // Without a user name the URL is used as it is, query and all.
        {"http://example.org:81/p?q=2#f", "http://example.org:81/p?q=2#f", nullptr, nullptr},
        {"not a url", "not a url", nullptr, nullptr},
    };
    for (const Case& test : cases)
    {
        OrvexWWWConnectionDelegate* delegate = OrvexWWWConnectionDelegate::NewDelegateWithCStringURL(test.url, nullptr);
        EXPECT_EQ(test.cleaned, delegate->GetURL()) << test.url;
        ASSERT_EQ(test.user != nullptr, delegate->GetUser() != nullptr) << test.url;
        if (test.user != nullptr)
        {
            EXPECT_EQ(test.user, *delegate->GetUser());
        }
        ASSERT_EQ(test.password != nullptr, delegate->GetPassword() != nullptr) << test.url;
        if (test.password != nullptr)
        {
            EXPECT_EQ(test.password, *delegate->GetPassword());
        }
        EXPECT_EQ(nullptr, delegate->GetData());
        EXPECT_EQ(0, delegate->GetRetryCount());
        delegate->Release();
    }
}

TEST(OrvexWWWConnectionDelegate, AnswersOnlyTheFirstChallengeOfItsOwnOrigin)
{
    HttpCallbackQueue queue;
    std::shared_ptr<HttpConnection> connection = IdleConnection(queue);
    struct Case
    {
        const char* url;
        std::vector<HttpProtectionSpace> challenges;
        std::vector<HttpAuthenticationChallenge::Disposition> answers;
    };
    const std::vector<Case> cases = {
        {"http://u:p@host:8080/x",
         {Space("http", "host", 8080), Space("http", "host", 8080)},
         {HttpAuthenticationChallenge::kUseCredential, HttpAuthenticationChallenge::kCancel}},
        {"http://u:p@Host/x", {Space("HTTP", "host", 80)}, {HttpAuthenticationChallenge::kUseCredential}},
        // Another host, port or scheme than the URL's own.
        {"http://u:p@host/x", {Space("http", "elsewhere", 80)}, {HttpAuthenticationChallenge::kCancel}},
        {"http://u:p@host/x", {Space("http", "host", 81)}, {HttpAuthenticationChallenge::kCancel}},
        {"http://u:p@host/x", {Space("https", "host", 80)}, {HttpAuthenticationChallenge::kCancel}},
        // A refused origin still used up the one attempt.
        {"http://u:p@host/x",
         {Space("http", "other", 80), Space("http", "host", 80)},
         {HttpAuthenticationChallenge::kCancel, HttpAuthenticationChallenge::kCancel}},
        {"http://host/x", {Space("http", "host", 80)}, {HttpAuthenticationChallenge::kCancel}},
        {"http://u:@host/x", {Space("http", "host", 80)}, {HttpAuthenticationChallenge::kCancel}},
    };
    for (const Case& test : cases)
    {
        OrvexWWWConnectionDelegate* delegate = OrvexWWWConnectionDelegate::NewDelegateWithCStringURL(test.url, nullptr);
        for (size_t i = 0; i < test.challenges.size(); ++i)
        {
            HttpAuthenticationChallenge challenge(test.challenges[i], int(i), HttpResponse());
            delegate->ConnectionWillSendRequestForAuthenticationChallenge(*connection, challenge);
            EXPECT_EQ(test.answers[i], challenge.GetDisposition()) << test.url << " challenge " << i;
            if (challenge.GetDisposition() == HttpAuthenticationChallenge::kUseCredential)
            {
                EXPECT_EQ("u", challenge.GetUser());
                EXPECT_EQ("p", challenge.GetPassword());
            }
        }
        EXPECT_EQ(int(test.challenges.size()), delegate->GetRetryCount());
        delegate->Release();
    }
    connection->Cancel();
}

namespace
{
class HandlingDelegate : public OrvexWWWConnectionDelegate
{
public:
    using OrvexWWWConnectionDelegate::OrvexWWWConnectionDelegate;
    bool HandleAuthenticationChallenge(HttpConnection&, HttpAuthenticationChallenge& challenge) override
    {
        challenge.ContinueWithoutCredential();
        return true;
    }
};
} // namespace

TEST(OrvexWWWConnectionDelegate, SubclassHookTakesTheChallengeFirst)
{
    HttpCallbackQueue queue;
    std::shared_ptr<HttpConnection> connection = IdleConnection(queue);
    HandlingDelegate* delegate = new HandlingDelegate("http://u:p@host/x", nullptr);
    HttpAuthenticationChallenge challenge(Space("http", "host", 80), 0, HttpResponse());
    delegate->ConnectionWillSendRequestForAuthenticationChallenge(*connection, challenge);
    EXPECT_EQ(HttpAuthenticationChallenge::kContinueWithoutCredential, challenge.GetDisposition());
    EXPECT_EQ(0, delegate->GetRetryCount());
    delegate->Release();
    connection->Cancel();
}

TEST(OrvexWWWRequestDefaultProvider, SetsURLMethodAndEveryHeader)
{
    HttpHeaderFields headers;
    headers.Set("A", "1");
    headers.Set("B", "2");
    std::unique_ptr<HttpRequest> request =
        OrvexWWWConnectionDelegate::NewRequestForHTTPMethod("POST", "http://h/p", headers);
    ASSERT_TRUE(request != nullptr);
    EXPECT_EQ("http://h/p", request->url);
    EXPECT_EQ("POST", request->method);
    ASSERT_EQ(2u, request->headers.size());
    EXPECT_EQ("1", *request->headers.Find("A"));
    EXPECT_EQ("2", *request->headers.Find("B"));
    EXPECT_TRUE(request->body.empty());
}
