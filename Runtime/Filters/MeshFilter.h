#pragma once
// Names the mesh of a game object and hands it to the object's mesh renderer whenever the
// reference changes, after loading and when a component is added.
#include "Runtime/Core/GameObjects/Component.h"

class Mesh;

class MeshFilter : public Orvex::Component
{
    REGISTER_DERIVED_CLASS(MeshFilter, Component)
public:
    explicit MeshFilter(MemoryLabel label);

    static void InitializeClass();

    void AfterLoad(AfterLoadMode mode) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    void SetSharedMesh(PPtr<Mesh> mesh);
    // The filter's own copy of its mesh (a new empty one when it has none), made on first use.
    Mesh* GetInstantiatedMesh();
    void AssignMeshToRenderer();

private:
    PPtr<Mesh> m_Mesh;
};
