// How a house object looks in each state of decorating: what the draw list's painter is
// asked to draw for it, and where it goes in the depth order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/CDrawList.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "tests/world/FurnitureTestSupport.h"
#include "world/CCamera.h"
#include "world/CDecorator.h"

namespace {

constexpr int kCouch = 450;
// The pet kind. Its cases start from direction 64 and expect no tinted cells and no buttons, where
// the couch gets both.
constexpr int kKitten = 571;
// The tints keep red in the lowest byte and alpha in the highest, so 0xFF0000FF is opaque red, not
// blue.
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kX = 400;  // where the object stands (the camera is at world (0, 0))
constexpr int kY = 300;

// One draw asked of the painter: 'p' a picture cell, 't' a tinted cell, 'i' a plain image.
struct Draw {
    char what;
    // A plain image has no cell and is recorded with cell -1; untinted draws are recorded with
    // tint 0, so tint can be compared for every kind of draw.
    int x, y, cell;
    uint32_t tint;
    float alpha;
};
// The recorders are free functions without a fixture to write to, so the log lives in a function
// static shared by the tests. It grows until someone clears it, and a reference into it does not
// survive the next draw or clear.
std::vector<Draw>& Draws() {
    static std::vector<Draw> draws;
    return draws;
}

// Only position, cell and alpha are kept. The grid itself is dropped, so these tests cannot tell
// which picture a cell came from.
void RecordCell(kivImageGrid*, int x, int y, int cell, float alpha, int, bool) {
    Draws().push_back({'p', x, y, cell, 0, alpha});
}
void RecordTinted(kivImageGrid*, int x, int y, int cell, uint32_t tint, float alpha, float) {
    Draws().push_back({'t', x, y, cell, tint, alpha});
}
void RecordImage(kivImage*, int x, int y, float alpha, int, bool) { Draws().push_back({'i', x, y, -1, 0, alpha}); }

// Puts the whole log into a failure message, because a wrong count alone does not show which draw
// was extra or absent.
std::string Describe(const std::vector<Draw>& draws) {
    std::string s;
    for (const Draw& d : draws) {
        char line[96];
        std::snprintf(line, sizeof line, "%c(%d,%d cell %d tint %08X alpha %.2f) ", d.what, d.x, d.y, d.cell,
                      static_cast<unsigned>(d.tint), static_cast<double>(d.alpha));
        s += line;
    }
    return s;
}

class DecoratorDrawing : public kivtest::FurnitureTest {
protected:
    // The base comes first because the decorator is built on its manager. The painter in use is
    // saved before it is replaced; the draw list is global, so TearDown has to put it back for
    // later tests.
    void SetUp() override {
        FurnitureTest::SetUp();
        decorator = std::make_unique<CDecorator>(*manager);
        CDecoratorLinks::Get().Clear();
        saved = g_DrawList.GetPainter();
        DrawListPainter painter;
        painter.cellAlphaScaled = RecordCell;
        painter.cellTinted = RecordTinted;
        painter.imageAlphaScaled = RecordImage;
        g_DrawList.SetPainter(painter);
        g_DrawList.SetView(0, 0, 1.0f);
        g_Camera.CenterOn(0, 0, false);
        Draws().clear();
        theStatusLine::Clear();
    }
    void TearDown() override {
        // Drops the text source that the sold object test installs, so it does not outlast that
        // test.
        theStatusLine::SetTextSource({});
        g_DrawList.SetPainter(saved);
        g_DrawList.SetView(0, 0, 1.0f);
        theStatusLine::Clear();
        Draws().clear();
        FurnitureTest::TearDown();
    }

    // An object of the kind standing at (kX, kY) (64 x 48 pictures of two cells).
    int Standing(int kind, int direction = 0) {
        EXPECT_TRUE(manager->AddObject(kind));
        const int index = manager->GetObjectCount() - 1;
        FurniturePlacedObject& o = manager->Object(index);
        // Or-ed in, so flags that AddObject set are kept.
        o.flags |= FurniturePlacedObject::kPlaced;
        o.x = kX;
        o.y = kY;
        o.direction = direction;
        return index;
    }

