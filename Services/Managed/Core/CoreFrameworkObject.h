#pragma once
// The persistent component that drains the native message queue once a frame.
#include "ScriptAPI/Behaviour.h"

namespace kvutil
{
class CoreFrameworkObject : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CoreFrameworkObject)
public:
    void Update();
};
} // namespace kvutil
