#include "Platform/Http/HttpTransferWorker.h"
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unordered_map>
#include <vector>
#include <curl/curl.h>
#include "Platform/Http/HttpAuthenticationChallenge.h"
#include "Platform/Http/HttpChallengeParser.h"
#include "Platform/Http/HttpConnection.h"
#include "Platform/Http/HttpConnectionDelegate.h"
#include "Platform/Http/HttpError.h"
#include "Platform/Http/HttpErrorMapping.h"
#include "Platform/Http/HttpResponseHead.h"
#include "Platform/Http/HttpText.h"
#include "Platform/Http/HttpURL.h"

namespace
{
const int kMaxRedirects = 16;
// A transfer waits while this much received data is not yet delivered, and goes on when
// less than half of it is left.
const size_t kHoldBackBytes = 4u << 20;
const size_t kResumeBytes = kHoldBackBytes / 2;

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

struct Transfer
{
    enum Outcome
    {
        kDeliver,
        kRedirect,
        kBadRedirect,
        kTooManyRedirects,
        kChallenge,
    };

    std::shared_ptr<HttpConnection> connection;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;

    // The request as it stands after redirects.
    std::string url;
    std::string method;
    HttpHeaderFields headers;
    std::vector<uint8_t> body;
    size_t uploadOffset = 0;
    double timeout = 60.0;

    // A credential the delegate gave, kept for its origin only.
    bool hasCredential = false;
    std::string user;
    std::string password;
    std::string credentialOrigin;
    int credentialsTried = 0;
    bool challengesAllowed = true;
    int redirectCount = 0;

    // The attempt in progress.
    Outcome outcome = kDeliver;
    HttpResponseHead head;
    HttpResponse response;
    std::string redirectURL;
    HttpProtectionSpace space;
    int64_t uploaded = 0;
    int64_t downloaded = 0;
    double lastActivity = 0.0;
    bool inMulti = false;
    bool paused = false;
    bool waitingForAnswer = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct HttpTransferWorker::Impl
{
    struct Command
    {
        enum Kind
        {
            kStart,
            kCancel,
            kAnswer,
        };
        Kind kind;
        std::shared_ptr<HttpConnection> connection;
        HttpConnection* target;
        int disposition;
        std::string user;
        std::string password;
        // Fulfilled once the command was carried out.
        std::promise<void>* done = nullptr;
    };

    std::mutex mutex;
    std::vector<Command> commands;
    bool stop = false;
    CURLM* multi = nullptr;
    std::thread thread;
    std::unordered_map<HttpConnection*, std::unique_ptr<Transfer>> transfers;

    void Post(Command command)
    {
        // A stopped worker carries nothing out, so nothing is left to wait for.
        std::promise<void>* unserved = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stop)
                unserved = command.done;
            else
                commands.push_back(std::move(command));
        }
        if (unserved != nullptr)
            unserved->set_value();
        curl_multi_wakeup(multi);
    }

    void StopThread()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        curl_multi_wakeup(multi);
        if (thread.joinable())
            thread.join();
    }

    void Run();
    void ProcessCommands();
    void BeginAttempt(Transfer& transfer);
    void Finish(Transfer& transfer, CURLcode result);
    void Fail(Transfer& transfer, const HttpError& error);
    void Remove(Transfer& transfer);
    void ResumeAndCheckTimeouts();

    static size_t OnHeader(char* buffer, size_t size, size_t count, void* user);
    static size_t OnWrite(char* buffer, size_t size, size_t count, void* user);
    static size_t OnRead(char* buffer, size_t size, size_t count, void* user);
    static int OnSeek(void* user, curl_off_t offset, int origin);
    static int OnProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded);
    static bool HeadersComplete(Transfer& transfer);
};

namespace
{
std::atomic<HttpTransferWorker*> s_StartedWorker{nullptr};
}

HttpTransferWorker& HttpTransferWorker::Get()
{
    static HttpTransferWorker worker;
    return worker;
}

