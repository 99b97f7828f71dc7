// Under AddressSanitizer a C-heap request that cannot be met must answer null, as the system
// heap does, so the tests can drive the allocators' failure paths.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif
