#pragma once
// Base of the vertex layout objects a device hands out for a channel layout.

class VertexDeclaration
{
public:
    virtual ~VertexDeclaration() {}
};
