#include "Runtime/Shaders/MaterialTextureBinding.h"
#include <unordered_map>
#include <vector>
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/TextureEnvironmentUser.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Shaders/TexEnvTexture.h"

namespace
{
class MaterialTextureBinding;
std::unordered_map<const Texture*, MaterialTextureBinding*>* gBindings = nullptr;

std::unordered_map<const Texture*, MaterialTextureBinding*>& Bindings()
{
    if (gBindings == nullptr)
        gBindings = new std::unordered_map<const Texture*, MaterialTextureBinding*>;
    return *gBindings;
}

void Forget(const Texture* texture)
{
    Bindings().erase(texture);
    if (gBindings->empty())
    {
        delete gBindings;
        gBindings = nullptr;
    }
}

class MaterialTextureBinding final : public TexEnvTexture, public TextureEnvironmentUser
{
public:
    explicit MaterialTextureBinding(Texture* texture) : m_Texture(texture) {}

    TextureID GetTextureID() const override { return m_Texture->GetTextureID(); }
    int GetDimension() const override { return m_Texture->GetDimension(); }
    float GetTexelSizeX() const override { return m_Texture->GetTexelSizeX(); }
    float GetTexelSizeY() const override { return m_Texture->GetTexelSizeY(); }
    int GetGLWidth() const override { return m_Texture->GetGLWidth(); }
    int GetGLHeight() const override { return m_Texture->GetGLHeight(); }
    int GetUsageMode() const override { return m_Texture->GetUsageMode(); }
    int GetStoredColorSpace() const override { return m_Texture->GetStoredColorSpace(); }
    float GetUVScaleX() const override { return m_Texture->GetUVScaleX(); }
    float GetUVScaleY() const override { return m_Texture->GetUVScaleY(); }
    float GetMipBias() const override { return m_Texture->GetSettings().m_MipBias; }

    void AddTexEnvUser(Veltrace::TexEnv* user) override
    {
        user->SetTextureUser(this, int(m_Users.size()));
        m_Users.push_back(user);
        if (m_Users.size() == 1)
            m_Texture->AddTexEnvUser(this);
    }

    void RemoveTexEnvUser(Veltrace::TexEnv* user, int index) override
    {
        if (index < 0 || size_t(index) >= m_Users.size() || m_Users[size_t(index)] != user)
            return;
        m_Users[size_t(index)] = m_Users.back();
        m_Users[size_t(index)]->SetTextureUser(this, index);
        m_Users.pop_back();
        user->SetTextureUser(nullptr, 0);
        if (!m_Users.empty())
            return;
        // The last environment let go: leave the texture's list and end.
        m_Leaving = true;
        m_Texture->RemoveTexEnvUser(this, m_IndexInTexture);
        Forget(m_Texture);
        delete this;
    }

    void SetTextureBackReference(Texture* texture, int index) override
    {
        if (texture != nullptr || m_Leaving)
        {
            m_IndexInTexture = index;
            return;
        }
        // The texture is going away: its environments keep their values but no texture.
        for (Veltrace::TexEnv* user : m_Users)
            user->SetTextureUser(nullptr, 0);
        m_Users.clear();
        Forget(m_Texture);
        delete this;
    }

    void SetMipBias(float bias) override
    {
        for (Veltrace::TexEnv* user : m_Users)
            user->SetMipBias(bias);
    }

    void SetUVScale(float x, float y) override
    {
        for (Veltrace::TexEnv* user : m_Users)
            user->SetUVScale(x, y);
    }

private:
    Texture* m_Texture;
    std::vector<Veltrace::TexEnv*> m_Users;
    int m_IndexInTexture = 0;
    bool m_Leaving = false;
};
} // namespace

TexEnvTexture* GetTexEnvTextureForTexture(Texture* texture)
{
    if (texture == nullptr)
        return nullptr;
    MaterialTextureBinding*& binding = Bindings()[texture];
    if (binding == nullptr)
        binding = new MaterialTextureBinding(texture);
    return binding;
}

int GetMaterialTextureBindingCount()
{
    return gBindings != nullptr ? int(gBindings->size()) : 0;
}
