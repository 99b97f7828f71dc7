#pragma once
// A drop shadow or an outline for an engine text mesh: copies of the text in the effect
// colour, slightly offset behind it, whose text follows the source's.
#include <cstdint>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class TextMesh;
}

namespace Game
{
enum class TextStyle : int32_t
{
    Shadow = 0,
    Outline = 1,
};

class TextEffect : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TextEffect)
public:
    // World offset per axis of an outline copy for each unit of OutlineWidth.
    static constexpr float kOutlineStep = 0.05f;
    void Start();
    void LateUpdate();
    // The switched-off template copy of the source text.
    void BuildTextObject();
    void GenerateShadow();
    void GenerateOutline();

    OrvexEngine::Color effectColor = OrvexEngine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    TextStyle textStyle = TextStyle::Shadow;
    OrvexEngine::Vector3 shadowOffset = OrvexEngine::Vector3(0.0f, -0.1f, 0.0f);
    float OutlineWidth = 1.0f;
    Ref<OrvexEngine::TextMesh> textMesh;
    std::vector<Ref<OrvexEngine::GameObject>> shadowMeshs;
    ScriptString lastText = ScriptString::Empty();
    Ref<OrvexEngine::GameObject> textObject;

private:
    Ref<OrvexEngine::GameObject> CopyAt(const OrvexEngine::Vector3& position);
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::TextStyle)
