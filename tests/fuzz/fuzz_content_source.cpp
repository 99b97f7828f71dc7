// Arbitrary bytes as a readable data source: a scene, a prefab, a build list, an asset and a
// sound recipe. Invariants:
// reading never crashes; a refused file names the file and says why; an accepted one holds
// records of the form the builder relies on.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "Tools/PlayerDataBuilder/ContentSource.h"
#include "Tools/PlayerDataBuilder/SoundRecipe.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void CheckRefusal(const std::string& error, const char* fileName)
{
    Check(error.rfind(fileName, 0) == 0 && error.size() > std::string(fileName).size(), "a refusal names the file");
}

void CheckComponent(const ContentComponent& component)
{
    Check(!component.className.empty(), "a component has a class");
    Check(component.script.empty() || component.className == "MonoBehaviour", "a script component is a MonoBehaviour");
    Check(!component.where.empty(), "a component knows its place");
}

void CheckObject(const ContentObject& object)
{
    Check(!object.name.empty() || !object.prefab.empty(), "an object has a name or a prefab");
    Check(object.layerIndex >= -1 && object.layerIndex < 32, "a layer number is a layer");
    for (const ContentComponent& component : object.components)
        CheckComponent(component);
    for (const ContentObject& child : object.children)
        CheckObject(child);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    for (bool prefab : {false, true})
    {
        ContentObjectFile file;
        std::string error;
        const char* name = prefab ? "Prefabs/Fuzz.json" : "Scenes/Fuzz.json";
        if (!ReadContentObjectFile(text, size, name, prefab, file, error))
        {
            CheckRefusal(error, name);
            continue;
        }
        Check(!prefab || file.objects.size() == 1, "a prefab has one root");
        Check(!prefab || file.objects[0].prefab.empty(), "a prefab's root is no instance");
        for (const ContentObject& object : file.objects)
            CheckObject(object);
    }
    ContentBuildList list;
    std::string error;
    if (!ReadContentBuildList(text, size, "Build.json", list, error))
        CheckRefusal(error, "Build.json");
    else
    {
        Check(!list.scenes.empty(), "a build list names a scene");
        for (const std::string& scene : list.scenes)
            Check(!scene.empty() && scene.find('/') == std::string::npos, "a scene names no folder");
        for (const ContentComponent& manager : list.managers)
        {
            CheckComponent(manager);
            Check(manager.script.empty(), "a manager is no script");
        }
    }
    ContentAsset asset;
    error.clear();
    if (!ReadContentAssetFile(text, size, "Assets/Fuzz.json", asset, error))
        CheckRefusal(error, "Assets/Fuzz.json");
    else
    {
        Check(asset.side >= 1 && asset.side <= 1024, "a sprite's side is in range");
        Check(asset.kind != ContentAsset::kMaterial || !asset.shader.empty(), "a material names its shader");
        Check(asset.kind != ContentAsset::kBuiltin || (!asset.builtinName.empty() && !asset.builtinClass.empty()),
              "a built-in asset names its resource and class");
        Check(asset.kind != ContentAsset::kPhysicsMaterial2D || asset.shader.empty(), "a physics material has no shader");
    }
    SoundRecipe clip;
    error.clear();
    if (!ReadSoundRecipeFile(text, size, "Resources/Fuzz.json", clip, error))
        CheckRefusal(error, "Resources/Fuzz.json");
    else
    {
        Check(clip.seconds > 0.0 && clip.seconds <= 10.0, "a sound's length is in range");
        Check(clip.amplitude >= 0.0 && clip.amplitude <= 1.0, "a sound's amplitude is in range");
        Check(!clip.partials.empty() && clip.partials.size() <= 64, "a sound has 1 to 64 partials");
        for (const SoundPartial& partial : clip.partials)
        {
            Check(partial.wave == SoundPartial::kNoise || !partial.notes.empty() ||
                      (partial.frequency >= 20.0 && partial.frequency <= 20000.0),
                  "a tone's frequency is in range");
            Check(partial.amplitude >= 0.0 && partial.amplitude <= 1.0, "a partial's amplitude is in range");
            Check(partial.envelope.sustain >= 0.0 && partial.envelope.sustain <= 1.0, "a sustain is a level");
            Check(partial.notes.empty() == (partial.step == 0.0), "a sequence has a step");
            Check(partial.notes.size() * partial.step <= 10.0, "a sequence lasts at most 10 seconds");
            for (double note : partial.notes)
                Check(note == 0.0 || note == 1.0 || (note >= 20.0 && note <= 20000.0), "a note is a pitch or a rest");
        }
    }
    return 0;
}
