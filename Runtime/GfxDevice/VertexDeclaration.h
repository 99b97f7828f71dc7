#pragma once
// A vertex layout as a back end binds it; each back end derives its own.

class VertexDeclaration
{
public:
    VertexDeclaration() {}
    virtual ~VertexDeclaration() {}
    VertexDeclaration(const VertexDeclaration&) = delete;
    VertexDeclaration& operator=(const VertexDeclaration&) = delete;
};
