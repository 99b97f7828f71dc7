#pragma once
// Vertex declarations on Metal: one packed word per source channel, from which pipeline states take
// their vertex layout; and the cache that makes one per distinct channel layout.
#include <cstdint>
#include "Runtime/GfxDevice/VertexDeclaration.h"

struct VertexChannelsLayout;

class VertexDeclarationMetal : public VertexDeclaration
{
public:
    enum
    {
        kChannelCount = 8,
    };
    explicit VertexDeclarationMetal(const VertexChannelsLayout& layout);

    // Byte 0 stream, byte 1 offset, byte 2 format (0 float, 1 half, 2 colour, 3 byte), byte 3
    // dimension (0: the channel is absent).
    uint32_t GetElement(int channel) const { return m_Elements[channel]; }
    static int Stream(uint32_t e) { return int(e & 0xFF); }
    static int Offset(uint32_t e) { return int((e >> 8) & 0xFF); }
    static int Format(uint32_t e) { return int((e >> 16) & 0xFF); }
    static int Dimension(uint32_t e) { return int(e >> 24); }

private:
    uint32_t m_Elements[kChannelCount];
};

// The base cache with Metal declarations.
class VertexDeclarationCacheMetal : public VertexDeclarationCache
{
public:
    VertexDeclarationCacheMetal() {}
    ~VertexDeclarationCacheMetal() override;

protected:
    VertexDeclaration* CreateDeclaration(const VertexChannelsLayout& layout) override;
    void DestroyDeclaration(VertexDeclaration* declaration) override;
};
