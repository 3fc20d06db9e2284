// A folder of its own for a test or a benchmark, in the system's temporary
// folder (TMPDIR is honoured), removed with everything in it afterwards.
// Free of GoogleTest, so the benchmarks use it too.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TempFolder {
  public:
    TempFolder() = default;
    explicit TempFolder(std::string_view prefix) { Make(prefix); }
    ~TempFolder() { Remove(); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // A new, empty folder named prefix.XXXXXX (the one made before is
    // removed first). False, with an empty path, when none can be made.
    bool Make(std::string_view prefix);
    // The folder goes, also when a test took the rights to its folders away.
    void Remove();

    // The folder's canonical path: a host folder as DOS start-up finds it.
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Removes a tree after giving every folder in it its owner's rights back
// (removing an entry needs them on the folder that holds it). Symbolic
// links are removed, never followed.
void RemoveTree(const std::filesystem::path& root);

// A Unix socket listening at path (a host entry that is neither file nor
// folder): its descriptor, or -1 when none can be made there.
int ListeningSocket(const std::filesystem::path& path);

// A file's whole contents, as bytes; empty when it cannot be read.
std::string FileText(const std::filesystem::path& path);

}  // namespace testsupport
