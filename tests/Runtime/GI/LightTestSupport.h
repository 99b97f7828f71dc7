#pragma once
// Game objects with lights, textures to use as cookies and a recording halo and flare manager,
// all destroyed after each test; the light manager and the message table with the light's
// transform handler for the suite.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/GI/LightHaloFlare.h"

class Cubemap;
class Light;
class Object;
class Texture2D;
class TypeTree;

class LightTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void TearDown() override;

    // A game object with a transform and an enabled light of that type (reset to its defaults).
    Light& NewLight(int type, const char* name = "Light");
    Texture2D& NewTexture2D(int width, int height);
    Cubemap& NewCubemap(int size);
    // The light manager's lights in walk order.
    static std::vector<Light*> ListedLights();
    static void SetRootVersion(TypeTree& tree, int version);
    static void RenameTopLevel(TypeTree& tree, const char* name, const char* renamed);

private:
    std::vector<Object*> m_Objects;
    static bool s_CreatedMessageHandlers;
};

// Installs itself as the halo and flare managers; halo handles start at 7, flare handles at 3.
struct HaloFlareRecorder
{
    HaloFlareRecorder();
    ~HaloFlareRecorder();
    int haloUpdates = 0;
    std::vector<int> haloDeletes;
    int flareUpdates = 0;
    std::vector<int> flareDeletes;
};
