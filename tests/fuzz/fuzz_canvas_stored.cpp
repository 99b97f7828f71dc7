// Stored canvases through the read passes, then the operations that use what was read. The
// first byte picks the pass (bits 0-1: native, byte-swapped, layout-tolerant over the class's
// own tree, layout-tolerant swapped); the rest is the canvas's stored data.
// Invariants: after the consistency check the scale factor is at least 0.001; the effective
// render mode is one of the three and overlay for a camera canvas whose camera does not
// resolve; a canvas that was read refreshes and measures its bounds without elements.
#include <cstdint>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/UILibraryRegistration.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

namespace
{
struct Setup
{
    TypeTree tree;
    Setup()
    {
        RegisterUILibrary();
        Object::InitializeAllClasses();
        Object* canvas = Object::Produce(ClassID(Canvas), 0, kMemBaseObject, ObjectCreationMode::Default);
        TypeTreeBuildTransfer builder(tree, 0);
        canvas->VirtualRedirectTransfer(builder);
        DestroySingleObject(canvas);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    UI::Canvas* canvas =
        static_cast<UI::Canvas*>(Object::Produce(ClassID(Canvas), 0, kMemBaseObject, ObjectCreationMode::Default));
    ReadStoredObjectForFuzz(*canvas, data, size, setup->tree);
    canvas->CheckConsistency();
    FuzzCheck(canvas->GetScaleFactor() >= 0.001f, "scale factor floor");
    const int mode = canvas->GetEffectiveRenderMode();
    if (canvas->GetRenderMode() == UI::kCanvasRenderModeCamera && canvas->GetCamera() == nullptr)
        FuzzCheck(mode == UI::kCanvasRenderModeOverlay, "a camera canvas without camera is an overlay");
    else
        FuzzCheck(mode == canvas->GetRenderMode(), "the effective mode is the stored one");
    FuzzCheck(!canvas->RefreshBatches(), "no element, no batch");
    Vector3f minimum, maximum;
    canvas->GetBounds(minimum, maximum);
    DestroySingleObject(canvas);
    return 0;
}
