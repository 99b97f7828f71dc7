#include "tests/Classes/ShippedDataRun.h"

const char* ShippedDataRun::ContentFolder()
{
    return ORVEX_CONTENT_FOLDER;
}

const char* ShippedDataRun::DataBuilderPath()
{
    return ORVEX_DATA_BUILDER_PATH;
}

const char* ShippedDataRun::PlayerPath()
{
    return ORVEX_PLAYER_PATH;
}
