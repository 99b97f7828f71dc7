#include "PlatformTestSupport.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace leveltest
{
void PlatformTest::TearDown()
{
    LevelTest::TearDown();
    for (int32_t id : m_Sprites)
        if (Object* sprite = Object::IDToPointer(id))
            DestroySingleObject(sprite);
    m_Sprites.clear();
}

Ref<OrvexEngine::Sprite> PlatformTest::SpriteOf(float width, float height)
{
    Object* made = Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
    made->Reset();
    made->AfterLoad(AfterLoadMode::CreatedFromCode);
    static_cast<Sprite*>(made)->SetRect(Rectf(0.0f, 0.0f, width * 100.0f, height * 100.0f));
    m_Sprites.push_back(made->GetInstanceID());
    return OrvexEngine::CastObject<OrvexEngine::Sprite>(WrapperOf(made));
}

Ref<OrvexEngine::GameObject> PlatformTest::Piece(const char* name, const Ref<OrvexEngine::GameObject>& platform,
                                                 float width)
{
    Ref<OrvexEngine::GameObject> piece = New(name);
    Parent(piece, platform);
    piece->AddComponent<OrvexEngine::SpriteRenderer>()->set_sprite(SpriteOf(width, 0.5f));
    return piece;
}
} // namespace leveltest
