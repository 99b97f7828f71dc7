#pragma once
// The settings tests read and assign fields by name with the data builder's pass.
#include "Tools/PlayerDataBuilder/FieldMapTransfer.h"

namespace playertest
{
using namespace datafields;
}
