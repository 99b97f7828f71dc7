#pragma once
// Vertex declarations of the threaded client: proxies made on the main thread whose real
// declarations the worker asks the real device for.
#include "Runtime/GfxDevice/VertexDeclaration.h"

class ThreadedVertexDeclaration : public VertexDeclaration
{
public:
    VertexDeclaration* real = nullptr;
    // A creation command was written, or the real declaration made.
    bool ready = false;
};

class ThreadedVertexDeclarationCache : public VertexDeclarationCache
{
public:
    ~ThreadedVertexDeclarationCache() override;

protected:
    VertexDeclaration* CreateDeclaration(const VertexChannelsLayout& layout) override;
    void DestroyDeclaration(VertexDeclaration* declaration) override;
};
