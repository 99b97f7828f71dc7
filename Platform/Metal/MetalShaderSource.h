#pragma once
// What the recording device's compiler checks of shading-language source: comments and strings
// closed, brackets balanced, and the functions declared with a vertex, fragment or kernel
// qualifier, and the vertex attributes each vertex function reads. It does not translate or
// type-check the code.
#include <string>
#include <vector>
#include "Platform/Metal/MetalTypes.h"

struct MTLSourceFunction
{
    std::string name;
    MTLFunctionType type;
    // Vertex functions: the [[attribute(n)]] indices of their [[stage_in]] argument's struct.
    std::vector<int> stageInAttributes;
};

struct MTLSourceCheck
{
    bool ok = false;
    std::string error; // the first problem, with its line number
    std::vector<MTLSourceFunction> functions;
};

MTLSourceCheck CheckMetalSource(const std::string& source);
