#include "Runtime/Filters/Deformation/SkinnedMeshAnimatorServices.h"

namespace
{
const SkinnedMeshAnimatorServices* gServices = nullptr;
}

const SkinnedMeshAnimatorServices* GetSkinnedMeshAnimatorServices()
{
    return gServices;
}

void SetSkinnedMeshAnimatorServices(const SkinnedMeshAnimatorServices* services)
{
    gServices = services;
}
