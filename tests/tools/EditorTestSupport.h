#pragma once
// What the map-editor tests share: a recorder in place of the failure message box, and a
// folder the game can no longer write into.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// Makes a folder read-only. A privileged user writes there all the same, so the writer's
// temporary file is blocked as well (a folder stands in its name) before the folder closes.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(const std::string& folder, std::vector<std::string> files) : m_folder(folder) {
        for (const std::string& file : files) {
            m_tmps.push_back(folder + "/" + file + ".tmp");
            std::filesystem::create_directory(m_tmps.back());
        }
        std::filesystem::permissions(folder, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                 std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
    }
    ~ReadOnlyFolder() {
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::error_code ignored;
        for (const std::string& tmp : m_tmps) std::filesystem::remove(tmp, ignored);
    }

private:
    std::string m_folder;
    std::vector<std::string> m_tmps;
};

}  // namespace kivtest
