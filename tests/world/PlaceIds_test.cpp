// The game names its places once, in one header per kind of id; the house plan lays the
// same places out. These tests hold every named id to the plan's value for it.

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "scripts/datagen/house/HouseCensus.h"
#include "world/DropZones.h"
#include "world/GroundKinds.h"
#include "world/theItemIds.h"
#include "world/SpotCodes.h"

namespace {

using namespace house;

// A named code must be the one the census gives for the same words; a code without words
// must be one the census does not know; and the census knows no code without a name.
template <class Row, class CensusRow, size_t N, size_t M, class CodeOf, class CensusCode>
void ExpectSameCodes(const char* kind, const Row (&rows)[N], const CensusRow (&census)[M], CodeOf codeOf,
                     CensusCode censusCode) {
    std::set<int> named;
    for (const Row& row : rows) {
        const int code = codeOf(row);
        named.insert(code);
        bool same = false, known = false;
        for (const CensusRow& c : census) {
            known = known || censusCode(c) == code;
            same = same || (censusCode(c) == code && std::strcmp(c.what, row.what) == 0);
        }
        if (*row.what)
            EXPECT_TRUE(same) << kind << " " << code << " is \"" << row.what
                              << "\" in the game's header, not in the house census";
        else
            EXPECT_FALSE(known) << kind << " " << code << " is in the house census: give its row the census's words";
    }
    for (const CensusRow& c : census)
        EXPECT_TRUE(named.count(censusCode(c))) << kind << " " << censusCode(c) << " (" << c.what << ") has no name";
}

TEST(PlaceIds, SpotCodesAreTheHouseCensusCodes) {
    ExpectSameCodes(
        "spot", kSpotRows, kSpotPlaces, [](const SpotRow& r) { return Code(r.spot); },
        [](const SpotPlace& c) { return c.code; });
}

TEST(PlaceIds, DropZonesAreTheHouseCensusZones) {
    ExpectSameCodes(
        "zone", kZoneRows, kZonePlaces, [](const ZoneRow& r) { return Code(r.zone); },
        [](const ZonePlace& c) { return c.zone; });
}

const Room& RoomOf(Place place) {
    for (const Room& room : kRooms)
        if (room.place == place) return room;
    ADD_FAILURE() << "the plan has no such room";
    return kRooms[0];
}

// Each building site: its room, the ground kind of the site and the store item that builds it.
struct SiteName {
    Place place;
    eGround kind;
    int item;
};
constexpr SiteName kSiteNames[] = {
    {Place::Laundry, eGround::LaundrySite, eItem_WestAuxiliaryRoom},
    {Place::DiningRoom, eGround::DiningRoomSite, eItem_LargeCentralRoom},
    {Place::WestBedroom, eGround::WestBedroomSite, eItem_WestRoomRenovation},
    {Place::LivingRoom, eGround::LivingRoomSite, eItem_LargeNorthRoom},
    {Place::MasterBedroom, eGround::MasterBedroomSite, eItem_SmallCentralRoom},
    {Place::SecondBathroom, eGround::SecondBathroomSite, eItem_SecondBathroom},
    {Place::KidsRoom, eGround::KidsRoomSite, eItem_Bedroom2},
    {Place::EastBedroom, eGround::EastBedroomSite, eItem_Bedroom1},
    {Place::FrontPorch, eGround::FrontPorchSite, eItem_DeckExpansion},
    {Place::RearDeck, eGround::RearDeckSite, eItem_RearDeckExpansion},
};

TEST(PlaceIds, GroundKindsAreThePlansGrounds) {
    EXPECT_EQ(Code(eGround::None), kKeep);
    EXPECT_EQ(Code(eGround::Grass), kGrass);
    EXPECT_EQ(Code(eGround::Dirt), kDirt);
    EXPECT_EQ(Code(eGround::Shallow), kShallow);
    EXPECT_EQ(Code(eGround::Water), kWater);
    EXPECT_EQ(Code(eGround::Deck), kDeck);
    EXPECT_EQ(Code(eGround::Floor), kFloor);
    for (const SiteName& site : kSiteNames)
        EXPECT_EQ(Code(site.kind), RoomOf(site.place).site.kind) << RoomOf(site.place).name;
}

TEST(PlaceIds, RoomUpgradesAreThePlansSiteItems) {
    int sites = 0;
    for (const Room& room : kRooms) sites += room.site.item != 0;
    EXPECT_EQ(sites, static_cast<int>(std::size(kSiteNames)));
    for (const SiteName& site : kSiteNames)
        EXPECT_EQ(site.item, RoomOf(site.place).site.item) << RoomOf(site.place).name;
}

}  // namespace
