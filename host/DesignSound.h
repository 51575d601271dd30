#pragma once

#include <cstdint>

class clsOptions;

// The design's three sounds.
enum class SoundKind : std::uint8_t { Click = 1, Start = 2, Alert = 3 };

// Plays one of the design's sounds when the settings have sound on and its
// file exists; any other kind stays silent.
void playDesignSound(const clsOptions& options, SoundKind kind);
