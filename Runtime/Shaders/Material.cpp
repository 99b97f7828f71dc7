#include "Runtime/Shaders/Material.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(Material, &Material::InitializeClass, nullptr, &Material::CleanupClass)

Material::Material(MemoryLabel label)
    : NamedObject(label), m_PropertySheet(nullptr), m_PassCacheDirty(false), m_CustomRenderQueue(-1), m_Owner(0),
      m_ShadowCasterHash(0), m_StateHash(0), m_LightmapFlags(5), m_HashesDirty(false)
{
    m_CacheListLink.material = this;
}

Material::~Material() {}

void Material::CleanupBeforeDelete() { NamedObject::CleanupBeforeDelete(); }
void Material::AfterLoad(AfterLoadMode mode) { NamedObject::AfterLoad(mode); }
void Material::Reset() { NamedObject::Reset(); }
size_t Material::GetMemoryUsage() const { return NamedObject::GetMemoryUsage(); }
void Material::InitializeClass() {}
void Material::CleanupClass() {}

template <class TransferFunction> void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
