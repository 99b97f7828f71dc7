#include <gtest/gtest.h>
#include <set>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/ByteArrays.h"
#include "ScriptAPI/TextEncoding.h"
#include "ScriptAPI/WWW.h"
#include "ScriptAPI/WWWForm.h"
#include "ScriptAPI/WWWTranscoder.h"
#include "tests/ScriptAPI/RaisedMessage.h"

using OrvexEngine::ByteArrayView;
using OrvexEngine::Encoding;
using OrvexEngine::MakeByteArray;
using OrvexEngine::StringDictionary;
using OrvexEngine::WWWForm;
using OrvexEngine::WWWTranscoder;
using scriptapitest::RaisedMessage;

namespace
{
std::string Body(const WWWForm& form)
{
    return std::string(ByteArrayView(form.get_data()));
}

std::string ContentType(const WWWForm& form)
{
    return std::string(form.get_headers().get_Item("Content-Type").View());
}

std::string Text(const ScriptArray<uint8_t>& bytes)
{
    return std::string(ByteArrayView(bytes));
}
} // namespace

TEST(WWWForm, UrlEncodedBodyJoinsTheFieldsInOrder)
{
    Ref<WWWForm> form = NewScriptObject<WWWForm>();
    EXPECT_EQ("", Body(*form));
    form->AddField("a", "1 2");
    form->AddField("b", "x/y");
    EXPECT_EQ("a=1+2&b=x%2fy", Body(*form));
    EXPECT_EQ("application/x-www-form-urlencoded", ContentType(*form));
    EXPECT_EQ(1, form->get_headers().get_Count());

    // Names and values alike, their non-ASCII characters as lower-case UTF-8 escapes.
    form->AddField("\xC3\xBC k", "\xC3\xA9&=");
    EXPECT_EQ("a=1+2&b=x%2fy&%c3%bc+k=%c3%a9%26%3d", Body(*form));
}

TEST(WWWForm, FieldsRecordBytesAndTypeByEncoding)
{
    Ref<WWWForm> form = NewScriptObject<WWWForm>();
    form->AddField("n", 5);
    form->AddField("u", "A\xC3\xA9", Encoding::get_Unicode());
    ASSERT_EQ(2, form->formData.Count());
    EXPECT_EQ("5", Text(form->formData.Get(0)));
    EXPECT_EQ("text/plain; charset=\"utf-8\"", form->types.Get(0).View());
    EXPECT_TRUE(form->fileNames.Get(0).IsNull());
    EXPECT_EQ("n", form->fieldNames.Get(0).View());
    EXPECT_EQ(std::string("A\0\xE9\0", 4), Text(form->formData.Get(1)));
    EXPECT_EQ("text/plain; charset=\"utf-16\"", form->types.Get(1).View());
    EXPECT_EQ("n=5&u=A%00%e9%00", Body(*form));

    // A null value raises and leaves the four lists as they were.
    EXPECT_NE("<none>", RaisedMessage<ArgumentNullException>([&] { form->AddField("x", ScriptString()); }));
    EXPECT_EQ(2, form->fieldNames.Count());
    EXPECT_EQ(2, form->fileNames.Count());
    EXPECT_EQ(2, form->formData.Count());
    EXPECT_EQ(2, form->types.Count());
}

TEST(WWWForm, BoundariesAreFortyRandomLettersAndDigits)
{
    std::set<std::string> boundaries;
    std::set<char> seen;
    for (int i = 0; i < 60; ++i)
    {
        Ref<WWWForm> form = NewScriptObject<WWWForm>();
        const std::string boundary = Text(form->boundary);
        ASSERT_EQ(40u, boundary.size());
        for (const char c : boundary)
        {
            ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << boundary;
            seen.insert(c);
        }
        boundaries.insert(boundary);
    }
    EXPECT_EQ(60u, boundaries.size());
    // 2400 draws reach every one of the 62 characters, the ends of each range included.
    EXPECT_EQ(62u, seen.size());
}

