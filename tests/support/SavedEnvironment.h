#pragma once
// Environment variables that a test changes, put back as they were (set or not) when it ends.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kivtest {

class SavedEnvironment {
public:
    explicit SavedEnvironment(const std::vector<const char*>& names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            m_values.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void Restore() const {
        for (const auto& [name, value] : m_values) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_values;
};

}  // namespace kivtest
