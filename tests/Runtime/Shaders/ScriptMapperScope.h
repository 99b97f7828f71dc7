#pragma once
// A fresh script mapper of the test's own in the manager slot, and the one before it put back
// at the end: a test maps shader names without changing the mapper the rest of the suite sees.
class Object;
class ScriptMapper;

class ScriptMapperScope
{
public:
    ScriptMapperScope() = default;
    ScriptMapperScope(const ScriptMapperScope&) = delete;
    ScriptMapperScope& operator=(const ScriptMapperScope&) = delete;
    ~ScriptMapperScope() { End(); }

    ScriptMapper& Begin();
    // Puts the earlier mapper back and destroys ours; does nothing when not begun.
    void End();
    ScriptMapper* operator->() const { return m_Mapper; }

private:
    ScriptMapper* m_Mapper = nullptr;
    Object* m_Previous = nullptr;
};
