#pragma once
// Two-level segregated-fit allocator over one memory pool (constant-time allocate and free).
// 4-byte granularity, 32 second-level lists per first-level class, 24 first-level classes,
// blocks below 128 bytes in 32 linear lists of 4-byte steps, a 4-byte block header, blocks of
// at least 12 bytes, requests of 2^30 bytes or more refused. The control structure sits at
// the start of the pool memory; blocks are linked by 32-bit offsets from it.
#include <cstddef>

typedef void* tlsf_t;
// Called for each block of the pool in address order.
typedef void (*tlsf_walker)(void* pointer, size_t size, int used, void* user);

enum : size_t
{
    kTlsfControlSize = 3188,
    kTlsfMinPoolSize = 3208,
    kTlsfMaxPoolSize = 1073745020,
};

// Places the control structure at the start of the memory and the pool behind it. A size
// (rounded down to 4) outside [kTlsfMinPoolSize, kTlsfMaxPoolSize] is refused with a line on
// standard output and answers null.
tlsf_t tlsf_create_with_pool(void* memory, size_t bytes);

void* tlsf_memalign(tlsf_t tlsf, size_t alignment, size_t bytes);
void tlsf_free(tlsf_t tlsf, void* pointer);
// Grows or shrinks the block without moving it; false when that is not possible.
bool tlsf_resize_in_place(tlsf_t tlsf, void* pointer, size_t bytes);
// Usable size of a block handed out by the pool.
size_t tlsf_block_size(const void* pointer);

// 0 when the free lists and bitmaps are sound, else minus the number of failed tests.
int tlsf_check(tlsf_t tlsf);
// A null walker prints each block as "\t%p %s size: %x (%p)\n".
void tlsf_walk_pool(tlsf_t tlsf, tlsf_walker walker, void* user);
