#pragma once
// The noise textures effects and glow settings sample (Assets::getNoiseTexture).
enum class NoiseTexture { PerlinNoise, RgbCloud, RgbNoise, DarknessCloud, DarknessScreenEffect };