void HttpTransferWorker::StopThread()
{
    if (HttpTransferWorker* worker = s_StartedWorker.load())
        worker->m_Impl->StopThread();
}

HttpTransferWorker::HttpTransferWorker() : m_Impl(new Impl)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_Impl->multi = curl_multi_init();
    Impl* impl = m_Impl.get();
    m_Impl->thread = std::thread([impl] { impl->Run(); });
    s_StartedWorker.store(this);
}

HttpTransferWorker::~HttpTransferWorker()
{
    s_StartedWorker.store(nullptr);
    m_Impl->StopThread();
    for (Impl::Command& command : m_Impl->commands)
    {
        if (command.done != nullptr)
            command.done->set_value();
    }
    while (!m_Impl->transfers.empty())
        m_Impl->Remove(*m_Impl->transfers.begin()->second);
    curl_multi_cleanup(m_Impl->multi);
    curl_global_cleanup();
}

void HttpTransferWorker::Start(const std::shared_ptr<HttpConnection>& connection)
{
    m_Impl->Post(Impl::Command{Impl::Command::kStart, connection, connection.get(), 0, {}, {}});
}

void HttpTransferWorker::Cancel(HttpConnection* connection)
{
    // Waits until the worker let go of the transfer, so nothing reaches the delivery
    // queue afterwards and its owner may destroy it.
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    m_Impl->Post(Impl::Command{Impl::Command::kCancel, nullptr, connection, 0, {}, {}, &done});
    finished.wait();
}

void HttpTransferWorker::AnswerChallenge(HttpConnection* connection, int disposition, const std::string& user,
                                         const std::string& password)
{
    m_Impl->Post(Impl::Command{Impl::Command::kAnswer, nullptr, connection, disposition, user, password});
}

void HttpTransferWorker::Wake()
{
    curl_multi_wakeup(m_Impl->multi);
}

void HttpTransferWorker::Impl::Run()
{
    pthread_setname_np(pthread_self(), "OrvexHttp");
    for (;;)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stop)
                return;
        }
        ProcessCommands();
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
        {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
            CURLcode result = message->data.result;
            if (transfer != nullptr)
                Finish(*transfer, result);
        }
        ResumeAndCheckTimeouts();
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
}

void HttpTransferWorker::Impl::ProcessCommands()
{
    std::vector<Command> ready;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ready.swap(commands);
    }
    for (Command& command : ready)
    {
        auto found = transfers.find(command.target);
        switch (command.kind)
        {
        case Command::kStart:
        {
            if (found != transfers.end())
                break;
            std::unique_ptr<Transfer> transfer(new Transfer);
            const HttpRequest& request = command.connection->GetOriginalRequest();
            transfer->connection = command.connection;
            transfer->url = request.url;
            transfer->method = request.method.empty() ? std::string("GET") : request.method;
            transfer->headers = request.headers;
            transfer->body = request.body;
            transfer->timeout = request.timeoutInterval > 0.0 ? request.timeoutInterval : 60.0;
            Transfer& started = *transfer;
            transfers[command.target] = std::move(transfer);
            BeginAttempt(started);
            break;
        }
        case Command::kCancel:
            if (found != transfers.end())
                Remove(*found->second);
            command.done->set_value();
            break;
        case Command::kAnswer:
        {
            if (found == transfers.end() || !found->second->waitingForAnswer)
                break;
            Transfer& transfer = *found->second;
            transfer.waitingForAnswer = false;
            switch (command.disposition)
            {
            case HttpAuthenticationChallenge::kUseCredential:
            {
                HttpURL url;
                url.Parse(transfer.url);
                transfer.hasCredential = true;
                transfer.user = command.user;
                transfer.password = command.password;
                transfer.credentialOrigin = url.GetOrigin();
                ++transfer.credentialsTried;
                BeginAttempt(transfer);
                break;
            }
            case HttpAuthenticationChallenge::kCancel:
                Fail(transfer, MakeHttpError(kHttpErrorUserCancelledAuthentication,
                                             "The request was cancelled: the server asked for credentials."));
                break;
            default:
                // Sent again without a credential; the refusal becomes the response.
                transfer.challengesAllowed = false;
                BeginAttempt(transfer);
                break;
            }
            break;
        }
        }
    }
}

