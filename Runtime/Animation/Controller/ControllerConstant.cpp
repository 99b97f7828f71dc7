#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"

namespace strovan
{
namespace animation
{
void RegisterControllerFieldRenames()
{
    RegisterFieldRename("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    RegisterFieldRename("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
    RegisterFieldRename("StateConstant", "m_ID", "m_PathID");
}
} // namespace animation
} // namespace strovan
