// The house generator refuses a plan that contradicts itself, naming the fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripts/datagen/house/HouseMap.h"

namespace {

using namespace house;

// One walled room with a door to the yard in its south wall, a table and a seat.
struct SmallPlan {
    std::vector<Room> rooms{{Place::LivingRoom, "room", {200, 200, 600, 600}, {}, Floor::Wood, 0xC89A64, true, {}}};
    // The door straddles the south wall at y 600, from 592 to 608, and spans x 380 to 428.
    std::vector<Rect> doors{{380, 592, 428, 608}};
    // In each row the second last number is the spot and the last the zone: the seat has spot 99,
    // and both rows share zone 26.
    std::vector<Area> areas{
        {"table", {300, 300, 360, 340}, Look::DiningTable, 1, kKeep, 0, 26},
        {"seat", {300, 344, 360, 360}, Look::None, 0, kKeep, 99, 26},
    };
    std::vector<StartObject> start;

    // The point 404, 650 lies in line with the middle of the door, (380 + 428) / 2 = 404, and 50
    // below the south wall.
    Plan View() const { return Plan{rooms, doors, areas, start, 404, 650}; }
};

// The baseline for the refusals below: as the unspoiled plan passes, a refusal there comes from
// the one change its case makes.
TEST(HousePlanTest, TheSmallPlanIsAccepted) {
    SmallPlan p;
    std::string reason;
    EXPECT_TRUE(ValidatePlan(reason, p.View())) << reason;
}

TEST(HousePlanTest, AContradictionIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        void (*spoil)(SmallPlan&);
        const char* reason;
    };
    const Case cases[] = {
        {"a door into a hedge", [](SmallPlan& p) {
             // This door sits in the east wall at x 600, and the hedge starts where it ends, at x
             // 608, covering its whole height.
             p.doors.push_back({592, 380, 608, 428});
             p.areas.push_back({"hedge", {608, 360, 700, 450}, Look::Bush, 1, kKeep, 0, 0});
         }, "leads nowhere"},
        {"two fixtures on one place", [](SmallPlan& p) {
             // Overlaps the table in x 340 to 360 and y 320 to 340.
             p.areas.push_back({"cupboard", {340, 320, 400, 380}, Look::Cupboard, 1, kKeep, 0, 0});
         }, "stamped over each other"},
        {"a spot in a room without a door", [](SmallPlan& p) {
             p.rooms.push_back({Place::Den, "closet", {800, 200, 1000, 400}, {}, Floor::Wood, 0xC89A64, true, {}});
             p.areas.push_back({"shelf place", {880, 280, 920, 320}, Look::None, 0, kKeep, 44, 0});
         }, "cannot be reached"},
        {"a zone in a room without a door", [](SmallPlan& p) {
             p.rooms.push_back({Place::Den, "closet", {800, 200, 1000, 400}, {}, Floor::Wood, 0xC89A64, true, {}});
             p.areas.push_back({"closet floor", {820, 220, 980, 380}, Look::None, -1, kKeep, 0, 19});
         }, "zone 19 has no reachable walkable cell"},
        {"starting furniture on the table", [](SmallPlan& p) { p.start.push_back({450, 300, 290, 0}); },
         "starting object 450"},
        {"a room outside the world", [](SmallPlan& p) {
             p.rooms.push_back({Place::Den, "attic", {1900, 1900, 2100, 2000}, {}, Floor::Wood, 0xC89A64, true, {}});
         }, "outside the world"},
    };
    for (const Case& c : cases) {
        // A fresh plan for each case keeps one fault from leaking into the next.
        SmallPlan p;
        c.spoil(p);
        std::string reason;
        EXPECT_FALSE(ValidatePlan(reason, p.View())) << c.what;
        // Matching part of the message ensures the plan is refused for the intended fault.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    }
}

}  // namespace
