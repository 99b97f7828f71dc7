#pragma once
// What the material tests share: shaders and materials made on the null device and destroyed
// after the test, and the engine's colour space switched for one scope.
#include <gtest/gtest.h>
#include <string>
#include <vector>

class GfxDevice;
class Material;
class Object;
class Shader;

// Shader "T/Mat": _Color (colour), _MainTex (2D), _Glossy (float), queue 3001.
extern const char kMaterialTestShader[];

class MaterialTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    Shader* MakeShader(const std::string& text);
    // Destroyed with the fixture.
    Material* Keep(Material* material);
    Object* MakeStandInObject();

    std::vector<Shader*> m_Shaders;
    std::vector<Object*> m_Objects;

private:
    GfxDevice* m_Previous = nullptr;
    GfxDevice* m_Device = nullptr;
};

// The active colour space is the given one (0 gamma, 1 linear) until the scope ends.
class ScopedColorSpace
{
public:
    explicit ScopedColorSpace(int colorSpace);
    ~ScopedColorSpace();
    ScopedColorSpace(const ScopedColorSpace&) = delete;
    ScopedColorSpace& operator=(const ScopedColorSpace&) = delete;

private:
    Object* m_PreviousSettings;
    Object* m_Settings;
};
