#include "Runtime/iOS/ScriptBindings/MatchmakingNatives.h"
#include <cstring>
#include <string>
#include "Runtime/Serialize/WWW.h"
#include "ScriptAPI/Networking/Match/MatchWebRequest.h"

using OrvexEngine::Networking::Match::MatchFormFields;
using OrvexEngine::Networking::Match::MatchWebRequest;

namespace
{
// A form's URL encoding: a blank is "+"; printable bytes outside the reserved set stay;
// every other byte is "%" and two lower-case hex digits.
void AppendFormEncoded(std::string& out, const std::string& text)
{
    static const char kReserved[] = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    static const char kHex[] = "0123456789abcdef";
    for (const char c : text)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == ' ')
            out += '+';
        else if (byte >= 32 && byte <= 126 && std::strchr(kReserved, c) == nullptr)
            out += c;
        else
        {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
}

std::string FormBody(const MatchFormFields& fields)
{
    std::string body;
    for (size_t i = 0; i < fields.size(); ++i)
    {
        if (i > 0)
            body += '&';
        AppendFormEncoded(body, fields[i].first);
        body += '=';
        AppendFormEncoded(body, fields[i].second);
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
