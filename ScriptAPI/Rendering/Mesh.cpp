#include "ScriptAPI/Rendering/Mesh.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_MESH_CALL(name) "OrvexEngine.Mesh::" name

using ArrayGetter = Ref<ScriptingObject>(const Mesh*);
using ArraySetter = void(Mesh*, ScriptingArray*);

InternalCallBinding<void(Mesh*)> gCreate(ORVEX_MESH_CALL("Internal_Create(OrvexEngine.Mesh)"));
InternalCallBinding<void(Mesh*, bool)> gClear(ORVEX_MESH_CALL("Clear(System.Boolean)"));
InternalCallBinding<ArrayGetter> gGetVertices(ORVEX_MESH_CALL("get_vertices()"));
InternalCallBinding<ArraySetter> gSetVertices(ORVEX_MESH_CALL("set_vertices(OrvexEngine.Vector3[])"));
InternalCallBinding<ArraySetter> gSetNormals(ORVEX_MESH_CALL("set_normals(OrvexEngine.Vector3[])"));
InternalCallBinding<ArraySetter> gSetTangents(ORVEX_MESH_CALL("set_tangents(OrvexEngine.Vector4[])"));
InternalCallBinding<ArraySetter> gSetUV(ORVEX_MESH_CALL("set_uv(OrvexEngine.Vector2[])"));
InternalCallBinding<void(const Mesh*, Bounds*)> gGetBounds(ORVEX_MESH_CALL("INTERNAL_get_bounds(OrvexEngine.Bounds&)"));
InternalCallBinding<void(Mesh*, Bounds*)> gSetBounds(ORVEX_MESH_CALL("INTERNAL_set_bounds(OrvexEngine.Bounds&)"));
InternalCallBinding<ArrayGetter> gGetColors(ORVEX_MESH_CALL("get_colors()"));
InternalCallBinding<ArraySetter> gSetColors(ORVEX_MESH_CALL("set_colors(OrvexEngine.Color[])"));
InternalCallBinding<ArraySetter> gSetColors32(ORVEX_MESH_CALL("set_colors32(OrvexEngine.Color32[])"));
InternalCallBinding<void(Mesh*)> gRecalculateBounds(ORVEX_MESH_CALL("RecalculateBounds()"));
InternalCallBinding<void(Mesh*)> gRecalculateNormals(ORVEX_MESH_CALL("RecalculateNormals()"));
InternalCallBinding<ArraySetter> gSetTriangles(ORVEX_MESH_CALL("set_triangles(System.Int32[])"));
InternalCallBinding<int32_t(const Mesh*)> gGetVertexCount(ORVEX_MESH_CALL("get_vertexCount()"));
InternalCallBinding<void(Mesh*)> gMarkDynamic(ORVEX_MESH_CALL("MarkDynamic()"));

#undef ORVEX_MESH_CALL

template <class T> ScriptArray<T> AsArray(const Ref<ScriptingObject>& object)
{
    return ScriptArray<T>(static_cast<ScriptingArray*>(object.Get()));
}
} // namespace

void Mesh::ctor() { Internal_Create(Ref<Mesh>(this)); }
void Mesh::Internal_Create(const Ref<Mesh>& mono) { gCreate(mono.Get()); }
void Mesh::Clear(bool keepVertexLayout) { gClear(this, keepVertexLayout); }
void Mesh::Clear() { Clear(true); }
ScriptArray<Vector3> Mesh::get_vertices() const { return AsArray<Vector3>(gGetVertices(this)); }
void Mesh::set_vertices(const ScriptArray<Vector3>& value) { gSetVertices(this, value.GetObject()); }
void Mesh::set_normals(const ScriptArray<Vector3>& value) { gSetNormals(this, value.GetObject()); }
void Mesh::set_tangents(const ScriptArray<Vector4>& value) { gSetTangents(this, value.GetObject()); }
void Mesh::set_uv(const ScriptArray<Vector2>& value) { gSetUV(this, value.GetObject()); }
Bounds Mesh::get_bounds() const
{
    Bounds value;
    INTERNAL_get_bounds(value);
    return value;
}
void Mesh::set_bounds(Bounds value) { INTERNAL_set_bounds(value); }
void Mesh::INTERNAL_get_bounds(Bounds& value) const { gGetBounds(this, &value); }
void Mesh::INTERNAL_set_bounds(Bounds& value) { gSetBounds(this, &value); }
ScriptArray<Color> Mesh::get_colors() const { return AsArray<Color>(gGetColors(this)); }
void Mesh::set_colors(const ScriptArray<Color>& value) { gSetColors(this, value.GetObject()); }
void Mesh::set_colors32(const ScriptArray<Color32>& value) { gSetColors32(this, value.GetObject()); }
void Mesh::RecalculateBounds() { gRecalculateBounds(this); }
void Mesh::RecalculateNormals() { gRecalculateNormals(this); }
void Mesh::set_triangles(const ScriptArray<int32_t>& value) { gSetTriangles(this, value.GetObject()); }
int32_t Mesh::get_vertexCount() const { return gGetVertexCount(this); }
void Mesh::MarkDynamic() { gMarkDynamic(this); }

ORVEX_SCRIPT_CLASS(Mesh, "OrvexEngine.dll", "OrvexEngine", "Mesh", Object, kTypeAttributePublic | kTypeAttributeSealed)
{
    builder.Method(".ctor", &Mesh::ctor);
    ORVEX_METHOD(Internal_Create);
    ORVEX_METHOD_OVERLOAD(Clear, void (Mesh::*)(bool));
    ORVEX_METHOD_OVERLOAD(Clear, void (Mesh::*)());
    ORVEX_METHOD(get_vertices);
    ORVEX_METHOD(set_vertices);
    ORVEX_METHOD(set_normals);
    ORVEX_METHOD(set_tangents);
    ORVEX_METHOD(set_uv);
    ORVEX_METHOD(get_bounds);
    ORVEX_METHOD(set_bounds);
    ORVEX_METHOD(INTERNAL_get_bounds);
    ORVEX_METHOD(INTERNAL_set_bounds);
    ORVEX_METHOD(get_colors);
    ORVEX_METHOD(set_colors);
    ORVEX_METHOD(set_colors32);
    ORVEX_METHOD(RecalculateBounds);
    ORVEX_METHOD(RecalculateNormals);
    ORVEX_METHOD(set_triangles);
    ORVEX_METHOD(get_vertexCount);
    ORVEX_METHOD(MarkDynamic);
}

void DefineMeshClasses()
{
    Mesh::StaticClass();
}
} // namespace OrvexEngine
