#pragma once
// Script components of the physics tests: each records the physics messages it receives
// into the script host tests' log as "<game object>.<message>".
#include <string>
#include <vector>
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Physics.h"
#include "tests/Runtime/Mono/TestScripts.h"

namespace Game
{
class CollisionEnterOnly : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CollisionEnterOnly)
public:
    void OnCollisionEnter();
};

class CollisionStayReceiver : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CollisionStayReceiver)
public:
    void OnCollisionEnter();
    void OnCollisionStay();
    void OnCollisionExit();
};

class TriggerReceiver : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TriggerReceiver)
public:
    void OnTriggerEnter();
    void OnTriggerExit();
};

class TriggerStayReceiver : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TriggerStayReceiver)
public:
    void OnTriggerEnter();
    void OnTriggerStay();
    void OnTriggerExit();
};

// Keeps what each OnCollisionEnter's Collision tells its receiver.
class CollisionReader : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CollisionReader)
public:
    struct Seen
    {
        std::string receiver;
        std::string otherObject;
        bool otherHasBody = false;
        OrvexEngine::Vector3 relativeVelocity;
        std::vector<OrvexEngine::ContactPoint> contacts;
    };
    void OnCollisionEnter(const Ref<OrvexEngine::Collision>& collision);
    static std::vector<Seen>& SeenCollisions();
};

// Logs "<game object>.OnTriggerEnter forbidden" or "... allowed": whether immediate
// destruction was refused while the message was delivered.
class DestructionFlagReader : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(DestructionFlagReader)
public:
    void OnTriggerEnter();
};

// In each FixedUpdate keeps how far its transform's height lies from its rigid body's.
class FixedStepPoseReader : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FixedStepPoseReader)
public:
    void FixedUpdate();
    static float& LargestGap();
};

void DefinePhysicsTestScriptClasses();
} // namespace Game
