// The web-response fuzzer's seed files: a header block as the shell hands it over, a NUL, then
// the body; each is read as scripts read it. With ORVEX_WRITE_FUZZ_SEEDS set to a folder they
// are also written there.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include "ScriptAPI/TextEncoding.h"
#include "ScriptAPI/WWW.h"

TEST(WebResponseFuzzSeeds, SeedsParseAndDecode)
{
    const struct
    {
        const char* name;
        std::string headers;
        std::string body;
        const char* charsetName;
        const char* text;
    } seeds[] = {
        {"plain_utf8", "Status: HTTP/1.1 200 OK\nContent-Type: text/plain\nContent-Length: 3\n", "h\xC3\xA9",
         "utf-8", "h\xC3\xA9"},
        {"utf16_quoted", "HTTP/1.1 200 OK\r\ncontent-type: text/plain; charset='utf-16'\r\n", std::string("h\0\xE9\0", 4),
         "utf-16", "h\xC3\xA9"},
        {"latin1_with_parameters", "Status: HTTP/1.1 404 Not Found\nContent-Type: text/html; Charset=ISO-8859-1; x=y\n",
         "\xE9t\xE9", "iso-8859-1", "\xC3\xA9t\xC3\xA9"},
        // The quotes are trimmed before the cut at ";", so the closing one stays in the name.
        {"quoted_with_parameters", "Status: HTTP/1.1 200 OK\nContent-Type: text/html; charset=\"utf-16\"; x=y\n", "ok",
         "utf-8", "ok"},
        {"unknown_charset", "Status: HTTP/1.1 200 OK\nContent-Type: text/plain; charset=x-none\nX-A: 1\nx-a: 2\n",
         "ok", "utf-8", "ok"},
        {"no_separator_lines", "garbage\nalso garbage\r\n: \r\nContent-Type:text/plain;charset=utf-16be\n", "ab",
         "utf-8", "ab"},
    };
    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.name);
        const OrvexEngine::StringDictionary headers =
            OrvexEngine::WWW::ParseHTTPHeaderString(ScriptString(std::string_view(seed.headers)));
        // The unknown charset's line goes to the log; the seed reads on as UTF-8.
        const OrvexEngine::Encoding& encoding = OrvexEngine::ResponseTextEncoding(headers);
        EXPECT_STREQ(seed.charsetName, encoding.get_WebName());
        EXPECT_EQ(seed.text, encoding.DecodeToUtf8(seed.body));
        if (folder != nullptr)
        {
            const std::string bytes = seed.headers + std::string(1, '\0') + seed.body;
            std::ofstream out(std::filesystem::path(folder) / (std::string("seed_") + seed.name), std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    }
}
