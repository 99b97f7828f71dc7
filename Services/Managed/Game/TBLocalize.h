#pragma once
// Fills the text box beside it with the text of its key, in the language's font, at start
// and whenever it is enabled again. An empty key takes the box's own text as the key.
#include "ScriptAPI/Behaviour.h"

class CCText;

namespace Game
{
class TBLocalize : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TBLocalize)
public:
    Ref<CCText> get_Text() const;
    // Ignored when empty or when there is no text box.
    void set_value(const ScriptString& value);
    void OnLocalize();
    void Start();
    void OnEnable();

    ScriptString key;
    bool localizeOnStart = true;

private:
    bool mStarted = false;
};
} // namespace Game
