#pragma once
// Giving the runtime records back to the allocator they came from, in the order they were
// made: an Animator on the engine heap frees them one by one at unbind or when a make
// fails half way. Every release takes null and partly made records.
namespace strovan
{
namespace memory
{
class Allocator;
}

namespace animation
{
struct AvatarFrameInput;
struct AvatarResult;
struct AvatarScratch;
struct ClipCacheSet;
struct ControllerClipSet;
struct ControllerMemory;
struct ControllerScratch;
struct ValueArray;
struct ValueArrayMask;

void ReleaseValueArray(ValueArray* values, memory::Allocator& allocator);
void ReleaseValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator);
void ReleaseControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);
void ReleaseControllerScratch(ControllerScratch* scratch, memory::Allocator& allocator);
void ReleaseClipCaches(ClipCacheSet* caches, memory::Allocator& allocator);
// The set's own arrays; the clip bindings the entries point to belong to their maker.
void ReleaseControllerClipSet(ControllerClipSet* clips, memory::Allocator& allocator);
// The jump records the input points to belong to the controller scratch.
void ReleaseAvatarFrameInput(AvatarFrameInput* input, memory::Allocator& allocator);
void ReleaseAvatarScratch(AvatarScratch* scratch, memory::Allocator& allocator);
void ReleaseAvatarResult(AvatarResult* result, memory::Allocator& allocator);
} // namespace animation
} // namespace strovan
