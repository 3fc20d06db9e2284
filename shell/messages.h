// The command interpreter's messages, one table for the commands and tests.
#pragma once

#include <string_view>

namespace shell {

// Also the answer to a name with a digit right after its letters, such as "COPY1".
inline constexpr std::string_view BadCommand = "Bad command or file name";
inline constexpr std::string_view FileNotFound = "File not found";
inline constexpr std::string_view PathNotFound = "Path not found";
inline constexpr std::string_view InvalidDrive = "Invalid drive specification";
inline constexpr std::string_view AccessDenied = "Access denied";
inline constexpr std::string_view ParameterMissing = "Required parameter missing";
// Ends in a separator because callers append the offending word, as with InvalidSwitch.
inline constexpr std::string_view TooManyParameters = "Too many parameters - ";
inline constexpr std::string_view InvalidSwitch = "Invalid switch - ";
inline constexpr std::string_view CopiedOntoItself = "File cannot be copied onto itself";
// Shared by a redirection target that cannot be opened and a COPY target that cannot be created.
inline constexpr std::string_view FileCreationError = "File creation error";
// Stands for any failed or short write, whatever its cause.
inline constexpr std::string_view DiskFull = "Insufficient disk space";
inline constexpr std::string_view AllFilesWarning = "All files in directory will be deleted!";
// Printed without a line end, so the reply follows it on the same line.
inline constexpr std::string_view AreYouSure = "Are you sure (Y/N)?";
inline constexpr std::string_view Usage = "Usage: COMMAND /C command";

}  // namespace shell
