#include "Runtime/Shaders/ShaderKeywords.h"
#include <map>
#include <string>

namespace
{
std::map<std::string, int>* gKeywords = nullptr;
}

int GetShaderKeywordIndex(const char* name)
{
    if (gKeywords == nullptr)
        return -1;
    auto found = gKeywords->find(name);
    if (found != gKeywords->end())
        return found->second;
    if (int(gKeywords->size()) >= kMaxShaderKeywords)
        return -1;
    const int index = int(gKeywords->size());
    gKeywords->emplace(name, index);
    return index;
}

void CreateShaderKeywordRegistry()
{
    if (gKeywords == nullptr)
        gKeywords = new std::map<std::string, int>;
}

void DestroyShaderKeywordRegistry()
{
    delete gKeywords;
    gKeywords = nullptr;
}
