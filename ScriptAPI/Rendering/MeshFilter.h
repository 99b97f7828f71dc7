#pragma once
// Holds the mesh a mesh renderer draws.
#include "ScriptAPI/GameObject.h"

namespace OrvexEngine
{
class Mesh;

class MeshFilter : public Component
{
    ORVEX_SCRIPT_CLASS_BODY(MeshFilter)
public:
    // The filter's own instance of its mesh (" Instance" appended), made on the first read;
    // a filter without a mesh gets a new empty one named after it, so never null.
    Ref<Mesh> get_mesh();
    // Stores the mesh itself; null removes it.
    void set_mesh(const Ref<Mesh>& value);
};
} // namespace OrvexEngine
