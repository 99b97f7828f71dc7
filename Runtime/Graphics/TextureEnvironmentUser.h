#pragma once
// What a texture asks of each shader texture environment that holds it: the environment
// keeps a back-reference (texture, index in the texture's user list) and takes the
// texture's mip bias and UV scale when they change.
class Texture;

class TextureEnvironmentUser
{
public:
    virtual void SetTextureBackReference(Texture* texture, int index) = 0;
    virtual void SetMipBias(float bias) = 0;
    virtual void SetUVScale(float x, float y) = 0;

protected:
    ~TextureEnvironmentUser() = default;
};
