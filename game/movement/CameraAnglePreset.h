#pragma once
// The framings of the runner camera rig; the index into its preset table.

namespace game {

enum class CameraAnglePreset {
    Behind = 0,
    Overhead = 1,
    Side = 2,
    FirstPerson = 3,
    Custom = 4,
};

inline constexpr int kCameraAnglePresetCount = 5;

} // namespace game
