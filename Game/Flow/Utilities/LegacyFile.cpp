#include "Game/Flow/Utilities/LegacyFile.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

namespace Game
{
namespace
{
[[noreturn]] void Refuse() { throw NotImplementedException("The file facade is not implemented on this platform"); }
} // namespace

bool LegacyFile::Exists(const ScriptString&) { Refuse(); }
ScriptString LegacyFile::ReadAllText(const ScriptString&) { Refuse(); }
void LegacyFile::ReadAllBytes(const ScriptString&) { Refuse(); }
void LegacyFile::WriteAllBytes(const ScriptString&) { Refuse(); }
void LegacyFile::WriteAllText(const ScriptString&, const ScriptString&) { Refuse(); }
void LegacyFile::Delete(const ScriptString&) { Refuse(); }
void LegacyFile::Open(const ScriptString&) { Refuse(); }
void LegacyFile::Create(const ScriptString&) { Refuse(); }
void LegacyFile::CreateText(const ScriptString&) { Refuse(); }
void LegacyFile::OpenText(const ScriptString&) { Refuse(); }
} // namespace Game

using Game::LegacyFile;
ORVEX_SCRIPT_CLASS(LegacyFile, kGameImageName, "LegacySystem.IO", "File", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed)
{
    ORVEX_METHOD(Exists);
    ORVEX_METHOD(ReadAllText);
    ORVEX_METHOD(ReadAllBytes);
    ORVEX_METHOD(WriteAllBytes);
    ORVEX_METHOD(WriteAllText);
    ORVEX_METHOD(Delete);
    ORVEX_METHOD(Open);
    ORVEX_METHOD(Create);
    ORVEX_METHOD(CreateText);
    ORVEX_METHOD(OpenText);
}
