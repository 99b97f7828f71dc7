#pragma once
// The parts of an absolute URL, as written in it (percent-encoding kept) except the user
// name and password, which are decoded.
#include <string>

class HttpURL
{
public:
    // False when the text is not an absolute URL with a scheme and a host.
    bool Parse(const std::string& text);

    const std::string& GetText() const { return m_Text; }
    const std::string& GetScheme() const { return m_Scheme; }
    const std::string& GetHost() const { return m_Host; }
    const std::string& GetPath() const { return m_Path; }
    bool HasUser() const { return m_HasUser; }
    const std::string& GetUser() const { return m_User; }
    bool HasPassword() const { return m_HasPassword; }
    const std::string& GetPassword() const { return m_Password; }
    // -1 when the URL names no port.
    int GetPort() const { return m_Port; }
    // The named port, else the scheme's usual one (80, 443), else -1.
    int GetEffectivePort() const;
    bool HasQuery() const { return m_HasQuery; }
    const std::string& GetQuery() const { return m_Query; }
    bool HasFragment() const { return m_HasFragment; }
    const std::string& GetFragment() const { return m_Fragment; }

    // The same URL without user name and password.
    std::string WithoutCredentials() const;
    // scheme://host:port, lower-case, with the effective port: what credentials belong to.
    std::string GetOrigin() const;

    // The absolute URL that a reference (such as a Location field) names, seen from base;
    // empty when it cannot be resolved.
    static std::string Resolve(const std::string& base, const std::string& reference);

private:
    std::string m_Text;
    std::string m_Scheme;
    std::string m_Host;
    std::string m_Path;
    std::string m_User;
    std::string m_Password;
    std::string m_Query;
    std::string m_Fragment;
    int m_Port = -1;
    bool m_HasUser = false;
    bool m_HasPassword = false;
    bool m_HasQuery = false;
    bool m_HasFragment = false;
};
