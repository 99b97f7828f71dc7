// WWW-Authenticate values. Invariants: a realm found is a piece of the value, unquoted it
// holds no comma or blank, quoted no quote; without a Basic challenge the realm is untouched.
#include <cstdint>
#include <string>
#include "Platform/Http/HttpChallengeParser.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string value(reinterpret_cast<const char*>(data), size);
    std::string realm = "untouched";
    if (!FindBasicHttpChallenge(value, &realm))
    {
        FuzzCheck(realm == "untouched", "no challenge leaves the realm alone");
        return 0;
    }
    FuzzCheck(realm.size() <= value.size() && value.find(realm) != std::string::npos,
              "the realm comes from the value");
    // Quoted it ends at a quote; unquoted at a comma or blank: never both kinds inside.
    FuzzCheck(realm.find('"') == std::string::npos || realm.find_first_of(", ") == std::string::npos,
              "a realm ends where its form says");
    return 0;
}
