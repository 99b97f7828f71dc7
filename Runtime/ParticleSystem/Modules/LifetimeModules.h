#pragma once
// The modules that change a particle's colour, size or angular velocity from its age or its
// speed. Colour and size run at draw time on the renderer's arrays and never change the stored
// particles; rotation runs every step on the particles' angular velocity.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/ParticleSystem/Modules/MinMaxCurve.h"
#include "Runtime/ParticleSystem/Modules/MinMaxGradient.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"

class ParticleArrays;

// Speed mapped through a (low, high) range into 0..1.
float SpeedArgument(const ParticleArrays& particles, size_t i, float scale, float offset);

// A speed interval as stored: a "Vector2f" marked as a vector node.
template <class TransferFunction> void TransferSpeedRange(TransferFunction& transfer, Vector2f& range)
{
    transfer.Transfer(range, "range", 0x200000);
}

class ColorModule : public ParticleSystemModule
{
public:
    ColorModule() : ParticleSystemModule(false) {}
    void Update(const ParticleArrays& particles, ColorRGBA32* colors, size_t from, size_t to) const;

    MinMaxGradient gradient;

    static const char* GetTypeString() { return "ColorModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(gradient, "gradient");
    }
};

class ColorBySpeedModule : public ParticleSystemModule
{
public:
    ColorBySpeedModule() : ParticleSystemModule(false) {}
    void Update(const ParticleArrays& particles, ColorRGBA32* colors, size_t from, size_t to) const;
    // Keeps low below high by lowering low.
    void CheckConsistency();

    MinMaxGradient gradient;
    Vector2f range = Vector2f(0.0f, 1.0f);

    static const char* GetTypeString() { return "ColorBySpeedModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(gradient, "gradient");
        TransferSpeedRange(transfer, range);
    }
};

class SizeModule : public ParticleSystemModule
{
public:
    SizeModule() : ParticleSystemModule(false) {}
    void Update(const ParticleArrays& particles, float* sizes, size_t from, size_t to) const;

    MinMaxCurve curve;

    static const char* GetTypeString() { return "SizeModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
    }
};

class SizeBySpeedModule : public ParticleSystemModule
{
public:
    SizeBySpeedModule() : ParticleSystemModule(false) {}
    void Update(const ParticleArrays& particles, float* sizes, size_t from, size_t to) const;
    void CheckConsistency();

    MinMaxCurve curve;
    Vector2f range = Vector2f(0.0f, 1.0f);

    static const char* GetTypeString() { return "SizeBySpeedModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
        TransferSpeedRange(transfer, range);
    }
};

class RotationModule : public ParticleSystemModule
{
public:
    RotationModule() : ParticleSystemModule(false) {}
    // Adds to rotationalSpeed; nothing when the particles do not carry it.
    void Update(ParticleArrays& particles, size_t from, size_t to) const;
    // Closed form over all particles: turned by the integral of the curve over their ages.
    void UpdateProcedural(ParticleArrays& particles) const;

    MinMaxCurve curve;

    static const char* GetTypeString() { return "RotationModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
    }
};

class RotationBySpeedModule : public ParticleSystemModule
{
public:
    RotationBySpeedModule() : ParticleSystemModule(false) {}
    void Update(ParticleArrays& particles, size_t from, size_t to) const;
    // Keeps high above low by raising high.
    void CheckConsistency();

    MinMaxCurve curve;
    Vector2f range = Vector2f(0.0f, 1.0f);

    static const char* GetTypeString() { return "RotationBySpeedModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
        TransferSpeedRange(transfer, range);
    }
};

// ((v + 1) * c) >> 8 per channel: white keeps the colour, black gives 0.
ColorRGBA32 ModulateParticleColor(ColorRGBA32 c, ColorRGBA32 v);
