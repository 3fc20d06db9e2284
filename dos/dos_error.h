// The DOS error codes the services return (0 is success).
#pragma once

namespace dos {

inline constexpr int ErrNone = 0;
inline constexpr int ErrInvalidFunction = 1;
inline constexpr int ErrFileNotFound = 2;
inline constexpr int ErrPathNotFound = 3;
inline constexpr int ErrAccessDenied = 5;
inline constexpr int ErrInvalidHandle = 6;
inline constexpr int ErrInvalidFormat = 11;
inline constexpr int ErrInvalidDrive = 15;
inline constexpr int ErrNotSameDevice = 17;
inline constexpr int ErrNoMoreFiles = 18;

}  // namespace dos
