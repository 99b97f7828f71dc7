#pragma once
// A vertex layout as a back end binds it, and the cache every back end keeps of them: one
// declaration per distinct channel layout, made on first request and kept until cleared.
#include <cstddef>
#include <map>
#include "Runtime/GfxDevice/VertexChannelsLayout.h"

class VertexDeclaration
{
public:
    VertexDeclaration() {}
    virtual ~VertexDeclaration() {}
    VertexDeclaration(const VertexDeclaration&) = delete;
    VertexDeclaration& operator=(const VertexDeclaration&) = delete;
};

class VertexDeclarationCache
{
public:
    VertexDeclarationCache() {}
    // Clear must have run: a derived cache's destroy operation is gone by now.
    virtual ~VertexDeclarationCache() {}
    VertexDeclarationCache(const VertexDeclarationCache&) = delete;
    VertexDeclarationCache& operator=(const VertexDeclarationCache&) = delete;

    // The declaration of the layout, made through CreateDeclaration when it is new; null when
    // the back end could not make one (nothing is kept then).
    VertexDeclaration* GetVertexDeclaration(const VertexChannelsLayout& layout);
    // Destroys every declaration.
    void Clear();
    size_t GetCount() const { return m_Declarations.size(); }

protected:
    virtual VertexDeclaration* CreateDeclaration(const VertexChannelsLayout& layout) = 0;
    virtual void DestroyDeclaration(VertexDeclaration* declaration) = 0;

private:
    // Layouts are compared as their 32 bytes.
    struct LayoutLess
    {
        bool operator()(const VertexChannelsLayout& a, const VertexChannelsLayout& b) const;
    };
    std::map<VertexChannelsLayout, VertexDeclaration*, LayoutLess> m_Declarations;
};
