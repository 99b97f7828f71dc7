#include "Runtime/GfxDevice/metal/VertexDeclarationMetal.h"
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"

VertexDeclarationMetal::VertexDeclarationMetal(const VertexChannelsLayout& layout)
{
    static_assert(sizeof(VertexChannelsLayout) == sizeof(m_Elements), "one word per channel");
    for (int i = 0; i < kChannelCount; ++i)
    {
        const auto& c = layout.channels[i];
        m_Elements[i] = uint32_t(c.stream) | uint32_t(c.offset) << 8 | uint32_t(c.format) << 16 |
                        uint32_t(c.dimension) << 24;
    }
}

VertexDeclarationCacheMetal::~VertexDeclarationCacheMetal()
{
    Clear();
}

VertexDeclarationMetal* VertexDeclarationCacheMetal::GetVertexDeclaration(const VertexChannelsLayout& layout)
{
    std::array<uint8_t, 32> key;
    std::memcpy(key.data(), &layout, sizeof(key));
    auto it = m_Declarations.find(key);
    if (it != m_Declarations.end())
        return it->second;
    VertexDeclarationMetal* declaration = ORVEX_NEW(VertexDeclarationMetal, kMemGfxDevice)(layout);
    m_Declarations.emplace(key, declaration);
    return declaration;
}

void VertexDeclarationCacheMetal::Clear()
{
    for (auto& entry : m_Declarations)
        ORVEX_DELETE(entry.second, kMemGfxDevice);
    m_Declarations.clear();
}