TEST(WWWForm, MultipartBodyOnceAFileIsAdded)
{
    Ref<WWWForm> form = NewScriptObject<WWWForm>();
    form->AddField("plain", "v 1");
    form->AddField("\xC3\xA4=", "x");
    form->AddFile("upload", MakeByteArray(std::string("\x00\x01\r\n", 4)), "a b.bin", "application/x-test");
    form->AddFile("blob", MakeByteArray(std::string("z")), ScriptString(), ScriptString());
    ASSERT_TRUE(form->containsFiles);
    const std::string boundary = Text(form->boundary);
    EXPECT_EQ("multipart/form-data; boundary=\"" + boundary + "\"", ContentType(*form));

    const std::string part = "\r\n--" + boundary + "\r\n";
    const std::string expected =
        part + "Content-Type: text/plain; charset=\"utf-8\"\r\nContent-disposition: form-data; name=\"plain\"\r\n\r\nv 1" +
        part + "Content-Type: text/plain; charset=\"utf-8\"\r\n" +
        "Content-disposition: form-data; name=\"=?utf-8?Q?=C3=A4=3D?=\"\r\n\r\nx" + part +
        "Content-Type: application/x-test\r\n" +
        "Content-disposition: form-data; name=\"upload\"; filename=\"a b.bin\"\r\n\r\n" + std::string("\x00\x01\r\n", 4) +
        part + "Content-Type: application/octet-stream\r\n" +
        "Content-disposition: form-data; name=\"blob\"; filename=\"file.dat\"\r\n\r\nz" + "\r\n--" + boundary +
        "--\r\n";
    EXPECT_EQ(expected, Body(*form));
}

TEST(WWWForm, EncodedWordsForNamesThatAreNotSevenBitCleanOrLookEncoded)
{
    const struct
    {
        const char* name;
        const char* sent;
    } cases[] = {
        {"plain name", "plain name"},
        {"a=?b", "=?utf-8?Q?a=3D=3Fb?="},
        {"tab\there", "=?utf-8?Q?tab=09here?="},
        {"\xC3\xA9t\xC3\xA9", "=?utf-8?Q?=C3=A9t=C3=A9?="},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ref<WWWForm> form = NewScriptObject<WWWForm>();
        form->AddFile(c.name, MakeByteArray(std::string()), c.name, "t");
        const std::string body = Body(*form);
        EXPECT_NE(std::string::npos,
                  body.find(std::string("name=\"") + c.sent + "\"; filename=\"" + c.sent + "\"\r\n"))
            << body;
    }
}

TEST(WWWTranscoder, UrlEncodingEscapesTheForbiddenAndUnprintableBytes)
{
    const std::string forbidden = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    ASSERT_EQ(25u, forbidden.size());
    for (const char c : forbidden)
    {
        SCOPED_TRACE(c);
        const char hex[] = "0123456789abcdef";
        const std::string expected = {'%', hex[static_cast<uint8_t>(c) >> 4], hex[static_cast<uint8_t>(c) & 15]};
        EXPECT_EQ(expected, Text(WWWTranscoder::URLEncode(MakeByteArray(std::string(1, c)))));
    }
    EXPECT_EQ("Az09-_.~*()", Text(WWWTranscoder::URLEncode(MakeByteArray(std::string("Az09-_.~*()")))));
    EXPECT_EQ("+%0a%7f%00%ff", Text(WWWTranscoder::URLEncode(MakeByteArray(std::string(" \n\x7f\0\xff", 5)))));
    EXPECT_NE("<none>", RaisedMessage<NullReferenceException>([] { WWWTranscoder::URLEncode(ScriptArray<uint8_t>()); }));
}

TEST(WWWTranscoder, QuotedPrintableAndSevenBitCheck)
{
    const Encoding& utf8 = Encoding::get_UTF8();
    EXPECT_EQ("a=3Db", WWWTranscoder::QPEncode(ScriptString("a=b"), utf8).View());
    EXPECT_EQ("=C3=A9", WWWTranscoder::QPEncode(ScriptString("\xC3\xA9"), utf8).View());
    EXPECT_EQ("a_b=5F=3F=26", WWWTranscoder::QPEncode(ScriptString("a b_?&"), utf8).View());
    // The Encode overload with its own escape, space and set, upper-case digits on request.
    EXPECT_EQ("x*2Fy*41", Text(WWWTranscoder::Encode(MakeByteArray(std::string("x/yA")), '*', '.',
                                                   MakeByteArray(std::string("/A")), true)));

    EXPECT_FALSE(WWWTranscoder::SevenBitClean(ScriptString("a\tb"), utf8));
    EXPECT_FALSE(WWWTranscoder::SevenBitClean(ScriptString("\xC3\xA9"), utf8));
    EXPECT_FALSE(WWWTranscoder::SevenBitClean(MakeByteArray(std::string("\x7f"))));
    EXPECT_TRUE(WWWTranscoder::SevenBitClean(ScriptString(" ~az"), utf8));
    EXPECT_TRUE(WWWTranscoder::SevenBitClean(MakeByteArray(std::string())));
}

