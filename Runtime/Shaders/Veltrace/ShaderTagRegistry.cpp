#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"
#include "Runtime/Core/Utilities/Word.h"
#include <map>

namespace
{
struct IgnoreCaseLess
{
    bool operator()(const std::string& a, const std::string& b) const
    {
        return CompareCStringsIgnoreCase(a.c_str(), b.c_str()) < 0;
    }
};

using TagMap = std::map<std::string, int, IgnoreCaseLess>;
TagMap* gTags = nullptr;
} // namespace

int GetShaderTagID(const char* text)
{
    if (gTags == nullptr)
        return -1;
    auto found = gTags->find(text);
    if (found != gTags->end())
        return found->second;
    const int id = int(gTags->size());
    gTags->emplace(text, id);
    return id;
}

std::string GetShaderTagName(int id)
{
    if (gTags != nullptr)
        for (const auto& entry : *gTags)
            if (entry.second == id)
                return entry.first;
    return "<unknown tag>";
}

void CreateShaderTagRegistry()
{
    if (gTags != nullptr)
        return;
    gTags = new TagMap;
    for (const char* text : {"LIGHTMODE", "SHADOWCASTER", "SHADOWCOLLECTOR", "Vertex", "VertexLM", "VertexLMRGBM",
                             "true", "QUEUE", "REQUIREOPTIONS", "FORCENOSHADOWCASTING", "IGNOREPROJECTOR",
                             "SHADOWSUPPORT"})
        GetShaderTagID(text);
}

void DestroyShaderTagRegistry()
{
    delete gTags;
    gTags = nullptr;
}
