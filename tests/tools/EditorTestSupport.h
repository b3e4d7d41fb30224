#pragma once
// What the map-editor tests share: a recorder in place of the failure message box, and a
// folder the game can no longer write into.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "tools/IEditor.h"

namespace kivtest {

// Listens for editor failure reports while it lives.
class ReportRecorder {
public:
    ReportRecorder() {
        Lines().clear();
        IEditor::SetFailureReport(Record);
    }
    ~ReportRecorder() { IEditor::SetFailureReport(nullptr); }
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void Record(kivScene*, const char* text) { Lines().emplace_back(text); }
};

// Makes a folder read-only. A privileged user writes there all the same, so writing the
// files is refused as well, as the folder would refuse it.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(const std::string& folder, const std::vector<std::string>& files)
        : m_folder(folder), m_refused(PathsIn(folder, files), EACCES) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                 std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
    }
    ~ReadOnlyFolder() {
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    }

private:
    static std::vector<std::string> PathsIn(const std::string& folder, const std::vector<std::string>& files) {
        std::string base = folder;
        while (!base.empty() && base.back() == '/') base.pop_back();
        std::vector<std::string> paths;
        for (const std::string& file : files) paths.push_back(base + "/" + file);
        return paths;
    }
    std::string m_folder;
    RefusedWrites m_refused;
};

}  // namespace kivtest
