#pragma once
#include <string>

// A read-only ini reader with the lookup rules the game was built against:
// section and key match without regard to case, a missing key gives the default,
// a value that is not a number gives 0, leading blanks are skipped.
class IniFile {
public:
    static int GetInt(const std::string& path, const std::string& section, const std::string& key,
                      int defaultValue);
    static std::string GetString(const std::string& path, const std::string& section,
                                 const std::string& key, const std::string& defaultValue);

private:
    static bool Find(const std::string& path, const std::string& section, const std::string& key,
                     std::string& value);
};
