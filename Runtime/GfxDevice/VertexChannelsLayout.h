#pragma once
// Where each shader channel of a vertex lives: 32 bytes, compared as one block, so equal
// layouts share one vertex declaration.
#include <cstdint>
#include <cstring>

struct VertexChannelInfo
{
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = 0;
    uint8_t dimension = 0; // 0: the channel is absent
};

struct VertexChannelsLayout
{
    enum
    {
        kChannelCount = 8,
    };
    VertexChannelInfo channels[kChannelCount];

    bool operator<(const VertexChannelsLayout& other) const
    {
        return std::memcmp(this, &other, sizeof(*this)) < 0;
    }
    bool operator==(const VertexChannelsLayout& other) const
    {
        return std::memcmp(this, &other, sizeof(*this)) == 0;
    }
};
static_assert(sizeof(VertexChannelsLayout) == 32, "channel layout is one 32-byte block");
