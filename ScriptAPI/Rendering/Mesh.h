#pragma once
// Geometry scripts build and change at run time. A mesh whose script access is switched off
// refuses every member that reads or writes vertex data with a logged error naming it
// (getters then give an empty array); vertexCount, bounds and Clear always work. Bad data
// is refused by the engine mesh with its own logged error.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/Object.h"

namespace OrvexEngine
{
class Mesh : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(Mesh)
public:
    // An unbound handle: what the engine makes for a mesh it hands out.
    Mesh() = default;
    // Script code's `new Mesh()` (made with NewScriptObject): binds a new empty, readable
    // engine mesh to this handle.
    void ctor();

    void Clear(bool keepVertexLayout);
    void Clear();
    ScriptArray<Vector3> get_vertices() const;
    // Sets the vertex count to the array's length.
    void set_vertices(const ScriptArray<Vector3>& value);
    // These must match the vertex count.
    void set_normals(const ScriptArray<Vector3>& value);
    void set_tangents(const ScriptArray<Vector4>& value);
    void set_uv(const ScriptArray<Vector2>& value);
    Bounds get_bounds() const;
    // Overrides the computed box until the next recalculation.
    void set_bounds(Bounds value);
    ScriptArray<Color> get_colors() const;
    void set_colors(const ScriptArray<Color>& value);
    void set_colors32(const ScriptArray<Color32>& value);
    void RecalculateBounds();
    void RecalculateNormals();
    // Makes the mesh one submesh with these indices.
    void set_triangles(const ScriptArray<int32_t>& value);
    int32_t get_vertexCount() const;
    // Silent on a mesh without script access.
    void MarkDynamic();

private:
    static void Internal_Create(const Ref<Mesh>& mono);
    void INTERNAL_get_bounds(Bounds& value) const;
    void INTERNAL_set_bounds(Bounds& value);
};

void DefineMeshClasses();
} // namespace OrvexEngine
