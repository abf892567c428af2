/*
 * Gives names to the lookup keys that shell code passes to labels, buttons and alerts in place of
 * display text; each string must match its entry in the translations file exactly.
 */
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
// Also labels the cancel button of the quit popup, so its wording has to suit both popups.
inline constexpr const char* kResume = "ResumeK";
// Shared by the alert's button and the button that confirms quitting.
inline constexpr const char* kOk = "OkK";
inline constexpr const char* kLoading = "LoadingK";
inline constexpr const char* kLevel = "LevelK";
inline constexpr const char* kSaveProblemTitle = "SaveProblemTitleK";
// FaultTextKey picks among these four; they must stay distinct, because StorageNotice also uses
// them to remember which fault was shown.
inline constexpr const char* kSaveProblemDiskFull = "SaveProblemDiskFullK";
inline constexpr const char* kSaveProblemReadOnly = "SaveProblemReadOnlyK";
inline constexpr const char* kSaveProblemDamaged = "SaveProblemDamagedK";
inline constexpr const char* kSaveProblemOther = "SaveProblemOtherK";
inline constexpr const char* kRecoveredTitle = "SaveRecoveredTitleK";
inline constexpr const char* kRecoveredWithLoss = "SaveRecoveredWithLossK";
inline constexpr const char* kStartupErrorTitle = "StartupErrorTitleK";
inline constexpr const char* kStartupError = "StartupErrorK";
inline constexpr const char* kStartupErrorWithReason = "StartupErrorWithReasonK";

}  // namespace glintfall::keys
