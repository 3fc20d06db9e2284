// DOS files: open modes, read, write, seek, close, create, delete, rename.
// Every call returns a DOS error code (0 on success); every change on a
// read-only drive (dos_state.h) fails with 5, access denied.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/short_string.h"

namespace dos {

inline constexpr int OpenRead = 0;
inline constexpr int OpenWrite = 1;
inline constexpr int OpenReadWrite = 2;  // the run time's default mode

// An open DOS file; closes itself when it goes out of scope.
struct DosFile {
    int handle = -1;
    int mode = OpenRead;
    bool onReadOnlyDrive = false;  // nothing can be written, its time not set

    DosFile() = default;
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;
    DosFile(DosFile&& other) noexcept;
    DosFile& operator=(DosFile&& other) noexcept;
    ~DosFile();
    bool IsOpen() const { return handle >= 0; }
};

// An existing file; a read-only file opened for writing fails with 5 (on a
// read-only drive: opened to write alone; to read and write it opens, and
// every write fails with 5), a
// directory, FIFO, device or socket with 5 (at once, never waited on), a
// missing one with 2 (3 when its folder is missing).
int OpenFile(std::string_view path, int mode, DosFile& file);
// Creates or truncates, opened for reading and writing.
int CreateFile(std::string_view path, DosFile& file);
// A new file of a unique 8.3 name in the folder; its full DOS path in path.
int CreateTempFile(std::string_view folder, DosFile& file, pc::String255& path);
// A file written whole before it has a name: created unnamed in the target's
// folder, so a process killed meanwhile leaves nothing behind; on a file
// system without unnamed files, a temporary file of an 8.3 name instead.
// Discarded when it goes out of scope unless placed.
struct NewFile {
    DosFile file;
    std::string hostFolder;
    std::string tempHost;  // the temporary file's host path while it has one

    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();
};

// Opened for reading and writing in the folder of target; unnamed false
// takes the temporary file as a file system without unnamed files would.
int CreateNewFile(std::string_view target, NewFile& created, bool unnamed = true);
// Puts the new file in place of target in one step, or gives it that name
// when target is missing; a replaced target's permissions are kept. 5 when
// target is read-only, a folder or not a regular file. Closes the file.
int PlaceNewFile(NewFile& created, std::string_view target);
// Closes it and removes the temporary file, if any.
void DiscardNewFile(NewFile& created);
// Writes the file's data through to the disk (DOS's commit file).
int CommitFile(DosFile& file);
// Reads up to count bytes; done < count at the end of the file.
int ReadFile(DosFile& file, void* buffer, int32_t count, int32_t& done);
int WriteFile(DosFile& file, const void* buffer, int32_t count, int32_t& done);
int SeekFile(DosFile& file, int32_t position);  // from the start
int FilePos(DosFile& file, int32_t& position);
int FileSize(DosFile& file, int32_t& size);
int CloseFile(DosFile& file);
// The file's date and time, packed as DOS packs them (local time).
int GetFileTime(DosFile& file, uint32_t& packed);
int SetFileTime(DosFile& file, uint32_t packed);

// 5 for a read-only file or a directory, 2 when missing.
int DeleteFile(std::string_view path);
// 5 when the new name exists, 17 when the two are on different drives.
int RenameFile(std::string_view from, std::string_view to);
// Puts from in place of to in one step, to replaced when it exists (its
// host name and permissions are kept). 5 when to is read-only, a folder or
// not a regular file.
int ReplaceFile(std::string_view from, std::string_view to);
// Whether two DOS paths name one existing file (through aliases and links).
bool SameFile(std::string_view a, std::string_view b);
// The search's attribute byte for one entry.
int GetFileAttr(std::string_view path, uint8_t& attr);

}  // namespace dos
