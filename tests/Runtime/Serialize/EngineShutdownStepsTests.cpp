// What the engine's shutdown tells its neighbours, and in which order. The shutdown destroys
// every object of the process, so each case runs in a child process that reports the order
// it saw on its error stream.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Modules/ITextRendering.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Serialize/EngineHooks.h"
#include "Runtime/Serialize/EngineInitialization.h"

namespace
{
std::string gSteps;

// Deleted with the other assets; notes when.
class ShutdownProbe : public NamedObject
{
public:
    // A class ID no row of the class table uses; registered in the child only.
    static constexpr int kClassID = 299;
    explicit ShutdownProbe(MemoryLabel label) : NamedObject(label) {}
    ~ShutdownProbe() override { gSteps += "object deleted;"; }
    int GetClassIDVirtual() const override { return kClassID; }
};

class RecordingTextRendering : public TextRendering::ITextRendering
{
public:
    void FlushTextMeshCache() override { gSteps += "text meshes flushed;"; }
    bool SetGUITexturePixelInset(Object&, const Rectf&) override { return false; }
    bool GUILayerHitTest(Object&, const Vector2f&, Object*&) override { return false; }
    void RenderGUILayerOfCamera(Object&) override {}
};

void RecordDeviceNotice()
{
    gSteps += "device told;";
}

[[noreturn]] void ShutDownAndReport()
{
    InitializeEngine();
    Object::RegisterClass(ShutdownProbe::kClassID, ClassID(NamedObject), "ShutdownProbe", sizeof(ShutdownProbe),
                          &ConstructObject<ShutdownProbe>, false);
    Object::InitializeAllClasses();
    Object::Produce(ShutdownProbe::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default);
    static RecordingTextRendering text;
    SetTextRenderingInterface(&text);
    GetEngineHooks().notifyGraphicsDeviceOfCleanup = RecordDeviceNotice;
    CleanupEngine();
    std::fprintf(stderr, "steps: %s\n", gSteps.c_str());
    std::exit(0);
}
} // namespace

TEST(EngineShutdownSteps, TheDeviceIsToldFirstAndTheTextMeshesGoBeforeTheObjects)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ShutDownAndReport(), ::testing::ExitedWithCode(0),
                "steps: device told;text meshes flushed;object deleted;\n");
}
