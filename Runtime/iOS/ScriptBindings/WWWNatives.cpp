#include "Runtime/iOS/ScriptBindings/WWWNatives.h"
#include <string>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/WWW.h"
#include "Runtime/iOS/ScriptBindings/WWWHeaderCheck.h"
#include "ScriptAPI/ByteArrays.h"
#include "ScriptAPI/WWW.h"

namespace
{
namespace api = OrvexEngine;

const char kDisposed[] = "WWW class has already been disposed.";

WWW& DownloadOf(const api::WWW* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        throw NullReferenceException(kDisposed);
    return *self->m_Ptr;
}

// Pairs of name and value; a later name replaces the earlier value and a name without a
// value is left out. A header that could break the request line by line is refused whole.
WWWHeaders HeadersFrom(const ScriptArray<ScriptString>& pairs)
{
    WWWHeaders headers;
    if (pairs.IsNull())
        return headers;
    for (int32_t i = 0; i < pairs.Length() - 1; i += 2)
    {
        const std::string name(pairs.Get(i).View());
        const std::string value(pairs.Get(i + 1).View());
        if (!IsValidHeaderName(name))
            ThrowScriptException(ArgumentException::StaticClass(),
                                 "The request header name \"%s\" is not a valid HTTP token; the request is not sent",
                                 PrintableHeaderText(name).c_str());
        // The value itself stays out of the message: it may be a credential.
        if (!IsValidHeaderValue(value))
            ThrowScriptException(ArgumentException::StaticClass(),
                                 "The value of request header \"%s\" holds a line break or another control "
                                 "character; the request is not sent",
                                 name.c_str());
        headers[name] = value;
    }
    return headers;
}

void InitWWW(api::WWW* self, const ScriptString& url, const ScriptArray<uint8_t>& postData,
             const ScriptArray<ScriptString>& iHeaders)
{
    if (self == nullptr)
        throw NullReferenceException(kDisposed);
    const std::string address(url.View());
    const WWWHeaders headers = HeadersFrom(iHeaders);
    const std::string_view body = api::ByteArrayView(postData);
    const int length = postData.IsNull() ? -1 : static_cast<int>(body.size());
    ::WWW* download = WWW::Create(address.c_str(), postData.IsNull() ? nullptr : body.data(), length, headers);
    // A second start drops the first download rather than leaking it.
    ReleaseDownloadHandle(&self->m_Ptr);
    self->m_Ptr = download;
}

void DestroyWWW(api::WWW* self, bool cancel)
{
    if (self == nullptr)
        return;
    ::WWW* download = self->m_Ptr;
    self->m_Ptr = nullptr;
    if (download == nullptr)
        return;
    if (cancel)
        download->Cancel();
    download->Release();
}

bool GetIsDone(const api::WWW* self)
{
    return DownloadOf(self).IsDone();
}

ScriptString GetError(const api::WWW* self)
{
    const char* error = DownloadOf(self).GetError();
    return error != nullptr ? ScriptString(error) : ScriptString();
}

ScriptArray<uint8_t> GetBytes(const api::WWW* self)
{
    WWW& download = DownloadOf(self);
    if (download.GetKind() == WWW::kWWWKindCached)
    {
        ErrorString("WWWCached data can only be accessed using the assetBundle property!");
        return nullptr;
    }
    if (!download.IsAccessAllowed())
        throw SecurityException("No valid crossdomain policy available to allow access");
    if (download.GetError() == nullptr && !download.IsDone())
        return api::MakeByteArray(nullptr, 0);
    const uint8_t* data = download.GetData();
    return api::MakeByteArray(data, data != nullptr ? download.GetSize() : 0);
}

ScriptString GetResponseHeadersString(const api::WWW* self)
{
    return ScriptString(std::string_view(DownloadOf(self).GetResponseHeaders()));
}
} // namespace

void RegisterWWWNatives()
{
    RegisterInternalCall("OrvexEngine.WWW::DestroyWWW", &DestroyWWW);
    RegisterInternalCall("OrvexEngine.WWW::InitWWW", &InitWWW);
    RegisterInternalCall("OrvexEngine.WWW::get_responseHeadersString", &GetResponseHeadersString);
    RegisterInternalCall("OrvexEngine.WWW::get_bytes", &GetBytes);
    RegisterInternalCall("OrvexEngine.WWW::get_error", &GetError);
    RegisterInternalCall("OrvexEngine.WWW::get_isDone", &GetIsDone);
}
