#include "Runtime/GfxDevice/threaded/ThreadedVertexDeclaration.h"
#include "Runtime/Core/Allocator/Memory.h"

ThreadedVertexDeclarationCache::~ThreadedVertexDeclarationCache()
{
    Clear();
}

VertexDeclaration* ThreadedVertexDeclarationCache::CreateDeclaration(const VertexChannelsLayout&)
{
    return ORVEX_NEW(ThreadedVertexDeclaration, kMemGfxThread)();
}

void ThreadedVertexDeclarationCache::DestroyDeclaration(VertexDeclaration* declaration)
{
    ORVEX_DELETE(static_cast<ThreadedVertexDeclaration*>(declaration), kMemGfxThread);
}
