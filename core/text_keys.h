#pragma once

namespace glintfall::keys {

// Translation keys of the shell's own screens (the translations file holds their texts).
inline constexpr const char* kPlay = "PlayK";
inline constexpr const char* kSound = "SoundK";
inline constexpr const char* kMusic = "MusicK";
inline constexpr const char* kQuitGame = "QuitK";
inline constexpr const char* kQuitGameText = "QuitTextK";
inline constexpr const char* kExitTitle = "ExitLevelTitleK";
inline constexpr const char* kExitText = "ExitLevelTextK";
inline constexpr const char* kExit = "ExitK";
inline constexpr const char* kResume = "ResumeK";
inline constexpr const char* kOk = "OkK";
inline constexpr const char* kLoading = "LoadingK";
inline constexpr const char* kLevel = "LevelK";

}  // namespace glintfall::keys
