#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/Http/HttpResponseHead.h"

namespace
{
struct Fed
{
    int completions = 0;
    // The lines after which the head read as complete.
    std::vector<size_t> completedAt;
};

Fed Feed(HttpResponseHead& head, const std::vector<std::string>& lines)
{
    Fed fed;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (head.AddLine(lines[i].data(), lines[i].size()))
        {
            ++fed.completions;
            fed.completedAt.push_back(i);
        }
    }
    return fed;
}
} // namespace

TEST(HttpResponseHead, LinesMakeTheHeadOfTheFinalAnswer)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> lines;
        std::vector<size_t> completedAt;
        int status;
        std::vector<HttpHeaderField> fields;
    };
    const std::vector<Case> cases = {
        {"plain", {"HTTP/1.1 200 OK\r\n", "Content-Type:  text/plain \r\n", "X: 1\r\n", "\r\n"}, {3}, 200,
         {{"Content-Type", "text/plain"}, {"X", "1"}}},
        {"interim answer passed over",
         {"HTTP/1.1 100 Continue\r\n", "A: 1\r\n", "\r\n", "HTTP/1.1 404 Not Found\r\n", "B: 2\r\n", "\r\n"},
         {5},
         404,
         {{"B", "2"}}},
        {"folded line joins the field before",
         {"HTTP/1.0 301 Moved\r\n", "Location: /a\r\n", "\t/b \r\n", "\r\n"},
         {3},
         301,
         {{"Location", "/a /b"}}},
        {"lines before a status and lines without a name are dropped",
         {"A: 1\r\n", "\r\n", "HTTP/1.1 200 OK\n", ": no name\n", " \r: blank name\n", "no colon\n", "B:\n", "\n"},
         {7},
         200,
         {{"B", ""}}},
        {"folding onto an empty value or with an empty piece adds no blank",
         {"HTTP/1.1 401 No\r\n", "A:\r\n", " x\r\n", "B: y\r\n", " \t \r\n", "\r\n"},
         {5},
         401,
         {{"A", "x"}, {"B", "y"}}},
        {"a folded line with no field before is no field", {"HTTP/1.1 200 OK\r\n", " lone\r\n", "\r\n"}, {2}, 200, {}},
        {"blanks before the code", {"HTTP/1.1   204\r\n", "\r\n"}, {1}, 204, {}},
        {"no code is 0", {"HTTP/2\r\n", "\r\n"}, {1}, 0, {}},
        {"an overlong code is 0", {"HTTP/1.1 99999999999999 x\r\n", "\r\n"}, {1}, 0, {}},
        {"trailers after the head complete nothing", {"HTTP/1.1 200 OK\r\n", "\r\n", "T: 1\r\n", "\r\n"}, {1}, 200, {}},
        {"a redirect's head, then the next answer's",
         {"HTTP/1.1 302 Found\r\n", "Location: /n\r\n", "\r\n", "HTTP/1.1 200 OK\r\n", "Y: 2\r\n", "\r\n"},
         {2, 5},
         200,
         {{"Y", "2"}}},
    };
    for (const Case& test : cases)
    {
        HttpResponseHead head;
        const Fed fed = Feed(head, test.lines);
        EXPECT_EQ(test.completedAt, fed.completedAt) << test.name;
        EXPECT_EQ(test.status, head.GetStatusCode()) << test.name;
        ASSERT_EQ(test.fields.size(), head.GetFields().size()) << test.name;
        for (size_t i = 0; i < test.fields.size(); ++i)
        {
            EXPECT_EQ(test.fields[i].name, head.GetFields()[i].name) << test.name;
            EXPECT_EQ(test.fields[i].value, head.GetFields()[i].value) << test.name;
        }
    }
}

TEST(HttpResponseHead, ClearForgetsAHeadInProgress)
{
    HttpResponseHead head;
    Feed(head, {"HTTP/1.1 500 Oops\r\n", "A: 1\r\n"});
    head.Clear();
    EXPECT_EQ(0, head.GetStatusCode());
    EXPECT_TRUE(head.GetFields().empty());
    // Without a new status line the blank line ends nothing.
    const Fed fed = Feed(head, {"B: 2\r\n", "\r\n"});
    EXPECT_EQ(0, fed.completions);
}

TEST(HttpResponseHead, ContentLengthAndRedirectStatuses)
{
    const std::string plain = "1234", empty, sign = "+5", spaced = " 5", huge = "1234567890123456789", longest = "999999999999999999";
    const struct
    {
        const std::string* value;
        int64_t length;
    } lengths[] = {{nullptr, -1}, {&plain, 1234}, {&empty, -1}, {&sign, -1}, {&spaced, -1}, {&huge, -1},
                   {&longest, 999999999999999999}};
    for (const auto& row : lengths)
        EXPECT_EQ(row.length, ParseHttpContentLength(row.value)) << (row.value ? *row.value : "null");
    for (int status : {301, 302, 303, 307, 308})
        EXPECT_TRUE(IsHttpRedirectStatus(status)) << status;
    for (int status : {300, 304, 305, 306, 200, 0})
        EXPECT_FALSE(IsHttpRedirectStatus(status)) << status;
}
