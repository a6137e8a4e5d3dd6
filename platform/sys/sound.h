#pragma once
// System sounds. A sound alias plays the freedesktop sound of the same meaning through the first
// sound player found, in a process of its own: the call never waits for the sound.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sys {

inline constexpr uint32_t SND_ASYNC = 0x0001;
inline constexpr uint32_t SND_ALIAS = 0x10000;

// The freedesktop sound name of a system sound alias: "SystemHand" dialog-error,
// "SystemAsterisk" dialog-information, "SystemExclamation" and any unknown alias dialog-warning
// (the default sound), "SystemQuestion" dialog-question.
std::string SoundNameForAlias(const std::string& alias);

// Starts playing the alias's sound; false when no sound file or no player could be started.
bool PlaySound(const std::string& alias, uint32_t flags);

// A tone of the given frequency and duration; without a sound device this is the terminal bell.
// Never blocks. False when neither can be sounded.
bool Beep(uint32_t frequency, uint32_t milliseconds);

// For tests: the player command to use (the sound file is appended as its last argument) and the
// folders to look for sound files in; empty restores the defaults.
void SetSoundPlayer(const std::vector<std::string>& command);
void SetSoundFolders(const std::vector<std::string>& folders);
// For tests: while set, every tone goes to the observer (frequency, duration) instead of the
// device; an empty function restores the device.
void SetToneObserver(std::function<void(uint32_t, uint32_t)> observer);

}  // namespace sys