void HttpTransferWorker::Impl::BeginAttempt(Transfer& transfer)
{
    HttpURL url;
    if (!url.Parse(transfer.url))
    {
        Fail(transfer, MakeHttpError(kHttpErrorBadURL, "bad URL"));
        return;
    }
    std::string scheme = HttpLowerASCII(url.GetScheme());
    if (scheme != "http" && scheme != "https")
    {
        Fail(transfer, MakeHttpError(kHttpErrorUnsupportedURL, "unsupported URL"));
        return;
    }

    if (transfer.easy == nullptr)
        transfer.easy = curl_easy_init();
    else
        curl_easy_reset(transfer.easy);
    curl_slist_free_all(transfer.headerList);
    transfer.headerList = nullptr;
    if (transfer.easy == nullptr)
    {
        Fail(transfer, MakeHttpError(kHttpErrorUnknown, "out of memory"));
        return;
    }

    transfer.outcome = Transfer::kDeliver;
    transfer.head.Clear();
    transfer.response = HttpResponse();
    transfer.redirectURL.clear();
    transfer.uploadOffset = 0;
    transfer.uploaded = 0;
    transfer.downloaded = 0;
    transfer.paused = false;
    transfer.errorBuffer[0] = '\0';

    CURL* easy = transfer.easy;
    // Credentials written in the URL are never sent on their own; only answered challenges.
    std::string target = url.WithoutCredentials();
    curl_easy_setopt(easy, CURLOPT_URL, target.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // This machine's own addresses are never reached through a proxy.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(transfer.timeout * 1000.0));

    const std::string& method = transfer.method;
    if (method == "HEAD")
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    else if (!transfer.body.empty() || method == "POST")
    {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer.body.size()));
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Impl::OnRead);
        curl_easy_setopt(easy, CURLOPT_READDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, &Impl::OnSeek);
        curl_easy_setopt(easy, CURLOPT_SEEKDATA, &transfer);
        if (method != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    else if (method == "GET")
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    else
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());

    for (const HttpHeaderField& field : transfer.headers)
    {
        std::string line = field.value.empty() ? field.name + ";" : field.name + ": " + field.value;
        transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
    }
    // No waiting for an interim answer before the body goes out.
    if (transfer.headers.Find("Expect") == nullptr)
        transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);

    if (transfer.hasCredential && url.GetOrigin() == transfer.credentialOrigin)
    {
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(easy, CURLOPT_USERNAME, transfer.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, transfer.password.c_str());
    }

    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    transfer.lastActivity = Now();
    if (curl_multi_add_handle(multi, easy) != CURLM_OK)
    {
        Fail(transfer, MakeHttpError(kHttpErrorUnknown, "the transfer could not be started"));
        return;
    }
    transfer.inMulti = true;
}

size_t HttpTransferWorker::Impl::OnHeader(char* buffer, size_t size, size_t count, void* user)
{
    Transfer& transfer = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    transfer.lastActivity = Now();
    if (!transfer.head.AddLine(buffer, bytes))
        return bytes;
    return HeadersComplete(transfer) ? bytes : 0;
}

