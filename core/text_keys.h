#pragma once

namespace glintfall::keys {

// Translation keys of the shell's own screens (the translations file holds their texts).
inline constexpr const char* kPlay = "PlayK";
inline constexpr const char* kSound = "SoundK";
inline constexpr const char* kMusic = "MusicK";
inline constexpr const char* kQuitTitle = "QuitGameTitleK";
inline constexpr const char* kQuitText = "QuitGameTextK";
inline constexpr const char* kQuit = "QuitK";
inline constexpr const char* kCancel = "CancelK";
inline constexpr const char* kExitTitle = "ExitLevelTitleK";
inline constexpr const char* kExitText = "ExitLevelTextK";
inline constexpr const char* kExit = "ExitK";
inline constexpr const char* kResume = "ResumeK";
inline constexpr const char* kOk = "OkK";
inline constexpr const char* kLoading = "LoadingK";
inline constexpr const char* kLevel = "LevelK";
inline constexpr const char* kBack = "BackK";

}  // namespace glintfall::keys
