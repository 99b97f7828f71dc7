#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "ScriptAPI/Rendering/Mesh.h"
#include "tests/ScriptAPI/RaisedMessage.h"
#include "tests/ScriptAPI/Rendering/RenderingApiTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace api = OrvexEngine;
using scriptapitest::RaisedMessage;

namespace
{
class BoundsListener : public MeshOneFrameUser
{
public:
    void OnMeshDeleted() override {}
    void OnMeshBoundsChanged() override { ++boundsChanged; }
    int boundsChanged = 0;
};

class MeshApiTest : public renderingtest::RenderingApiTest
{
protected:
    Ref<api::Mesh> NewMesh(const char* name = "Strip")
    {
        Ref<api::Mesh> mesh = NewScriptObject<api::Mesh>();
        mesh->ctor();
        KeepNative(*NativeOf(mesh));
        mesh->set_name(ScriptString(name));
        return mesh;
    }
    static ::Mesh& Native(const Ref<api::Mesh>& mesh) { return *static_cast<::Mesh*>(NativeOf(mesh)); }

    template <class T> static ScriptArray<T> Array(std::initializer_list<T> values)
    {
        ScriptArray<T> array = ScriptArray<T>::New(int32_t(values.size()));
        int32_t i = 0;
        for (const T& value : values)
            array.Set(i++, value);
        return array;
    }
    static ScriptArray<api::Vector3> Square()
    {
        return Array<api::Vector3>({api::Vector3(0, 0, 0), api::Vector3(1, 0, 0), api::Vector3(1, 1, 0), api::Vector3(0, 1, 0)});
    }
};
} // namespace

TEST_F(MeshApiTest, ANewMeshIsEmptyAndReadable)
{
    Ref<api::Mesh> mesh = NewMesh();
    EXPECT_EQ(0, mesh->get_vertexCount());
    EXPECT_EQ(0, mesh->get_vertices().Length());
    EXPECT_EQ(0, mesh->get_colors().Length());
    EXPECT_TRUE(Native(mesh).GetIsReadable());
    EXPECT_TRUE(Native(mesh).GetCachedScriptingObject() == mesh.Get()) << "bound to the handle that made it";
}

TEST_F(MeshApiTest, VerticesColoursAndTrianglesRoundTrip)
{
    Ref<api::Mesh> mesh = NewMesh();
    mesh->set_vertices(Square());
    EXPECT_EQ(4, mesh->get_vertexCount());
    mesh->set_colors(Array<api::Color>({api::Color(1, 0, 0, 1), api::Color(0, 1, 0, 1), api::Color(0, 0, 1, 1),
                                        api::Color(1, 1, 1, 0.5f)}));
    mesh->set_triangles(Array<int32_t>({0, 1, 2, 0, 2, 3}));
    BoundsListener listener;
    Native(mesh).AddOneFrameUser(listener);
    mesh->RecalculateBounds();
    EXPECT_EQ(1, listener.boundsChanged) << "the mesh's users hear of the new box";
    const ScriptArray<api::Vector3> vertices = mesh->get_vertices();
    ASSERT_EQ(4, vertices.Length());
    EXPECT_EQ(1.0f, vertices.Get(2).x);
    EXPECT_EQ(1.0f, vertices.Get(2).y);
    const ScriptArray<api::Color> colors = mesh->get_colors();
    ASSERT_EQ(4, colors.Length());
    EXPECT_EQ(1.0f, colors.Get(1).g);
    EXPECT_EQ(0.5f, colors.Get(3).a);
    const api::Bounds bounds = mesh->get_bounds();
    EXPECT_FLOAT_EQ(0.5f, bounds.m_Center.x);
    EXPECT_FLOAT_EQ(0.5f, bounds.m_Extents.y);
    dynamic_array<uint32_t> triangles;
    Native(mesh).GetTriangles(0, triangles);
    EXPECT_EQ(6u, triangles.size());
}

TEST_F(MeshApiTest, EachVertexChannelSetterFillsItsChannel)
{
    struct Row
    {
        const char* what;
        ShaderChannel channel;
        std::function<void(const Ref<api::Mesh>&)> set;
    };
    const Row rows[] = {
        {"normals", kShaderChannelNormal,
         [](const Ref<api::Mesh>& m) { m->set_normals(ScriptArray<api::Vector3>::New(4)); }},
        {"recalculated normals", kShaderChannelNormal,
         [](const Ref<api::Mesh>& m) {
             m->set_triangles(Array<int32_t>({0, 1, 2, 0, 2, 3}));
             m->RecalculateNormals();
         }},
        {"tangents", kShaderChannelTangent,
         [](const Ref<api::Mesh>& m) { m->set_tangents(ScriptArray<api::Vector4>::New(4)); }},
        {"uv", kShaderChannelTexCoord0, [](const Ref<api::Mesh>& m) { m->set_uv(ScriptArray<api::Vector2>::New(4)); }},
        {"colors32", kShaderChannelColor,
         [](const Ref<api::Mesh>& m) { m->set_colors32(ScriptArray<api::Color32>::New(4)); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        Ref<api::Mesh> mesh = NewMesh();
        mesh->set_vertices(Square());
        ASSERT_FALSE(Native(mesh).GetVertexData().HasChannel(row.channel));
        row.set(mesh);
        EXPECT_TRUE(Native(mesh).GetVertexData().HasChannel(row.channel));
    }
}

TEST_F(MeshApiTest, SettingTrianglesOnSeveralSubmeshesLeavesOne)
{
    Ref<api::Mesh> mesh = NewMesh();
    mesh->set_vertices(Square());
    Native(mesh).SetSubMeshCount(3, false);
    ASSERT_EQ(3, Native(mesh).GetSubMeshCount());
    mesh->set_triangles(Array<int32_t>({0, 1, 2}));
    EXPECT_EQ(1, Native(mesh).GetSubMeshCount());
    dynamic_array<uint32_t> triangles;
    Native(mesh).GetTriangles(0, triangles);
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2}), std::vector<uint32_t>(triangles.begin(), triangles.end()));
}

