#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/Http/HttpHeaderFields.h"
#include "Platform/Http/HttpResponse.h"
#include "Platform/Http/HttpURL.h"

TEST(HttpURL, Parts)
{
    struct Case
    {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
        const char* user;
        const char* password;
        const char* path;
        const char* query;
        const char* fragment;
        const char* withoutCredentials;
        const char* origin;
    };
    const std::vector<Case> cases = {
        {"http://example.org", "http", "example.org", -1, nullptr, nullptr, "/", nullptr, nullptr, "http://example.org",
         "http://example.org:80"},
        {"https://u:p%40ss@Host.Example:8443/a/b?x=1#frag", "https", "Host.Example", 8443, "u", "p@ss", "/a/b", "x=1",
         "frag", "https://Host.Example:8443/a/b?x=1#frag", "https://host.example:8443"},
        {"http://only@h/p", "http", "h", -1, "only", nullptr, "/p", nullptr, nullptr, "http://h/p", "http://h:80"},
        {"http://[::1]:9/x", "http", "[::1]", 9, nullptr, nullptr, "/x", nullptr, nullptr, "http://[::1]:9/x",
         "http://[::1]:9"},
    };
    for (const Case& test : cases)
    {
        HttpURL url;
        ASSERT_TRUE(url.Parse(test.text)) << test.text;
        EXPECT_EQ(test.scheme, url.GetScheme()) << test.text;
        EXPECT_EQ(test.host, url.GetHost()) << test.text;
        EXPECT_EQ(test.port, url.GetPort()) << test.text;
        EXPECT_EQ(test.user != nullptr, url.HasUser()) << test.text;
        EXPECT_EQ(test.user ? test.user : "", url.GetUser()) << test.text;
        EXPECT_EQ(test.password != nullptr, url.HasPassword()) << test.text;
        EXPECT_EQ(test.password ? test.password : "", url.GetPassword()) << test.text;
        EXPECT_EQ(test.path, url.GetPath()) << test.text;
        EXPECT_EQ(test.query != nullptr, url.HasQuery()) << test.text;
        EXPECT_EQ(test.query ? test.query : "", url.GetQuery()) << test.text;
        EXPECT_EQ(test.fragment != nullptr, url.HasFragment()) << test.text;
        EXPECT_EQ(test.fragment ? test.fragment : "", url.GetFragment()) << test.text;
        EXPECT_EQ(test.withoutCredentials, url.WithoutCredentials()) << test.text;
        EXPECT_EQ(test.origin, url.GetOrigin()) << test.text;
    }
}

TEST(HttpURL, RefusesWhatIsNotAnAbsoluteURL)
{
    for (const char* text : {"", "no scheme", "/relative/path", "http://"})
    {
        HttpURL url;
        EXPECT_FALSE(url.Parse(text)) << text;
        EXPECT_EQ("", url.GetText());
    }
}

TEST(HttpURL, ResolvesReferences)
{
    struct Case
    {
        const char* base;
        const char* reference;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"http://h/a/b?q", "/c", "http://h/c"},
        {"http://h/a/b", "c", "http://h/a/c"},
        {"http://h/a/b", "../c?x#y", "http://h/c?x#y"},
        {"http://h:81/a", "https://other/z", "https://other/z"},
        {"http://h/a", "//other:9/p", "http://other:9/p"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.expected, HttpURL::Resolve(test.base, test.reference)) << test.reference;
}

TEST(HttpHeaderFields, NamesIgnoreCaseAndKeepOrder)
{
    HttpHeaderFields fields;
    fields.Set("Content-Type", "a");
    fields.Set("X-B", "b");
    fields.Set("content-type", "c");
    fields.Add("x-b", "d");
    fields.Add("X-New", "e");
    std::vector<std::string> lines;
    for (const HttpHeaderField& field : fields)
        lines.push_back(field.name + "=" + field.value);
    EXPECT_EQ((std::vector<std::string>{"Content-Type=c", "X-B=b, d", "X-New=e"}), lines);
    fields.Remove("CONTENT-TYPE");
    EXPECT_EQ(nullptr, fields.Find("Content-Type"));
    EXPECT_EQ(2u, fields.size());
}

TEST(HttpResponse, StatusTexts)
{
    const std::vector<std::pair<int, std::string>> cases = {
        {200, "OK"}, {404, "Not Found"}, {500, "Internal Server Error"}, {302, "Found"},
        {299, "Success"}, {418, "Client Error"}, {599, "Server Error"}, {42, "Unknown Status"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.second, HttpLocalizedStringForStatusCode(test.first)) << test.first;
}
