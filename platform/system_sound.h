// System sounds: short sounds made once from a file, played by handle and disposed when no
// longer needed, on QSoundEffect. Playing never waits: without an audio device the sound is
// simply not heard.
#pragma once

#include <filesystem>
#include <functional>

namespace lumisk {

using SystemSoundID = unsigned;

// Makes a sound from a WAV file. 0 when the file cannot be read.
SystemSoundID createSystemSound(const std::filesystem::path& file);
// Starts the sound; an unknown handle (0 included) does nothing.
void playSystemSound(SystemSoundID sound);
// Frees the sound; an unknown handle does nothing.
void disposeSystemSound(SystemSoundID sound);
// How many sounds exist (made and not yet disposed).
int liveSystemSoundCount();
// Called with the handle at every play of a known sound; empty to stop. For tests and
// diagnostics.
void setSystemSoundPlayObserver(std::function<void(SystemSoundID)> observer);

}  // namespace lumisk
