// Draws the default game pictures and writes the animation files next to the game:
// <out>/images/... and <out>/assets/anims.dat, animpts.dat, petanimpts.dat, and the game's
// icon for the desktop under <out>/icons/. Text on pictures is drawn with the game's own
// font images; the help picture is drawn from the help text.
#include <cstdio>
#include <string>

#include "AnimationPlan.h"
#include "AppIconArt.h"
#include "HelpArt.h"
#include "InterfaceArt.h"
#include "PetArt.h"
#include "VillagerArt.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <output folder> <folder of the game font images> <help text>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const std::string images = out + "/images";
    bool ok = artgen::WriteAnimationFiles(out + "/assets");
    ok = artgen::WriteVillagerSheets(images) && ok;
    ok = artgen::WritePetSheet(images) && ok;
    ok = artgen::WriteInterfaceArt(images, argv[2]) && ok;
    ok = artgen::WriteHelpArt(images, argv[2], argv[3]) && ok;
    ok = artgen::WriteAppIcons(out) && ok;
    if (!ok) std::fprintf(stderr, "kiv_artgen: some pictures could not be written\n");
    return ok ? 0 : 1;
}
