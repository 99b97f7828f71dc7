#include "Runtime/iOS/ScriptBindings/MatchmakingNatives.h"
#include <string>
#include "Runtime/Serialize/WWW.h"
#include "ScriptAPI/Networking/Match/MatchWebRequest.h"
#include "ScriptAPI/WWWTranscoder.h"

using OrvexEngine::Networking::Match::MatchFormFields;
using OrvexEngine::Networking::Match::MatchWebRequest;

namespace
{
std::string FormBody(const MatchFormFields& fields)
{
    std::string body;
    for (size_t i = 0; i < fields.size(); ++i)
    {
        if (i > 0)
            body += '&';
        body += OrvexEngine::WWWTranscoder::URLEncode(fields[i].first);
        body += '=';
        body += OrvexEngine::WWWTranscoder::URLEncode(fields[i].second);
    }
    return body;
}

class DownloadMatchWebRequest final : public MatchWebRequest
{
public:
    explicit DownloadMatchWebRequest(WWW* download) : m_Download(download) {}
    ~DownloadMatchWebRequest() override
    {
        if (m_Download != nullptr)
            m_Download->Release();
    }
    DownloadMatchWebRequest(const DownloadMatchWebRequest&) = delete;
    DownloadMatchWebRequest& operator=(const DownloadMatchWebRequest&) = delete;

    bool get_isDone() const override { return m_Download == nullptr || m_Download->IsDone(); }
    ScriptString get_error() const override
    {
        if (m_Download == nullptr)
            return ScriptString("The request could not be started");
        const char* error = m_Download->GetError();
        return error != nullptr ? ScriptString(error) : ScriptString();
    }
    ScriptString get_text() const override
    {
        if (m_Download == nullptr || !m_Download->IsDone())
            return ScriptString("");
        const uint8_t* data = m_Download->GetData();
        return ScriptString(reinterpret_cast<const char*>(data), data != nullptr ? m_Download->GetSize() : 0);
    }

private:
    WWW* m_Download;
};

Ref<MatchWebRequest> StartRequest(const std::string& url, const MatchFormFields& fields)
{
    const std::string body = FormBody(fields);
    WWWHeaders headers;
    headers["Content-Type"] = "application/x-www-form-urlencoded";
    headers["Accept"] = "application/json";
    // An empty form still posts.
    WWW* download = WWW::Create(url.c_str(), body.empty() ? "" : body.data(), int(body.size()), headers);
    return NewScriptObject<DownloadMatchWebRequest>(download);
}
} // namespace

void RegisterMatchmakingNatives()
{
    OrvexEngine::Networking::Match::SetMatchWebRequestStarter(&StartRequest);
}