bool HttpTransferWorker::Impl::HeadersComplete(Transfer& transfer)
{
    HttpResponse& response = transfer.response;
    response = HttpResponse();
    response.statusCode = transfer.head.GetStatusCode();
    for (const HttpHeaderField& field : transfer.head.GetFields())
        response.headers.Add(field.name, field.value);
    HttpURL url;
    url.Parse(transfer.url);
    response.url = url.WithoutCredentials();
    response.expectedContentLength = ParseHttpContentLength(response.headers.Find("Content-Length"));

    const std::string* location = response.headers.Find("Location");
    if (IsHttpRedirectStatus(response.statusCode) && location != nullptr && !location->empty())
    {
        if (transfer.redirectCount >= kMaxRedirects)
        {
            transfer.outcome = Transfer::kTooManyRedirects;
            return false;
        }
        transfer.redirectURL = HttpURL::Resolve(response.url, *location);
        HttpURL next;
        transfer.outcome = next.Parse(transfer.redirectURL) ? Transfer::kRedirect : Transfer::kBadRedirect;
        return false;
    }
    const std::string* challenge = response.headers.Find("WWW-Authenticate");
    std::string realm;
    if (response.statusCode == 401 && transfer.challengesAllowed && challenge != nullptr &&
        FindBasicHttpChallenge(*challenge, &realm))
    {
        transfer.outcome = Transfer::kChallenge;
        transfer.space = HttpProtectionSpace();
        transfer.space.scheme = url.GetScheme();
        transfer.space.host = url.GetHost();
        transfer.space.port = url.GetEffectivePort();
        transfer.space.realm = realm;
        transfer.space.authenticationMethod = "Basic";
        return false;
    }

    transfer.outcome = Transfer::kDeliver;
    HttpResponse delivered = response;
    transfer.connection->Deliver(
        [delivered](HttpConnectionDelegate& delegate, HttpConnection& connection) {
            delegate.ConnectionDidReceiveResponse(connection, delivered);
        },
        false);
    return true;
}

size_t HttpTransferWorker::Impl::OnWrite(char* buffer, size_t size, size_t count, void* user)
{
    Transfer& transfer = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer.outcome != Transfer::kDeliver)
        return 0;
    if (transfer.connection->GetUndeliveredBytes() >= kHoldBackBytes)
    {
        transfer.paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    transfer.lastActivity = Now();
    transfer.connection->DeliverData(std::vector<uint8_t>(buffer, buffer + bytes));
    return bytes;
}

size_t HttpTransferWorker::Impl::OnRead(char* buffer, size_t size, size_t count, void* user)
{
    Transfer& transfer = *static_cast<Transfer*>(user);
    size_t room = size * count;
    size_t left = transfer.body.size() - transfer.uploadOffset;
    size_t bytes = left < room ? left : room;
    if (bytes > 0)
        std::memcpy(buffer, transfer.body.data() + transfer.uploadOffset, bytes);
    transfer.uploadOffset += bytes;
    return bytes;
}

int HttpTransferWorker::Impl::OnSeek(void* user, curl_off_t offset, int origin)
{
    Transfer& transfer = *static_cast<Transfer*>(user);
    if (origin != SEEK_SET || offset < 0 || size_t(offset) > transfer.body.size())
        return CURL_SEEKFUNC_CANTSEEK;
    transfer.uploadOffset = size_t(offset);
    return CURL_SEEKFUNC_OK;
}

int HttpTransferWorker::Impl::OnProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t,
                                         curl_off_t uploaded)
{
    Transfer& transfer = *static_cast<Transfer*>(user);
    if (downloaded > transfer.downloaded)
    {
        transfer.downloaded = downloaded;
        transfer.lastActivity = Now();
    }
    if (uploaded > transfer.uploaded)
    {
        int64_t written = uploaded - transfer.uploaded;
        int64_t total = uploaded;
        int64_t expected = int64_t(transfer.body.size());
        transfer.uploaded = uploaded;
        transfer.lastActivity = Now();
        transfer.connection->Deliver(
            [written, total, expected](HttpConnectionDelegate& delegate, HttpConnection& connection) {
                delegate.ConnectionDidSendBodyData(connection, written, total, expected);
            },
            false);
    }
    return 0;
}

