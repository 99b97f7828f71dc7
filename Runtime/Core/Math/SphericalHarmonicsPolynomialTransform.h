#pragma once
// Gamma-space adjustment of probe lighting: each channel's radiance v is replaced by
// p(v) = 2.3 v - 2.0545499 v^2 + 0.754545 v^3, evaluated in the coefficient domain.
struct SphericalHarmonicsL2;

// h = projection of the product of f and g back onto the nine band-0..2 harmonics.
// h may not alias f or g.
void SHProduct(const float* f, const float* g, float* h);

void ApplySHPolynomialTransform(SphericalHarmonicsL2& sh);
