/*
 * Turns the program's arguments into one action and builds the texts that answer it. Read prints
 * nothing: the caller acts on the result and asks for the matching text. An option is spelled out
 * in Read, in the usage line and in the help text, so a change to one must be carried to the other
 * two.
 */
#include "app/theCommandLine.h"

#include <algorithm>

#include "engine/kivEventManager.h"
#include "engine/kivGameState.h"
#include "screens/theMenuScene.h"

namespace {
constexpr const char* kTitle = "Kinhaven 2";
}  // namespace

// Reading goes on after --help or --version, so "--help --bogus" is still refused. Developer keys
// switched on by an earlier argument stay on whatever the result.
theCommandLine::eAction theCommandLine::Read(int argc, char** argv, std::string* refused) {
    eAction action = eAction::Play;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--developer") {
            kivSetDeveloperKeys(true);
        } else if (arg == "--help") {
            action = eAction::Help;
        } else if (arg == "--version") {
            // Help wins over version in either order: "--version --help" and "--help --version"
            // both end as Help.
            if (action != eAction::Help) action = eAction::Version;
        } else {
            // A mistyped switch is never silently ignored.
            if (refused) *refused = arg;
            return eAction::Refuse;
        }
    }
    return action;
}

std::string theCommandLine::UsageLine() { return "Usage: kinhaven2 [--developer] [--help] [--version]"; }

std::string theCommandLine::HelpText() {
    std::string folder = GetUsualUserFolder();
    if (folder.empty()) folder = "$XDG_DATA_HOME/KIV/kinhaven2 (no home folder is set)";
    const std::string base = kTitle;  // "Kinhaven 2" and the slot: "Kinhaven 21.kiv"
    const auto file = [](std::string name, const char* what) {
        // The longest name, the range of previous saves, takes 37 characters, 39 with the indent,
        // so two blanks bring it to 41. A still longer name would keep its two blanks and push its
        // description to the right.
        constexpr size_t kColumn = 41;  // after the longest name and two blanks
        name.insert(0, "  ");
        name.resize(std::max(name.size() + 2, kColumn), ' ');
        return name + what + "\n";
    };
    return UsageLine() + "\n" +
           "Kinhaven 2, a family life simulation: look after a family in its house across the generations.\n"
           "\n"
           "  --developer  a developer run: in the house F2 opens the animation tool, F3 the light editor,\n"
           "               F8 the waypoint editor, F4 closes the editor, F9 shows the debug overlay\n"
           "  --help       prints this and ends\n"
           "  --version    prints the version and ends\n"
           "\n"
           "Files, in " + folder + " (made on first use):\n" +
           file(base + "0.kiv", "the settings") +
           file(base + "1.kiv ... " + base + "5.kiv", "the five families") +
           file(base + "21.kiv ... " + base + "25.kiv", "the previous save of each family") +
           file("kivLog.txt", "the log of the last run") +
           file("wc.dat", "this installation's id for the game service") +
           "Removing that folder starts the game over, with no family and the first settings.\n"
           "The game's data (images/, sounds/, assets/) is read beside the program, one folder up, or from\n"
           "../share/kinhaven2 when installed; the optional kiv.ini is read beside the program.\n";
}

std::string theCommandLine::VersionText() { return std::string(kTitle) + " " + theMenuScene::VersionText(); }

std::string theCommandLine::RefusalText(const std::string& option) {
    return "Unknown option '" + option + "'. " + UsageLine();
}
