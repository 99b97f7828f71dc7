// Answer heads as the transfer library hands them over, one line per '\n', then what the
// transfer makes of a finished head: the fields combined by name, the announced length, a
// redirect's target resolved against the request and a Basic challenge.
// Invariants: every kept field has a name; names and values have no white space around
// them; the length is -1 or what the digits say; a resolved target that parses has a host.
#include <cstdint>
#include <string>
#include "Platform/Http/HttpChallengeParser.h"
#include "Platform/Http/HttpHeaderFields.h"
#include "Platform/Http/HttpResponseHead.h"
#include "Platform/Http/HttpURL.h"
#include "tests/fuzz/FuzzCheck.h"

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void CheckFinishedHead(const HttpResponseHead& head)
{
    HttpHeaderFields fields;
    for (const HttpHeaderField& field : head.GetFields())
    {
        FuzzCheck(!field.name.empty(), "a kept field has a name");
        FuzzCheck(!IsBlank(field.name.front()) && !IsBlank(field.name.back()), "names are trimmed");
        FuzzCheck(field.value.empty() || (!IsBlank(field.value.front()) && !IsBlank(field.value.back())),
                  "values are trimmed");
        fields.Add(field.name, field.value);
        FuzzCheck(fields.Find(field.name) != nullptr, "an added field is found");
    }
    FuzzCheck(fields.size() <= head.GetFields().size(), "fields of one name combine");
    const int64_t length = ParseHttpContentLength(fields.Find("Content-Length"));
    FuzzCheck(length >= -1, "the length is -1 or a count");
    if (const std::string* location = fields.Find("Location"))
    {
        const std::string target = HttpURL::Resolve("http://user:pw@example.org:8080/a/b?q=1#f", *location);
        HttpURL next;
        if (!target.empty() && next.Parse(target))
            FuzzCheck(!next.GetHost().empty() && !next.GetScheme().empty(), "a parsed target has scheme and host");
    }
    if (const std::string* challenge = fields.Find("WWW-Authenticate"))
    {
        std::string realm;
        if (FindBasicHttpChallenge(*challenge, &realm))
            FuzzCheck(challenge->find(realm) != std::string::npos, "the realm comes from the challenge");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    HttpResponseHead head;
    size_t start = 0;
    while (start < size)
    {
        size_t end = start;
        while (end < size && text[end] != '\n')
            ++end;
        if (end < size)
            ++end;
        if (head.AddLine(text + start, end - start))
        {
            FuzzCheck(head.GetStatusCode() < 100 || head.GetStatusCode() >= 200, "an interim head is passed over");
            CheckFinishedHead(head);
        }
        start = end;
    }
    FuzzCheck(head.GetStatusCode() >= 0 && head.GetStatusCode() <= 999999, "a status code has few digits");
    return 0;
}
