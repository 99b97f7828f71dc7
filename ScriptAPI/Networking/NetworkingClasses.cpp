#include "ScriptAPI/Networking/NetworkingClasses.h"
#include "ScriptAPI/Networking/Match/MatchRequests.h"
#include "ScriptAPI/Networking/Match/MatchResponses.h"
#include "ScriptAPI/Networking/Match/NetworkMatch.h"
#include "ScriptAPI/Networking/Types/NetworkTypes.h"

namespace OrvexEngine
{
void DefineNetworkingClasses()
{
    Networking::Types::DefineNetworkTypeClasses();
    Networking::Match::DefineMatchRequestClasses();
    Networking::Match::DefineMatchResponseClasses();
    Networking::Match::DefineNetworkMatchClasses();
}
} // namespace OrvexEngine
