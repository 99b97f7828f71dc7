#include "Runtime/Scripting/Bindings/MeshNatives.h"
#include <cstdio>
#include <new>
#include <string>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Scripting/Bindings/MathValueConversion.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

using OrvexEngine::Bounds;
using OrvexEngine::Color;
using OrvexEngine::Vector3;

namespace
{
Mesh& Self(const ScriptingObject* self)
{
    return NativeAs<Mesh>(self);
}

// Script access to a mesh's data needs its readable flag; without it the developer is told
// which mesh refused and nothing changes.
bool CheckReadable(const Mesh& mesh, const char* format)
{
    if (mesh.GetIsReadable())
        return true;
    const std::string name = mesh.GetName() != nullptr ? mesh.GetName() : "";
    const int size = std::snprintf(nullptr, 0, format, name.c_str());
    std::string message(size_t(size > 0 ? size : 0), '\0');
    std::snprintf(message.data(), message.size() + 1, format, name.c_str());
    LogBindingError(message.c_str());
    return false;
}

// A null array reaches the mesh as an empty one.
template <class T> const T* ArrayData(ScriptingArray* array, uint32_t& count)
{
    count = array != nullptr ? uint32_t(array->GetLength()) : 0;
    return count != 0 ? static_cast<const T*>(array->ElementAddress(0)) : nullptr;
}

void Create(ScriptingObject* handle)
{
    if (handle == nullptr)
        RaiseNullReferenceExceptionForObject(nullptr);
    // A constructor that throws leaves no memory behind.
    void* memory = ORVEX_MALLOC_ALIGNED(kMemBaseObject, sizeof(Mesh), alignof(Mesh) > 16 ? alignof(Mesh) : 16);
    Mesh* mesh = nullptr;
    try
    {
        mesh = new (memory) Mesh(kMemBaseObject);
    }
    catch (...)
    {
        ORVEX_FREE(kMemBaseObject, memory);
        throw;
    }
    Object::AllocateAndRegisterInstanceID(mesh);
    mesh->Reset();
    BindManagedWrapper(handle, *mesh);
    mesh->AfterLoad(AfterLoadMode::CreatedFromCode);
}

void Clear(ScriptingObject* self, bool keepVertexLayout)
{
    Self(self).Clear(keepVertexLayout);
}

Ref<ScriptingObject> GetVertices(const ScriptingObject* self)
{
    const Mesh& mesh = Self(self);
    using Array = ScriptArray<Vector3>;
    if (!CheckReadable(mesh, "Not allowed to access vertices on mesh '%s'"))
        return Array::New(0).GetObject();
    const VertexData& data = mesh.GetVertexData();
    if (!data.HasChannel(kShaderChannelVertex) || data.GetDataPtr() == nullptr)
        return Array::New(0).GetObject();
    Array vertices = Array::New(int32_t(mesh.GetVertexCount()));
    if (vertices.Length() > 0)
        mesh.GetVertices(reinterpret_cast<Vector3f*>(&vertices[0]));
    return vertices.GetObject();
}

void SetVertices(ScriptingObject* self, ScriptingArray* values)
{
    Mesh& mesh = Self(self);
    if (!CheckReadable(mesh, "Not allowed to access vertices on mesh '%s'"))
        return;
    uint32_t count = 0;
    const Vector3f* data = ArrayData<Vector3f>(values, count);
    mesh.SetVertices(data, count);
}

void SetNormals(ScriptingObject* self, ScriptingArray* values)
{
    Mesh& mesh = Self(self);
    if (!CheckReadable(mesh, "Not allowed to access normals on mesh '%s'"))
        return;
    uint32_t count = 0;
    const Vector3f* data = ArrayData<Vector3f>(values, count);
    mesh.SetNormals(data, count);
}

void SetTangents(ScriptingObject* self, ScriptingArray* values)
{
    Mesh& mesh = Self(self);
    if (!CheckReadable(mesh, "Not allowed to access tangents on mesh '%s'"))
        return;
    uint32_t count = 0;
    const Vector4f* data = ArrayData<Vector4f>(values, count);
    mesh.SetTangents(data, count);
}

void SetUV(ScriptingObject* self, ScriptingArray* values)
{
    Mesh& mesh = Self(self);
    if (!CheckReadable(mesh, "Not allowed to access uv on mesh '%s'"))
        return;
    uint32_t count = 0;
    const Vector2f* data = ArrayData<Vector2f>(values, count);
    mesh.SetUv2D(0, data, count);
}

void GetBounds(const ScriptingObject* self, Bounds& out)
{
    out = Convert<Bounds>(Self(self).GetBounds());
}

void SetBounds(ScriptingObject* self, Bounds& value)
{
    Self(self).SetBounds(Convert<AABB>(value));
}

Ref<ScriptingObject> GetColors(const ScriptingObject* self)
{
    const Mesh& mesh = Self(self);
    using Array = ScriptArray<Color>;
    if (!CheckReadable(mesh, "Not allowed to access colors on mesh '%s'"))
        return Array::New(0).GetObject();
    if (!mesh.GetVertexData().HasChannel(kShaderChannelColor))
        return Array::New(0).GetObject();
    Array colors = Array::New(int32_t(mesh.GetVertexCount()));
    if (colors.Length() > 0)
        mesh.GetColors(reinterpret_cast<ColorRGBAf*>(&colors[0]));
    return colors.GetObject();
}

void SetColors(ScriptingObject* self, ScriptingArray* values)
{
    Mesh& mesh = Self(self);
    if (!CheckReadable(mesh, "Not allowed to access colors on mesh '%s'"))
        return;
    uint32_t count = 0;
    const ColorRGBAf* data = ArrayData<ColorRGBAf>(values, count);
    mesh.SetColors(data, count);
}

void SetColors32(ScriptingObject* self, ScriptingArray* values)
{
    Mesh& mesh = Self(self);
    if (!CheckReadable(mesh, "Not allowed to access colors on mesh '%s'"))
        return;
    uint32_t count = 0;
    const ColorRGBA32* data = ArrayData<ColorRGBA32>(values, count);
    mesh.SetColors32(data, count);
}

void RecalculateBounds(ScriptingObject* self)
{
    Mesh& mesh = Self(self);
    if (CheckReadable(mesh, "Not allowed to call RecalculateBounds() on mesh '%s'"))
        mesh.RecalculateBoundsAndNotify();
}

void RecalculateNormals(ScriptingObject* self)
{
    Mesh& mesh = Self(self);
    if (CheckReadable(mesh, "Not allowed to call RecalculateNormals() on mesh '%s'"))
        mesh.RecalculateNormals();
}

void SetTriangles(ScriptingObject* self, ScriptingArray* values)
{
    Mesh& mesh = Self(self);
    if (!CheckReadable(mesh, "Not allowed to access triangles on mesh '%s'"))
        return;
    uint32_t count = 0;
    const int32_t* data = ArrayData<int32_t>(values, count);
    mesh.SetSubMeshCount(1, true);
    mesh.SetIndicesFromScript(data, count, 0, kMeshTopologyTriangles);
}

int32_t GetVertexCount(const ScriptingObject* self)
{
    return int32_t(Self(self).GetVertexCount());
}

void MarkDynamic(ScriptingObject* self)
{
    Mesh& mesh = Self(self);
    if (mesh.GetIsReadable())
        mesh.MarkDynamic();
}
} // namespace

