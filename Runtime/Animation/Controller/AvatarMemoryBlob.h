#pragma once
// The whole per-Animator memory (avatar memory, controller memory and everything they point
// to) as one self-relative block: recording takes such copies, and playback copies one back
// over a block of the same layout in place.
#include <cstdint>

namespace strovan
{
namespace memory
{
class Allocator;
}

namespace animation
{
struct AvatarMemory;

// A 16-byte-aligned block holding the copy, its size in size; null (with an error) when the
// allocator refuses.
AvatarMemory* CopyAvatarMemoryBlob(const AvatarMemory& source, memory::Allocator& allocator, uint32_t& size);
// Copies one block over another of the same size; false (nothing copied) when the sizes
// differ.
bool CopyAvatarMemoryBlobInto(const AvatarMemory& source, uint32_t sourceSize, AvatarMemory& destination,
                              uint32_t destinationSize);
} // namespace animation
} // namespace strovan