    std::unique_ptr<CDecorator> decorator;
    DrawListPainter saved;
};

TEST_F(DecoratorDrawing, EachStateOfAnObjectDrawsItsPictureAndMarks) {
    struct Case {
        const char* state;
        int kind;
        int direction;
        std::function<void(FurnitureDecorState&, FurniturePlacedObject&, CDecorator&)> set;
        std::vector<Draw> want;  // positions relative to where the object stands
    };
    // Builds a setter for a drag in progress: object 0 is both held and hovered, and the flag
    // decides between the green and the red marks.
    const auto held = [](bool valid) {
        return [valid](FurnitureDecorState& d, FurniturePlacedObject&, CDecorator&) {
            d.decorMode = 1;
            d.holding = 1;
            d.held = 0;
            d.hovered = 0;
            d.placementValid = valid;
        };
    };
    // Gets to the selected state through UpdateHoverButtons rather than by writing the field.
    // placementValid is written after that call, so the case's value stands whatever the update
    // left there.
    const auto selected = [](bool valid) {
        return [valid](FurnitureDecorState& d, FurniturePlacedObject&, CDecorator& decorator) {
            d.decorMode = 1;
            d.hovered = 0;
            decorator.UpdateHoverButtons();  // the buttons below the picture's middle; selects
            d.placementValid = valid;
        };
    };
    const auto nothing = [](FurnitureDecorState&, FurniturePlacedObject&, CDecorator&) {};
    // Buttons A and B start at (middle - 47, two thirds down) and (middle, two thirds down).
    const Draw buttonA = {'i', 32 - 47, 32, -1, 0, 1.0f}, buttonB = {'i', 32, 32, -1, 0, 1.0f};
    // Marks are two tinted copies shifted 4 pixels up-left and down-right, drawn before the
    // picture so that it covers their middle. A valid selection has no such marks, only the white
    // glow over the picture. With a 64 x 48 picture the middle is 32 and two thirds down is 32, so
    // button A lands at (-15, 32), which is (385, 332) in the world. Both couch selections expect
    // alpha 0.4, so the pulse has to start afresh for each.
    const Case cases[] = {
        {"placed", kCouch, 0, nothing, {{'p', 0, 0, 0, 0, 1.0f}}},
        {"rotated", kCouch, 1, nothing, {{'p', 0, 0, 1, 0, 1.0f}}},
        {"in use (its animation runs apart)", kCouch, 0,
         [](FurnitureDecorState&, FurniturePlacedObject& o, CDecorator&) { o.flags |= FurniturePlacedObject::kInUse; },
         {{'p', 0, 0, 0, 0, 1.0f}}},
        {"held where it may stand", kCouch, 0, held(true),
         {{'t', -4, -4, 0, kGreen, 0.6f}, {'t', 4, 4, 0, kGreen, 0.6f}, {'p', 0, 0, 0, 0, 1.0f}}},
        {"held where it may not stand", kCouch, 1, held(false),
         {{'t', -4, -4, 1, kRed, 0.6f}, {'t', 4, 4, 1, kRed, 0.6f}, {'p', 0, 0, 1, 0, 1.0f}}},
        {"selected after a drop", kCouch, 0, selected(true),
         {{'p', 0, 0, 0, 0, 1.0f}, {'t', 0, 0, 0, kWhite, 0.4f}, buttonA, buttonB}},
        {"selected after a rotation to where it may not stand", kCouch, 1, selected(false),
         {{'t', -4, -4, 1, kRed, 0.6f},
          {'t', 4, 4, 1, kRed, 0.6f},
          {'p', 0, 0, 1, 0, 1.0f},
          {'t', 0, 0, 1, kWhite, 0.4f},
          buttonA,
          buttonB}},
        {"a pet held", kKitten, 64, held(true), {{'p', 0, 0, 56, 0, 1.0f}}},
        {"a pet selected", kKitten, 64, selected(true), {{'p', 0, 0, 64, 0, 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Empties the list so that the next object gets index 0 again, the index the setters
        // write.
        manager->Reset();
        const int index = Standing(c.kind, c.direction);
        c.set(manager->decor, manager->Object(index), *decorator);
        // The setter runs decorator code, so the log is cleared after it and holds only what
        // DrawObject asks for.
        Draws().clear();
        decorator->DrawObject(index);
        std::vector<Draw> want = c.want;
        // Moves the expected draws from object-relative to world positions, on a copy because the
        // cases are const.
        for (Draw& d : want) d.x += kX, d.y += kY;
        // Has to be an ASSERT: the loop below indexes the log by the expected count.
        ASSERT_EQ(Draws().size(), want.size()) << Describe(Draws());
        for (size_t i = 0; i < want.size(); ++i) {
            const Draw& got = Draws()[i];
            EXPECT_EQ(got.what, want[i].what) << "draw " << i << ": " << Describe(Draws());
            EXPECT_EQ(got.x, want[i].x) << "draw " << i;
            EXPECT_EQ(got.y, want[i].y) << "draw " << i;
            if (want[i].cell >= 0) {
                EXPECT_EQ(got.cell, want[i].cell) << "draw " << i;
            }
            EXPECT_EQ(got.tint, want[i].tint) << "draw " << i;
            EXPECT_NEAR(got.alpha, want[i].alpha, 1e-4) << "draw " << i;
        }
    }
}

TEST_F(DecoratorDrawing, TheSelectionGlowPulsesBetweenItsBounds) {
    Standing(kCouch);
    manager->decor.decorMode = 1;
    manager->decor.hovered = 0;
    decorator->UpdateHoverButtons();
    // With a valid placement the glow is the only tinted draw. The red marks, at alpha 0.6, would
    // otherwise be taken for the glow's maximum.
    manager->decor.placementValid = 1;
    // Both start beyond the far end of the expected range, so the first glow seen replaces them.
    float low = 1.0f, high = 0.0f;
    // 72 x 5 = 360 degrees. Steps of 5 also land exactly on 90 and 270, so the extremes are really
    // drawn and the tolerances can be small.
    for (int frame = 0; frame < 72; ++frame) {  // 5 degrees a drawing: one turn
        Draws().clear();
        decorator->DrawObject(0);
        for (const Draw& d : Draws())
            if (d.what == 't') low = std::min(low, d.alpha), high = std::max(high, d.alpha);
    }
    EXPECT_NEAR(high, 0.4f, 1e-3);
    // The bounds fit 0.4 * cos(s) with s swinging between -1 and 1: cos(0) = 1 gives 0.4, cos(1) =
    // 0.540 gives 0.216. The glow therefore never fades out completely.
    EXPECT_NEAR(low, 0.4f * std::cos(1.0f), 2e-3);  // about 0.22
}

TEST_F(DecoratorDrawing, ASoldObjectSlidesOffTheWorldUnderTheSoldMessage) {
    // The message is looked up through this source, so it has to be in place before the first
    // DrawObject(-1).
    theStatusLine::TextSource text;
    text.getString = &theStringTable::GetString;
    theStatusLine::SetTextSource(text);
    FurnitureDecorState& d = manager->decor;
    // Kind, picture cell, x and y. The position is close to the world's edge, so the slide ends
    // after a few draws.
    d.sold = {kCouch, 1, 2000, 2030};
    g_DrawList.SetView(0, 0, 1.0f);
    decorator->QueueDraw();
    ASSERT_EQ(g_DrawList.GetCount(), 1);
    // Index -1 stands for the sold object, which is no longer one of the manager's objects;
    // DrawObject(-1) draws it.
    EXPECT_EQ(g_DrawList.GetEntry(0).index, -1);
    // Layer 5 in the high bits and y in the low ones: 5 * 65536 + 2030 = 329710.
    EXPECT_EQ(g_DrawList.GetEntry(0).key, (5 << 16) + 2030);

    const std::string soldText = theStringTable::GetString(27);
    decorator->DrawObject(-1);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].what, 'p');
    EXPECT_EQ(Draws()[0].x, 2000);
    EXPECT_EQ(Draws()[0].y, 2030);
    EXPECT_EQ(Draws()[0].cell, 1);
    EXPECT_EQ(soldText, theStatusLine::GetText());
    // Each drawing moves the object 8 pixels right and down after it has been drawn, so the first
    // shows (2000, 2030) and this one (2008, 2038). The log is not cleared in between, hence entry
    // 1.
    decorator->DrawObject(-1);
    EXPECT_EQ(Draws()[1].x, 2008);
    EXPECT_EQ(Draws()[1].y, 2038);
    decorator->DrawObject(-1);  // drawn at y 2046, then past the world's edge
    // Kind -1 marks that nothing is being sold any more; from then on DrawObject(-1) draws
    // nothing.
    EXPECT_EQ(d.sold.kind, -1);
    Draws().clear();
    decorator->DrawObject(-1);
    EXPECT_TRUE(Draws().empty());
}

// Which objects go on the draw list, with which depth key: the kind's layer and the y it
// stands at, so that villagers and pets standing lower are drawn over it.
TEST_F(DecoratorDrawing, ObjectsTakeTheirPlaceInTheDepthOrder) {
    struct Case {
        const char* state;
        std::function<void(FurnitureDecorState&, FurniturePlacedObject&)> set;
        bool queued;
        // Ignored when the object is not queued.
        int layer;
    } const cases[] = {
        {"placed", [](FurnitureDecorState&, FurniturePlacedObject&) {}, true,
         CFurnitureManager::GetKind(kCouch).layer},
        {"selected, drawn over the others",
         [](FurnitureDecorState& d, FurniturePlacedObject&) {
             // The selection replaces the kind's own layer with 6. At y 300 the key is 6 * 65536 +
             // 300 = 393516, above any key of a lower layer as long as y stays under 65536.
             d.selected = 1;
             d.hovered = 0;
         },
         true, 6},
        {"in storage", [](FurnitureDecorState&, FurniturePlacedObject& o) { o.flags = 0; }, false, 0},
        {"held over the storage strip (the strip draws it)",
         [](FurnitureDecorState& d, FurniturePlacedObject& o) {
             // The object keeps its placed flag here; being held with y at 80 is what keeps it off
             // the list.
             d.decorMode = 1;
             d.held = 0;
             o.y = 80;
         },
         false, 0},
        {"taken from storage and held over the house",
         [](FurnitureDecorState& d, FurniturePlacedObject& o) {
             d.decorMode = 1;
             d.held = 0;
             // Without the placed flag an object counts as stored, yet being held outweighs that
             // and it is queued on its kind's own layer.
             o.flags = 0;
         },
         true, CFurnitureManager::GetKind(kCouch).layer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        manager->Reset();
        const int index = Standing(kCouch);
        c.set(manager->decor, manager->Object(index));
        // The count below is meant for this case alone, so entries of the case before must be gone
        // by then. Keep this ahead of QueueDraw.
        g_DrawList.SetView(0, 0, 1.0f);
        decorator->QueueDraw();
        ASSERT_EQ(g_DrawList.GetCount(), c.queued ? 1 : 0);
        if (!c.queued) continue;
        EXPECT_EQ(g_DrawList.GetEntry(0).kind, CDrawList::kKindFurniture);
        // The y is read back from the object because a setter may have moved it.
        EXPECT_EQ(g_DrawList.GetEntry(0).key, (c.layer << 16) + manager->Object(index).y);
    }
}

// At night the piece being placed (held, or selected with its buttons) leaves the world's
// depth order and is drawn whole, glow and all, over the night's veil afterwards; any
// other object, a pet, and every object by day stay in the world.
TEST_F(DecoratorDrawing, AtNightThePieceBeingPlacedIsDrawnOverTheNight) {
    struct Case {
        const char* state;
        int kind;
        std::function<void(FurnitureDecorState&, FurniturePlacedObject&)> set;
        bool queued;   // in the world by day
        bool lifted;   // over the night at night
        // Three draws are the two tinted marks and the picture; four are the picture, its glow and
        // the two buttons.
        size_t draws;  // what it draws there
    } const cases[] = {
        {"placed", kCouch, [](FurnitureDecorState&, FurniturePlacedObject&) {}, true, false, 0},
        {"held where it may stand", kCouch,
         [](FurnitureDecorState& d, FurniturePlacedObject&) {
             d.decorMode = d.holding = 1;
             d.held = d.hovered = 0;
             d.placementValid = 1;
         },
         true, true, 3},
        {"taken from storage and held where it may not stand", kCouch,
         [](FurnitureDecorState& d, FurniturePlacedObject& o) {
             d.decorMode = d.holding = 1;
             d.held = d.hovered = 0;
             d.placementValid = 0;
             o.flags = 0;
         },
         true, true, 3},
        {"held over the storage strip (the strip draws it)", kCouch,
         [](FurnitureDecorState& d, FurniturePlacedObject& o) {
             d.decorMode = d.holding = 1;
             d.held = d.hovered = 0;
             o.y = 80;
         },
         false, false, 0},
        {"selected with its buttons", kCouch,
         [](FurnitureDecorState& d, FurniturePlacedObject&) {
             d.decorMode = d.selected = 1;
             d.hovered = 0;
             d.placementValid = 1;
         },
         true, true, 4},
        {"a pet held", kKitten,
         [](FurnitureDecorState& d, FurniturePlacedObject&) {
             // placementValid is left alone, since a held pet gets no marks either way.
             d.decorMode = d.holding = 1;
             d.held = d.hovered = 0;
         },
         true, false, 0},
    };
    for (const Case& c : cases)
        for (const bool night : {false, true}) {
            SCOPED_TRACE(std::string(c.state) + (night ? " at night" : " by day"));
            manager->Reset();
            const int index = Standing(c.kind, c.kind == kKitten ? 64 : 0);
            c.set(manager->decor, manager->Object(index));
            // Set before QueueDraw, which must already know whether to leave the lifted piece out.
            decorator->SetOverNight(night);
            g_DrawList.SetView(0, 0, 1.0f);
            decorator->QueueDraw();
            const bool lifted = night && c.lifted;
            // Reads as (queued and not lifted) ? 1 : 0. With the check on DrawOverNight below, it
            // shows that the piece is drawn in exactly one of the two places, neither lost nor
            // drawn twice.
            EXPECT_EQ(g_DrawList.GetCount(), c.queued && !lifted ? 1 : 0);
            Draws().clear();
            // Called by day as well, where it must draw nothing.
            decorator->DrawOverNight();
            EXPECT_EQ(Draws().size(), lifted ? c.draws : 0u) << Describe(Draws());
            // A count of three picks out the held cases, whose first two draws are the marks. A
            // selection starts with the plain picture, which has no tint.
            if (lifted && c.draws == 3) {
                const uint32_t tint = manager->decor.placementValid ? kGreen : kRed;
                EXPECT_EQ(Draws()[0].tint, tint);
                EXPECT_EQ(Draws()[1].tint, tint);
            }
        }
    decorator->SetOverNight(false);
}

// Both turn buttons at both ends of the picture's cells, pressed where they are drawn with
// the view away from the world's corner: the object is drawn and saved facing one cell on,
// wrapping at either end, never outside 0..cells - 1, and stays selected in place.
TEST_F(DecoratorDrawing, TurningEitherWayStepsAndWrapsAtBothEndsAsDrawnAndSaved) {
    struct Case {
        // With four cells, up from 3 gives 0 and down from 0 gives 3. With two cells both buttons
        // lead to the other cell, and with one cell the direction has to stay 0.
        int cells, from;
        char button;  // 'A' turns up, 'B' down
        int to;
    } const cases[] = {
        {4, 0, 'A', 1}, {4, 0, 'B', 3}, {4, 3, 'A', 0}, {4, 3, 'B', 2},
        {2, 0, 'A', 1}, {2, 0, 'B', 1}, {2, 1, 'A', 0}, {2, 1, 'B', 0},
        {1, 0, 'A', 0}, {1, 0, 'B', 0},
    };
    const int image = CFurnitureManager::GetKind(kCouch).image;
    const int x = 1300, y = 900;
    g_Camera.CenterOn(x + 100, y - 60, false);
    const int cameraX = g_Camera.GetX(), cameraY = g_Camera.GetY();
    // With the camera at 0, world and screen x would be equal and a mix-up of the two would go
    // unnoticed.
    ASSERT_NE(cameraX, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cells) + " cells, " + c.button + " from " + std::to_string(c.from));
        // Set before the object is made and drawn, so both see this case's number of cells.
        imageCellCounts[image] = c.cells;
        manager->Reset();
        const int index = Standing(kCouch, c.from);
        FurniturePlacedObject& o = manager->Object(index);
        o.x = x;
        o.y = y;
        FurnitureDecorState& d = manager->decor;
        d.decorMode = 1;
        d.hovered = index;
        decorator->UpdateHoverButtons();
        // The buttons as the player sees them: the last two pictures the selection draws.
        g_DrawList.SetView(-cameraX, -cameraY, 1.0f);
        Draws().clear();
        decorator->DrawObject(index);
        // Copies, not references, because the log is cleared again before the test ends while the
        // button is still in use.
        std::vector<Draw> buttons;
        for (const Draw& draw : Draws())
            if (draw.what == 'i') buttons.push_back(draw);
        ASSERT_EQ(buttons.size(), 2u) << Describe(Draws());
        // Button A is drawn before button B, so the order in the log tells them apart.
        const Draw& pressed = buttons[c.button == 'A' ? 0 : 1];
        // Ten pixels in from the button's top left corner, so the press falls inside it rather
        // than on its edge.
        EXPECT_TRUE(decorator->OnMouseDown(pressed.x + 10, pressed.y + 10));
        EXPECT_EQ(d.selected, 1);
        // The press must not be taken for the start of a drag, which would also move the object.
        EXPECT_EQ(d.holding, 0);
        EXPECT_EQ(o.x, x);
        EXPECT_EQ(o.y, y);
        Draws().clear();
        decorator->DrawObject(index);
        ASSERT_FALSE(Draws().empty());
        // Searched for rather than taken as the first draw, because tinted marks come before the
        // picture when the object may not stand there.
        const auto picture = std::find_if(Draws().begin(), Draws().end(), [](const Draw& draw) { return draw.what == 'p'; });
        ASSERT_NE(picture, Draws().end());
        EXPECT_EQ(picture->cell, c.to) << "drawn";
        std::vector<uint8_t> block(CFurnitureManager::kBlockSize);
        ASSERT_TRUE(manager->SaveToGameState(block));
        // Skips a 4-byte head, the records before this one and four 4-byte fields: for index 0
        // that is byte 4 + 0 + 16 = 20.
        const size_t word = 4 + index * CFurnitureManager::kRecordSize + 4 * 4;  // the record's direction
        uint32_t saved = 0;
        // The word is stored lowest byte first, so it is put together from byte 3 down: 3, 0, 0, 0
        // gives 3. This local saved hides the fixture's painter of the same name.
        for (int b = 3; b >= 0; --b) saved = saved << 8 | block[word + b];
        EXPECT_EQ(saved, static_cast<uint32_t>(c.to)) << "saved";
    }
    // The camera is global and TearDown does not move it back.
    g_Camera.CenterOn(0, 0, false);
}

}  // namespace
