#pragma once
#include <string>

namespace artgen {

// One named villager animation beyond the built-in ones: play mode (0 once, 1 loop,
// 2 ping-pong), speed in frames per update (0: whoever plays it gives the speed) and its
// frames as "pose/head/facing" triples separated by blanks (-1 keep, -2 random, -3 random
// upward head).
struct AnimationPlanRow {
    const char* name;
    int mode;
    float speed;
    const char* frames;
};

// Writes anims.dat and animpts.dat through the animation library's own save, and
// petanimpts.dat through the pet table's encoder, into assetsDir.
bool WriteAnimationFiles(const std::string& assetsDir);

}  // namespace artgen
