#pragma once
// The fields of a web form and the request body and Content-Type they make: URL-encoded
// ("application/x-www-form-urlencoded") unless the form holds a file, then multipart
// ("multipart/form-data") with a random boundary of 40 letters and digits.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/StringDictionary.h"

namespace OrvexEngine
{
class Encoding;

class WWWForm final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(WWWForm)
public:
    WWWForm();

    // The value's bytes in UTF-8, typed "text/plain; charset="utf-8"".
    void AddField(const ScriptString& fieldName, const ScriptString& value);
    void AddField(const ScriptString& fieldName, const ScriptString& value, const Encoding& e);
    // The decimal text of i.
    void AddField(const ScriptString& fieldName, int32_t i);
    // A file part: the contents as they are, under the file name and content type (null:
    // "application/octet-stream"); the form is sent as multipart from then on.
    void AddFile(const ScriptString& fieldName, const ScriptArray<uint8_t>& contents, const ScriptString& fileName,
                 const ScriptString& mimeType);

    // A new dictionary with the one entry "Content-Type".
    StringDictionary get_headers() const;
    ScriptArray<uint8_t> get_data() const;

    // Index i of each list describes field i, in the order the fields were added.
    ScriptList<ScriptArray<uint8_t>> formData;
    ScriptList<ScriptString> fieldNames;
    ScriptList<ScriptString> fileNames;
    ScriptList<ScriptString> types;
    ScriptArray<uint8_t> boundary;
    bool containsFiles = false;
};
} // namespace OrvexEngine
