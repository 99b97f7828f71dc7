// Stored audio clips and sources through the read passes, then the operations that use what
// was read. The first byte picks the pass (bits 0-1: native, byte-swapped, layout-tolerant
// over the class's own tree, layout-tolerant swapped) and the class (bit 2: clip, else
// source); the rest is the object's stored data.
// Invariants: after the consistency check a source's volume lies in 0..1, its priority in
// 0..256, its pitch in -3..3, its Doppler level in 0..5 and its maximum distance not below
// its minimum (equal where the float has no room for the margin); its four curves have keys
// and its roll-off gain can be asked at any distance. A clip chooses an open mode or says
// it has none, and reports its length as read.
#include <cmath>
#include <cstdint>
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioLibraryRegistration.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

namespace
{
TypeTree BuildTree(int classID)
{
    TypeTree tree;
    Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
    TypeTreeBuildTransfer builder(tree, 0);
    object->VirtualRedirectTransfer(builder);
    DestroySingleObject(object);
    return tree;
}

struct Setup
{
    TypeTree clipTree;
    TypeTree sourceTree;
    Setup()
    {
        RegisterAudioLibrary();
        Object::InitializeAllClasses();
        clipTree = BuildTree(ClassID(AudioClip));
        sourceTree = BuildTree(ClassID(AudioSource));
    }
};

void CheckSource(AudioSource& source)
{
    source.CheckConsistency();
    FuzzCheck(source.GetVolume() >= 0.0f && source.GetVolume() <= 1.0f, "volume in range");
    FuzzCheck(source.m_Priority >= 0 && source.m_Priority <= 256, "priority in range");
    FuzzCheck(source.GetPitch() >= -3.0f && source.GetPitch() <= 3.0f, "pitch in range");
    FuzzCheck(source.m_DopplerLevel >= 0.0f && source.m_DopplerLevel <= 5.0f, "Doppler level in range");
    FuzzCheck(source.m_MinDistance >= 0.0f, "minimum distance not negative");
    if (std::isfinite(source.m_MinDistance) && source.m_MinDistance < 1e30f)
        FuzzCheck(source.m_MaxDistance >= source.m_MinDistance, "maximum not below minimum");
    FuzzCheck(source.m_RolloffCustomCurve.GetKeyCount() > 0 && source.m_PanLevelCustomCurve.GetKeyCount() > 0 &&
                  source.m_SpreadCustomCurve.GetKeyCount() > 0 && source.m_ReverbZoneMixCustomCurve.GetKeyCount() > 0,
              "every curve has keys");
    for (float distance : {0.0f, 0.5f, 1.0f, 7.0f, 1000.0f})
        source.GetRolloffGain(distance);
}

void CheckClip(AudioClip& clip)
{
    AudioKit::Mode mode = 0;
    uint32_t flags = 0;
    if (clip.ChooseOpenMode(&mode, &flags))
        FuzzCheck((mode & (AudioKit::kModeCreateStream | AudioKit::kModeCreateSample |
                           AudioKit::kModeCreateCompressedSample)) != 0,
                  "an open mode says how the sound is made");
    FuzzCheck(clip.GetLength() == clip.m_Length || std::isnan(clip.m_Length), "length as read");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    if (data[0] & 4)
    {
        AudioClip* clip =
            static_cast<AudioClip*>(Object::Produce(ClassID(AudioClip), 0, kMemBaseObject, ObjectCreationMode::Default));
        ReadStoredObjectForFuzz(*clip, data, size, setup->clipTree);
        CheckClip(*clip);
        DestroySingleObject(clip);
    }
    else
    {
        AudioSource* source = static_cast<AudioSource*>(
            Object::Produce(ClassID(AudioSource), 0, kMemBaseObject, ObjectCreationMode::Default));
        source->Reset();
        ReadStoredObjectForFuzz(*source, data, size, setup->sourceTree);
        CheckSource(*source);
        DestroySingleObject(source);
    }
    return 0;
}
