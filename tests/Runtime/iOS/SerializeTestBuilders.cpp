// The fixture builders of the serialization tests (web-stream containers, bundle files),
// compiled into this suite as well.
#include "tests/Runtime/Serialize/WebStream/LzmaTestEncoder.cpp"
#include "tests/Runtime/Serialize/WebStream/WebStreamTestContainer.cpp"
#include "tests/Runtime/Serialize/AssetBundleTestSupport.cpp"
