#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(MeshFilter, &MeshFilter::InitializeClass, nullptr, nullptr)

namespace
{
constexpr uint32_t kMeshReferenceMetaFlags = 0x800;

void HandleDidAddComponent(Object* receiver, int, MessageData*)
{
    static_cast<MeshFilter*>(receiver)->AssignMeshToRenderer();
}

MeshRenderer* FindMeshRenderer(const Orvex::Component& filter)
{
    Orvex::GameObject* gameObject = filter.GetGameObjectPtr();
    if (gameObject == nullptr)
        return nullptr;
    return static_cast<MeshRenderer*>(gameObject->GetComponentByExactClassID(ClassID(MeshRenderer)));
}
} // namespace

MeshFilter::MeshFilter(MemoryLabel label) : Orvex::Component(label) {}

void MeshFilter::InitializeClass()
{
    RegisterMessageHandler(ClassID(MeshFilter), kDidAddComponent, &HandleDidAddComponent, 0);
    // Older data named the field after the LOD mesh it once was.
    RegisterFieldRename("MeshFilter", "m_LodMesh", "m_Mesh");
}

template <class TransferFunction> void MeshFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", kMeshReferenceMetaFlags);
}

void MeshFilter::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    AssignMeshToRenderer();
}

void MeshFilter::AssignMeshToRenderer()
{
    MeshRenderer* renderer = FindMeshRenderer(*this);
    if (renderer != nullptr && renderer->GetMeshReference() != m_Mesh)
        renderer->SetSharedMesh(m_Mesh);
}

void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    if (MeshRenderer* renderer = FindMeshRenderer(*this))
        renderer->SetSharedMesh(m_Mesh);
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* mesh = Mesh::GetInstantiatedMesh(m_Mesh.Get(), *this);
    if (mesh != nullptr && mesh->GetInstanceID() != m_Mesh.GetInstanceID())
        SetSharedMesh(PPtr<Mesh>(mesh));
    return mesh;
}
