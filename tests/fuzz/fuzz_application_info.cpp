// Arbitrary bytes as the application's information file. Invariants: a read never crashes;
// a text that is not taken leaves the dictionary exactly as it was, with a reason; a text
// that is taken holds every key it names, and reading it again changes nothing.
#include <cstdint>
#include <sstream>
#include <string>
#include "Classes/UI/ApplicationInfoFile.h"
#include "Platform/Host/InfoDictionary.h"
#include "tests/fuzz/FuzzCheck.h"

namespace
{
const char kSentinel[] = "Fuzz sentinel";

// The keys of the text's lines that are not skipped.
std::vector<std::string> NamedKeys(const std::string& text)
{
    std::vector<std::string> keys;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t first = line.find('\t');
        const size_t second = first == std::string::npos ? std::string::npos : line.find('\t', first + 1);
        if (first != std::string::npos)
            keys.push_back(line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    }
    return keys;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    InfoDictionary info;
    info.SetInt(kSentinel, 7);
    std::string error;
    if (!ReadApplicationInfo(text, info, error))
    {
        FuzzCheck(!error.empty(), "a refused text has a reason");
        int value = 0;
        FuzzCheck(info.GetInt(kSentinel, value) && value == 7, "a refused text keeps what was there");
        for (const std::string& key : NamedKeys(text))
            FuzzCheck(key == kSentinel || !info.Has(key), "a refused text adds no key");
        return 0;
    }
    for (const std::string& key : NamedKeys(text))
        FuzzCheck(info.Has(key), "a taken text holds its keys");
    InfoDictionary again = info;
    std::string secondError;
    FuzzCheck(ReadApplicationInfo(text, again, secondError), "a taken text is taken again");
    for (const std::string& key : NamedKeys(text))
    {
        std::string first, second;
        std::vector<std::string> firstList, secondList;
        int firstNumber = 0, secondNumber = 0;
        bool firstFlag = false, secondFlag = false;
        FuzzCheck(info.GetString(key, first) == again.GetString(key, second) && first == second, "same text");
        FuzzCheck(info.GetStringList(key, firstList) == again.GetStringList(key, secondList) && firstList == secondList,
                  "same list");
        FuzzCheck(info.GetInt(key, firstNumber) == again.GetInt(key, secondNumber) && firstNumber == secondNumber,
                  "same number");
        FuzzCheck(info.GetBool(key, firstFlag) == again.GetBool(key, secondFlag) && firstFlag == secondFlag,
                  "same flag");
    }
    return 0;
}
