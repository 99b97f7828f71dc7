#pragma once
// A fuzz target's invariant: a broken one aborts, which the fuzzer reports with the input.
#include <cstdio>
#include <cstdlib>

inline void FuzzCheck(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}
