/*
 * Plays square-wave tones through SDL's audio queue. The first PlayTone opens the device; each
 * call then queues its samples and returns without waiting, so tones sound one after another. A
 * failed opening is remembered, and later tones are refused until StartWindowSound resets the
 * state.
 */
#include "display/window/sound.h"

#include "display/window/sdl_library.h"

namespace display {

namespace {
constexpr int16_t Amplitude = 6000;  // loud enough, far from clipping
}

void SquareWave(int frequency, int ms, int16_t amplitude, std::vector<int16_t>& out) {
    int64_t count = static_cast<int64_t>(ms) * SpeakerRate / 1000;
    if (count <= 0) return;
    size_t start = out.size();
    out.resize(start + static_cast<size_t>(count), 0);
    // The samples stay zero outside this range, so such a tone is a silence of the same length.
    // The upper limit leaves at least two samples in each half period.
    if (frequency < 19 || frequency > SpeakerRate / 4) return;
    for (int64_t i = 0; i < count; ++i) {
        // Which half period sample i falls in, counted exactly.
        bool high = (i * 2 * frequency / SpeakerRate) % 2 == 0;
        out[start + static_cast<size_t>(i)] = high ? amplitude : static_cast<int16_t>(-amplitude);
    }
}

void StartWindowSound(WindowSound& sound) {
    sound = WindowSound{};
}

bool PlayTone(WindowSound& sound, int frequency, int ms) {
    if (sound.failed) return false;
    if (sound.device == 0) {
        if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
            sound.failed = true;
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = SpeakerRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;  // short buffers: a tone starts when it is due
        // No changes allowed: SDL converts to the device, the wave stays exact.
        sound.device = Sdl().OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (sound.device == 0) {
            Sdl().QuitSubSystem(SDL_INIT_AUDIO);
            sound.failed = true;
            return false;
        }
        // SDL opens a device paused; until this call nothing queued would be heard.
        Sdl().PauseAudioDevice(sound.device, 0);
    }
    std::vector<int16_t> samples;
    SquareWave(frequency, ms, Amplitude, samples);
    if (samples.empty()) return true;
    return Sdl().QueueAudio(sound.device, samples.data(),
                            static_cast<uint32_t>(samples.size() * sizeof(int16_t))) == 0;
}

// Waits in steps of 5 ms for the queue to empty, so a limit of 12 can take three steps, 15 ms.
// What is still queued then is dropped.
void StopWindowSound(WindowSound& sound, int limitMs) {
    if (sound.device == 0) return;
    for (int waited = 0; waited < limitMs && Sdl().GetQueuedAudioSize(sound.device) > 0;
         waited += 5)
        Sdl().Delay(5);
    Sdl().CloseAudioDevice(sound.device);
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    sound.device = 0;
}

}  // namespace display
