#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// Replaces a file so that a crash or kill at any moment leaves either the old or
// the new content whole: write "<path>.tmp", flush and fsync it, keep the previous
// file as backupPath (when given), rename the new file into place, fsync the folder.
struct DurableWrite {
    const void* header = nullptr;
    size_t headerSize = 0;
    const void* payload = nullptr;
    size_t payloadSize = 0;
    std::string backupPath;  // empty: no backup kept
    // Test hook: called before each step (1 temp written, 2 backup kept, 3 renamed,
    // 4 folder synced); returning true stops there as if the process had been killed.
    std::function<bool(int step)> stopBefore;
};

bool WriteFileDurably(const std::string& path, const DurableWrite& w);

bool RemoveFile(const std::string& path);

}  // namespace platform