TEST_F(MeshApiTest, NormalsOfTheWrongLengthAreRefusedByTheMesh)
{
    Ref<api::Mesh> mesh = NewMesh();
    mesh->set_vertices(Square());
    LogCapture capture;
    mesh->set_normals(Array<api::Vector3>({api::Vector3(0, 0, 1), api::Vector3(0, 0, 1), api::Vector3(0, 0, 1)}));
    EXPECT_FALSE(capture.messages.empty());
    EXPECT_FALSE(Native(mesh).GetVertexData().HasChannel(kShaderChannelNormal));
}

TEST_F(MeshApiTest, ANonReadableMeshRefusesItsDataByName)
{
    Ref<api::Mesh> mesh = NewMesh("Locked");
    mesh->set_vertices(Square());
    Native(mesh).SetIsReadable(false);
    const struct
    {
        const char* message;
        std::function<void()> call;
    } cases[] = {
        {"Not allowed to access vertices on mesh 'Locked'", [&] { EXPECT_EQ(0, mesh->get_vertices().Length()); }},
        {"Not allowed to access vertices on mesh 'Locked'", [&] { mesh->set_vertices(Square()); }},
        {"Not allowed to access normals on mesh 'Locked'", [&] { mesh->set_normals(Square()); }},
        {"Not allowed to access tangents on mesh 'Locked'",
         [&] { mesh->set_tangents(ScriptArray<api::Vector4>::New(4)); }},
        {"Not allowed to access uv on mesh 'Locked'", [&] { mesh->set_uv(ScriptArray<api::Vector2>::New(4)); }},
        {"Not allowed to access colors on mesh 'Locked'", [&] { EXPECT_EQ(0, mesh->get_colors().Length()); }},
        {"Not allowed to access colors on mesh 'Locked'", [&] { mesh->set_colors(ScriptArray<api::Color>::New(4)); }},
        {"Not allowed to access colors on mesh 'Locked'",
         [&] { mesh->set_colors32(ScriptArray<api::Color32>::New(4)); }},
        {"Not allowed to call RecalculateBounds() on mesh 'Locked'", [&] { mesh->RecalculateBounds(); }},
        {"Not allowed to call RecalculateNormals() on mesh 'Locked'", [&] { mesh->RecalculateNormals(); }},
        {"Not allowed to access triangles on mesh 'Locked'", [&] { mesh->set_triangles(Array<int32_t>({0, 1, 2})); }},
    };
    for (const auto& c : cases)
    {
        LogCapture capture;
        c.call();
        EXPECT_EQ(std::vector<std::string>{c.message}, capture.messages);
    }
    EXPECT_EQ(4, mesh->get_vertexCount()) << "nothing changed";
    EXPECT_FALSE(Native(mesh).GetVertexData().HasChannel(kShaderChannelColor));

    // These work whatever the flag; MarkDynamic is silent and does nothing.
    LogCapture capture;
    mesh->set_bounds(api::Bounds(api::Vector3(1, 2, 3), api::Vector3(4, 5, 6)));
    EXPECT_EQ(2.0f, mesh->get_bounds().m_Center.y);
    mesh->MarkDynamic();
    EXPECT_FALSE(Native(mesh).IsDynamic());
    mesh->Clear();
    EXPECT_EQ(0, mesh->get_vertexCount());
    EXPECT_TRUE(capture.messages.empty());
}

TEST_F(MeshApiTest, MarkDynamicAndClearOnAReadableMesh)
{
    Ref<api::Mesh> mesh = NewMesh();
    mesh->set_vertices(Square());
    mesh->MarkDynamic();
    EXPECT_TRUE(Native(mesh).IsDynamic());
    mesh->Clear(false);
    EXPECT_EQ(0, mesh->get_vertexCount());
    EXPECT_EQ(0, mesh->get_vertices().Length());
}

TEST_F(MeshApiTest, ADestroyedMeshRaises)
{
    Ref<api::Mesh> mesh = NewMesh();
    api::Object::DestroyImmediate(mesh);
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { mesh->get_vertexCount(); }));
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { mesh->get_vertices(); }));
}
