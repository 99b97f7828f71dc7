#include "Runtime/GfxDevice/VertexDeclaration.h"
#include <cstring>

bool VertexDeclarationCache::LayoutLess::operator()(const VertexChannelsLayout& a, const VertexChannelsLayout& b) const
{
    return std::memcmp(&a, &b, sizeof(a)) < 0;
}

VertexDeclaration* VertexDeclarationCache::GetVertexDeclaration(const VertexChannelsLayout& layout)
{
    auto it = m_Declarations.find(layout);
    if (it != m_Declarations.end())
        return it->second;
    VertexDeclaration* declaration = CreateDeclaration(layout);
    if (declaration != nullptr)
        m_Declarations.emplace(layout, declaration);
    return declaration;
}

void VertexDeclarationCache::Clear()
{
    for (auto& entry : m_Declarations)
        DestroyDeclaration(entry.second);
    m_Declarations.clear();
}