TEST(WWWHeaderParsing, KeysUpperCasedStatusFromTheFirstLineOnly)
{
    const StringDictionary headers = OrvexEngine::WWW::ParseHTTPHeaderString(
        "HTTP/1.1 200 OK\r\ncontent-type: text/html; charset='utf-16'\r\nX-A: 1\nx-a: 2: two\rno separator\r\n"
        "Empty: \n\xC3\xA9t\xC3\xA9: summer\r\nHTTP/1.1 404 Not Found\r\n");
    EXPECT_EQ("HTTP/1.1 200 OK", headers.get_Item("STATUS").View());
    EXPECT_EQ("text/html; charset='utf-16'", headers.get_Item("CONTENT-TYPE").View());
    EXPECT_EQ("2: two", headers.get_Item("X-A").View());
    EXPECT_EQ("", headers.get_Item("EMPTY").View());
    EXPECT_EQ("summer", headers.get_Item("\xC3\x89T\xC3\x89").View());
    EXPECT_EQ(5, headers.get_Count());
    // In the order the keys first came.
    auto entry = headers.begin();
    EXPECT_EQ("STATUS", (entry++)->first.View());
    EXPECT_EQ("CONTENT-TYPE", (entry++)->first.View());
    EXPECT_EQ("X-A", (entry++)->first.View());

    // The shell's block names its status line itself.
    const StringDictionary shell = OrvexEngine::WWW::ParseHTTPHeaderString("Status: HTTP/1.1 200 OK\nA: b\n");
    EXPECT_EQ("HTTP/1.1 200 OK", shell.get_Item("STATUS").View());
    EXPECT_EQ(0, OrvexEngine::WWW::ParseHTTPHeaderString("").get_Count());
    EXPECT_EQ("input was null to ParseHTTPHeaderString", RaisedMessage<ArgumentException>([] {
                  OrvexEngine::WWW::ParseHTTPHeaderString(ScriptString());
              }));
}

TEST(TextEncoding, LookupByNameAndRoundTrips)
{
    const struct
    {
        const char* name;
        const char* webName;
        std::string bytes;
        const char* text;
    } cases[] = {
        {"UTF-8", "utf-8", "\xC3\xA9", "\xC3\xA9"},
        {"utf-16", "utf-16", std::string("\xE9\0", 2), "\xC3\xA9"},
        {"UTF-16BE", "utf-16BE", std::string("\0\xE9\xD8\x3D\xDE\x00", 6), "\xC3\xA9\xF0\x9F\x98\x80"},
        {"us-ascii", "us-ascii", "a?", "a\xC3\xA9"},
        {"ISO-8859-1", "iso-8859-1", "\xE9", "\xC3\xA9"},
        {"windows-1252", "windows-1252", "\x80", "\xE2\x82\xAC"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Encoding& encoding = Encoding::GetEncoding(c.name);
        EXPECT_STREQ(c.webName, encoding.get_WebName());
        EXPECT_EQ(c.bytes, Text(encoding.GetBytes(c.text)));
        if (std::string(c.name) != "us-ascii")
        {
            EXPECT_EQ(c.text, encoding.GetString(MakeByteArray(c.bytes)).View());
        }
    }
    EXPECT_EQ(&Encoding::get_Unicode(), &Encoding::GetEncoding("UTF-16"));
    EXPECT_EQ(&Encoding::GetEncoding("iso-8859-1"), &Encoding::GetEncoding("ISO-8859-1"));
    EXPECT_EQ(&Encoding::get_ASCII(), &OrvexEngine::WWW::get_DefaultEncoding());

    for (const char* unknown : {"x-no-such-set", "", "utf-8//TRANSLIT", "utf-16 ", "utf 8", "\"utf-8\""})
    {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(std::string("'") + unknown + "' is not a supported encoding name.",
                  RaisedMessage<ArgumentException>([unknown] { Encoding::GetEncoding(unknown); }));
    }
}

TEST(TextEncoding, IllFormedInputDecodesToReplacementCharacters)
{
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ("a" + replacement + "b", Encoding::get_UTF8().DecodeToUtf8("a\xFF" "b"));
    // A lone surrogate and half a unit at the end.
    EXPECT_EQ(replacement + "a" + replacement, Encoding::get_Unicode().DecodeToUtf8(std::string("\x00\xD8" "a\0\x41", 5)));
    EXPECT_EQ("a?", Encoding::get_ASCII().DecodeToUtf8("a\xC3"));
    // Through the converter: bytes the character set does not define, characters it lacks.
    EXPECT_EQ("a" + replacement + "b", Encoding::GetEncoding("shift_jis").DecodeToUtf8("a\xFF" "b"));
    EXPECT_EQ("a?b", Encoding::GetEncoding("iso-8859-1").EncodeUtf8("a\xE2\x82\xAC" "b"));
    EXPECT_NE("<none>", RaisedMessage<ArgumentNullException>([] { Encoding::get_UTF8().GetBytes(ScriptString()); }));
}
