#include "Runtime/GfxDevice/metal/VertexDeclarationMetal.h"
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

VertexDeclaration* VertexDeclarationCacheMetal::CreateDeclaration(const VertexChannelsLayout& layout)
{
    return ORVEX_NEW(VertexDeclarationMetal, kMemGfxDevice)(layout);
}

void VertexDeclarationCacheMetal::DestroyDeclaration(VertexDeclaration* declaration)
{
    ORVEX_DELETE(static_cast<VertexDeclarationMetal*>(declaration), kMemGfxDevice);
}
