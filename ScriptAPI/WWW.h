#pragma once
// One web request of script code: started by the constructor (a GET, or a POST of a form),
// then polled for completion, error, body bytes, body text and response headers. The object
// holds one reference of the engine's download until Dispose or its end.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/StringDictionary.h"

// The engine's download behind the object.
class WWW;

namespace OrvexEngine
{
class Encoding;
class WWWForm;

class WWW final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(WWW)
public:
    WWW() = default;
    // A GET request.
    explicit WWW(const ScriptString& url);
    // A POST of the form's body with its headers; a null form raises NullReferenceException.
    WWW(const ScriptString& url, const Ref<WWWForm>& form);
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;
    // Releases the download without cancelling it.
    ~WWW() override;

    // Cancels a running download and releases it; every later poll raises
    // NullReferenceException "WWW class has already been disposed.".
    void Dispose();
    bool get_isDone() const;
    // Null when there is none.
    ScriptString get_error() const;
    // What has arrived; empty while the download runs without error.
    ScriptArray<uint8_t> get_bytes() const;
    // Before completion: OrvexException "WWW is not ready downloading yet".
    ScriptString get_text() const;
    // Before completion: OrvexException "WWW is not finished downloading yet". Keys are
    // upper case; a status line is under "STATUS".
    StringDictionary get_responseHeaders() const;

    // A null input raises ArgumentException "input was null to ParseHTTPHeaderString".
    static StringDictionary ParseHTTPHeaderString(const ScriptString& input);
    static const Encoding& get_DefaultEncoding();

    ::WWW* m_Ptr = nullptr;

private:
    void InitWWW(const ScriptString& url, const ScriptArray<uint8_t>& postData, const ScriptArray<ScriptString>& iHeaders);
    // Null for null; else name, value, name, value ... in the dictionary's order.
    static ScriptArray<ScriptString> FlattenedHeadersFrom(const StringDictionary* headers);
    ScriptString get_responseHeadersString() const;
    // The response's charset, else UTF-8.
    const Encoding& GetTextEncoder() const;
    void DestroyWWW(bool cancel);
};

// The encoding a response body is read in: the charset of the headers' "CONTENT-TYPE", else
// UTF-8; a charset the class library does not know is logged and read as UTF-8.
const Encoding& ResponseTextEncoding(const StringDictionary& headers);
} // namespace OrvexEngine
