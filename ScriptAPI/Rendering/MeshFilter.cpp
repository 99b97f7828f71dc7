#include "ScriptAPI/Rendering/MeshFilter.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Rendering/Mesh.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<Ref<ScriptingObject>(MeshFilter*)> gGetMesh("OrvexEngine.MeshFilter::get_mesh()");
InternalCallBinding<void(MeshFilter*, ScriptingObject*)> gSetMesh("OrvexEngine.MeshFilter::set_mesh(OrvexEngine.Mesh)");
} // namespace

Ref<Mesh> MeshFilter::get_mesh() { return Ref<Mesh>(dynamic_cast<Mesh*>(gGetMesh(this).Get())); }
void MeshFilter::set_mesh(const Ref<Mesh>& value) { gSetMesh(this, value.Get()); }

ORVEX_SCRIPT_CLASS(MeshFilter, "OrvexEngine.dll", "OrvexEngine", "MeshFilter", Component,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_mesh);
    ORVEX_METHOD(set_mesh);
}
} // namespace OrvexEngine
