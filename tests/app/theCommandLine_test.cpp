/*
 * Checks how a command line becomes an action, a developer-keys switch and, when refused, the
 * argument at fault. Each row of a table goes through ReadLine, which builds an argument list as
 * main would get it and passes it to theCommandLine::Read. The switch is global state, so it is
 * cleared around the rows. The help and version texts are checked apart, with the data folder
 * redirected through the environment.
 */
#include "app/theCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kivEventManager.h"
#include "engine/kivGameState.h"
#include "screens/theMenuScene.h"
#include "tests/support/SavedEnvironment.h"

namespace {

using Action = theCommandLine::eAction;

Action ReadLine(std::vector<std::string> args, std::string* refused) {
    // The program's own name goes in before any pointer is taken, since inserting later could move
    // the strings argv points into.
    args.insert(args.begin(), "kinhaven2");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return theCommandLine::Read(static_cast<int>(argv.size()), argv.data(), refused);
}

TEST(CommandLine, EachLineAsksForWhatItSays) {
    const struct {
        std::vector<std::string> args;
        Action action;
        bool developer;
        // Empty both when nothing is refused and when the refused argument is itself empty, as in
        // the last row; there only the action tells them apart.
        const char* refused;
    } cases[] = {
        {{}, Action::Play, false, ""},
        {{"--developer"}, Action::Play, true, ""},
        {{"--help"}, Action::Help, false, ""},
        {{"--version"}, Action::Version, false, ""},
        {{"--version", "--help"}, Action::Help, false, ""},
        {{"--help", "--version"}, Action::Help, false, ""},
        {{"--developer", "--version"}, Action::Version, true, ""},
        {{"--help", "-h"}, Action::Refuse, false, "-h"},
        {{"--Developer"}, Action::Refuse, false, "--Developer"},
        {{""}, Action::Refuse, false, ""},
    };
    for (const auto& c : cases) {
        // Without this, the true left by the "--developer" row would carry into the "--help" row,
        // which expects false.
        kivSetDeveloperKeys(false);
        std::string refused;
        EXPECT_EQ(ReadLine(c.args, &refused), c.action) << testing::PrintToString(c.args);
        EXPECT_EQ(kivGetDeveloperKeys(), c.developer) << testing::PrintToString(c.args);
        EXPECT_EQ(refused, c.refused) << testing::PrintToString(c.args);
    }
    kivSetDeveloperKeys(false);
    EXPECT_EQ(theCommandLine::RefusalText("-x"), "Unknown option '-x'. " + theCommandLine::UsageLine());
}

// The help names every option and the files where this run would keep them; the version
// is the one the main menu shows.
TEST(CommandLine, HelpNamesTheOptionsAndFilesAndVersionIsTheMenus) {
    const kivtest::SavedEnvironment saved{{"XDG_DATA_HOME"}};
    setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    const std::string help = theCommandLine::HelpText();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // help begins with the usage line.
    EXPECT_EQ(help.rfind(theCommandLine::UsageLine() + "\n", 0), 0u) << help;
    const std::vector<std::string> parts{"--developer",     "--help",           "--version",  GetUsualUserFolder(),
                                         "Kinhaven 20.kiv", "Kinhaven 25.kiv",  "kivLog.txt", "Kinhaven 221.kiv",
                                         "wc.dat",          "kiv.ini"};
    for (const std::string& part : parts)
        EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
    // Must run before Restore, while XDG_DATA_HOME still names the made-up folder.
    EXPECT_EQ(GetUsualUserFolder().rfind("/somewhere/data/KIV/", 0), 0u) << GetUsualUserFolder();
    saved.Restore();

    EXPECT_EQ(theCommandLine::VersionText(), "Kinhaven 2 " + theMenuScene::VersionText());
    EXPECT_EQ(theMenuScene::VersionText().rfind("Version 1.1.1, ", 0), 0u);
}

}  // namespace
