#include "Platform/Http/HttpURL.h"
#include <cstdlib>
#include <curl/curl.h>
#include "Platform/Http/HttpText.h"

namespace
{
// Reads one part; false when the URL lacks it.
bool GetPart(CURLU* url, CURLUPart part, unsigned flags, std::string* out)
{
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || text == nullptr)
    {
        out->clear();
        return false;
    }
    *out = text;
    curl_free(text);
    return true;
}
} // namespace

bool HttpURL::Parse(const std::string& text)
{
    *this = HttpURL();
    CURLU* url = curl_url();
    if (url == nullptr)
        return false;
    bool ok = curl_url_set(url, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
              GetPart(url, CURLUPART_SCHEME, 0, &m_Scheme) && GetPart(url, CURLUPART_HOST, 0, &m_Host) &&
              !m_Host.empty();
    if (ok)
    {
        m_Text = text;
        m_HasUser = GetPart(url, CURLUPART_USER, CURLU_URLDECODE, &m_User);
        m_HasPassword = GetPart(url, CURLUPART_PASSWORD, CURLU_URLDECODE, &m_Password);
        std::string port;
        if (GetPart(url, CURLUPART_PORT, 0, &port))
            m_Port = std::atoi(port.c_str());
        GetPart(url, CURLUPART_PATH, 0, &m_Path);
        m_HasQuery = GetPart(url, CURLUPART_QUERY, 0, &m_Query);
        m_HasFragment = GetPart(url, CURLUPART_FRAGMENT, 0, &m_Fragment);
    }
    else
        *this = HttpURL();
    curl_url_cleanup(url);
    return ok;
}

int HttpURL::GetEffectivePort() const
{
    if (m_Port >= 0)
        return m_Port;
    std::string scheme = HttpLowerASCII(m_Scheme);
    if (scheme == "http")
        return 80;
    if (scheme == "https")
        return 443;
    return -1;
}

std::string HttpURL::WithoutCredentials() const
{
    if (!m_HasUser && !m_HasPassword)
        return m_Text;
    CURLU* url = curl_url();
    std::string result;
    if (url != nullptr && curl_url_set(url, CURLUPART_URL, m_Text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK)
    {
        curl_url_set(url, CURLUPART_USER, nullptr, 0);
        curl_url_set(url, CURLUPART_PASSWORD, nullptr, 0);
        GetPart(url, CURLUPART_URL, 0, &result);
    }
    curl_url_cleanup(url);
    return result;
}

std::string HttpURL::GetOrigin() const
{
    return HttpLowerASCII(m_Scheme) + "://" + HttpLowerASCII(m_Host) + ":" +
           std::to_string(GetEffectivePort());
}

std::string HttpURL::Resolve(const std::string& base, const std::string& reference)
{
    CURLU* url = curl_url();
    std::string result;
    if (url != nullptr && curl_url_set(url, CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_set(url, CURLUPART_URL, reference.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK)
        GetPart(url, CURLUPART_URL, 0, &result);
    curl_url_cleanup(url);
    return result;
}
