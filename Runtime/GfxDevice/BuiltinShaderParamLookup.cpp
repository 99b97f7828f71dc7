#include "Runtime/GfxDevice/BuiltinShaderParamLookup.h"
#include <algorithm>
#include <cstring>
#include <vector>
#include "Runtime/Core/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"

namespace
{
const char* const kInstanceMatrixNames[kShaderInstanceMatCount] = {
    "glstate_matrix_mvp",
    "glstate_matrix_modelview0",
    "_Object2World",
    "_World2Object",
    "glstate_matrix_transpose_modelview0",
    "glstate_matrix_invtrans_modelview0",
    "_glesNormalMatrix",
};

struct NameEntry
{
    const char* name;
    int index;
};
typedef std::vector<NameEntry> NameList;

struct NameLists
{
    NameList instanceMatrices;
    NameList vectors;
    NameList matrices;
    NameList texEnvs;
};
NameLists* gLists = nullptr;

void AddNames(NameList& list, const char* const* names, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        list.push_back(NameEntry{names[i], int(i)});
}

void AddAliases(NameList& list, const builtinshadernames::BuiltinAlias* aliases, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        list.push_back(NameEntry{aliases[i].name, aliases[i].index});
}

void SortByName(NameList& list)
{
    std::sort(list.begin(), list.end(),
              [](const NameEntry& a, const NameEntry& b) { return std::strcmp(a.name, b.name) < 0; });
}

bool Find(const NameList* list, const char* name, int* index)
{
    if (list == nullptr || name == nullptr)
        return false;
    auto it = std::lower_bound(list->begin(), list->end(), name,
                               [](const NameEntry& e, const char* n) { return std::strcmp(e.name, n) < 0; });
    if (it == list->end() || std::strcmp(it->name, name) != 0)
        return false;
    if (index != nullptr)
        *index = it->index;
    return true;
}

template <size_t N>
const char* NameAt(const char* const (&names)[N], int index)
{
    return index >= 0 && size_t(index) < N ? names[index] : nullptr;
}
} // namespace

void InitBuiltinShaderParamNames()
{
    if (gLists != nullptr)
        return;
    using namespace builtinshadernames;
    gLists = new NameLists;
    AddNames(gLists->instanceMatrices, kInstanceMatrixNames, kShaderInstanceMatCount);
    AddNames(gLists->vectors, kVectorNames, kVectorCount);
    AddAliases(gLists->vectors, kVectorAliases, sizeof(kVectorAliases) / sizeof(kVectorAliases[0]));
    AddNames(gLists->matrices, kMatrixNames, kMatrixCount);
    AddAliases(gLists->matrices, kMatrixAliases, sizeof(kMatrixAliases) / sizeof(kMatrixAliases[0]));
    AddNames(gLists->texEnvs, kTextureNames, kTextureCount);
    SortByName(gLists->instanceMatrices);
    SortByName(gLists->vectors);
    SortByName(gLists->matrices);
    SortByName(gLists->texEnvs);
}

void CleanupBuiltinShaderParamNames()
{
    delete gLists;
    gLists = nullptr;
}

const char* GetBuiltinInstanceMatrixParamName(int index)
{
    return NameAt(kInstanceMatrixNames, index);
}
const char* GetBuiltinMatrixParamName(int index)
{
    return NameAt(builtinshadernames::kMatrixNames, index);
}
const char* GetBuiltinVectorParamName(int index)
{
    return NameAt(builtinshadernames::kVectorNames, index);
}
const char* GetBuiltinTexEnvParamName(int index)
{
    return NameAt(builtinshadernames::kTextureNames, index);
}

bool IsBuiltinInstanceMatrixParam(const char* name, int* index)
{
    return Find(gLists ? &gLists->instanceMatrices : nullptr, name, index);
}
bool IsBuiltinVectorParam(const char* name, int* index)
{
    return Find(gLists ? &gLists->vectors : nullptr, name, index);
}
bool IsBuiltinMatrixParam(const char* name, int* index)
{
    return Find(gLists ? &gLists->matrices : nullptr, name, index);
}
bool IsBuiltinTexEnvParam(const char* name, int* index)
{
    return Find(gLists ? &gLists->texEnvs : nullptr, name, index);
}
