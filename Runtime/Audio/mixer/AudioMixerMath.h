#pragma once
// The mixer's fast conversions: decibels to linear gains and powers, one-pole smoothing
// coefficients, and the snapshot transition curves.

// 10^x to about four digits, built from the float exponent directly.
float FastPow10(float x);
// Linear gain of a level in dB; -80 dB and below is silence.
float DecibelToGain(float dB);
// Linear power of a level in dB.
float DecibelToPower(float dB);
// The per-sample coefficient that covers the fraction a of a step in n samples; 1 for n <= 0.
float SmoothingCoefficient(float a, float n);
// The value between a and b at progress t along transition type 0 (linear), 1 (smooth),
// 2 (squared), 3 (square root), 4 (jump at the start) or 5 (jump at the end); 0 for others.
float TransitionValue(int type, float a, float b, float t);
