#include "Services/Managed/Game/OptionsServices.h"
#include "Game/Menus/OptionButtons.h"
#include "Services/Managed/Core/Framework.h"

namespace Game
{
namespace
{
class Options final : public OptionsServicesLink
{
public:
    bool IsVibraSupported() const override { return kvutil::Framework::IsVibraSupported(); }
};
} // namespace

OptionsServicesLink& OptionsServices()
{
    static Options options;
    return options;
}
} // namespace Game
