#pragma once
#include <string>

// The game's command line. "--developer" starts a developer run; "--help" and
// "--version" are answered at once, before any display is opened or any file touched.
class theCommandLine {
public:
    enum class eAction { Play, Help, Version, Refuse };

    // What the arguments ask for; a developer run is switched on as it is read. The first
    // unknown option refuses the whole line (it is kept for RefusalText).
    static eAction Read(int argc, char** argv, std::string* refused);

    static std::string UsageLine();
    // The usage, the options and the files the game keeps, where it keeps them now.
    static std::string HelpText();
    // The title and the version the main menu shows.
    static std::string VersionText();
    static std::string RefusalText(const std::string& option);

    // Exit code of a refused command line.
    static constexpr int kRefusedExit = 2;
};
