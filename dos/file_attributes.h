// The DOS attribute bits of a directory entry, as find first, find next and
// the file calls report them and as a search's attribute byte asks for them.
#pragma once

#include <cstdint>

namespace dos {

inline constexpr uint8_t ReadOnly = 0x01;
inline constexpr uint8_t Hidden = 0x02;
inline constexpr uint8_t SysFile = 0x04;
inline constexpr uint8_t VolumeId = 0x08;
inline constexpr uint8_t Directory = 0x10;
inline constexpr uint8_t Archive = 0x20;
// Every bit: the attribute byte of a search for anything.
inline constexpr uint8_t AnyFile = ReadOnly | Hidden | SysFile | VolumeId | Directory | Archive;

}  // namespace dos