void HttpTransferWorker::Impl::Finish(Transfer& transfer, CURLcode result)
{
    curl_multi_remove_handle(multi, transfer.easy);
    transfer.inMulti = false;
    switch (transfer.outcome)
    {
    case Transfer::kRedirect:
    {
        HttpResponse redirectResponse = transfer.response;
        std::string next = transfer.redirectURL;
        transfer.connection->Deliver(
            [redirectResponse, next](HttpConnectionDelegate& delegate, HttpConnection& connection) {
                delegate.ConnectionWillRedirect(connection, redirectResponse, next);
            },
            false);
        HttpURL from, to;
        from.Parse(transfer.url);
        to.Parse(next);
        if (from.GetOrigin() != to.GetOrigin())
        {
            // What authorised the request at one origin is not handed to another.
            transfer.headers.Remove("Authorization");
            transfer.hasCredential = false;
        }
        int status = redirectResponse.statusCode;
        if ((status == 303 && transfer.method != "HEAD") ||
            ((status == 301 || status == 302) && transfer.method == "POST"))
        {
            transfer.method = "GET";
            transfer.body.clear();
            transfer.headers.Remove("Content-Length");
            transfer.headers.Remove("Content-Type");
        }
        transfer.url = next;
        ++transfer.redirectCount;
        BeginAttempt(transfer);
        return;
    }
    case Transfer::kTooManyRedirects:
        Fail(transfer, MakeHttpError(kHttpErrorTooManyRedirects, "too many HTTP redirects"));
        return;
    case Transfer::kBadRedirect:
        Fail(transfer, MakeHttpError(kHttpErrorBadServerResponse,
                                     "The server redirected to an address that cannot be used."));
        return;
    case Transfer::kChallenge:
    {
        transfer.waitingForAnswer = true;
        HttpProtectionSpace space = transfer.space;
        int previousFailures = transfer.credentialsTried;
        HttpResponse refusal = transfer.response;
        HttpTransferWorker* worker = &HttpTransferWorker::Get();
        transfer.connection->Deliver(
            [space, previousFailures, refusal, worker](HttpConnectionDelegate& delegate, HttpConnection& connection) {
                HttpAuthenticationChallenge challenge(space, previousFailures, refusal);
                delegate.ConnectionWillSendRequestForAuthenticationChallenge(connection, challenge);
                if (!connection.IsCancelled())
                    worker->AnswerChallenge(&connection, challenge.GetDisposition(), challenge.GetUser(),
                                            challenge.GetPassword());
            },
            false);
        return;
    }
    case Transfer::kDeliver:
        break;
    }
    if (result == CURLE_OK)
    {
        transfer.connection->Deliver(
            [](HttpConnectionDelegate& delegate, HttpConnection& connection) {
                delegate.ConnectionDidFinishLoading(connection);
            },
            true);
        Remove(transfer);
        return;
    }
    Fail(transfer, HttpErrorFromCurl(result, transfer.errorBuffer));
}

void HttpTransferWorker::Impl::Fail(Transfer& transfer, const HttpError& error)
{
    transfer.connection->Deliver(
        [error](HttpConnectionDelegate& delegate, HttpConnection& connection) {
            delegate.ConnectionDidFail(connection, error);
        },
        true);
    Remove(transfer);
}

void HttpTransferWorker::Impl::Remove(Transfer& transfer)
{
    if (transfer.inMulti)
        curl_multi_remove_handle(multi, transfer.easy);
    if (transfer.easy != nullptr)
        curl_easy_cleanup(transfer.easy);
    curl_slist_free_all(transfer.headerList);
    transfers.erase(transfer.connection.get());
}

void HttpTransferWorker::Impl::ResumeAndCheckTimeouts()
{
    double now = Now();
    std::vector<Transfer*> timedOut;
    for (auto& entry : transfers)
    {
        Transfer& transfer = *entry.second;
        if (!transfer.inMulti)
            continue;
        if (transfer.paused)
        {
            if (transfer.connection->GetUndeliveredBytes() < kResumeBytes)
            {
                transfer.paused = false;
                transfer.lastActivity = now;
                curl_easy_pause(transfer.easy, CURLPAUSE_CONT);
            }
            continue;
        }
        if (now - transfer.lastActivity > transfer.timeout)
            timedOut.push_back(&transfer);
    }
    for (Transfer* transfer : timedOut)
        Fail(*transfer, MakeHttpError(kHttpErrorTimedOut, "The request timed out."));
}