void RegisterMeshNatives()
{
    RegisterInternalCall("OrvexEngine.Mesh::Internal_Create", &Create);
    RegisterInternalCall("OrvexEngine.Mesh::Clear", &Clear);
    RegisterInternalCall("OrvexEngine.Mesh::get_vertices", &GetVertices);
    RegisterInternalCall("OrvexEngine.Mesh::set_vertices", &SetVertices);
    RegisterInternalCall("OrvexEngine.Mesh::set_normals", &SetNormals);
    RegisterInternalCall("OrvexEngine.Mesh::set_tangents", &SetTangents);
    RegisterInternalCall("OrvexEngine.Mesh::set_uv", &SetUV);
    RegisterInternalCall("OrvexEngine.Mesh::INTERNAL_get_bounds", &GetBounds);
    RegisterInternalCall("OrvexEngine.Mesh::INTERNAL_set_bounds", &SetBounds);
    RegisterInternalCall("OrvexEngine.Mesh::get_colors", &GetColors);
    RegisterInternalCall("OrvexEngine.Mesh::set_colors", &SetColors);
    RegisterInternalCall("OrvexEngine.Mesh::set_colors32", &SetColors32);
    RegisterInternalCall("OrvexEngine.Mesh::RecalculateBounds", &RecalculateBounds);
    RegisterInternalCall("OrvexEngine.Mesh::RecalculateNormals", &RecalculateNormals);
    RegisterInternalCall("OrvexEngine.Mesh::set_triangles", &SetTriangles);
    RegisterInternalCall("OrvexEngine.Mesh::get_vertexCount", &GetVertexCount);
    RegisterInternalCall("OrvexEngine.Mesh::MarkDynamic", &MarkDynamic);
}
