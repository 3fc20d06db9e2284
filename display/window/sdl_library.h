// SDL2, opened by name the first time a window is asked for: a program that
// runs in a terminal or headless maps none of SDL2 nor what it pulls in
// (X11, Wayland, PulseAudio and the codecs behind them). The window's files
// call SDL through the table Sdl() returns instead of by link.
#pragma once

#include <SDL2/SDL.h>

#include <string>

struct SDL_SysWMinfo;

namespace display {

// The shared object SDL2's runtime package installs; its ABI is SDL 2.0's.
inline constexpr const char* SdlLibraryName = "libSDL2-2.0.so.0";

// Every SDL function the window uses, once each: the table's fields and
// the names looked up come from this one list.
#define LUMI_SDL_FUNCTIONS(F)                                 \
    F(BlitSurface, UpperBlit)                                 \
    F(CloseAudioDevice, CloseAudioDevice)                     \
    F(CreateRGBSurfaceWithFormat, CreateRGBSurfaceWithFormat) \
    F(CreateWindow, CreateWindow)                             \
    F(Delay, Delay)                                           \
    F(DestroyWindow, DestroyWindow)                           \
    F(FreeSurface, FreeSurface)                               \
    F(GetError, GetError)                                     \
    F(GetQueuedAudioSize, GetQueuedAudioSize)                 \
    F(GetWindowSize, GetWindowSize)                           \
    F(GetWindowSurface, GetWindowSurface)                     \
    F(InitSubSystem, InitSubSystem)                           \
    F(LoadFunction, LoadFunction)                             \
    F(LoadObject, LoadObject)                                 \
    F(LockSurface, LockSurface)                               \
    F(OpenAudioDevice, OpenAudioDevice)                       \
    F(PauseAudioDevice, PauseAudioDevice)                     \
    F(PeepEvents, PeepEvents)                                 \
    F(PumpEvents, PumpEvents)                                 \
    F(QueueAudio, QueueAudio)                                 \
    F(Quit, Quit)                                             \
    F(QuitSubSystem, QuitSubSystem)                           \
    F(SetHint, SetHint)                                       \
    F(SetHintWithPriority, SetHintWithPriority)               \
    F(SetWindowFullscreen, SetWindowFullscreen)               \
    F(SetWindowMinimumSize, SetWindowMinimumSize)             \
    F(ShowCursor, ShowCursor)                                 \
    F(StartTextInput, StartTextInput)                         \
    F(UnloadObject, UnloadObject)                             \
    F(UnlockSurface, UnlockSurface)                           \
    F(UpdateWindowSurfaceRects, UpdateWindowSurfaceRects)     \
    F(WaitEventTimeout, WaitEventTimeout)

// Each field has the type of the SDL function it stands for (name: the
// call's name without SDL_; symbol: the library's, which for a macro of
// SDL's, SDL_BlitSurface, is the function behind it).
struct SdlFunctions {
// NOLINTNEXTLINE(bugprone-macro-parentheses): name is a field's name, no expression
#define LUMI_SDL_FIELD(name, symbol) decltype(&SDL_##symbol) name = nullptr;
    LUMI_SDL_FUNCTIONS(LUMI_SDL_FIELD)
#undef LUMI_SDL_FIELD
    // Written out: its header brings Xlib's macros, kept to the server's file.
    SDL_bool (*GetWindowWMInfo)(SDL_Window*, SDL_SysWMinfo*) = nullptr;
};

// Opens SDL2 the first time (later calls answer at once); false, with the
// loader's reason in error, when the library or one of its functions is
// not there.
bool OpenSdl(std::string& error);

// The table; only after OpenSdl returned true.
const SdlFunctions& Sdl();

}  // namespace display
