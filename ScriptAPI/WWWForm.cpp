#include "ScriptAPI/WWWForm.h"
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/ByteArrays.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/TextEncoding.h"
#include "ScriptAPI/WWWTranscoder.h"

namespace OrvexEngine
{
namespace
{
const int32_t kBoundaryLength = 40;
const char kCRLF[] = "\r\n";

// Field and file names that are not 7-bit clean, or that could be taken for one, go as an
// encoded word.
std::string EncodedName(std::string_view name)
{
    const Encoding& utf8 = Encoding::get_UTF8();
    if (WWWTranscoder::SevenBitClean(utf8.EncodeUtf8(name)) && name.find("=?") == std::string_view::npos)
        return std::string(name);
    return std::string("=?") + utf8.get_HeaderName() + "?Q?" + WWWTranscoder::QPEncode(name, utf8) + "?=";
}
} // namespace

WWWForm::WWWForm()
    : formData(ScriptList<ScriptArray<uint8_t>>::New()), fieldNames(ScriptList<ScriptString>::New()),
      fileNames(ScriptList<ScriptString>::New()), types(ScriptList<ScriptString>::New()),
      boundary(ScriptArray<uint8_t>::New(kBoundaryLength))
{
    // 62 values spread evenly over the digits, the upper-case and the lower-case letters.
    for (int32_t i = 0; i < kBoundaryLength; ++i)
    {
        int32_t v = Random::Range(48, 110);
        if (v > 57)
            v += 7;
        if (v > 90)
            v += 6;
        boundary[i] = static_cast<uint8_t>(v);
    }
}

void WWWForm::AddField(const ScriptString& fieldName, const ScriptString& value)
{
    AddField(fieldName, value, Encoding::get_UTF8());
}

void WWWForm::AddField(const ScriptString& fieldName, const ScriptString& value, const Encoding& e)
{
    // The body first: a null value raises before the form changes.
    ScriptArray<uint8_t> bytes = e.GetBytes(value);
    fieldNames.Add(fieldName);
    fileNames.Add(nullptr);
    formData.Add(bytes);
    types.Add(ScriptString(std::string_view(std::string("text/plain; charset=\"") + e.get_WebName() + "\"")));
}

void WWWForm::AddField(const ScriptString& fieldName, int32_t i)
{
    AddField(fieldName, ScriptString(std::string_view(std::to_string(i))));
}

void WWWForm::AddFile(const ScriptString& fieldName, const ScriptArray<uint8_t>& contents, const ScriptString& fileName,
                      const ScriptString& mimeType)
{
    if (contents.IsNull())
        throw ArgumentNullException("Value cannot be null.\nParameter name: contents");
    fieldNames.Add(fieldName);
    fileNames.Add(fileName.IsNull() ? ScriptString(std::string_view("file.dat")) : fileName);
    formData.Add(contents);
    types.Add(mimeType.IsNull() ? ScriptString(std::string_view("application/octet-stream")) : mimeType);
    containsFiles = true;
}

StringDictionary WWWForm::get_headers() const
{
    StringDictionary headers;
    if (containsFiles)
        headers.set_Item("Content-Type",
                         ScriptString(std::string_view(std::string("multipart/form-data; boundary=\"") +
                                                       std::string(ByteArrayView(boundary)) + "\"")));
    else
        headers.set_Item("Content-Type", "application/x-www-form-urlencoded");
    return headers;
}

ScriptArray<uint8_t> WWWForm::get_data() const
{
    std::string body;
    body.reserve(1024);
    const int32_t count = fieldNames.Count();
    if (!containsFiles)
    {
        const Encoding& utf8 = Encoding::get_UTF8();
        for (int32_t i = 0; i < count; ++i)
        {
            if (i > 0)
                body += "&";
            const ScriptString name = fieldNames.Get(i);
            if (name.IsNull())
                throw ArgumentNullException("Value cannot be null.\nParameter name: s");
            body += WWWTranscoder::URLEncode(utf8.EncodeUtf8(name.View()));
            body += "=";
            body += WWWTranscoder::URLEncode(ByteArrayView(formData.Get(i)));
        }
        return MakeByteArray(body);
    }
    const std::string_view boundaryText = ByteArrayView(boundary);
    for (int32_t i = 0; i < count; ++i)
    {
        body += kCRLF;
        body += "--";
        body += boundaryText;
        body += kCRLF;
        body += "Content-Type: ";
        body += types.Get(i).View();
        body += kCRLF;
        body += "Content-disposition: form-data; name=\"";
        body += EncodedName(fieldNames.Get(i).View());
        body += "\"";
        const ScriptString fileName = fileNames.Get(i);
        if (!fileName.IsNull())
        {
            body += "; filename=\"";
            body += EncodedName(fileName.View());
            body += "\"";
        }
        body += kCRLF;
        body += kCRLF;
        body += ByteArrayView(formData.Get(i));
    }
    body += kCRLF;
    body += "--";
    body += boundaryText;
    body += "--";
    body += kCRLF;
    return MakeByteArray(body);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::WWWForm, "OrvexEngine.dll", "OrvexEngine", "WWWForm", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_PRIVATE_FIELD(formData);
    ORVEX_PRIVATE_FIELD(fieldNames);
    ORVEX_PRIVATE_FIELD(fileNames);
    ORVEX_PRIVATE_FIELD(types);
    ORVEX_PRIVATE_FIELD(boundary);
    ORVEX_PRIVATE_FIELD(containsFiles);
}
