// The PC speaker through SDL audio: a tone is a square wave of its
// frequency for its length, queued on an audio device opened at the first
// tone; the bell is the BIOS's short beep.
#pragma once

#include <cstdint>
#include <vector>

namespace display {

inline constexpr int SpeakerRate = 44100;  // samples a second, 16-bit mono
// The BIOS's bell: timer divisor 1331 (896 Hz) for 31/64 of a second.
inline constexpr int BellFrequency = 896;
inline constexpr int BellMs = 484;

// The samples of a square wave of frequency Hz for ms milliseconds at
// SpeakerRate, +amplitude and -amplitude by halves of the period (so the
// mean frequency is exact); a frequency the timer cannot give (below
// 19 Hz) or the rate cannot carry (above a quarter of it) is silence.
void SquareWave(int frequency, int ms, int16_t amplitude, std::vector<int16_t>& out);

struct WindowSound {
    uint32_t device = 0;  // 0: not open
    bool failed = false;  // no audio: tones stay silent, and are not tried again
};

void StartWindowSound(WindowSound& sound);
// Queues the tone; the caller waits its length. False without audio.
bool PlayTone(WindowSound& sound, int frequency, int ms);
// Waits until what is queued has been played (at most limitMs), then closes.
void StopWindowSound(WindowSound& sound, int limitMs);

}  // namespace display
