#include "VillagerArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "ArtCanvas.h"
#include "villagers/CAnimationLibrary.h"

namespace artgen {

namespace {

constexpr int kLooks = 50;
constexpr int kFirstActionPose = 32;  // the body-action sheets hold poses 32..46
constexpr float kPi = 3.14159265f;

// --- looks ------------------------------------------------------------------------------

constexpr Rgba kSkins[] = {{255, 224, 196}, {241, 194, 160}, {222, 168, 128}, {176, 120, 84}, {120, 80, 56}};
constexpr Rgba kHair[] = {{34, 28, 26},  {82, 52, 32},   {128, 82, 46}, {176, 98, 50},
                          {226, 190, 112}, {196, 70, 40}, {60, 40, 30},  {238, 214, 150}};
constexpr Rgba kShirts[] = {{70, 120, 200}, {210, 64, 64},  {80, 170, 90},  {240, 180, 50}, {150, 90, 190},
                            {240, 120, 160}, {60, 170, 180}, {240, 140, 60}, {245, 245, 240}, {90, 90, 110},
                            {180, 40, 90},  {120, 180, 60}};
constexpr Rgba kTrousers[] = {{50, 60, 110}, {70, 70, 70}, {110, 80, 50}, {180, 160, 120}, {40, 90, 70}, {30, 30, 40}};
constexpr Rgba kSkirts[] = {{180, 60, 120}, {60, 80, 160}, {200, 90, 60}, {90, 60, 140}, {40, 120, 120}, {230, 200, 90}};
constexpr Rgba kShoes[] = {{60, 40, 30}, {30, 30, 30}, {150, 40, 40}, {230, 230, 230}};

// The store sells the looks as outfits in three bands, from the discount store (rows
// 0..31), the department store (32..43) and the designer (44..49): a dearer outfit is made
// with more care, a belt with a buckle, then a jacket and tie or gold trim and a necklace.
enum class Make { Discount, Department, Designer };
constexpr int kFirstDepartmentLook = 32, kFirstDesignerLook = 44;
constexpr Rgba kJackets[] = {{40, 52, 96}, {62, 62, 74}, {118, 34, 54}, {186, 146, 96}, {38, 84, 64}, {236, 234, 226}};
constexpr Rgba kGoldTrim{232, 188, 64}, kLeather{70, 44, 28};

struct BodyLook {
    Rgba shirt, legs, shoes, skin;
    bool skirt = false;  // a skirt over the upper legs
    bool dress = false;  // skirt in the shirt's colour
    bool stripes = false;
    Make make = Make::Discount;
    bool suit = false;  // a designer man's jacket over his shirt
    Rgba jacket{};
};

bool Jacketed(const BodyLook& b) { return b.suit; }

BodyLook MakeBodyLook(int sex, int look) {
    BodyLook b;
    b.shirt = kShirts[(look * 7 + sex * 3) % 12];
    b.shoes = kShoes[(look / 3 + sex) % 4];
    b.skin = kSkins[(look * 3 + 1) % 5];
    b.stripes = look % 7 == 3;
    b.make = look >= kFirstDesignerLook ? Make::Designer : look >= kFirstDepartmentLook ? Make::Department : Make::Discount;
    if (sex == 1 && look % 3 != 0) {
        b.skirt = true;
        b.dress = look % 3 == 2;
        b.legs = b.dress ? Shade(b.shirt, 0.9f) : kSkirts[(look / 2) % 6];
    } else {
        b.legs = kTrousers[(look * 5 + sex) % 6];
    }
    if (b.make == Make::Designer && sex == 0) {
        // A suit: the jacket, trousers of its cloth and a plain shirt under it.
        b.suit = true;
        b.jacket = kJackets[look % 6];
        b.legs = Shade(b.jacket, 0.85f);
        b.shirt = look % 2 ? Rgba{246, 246, 242} : Rgba{206, 224, 244};
        b.stripes = false;
        b.shoes = look % 3 ? Rgba{30, 24, 22} : Rgba{96, 52, 30};
    }
    return b;
}

struct HeadLook {
    Rgba skin, hair, eyes, lips;
    int style = 0;
    bool glasses = false;
};

HeadLook MakeHeadLook(int sex, int look, bool aged) {
    HeadLook h;
    h.skin = kSkins[(look * 3 + 1) % 5];
    h.hair = aged ? (look % 2 ? Rgba{200, 200, 205} : Rgba{160, 160, 168}) : kHair[(look * 5 + sex) % 8];
    h.eyes = (look % 4 == 1) ? Rgba{60, 110, 170} : (look % 4 == 2 ? Rgba{70, 130, 80} : Rgba{70, 45, 30});
    h.lips = sex ? Rgba{200, 70, 90} : Shade(h.skin, 0.7f);
    h.style = (look / 2) % 5;
    h.glasses = aged ? look % 3 == 0 : look % 11 == 5;
    return h;
}

// --- bodies -------------------------------------------------------------------------------

// A figure's joints in the 90 x 72 cell. "Far" limbs are drawn first and darker.
struct Skeleton {
    Vec neck, hip;
    Vec kneeFar, footFar, kneeNear, footNear;
    Vec elbowFar, handFar, elbowNear, handNear;
    int side = 1;       // +1 the figure turns right, -1 left, 0 straight at the viewer
    bool back = false;  // seen from behind
    bool lying = false;
    Vec shoulderShift{};  // the shoulders and the neck drawn in from the neck point
};

Vec Dir(int facing) {
    switch (facing) {
        case 0: return {1.0f, -0.5f};
        case 1: return {1.0f, 0.5f};
        case 2: return {-1.0f, 0.5f};
        default: return {-1.0f, -0.5f};
    }
}

Skeleton Standing(int side, bool back, Vec feet) {
    Skeleton s;
    s.side = side;
    s.back = back;
    s.neck = {45, 19};
    s.hip = {45, feet.y - 25};
    const float lean = side * 1.5f;
    s.footFar = {feet.x + lean + 2.5f, feet.y - 1};
    s.footNear = {feet.x - lean - 2.5f, feet.y};
    s.kneeFar = Lerp(s.hip, s.footFar, 0.5f) + Vec{1, 0};
    s.kneeNear = Lerp(s.hip, s.footNear, 0.5f) + Vec{-1, 0};
    s.elbowFar = {52, 31};
    s.handFar = {53, 42};
    s.elbowNear = {38, 31};
    s.handNear = {37, 42};
    return s;
}

Skeleton Walk(int facing, int frame) {
    const Vec d = Dir(facing);
    Skeleton s = Standing(d.x > 0 ? 1 : -1, facing == 0 || facing == 3, {45, 70});
    const float ph = 2.0f * kPi * frame / 8.0f;
    const float sw = std::sin(ph), cw = std::cos(ph);
    const float bob = std::fabs(sw) * 1.2f;
    s.hip.y -= 1.0f - bob;
    s.neck.y += bob * 0.5f;
    s.footFar = Vec{45 + 2.0f, 69} + d * (7.0f * sw);
    s.footNear = Vec{45 - 2.0f, 70} + d * (-7.0f * sw);
    s.footFar.y -= std::max(0.0f, cw) * 2.5f;
    s.footNear.y -= std::max(0.0f, -cw) * 2.5f;
    s.kneeFar = Lerp(s.hip, s.footFar, 0.5f) + d * 2.0f;
    s.kneeNear = Lerp(s.hip, s.footNear, 0.5f) + d * 2.0f;
    s.elbowFar = Vec{51, 31} + d * (-2.5f * sw);
    s.handFar = Vec{51, 42} + d * (-5.5f * sw);
    s.elbowNear = Vec{39, 31} + d * (2.5f * sw);
    s.handNear = Vec{39, 42} + d * (5.5f * sw);
    return s;
}

// Bending down to the floor, facing away. The neck point lies well forward of the feet,
// so the hands hang from the shoulders no further forward than the neck, and the deeper
// bends draw the shoulders in toward the hips: the body stays in the box round the feet
// that a press is tested against.
Skeleton Bend(int step) {
    static constexpr float kFeet[4][2] = {{51, 55}, {62, 56}, {67, 52}, {67, 52}};
    static constexpr float kNearHandX[4] = {38, 45, 50, 50};
    Skeleton s;
    s.side = -1;
    s.back = true;
    s.neck = {45, 19};
    Vec feet{kFeet[step][0], kFeet[step][1]};
    s.hip = {feet.x - 1, feet.y - 23 + step};
    s.footFar = feet + Vec{2, -1};
    s.footNear = feet + Vec{-2, 0};
    s.kneeFar = Lerp(s.hip, s.footFar, 0.5f) + Vec{-3, 0};
    s.kneeNear = Lerp(s.hip, s.footNear, 0.5f) + Vec{-4, 0};
    s.shoulderShift = {step >= 2 ? 8.5f : step * 4.5f, 0};
    const float reach = 10.0f + step * 5.0f, hand = kNearHandX[step];
    s.elbowFar = {std::max(48.0f, hand + 4), 19 + reach * 0.5f};
    s.handFar = {hand + 6, 22 + reach + (step == 3 ? 2.0f : 0.0f)};
    s.elbowNear = {std::max(42.0f, hand - 1), 19 + reach * 0.5f};
    s.handNear = {hand, 22 + reach - (step == 3 ? 2.0f : 0.0f)};
    return s;
}

Skeleton ArmsUpNorth(int step) {
    Skeleton s = Standing(0, true, {45, 66});
    s.kneeFar.x += 1;
    s.kneeNear.x -= 1;
    const bool farUp = step == 1 || step == 2, nearUp = step == 2 || step == 3;
    s.elbowFar = farUp ? Vec{52, 15} : Vec{52, 28};
    s.handFar = farUp ? Vec{53, 4} : Vec{50, 22};
    s.elbowNear = nearUp ? Vec{38, 15} : Vec{38, 28};
    s.handNear = nearUp ? Vec{37, 4} : Vec{40, 22};
    return s;
}

Skeleton Reaching(int facing) {
    const Vec d = Dir(facing);
    Skeleton s = Standing(d.x > 0 ? 1 : -1, facing == 0 || facing == 3, {45, 69});
    s.elbowFar = Vec{45 + d.x * 6 + 3, 28 + d.y * 4};
    s.handFar = Vec{45 + d.x * 13 + 3, 27 + d.y * 6};
    s.elbowNear = Vec{45 + d.x * 6 - 3, 29 + d.y * 4};
    s.handNear = Vec{45 + d.x * 13 - 3, 28 + d.y * 6};
    return s;
}

Skeleton FrontGesture(int pose, int sex) {
    Vec feet{pose == 46 && sex == 1 ? 47.0f : 45.0f, 70};
    Skeleton s = Standing(0, false, feet);
    if (pose == 44) {  // both arms up, legs apart
        s.footFar = {feet.x + 6, 69};
        s.footNear = {feet.x - 6, 70};
        s.kneeFar = Lerp(s.hip, s.footFar, 0.5f);
        s.kneeNear = Lerp(s.hip, s.footNear, 0.5f);
        s.elbowFar = {56, 14};
        s.handFar = {60, 4};
        s.elbowNear = {34, 14};
        s.handNear = {30, 4};
    } else if (pose == 45) {  // one arm up, waving
        s.elbowFar = {57, 16};
        s.handFar = {59, 5};
    } else {  // hands up at the head
        s.elbowFar = {57, 26};
        s.handFar = {53, 14};
        s.elbowNear = {33, 26};
        s.handNear = {37, 14};
    }
    return s;
}

Skeleton Seated(int pose) {
    Skeleton s;
    s.neck = {45, 19};
    s.hip = {45, 46};
    const bool chair = pose >= 50 && pose <= 53;
    const bool front = pose == 48;
    const int facing = (pose == 47 || pose == 50 || pose == 51) ? 0 : 3;
    if (front) {
        // Cross-legged on the floor, the knees out and the feet tucked in under them: the
        // figure ends a few pixels under the seat, inside the box a press is tested against.
        s.side = 0;
        s.kneeFar = {55, 49};
        s.footFar = {41.5f, 50.5f};
        s.kneeNear = {35, 49};
        s.footNear = {48.5f, 51.5f};
        s.elbowFar = {54, 34};
        s.handFar = {53, 46};
        s.elbowNear = {36, 34};
        s.handNear = {37, 46};
        return s;
    }
    const Vec d = Dir(facing);
    s.side = d.x > 0 ? 1 : -1;
    s.back = true;
    // On a chair the shins reach forward to the floor and end a few pixels under the seat.
    if (chair) s.hip.y -= 1;
    const Vec knee = s.hip + Vec{d.x * (chair ? 10.0f : 8.0f), chair ? -1.0f : -5.0f};
    s.kneeFar = knee + Vec{2, -1};
    s.kneeNear = knee + Vec{-2, 0};
    s.footFar = chair ? s.kneeFar + Vec{d.x * 2.5f, 7.5f} : s.kneeFar + Vec{d.x * 4, 5};
    s.footNear = chair ? s.kneeNear + Vec{d.x * 2.5f, 7.5f} : s.kneeNear + Vec{d.x * 4, 6};
    s.elbowFar = {45 + d.x * 5 + 3, 31};
    s.elbowNear = {45 + d.x * 5 - 3, 31};
    s.handFar = knee + Vec{2, -6};
    s.handNear = knee + Vec{-2, -5};
    if (pose == 50 || pose == 52) {  // a hand to the mouth: eating, drinking
        s.elbowNear = {45 + d.x * 7, 30};
        s.handNear = {45 + d.x * 3, 21};
    }
    return s;
}

// Lying along the floor's diagonal. The neck point lies at one end of the cell, so the
// shoulders are drawn in toward the hips and the legs are a little shorter than standing:
// the body stays in the box round the feet point that a press is tested against.
Skeleton Lying(int pose) {
    Skeleton s;
    s.lying = true;
    const bool se = pose == 54;
    s.side = se ? 1 : -1;
    s.neck = se ? Vec{25, 19} : Vec{65, 19};
    const Vec d = se ? Vec{1.0f, 0.5f} : Vec{-1.0f, 0.5f};
    s.shoulderShift = d * 6.5f;
    s.hip = s.neck + d * 21.0f;
    s.kneeFar = s.hip + d * 9.5f + Vec{0, -2};
    s.footFar = s.hip + d * 18.0f + Vec{0, -3};
    s.kneeNear = s.hip + d * 9.5f + Vec{0, 1};
    s.footNear = s.hip + d * 18.0f + Vec{0, 1};
    s.elbowFar = s.neck + d * 9.0f + Vec{0, -3};
    s.handFar = s.neck + d * 18.0f + Vec{0, -4};
    s.elbowNear = s.neck + d * 9.0f + Vec{0, 4};
    s.handNear = s.neck + d * 18.0f + Vec{0, 5};
    return s;
}

Skeleton PoseSkeleton(int pose, int sex) {
    if (pose < 32) return Walk(pose / 8, pose % 8);
    if (pose < 36) return Bend(pose - 32);
    if (pose < 40) return ArmsUpNorth(pose - 36);
    if (pose < 44) return Reaching(pose - 40);
    if (pose < 47) return FrontGesture(pose, sex);
    if (pose < 54) return Seated(pose);
    if (pose < 56) return Lying(pose);
    return Standing(0, false, {45, 70});
}

// Draws a skeleton with the body look, mapping cell points through o + p * k.
void DrawBody(Canvas& c, const Skeleton& s, const BodyLook& look, int sex, Vec o, float k) {
    auto P = [&](Vec p) { return o + p * k; };
    const float limb = 2.9f * k, arm = 2.4f * k;
    const Rgba legsFar = Shade(look.skirt ? look.skin : look.legs, 0.82f);
    const Rgba legsNear = look.skirt ? look.skin : look.legs;
    const Rgba cloth = Jacketed(look) ? look.jacket : look.shirt;  // what the torso and arms show
    const Rgba sleeveFar = Shade(cloth, 0.8f);
    const Vec up = s.lying ? Vec{0, 0} : Vec{0, 0};
    // Shoulders and hips spread across the screen; the torso tilts with the spine.
    Vec spine = s.hip - s.neck;
    float len = std::hypot(spine.x, spine.y);
    Vec across = len > 0 ? Vec{-spine.y / len, spine.x / len} : Vec{1, 0};
    if (across.x < 0) across = across * -1.0f;
    const float shoulderHalf = (sex ? 5.2f : 6.2f);
    const float hipHalf = (sex ? 4.4f : 3.8f);
    const Vec shoulders = s.neck + s.shoulderShift + Vec{0, 3} * (s.lying ? 0.0f : 1.0f);
    const Vec shoulderFar = shoulders + across * shoulderHalf;
    const Vec shoulderNear = shoulders - across * shoulderHalf;
    const Vec hipFar = s.hip + across * (hipHalf - 1.5f);
    const Vec hipNear = s.hip - across * (hipHalf - 1.5f);
    (void)up;

    auto leg = [&](Vec h, Vec knee, Vec foot, Rgba col, bool far) {
        c.Capsule(P(h), P(knee), limb, col);
        c.Capsule(P(knee), P(foot), limb * 0.9f, col);
        if (look.skirt) c.Capsule(P(knee), P(foot), limb * 0.9f, far ? Shade(look.skin, 0.85f) : look.skin, 0.0f);
        Rgba shoe = far ? Shade(look.shoes, 0.8f) : look.shoes;
        float dir = s.side == 0 ? 0.0f : static_cast<float>(s.side);
        c.Ellipse(P(foot + Vec{dir * 1.6f, 0.6f}), (2.9f + std::fabs(dir) * 0.8f) * k, 1.9f * k, shoe);
    };
    auto armDraw = [&](Vec sh, Vec el, Vec hand, Rgba sleeve) {
        c.Capsule(P(sh), P(el), arm, sleeve);
        c.Capsule(P(el), P(hand), arm * 0.9f, sleeve);
        c.Ellipse(P(hand), 2.2f * k, 2.2f * k, look.skin);
    };

    armDraw(shoulderFar, s.elbowFar, s.handFar, sleeveFar);
    leg(hipFar, s.kneeFar, s.footFar, legsFar, true);
    // Neck stub, so that the head sits on the shoulders without a gap.
    const Vec stub = s.neck + s.shoulderShift * 0.5f;
    c.Capsule(P(stub + Vec{0, -2}), P(stub + Vec{0, 2}), 2.4f * k, Shade(look.skin, 0.9f), 0.8f);
    // Torso: a tapered shape from the shoulders to the hips.
    std::vector<Vec> torso = {P(shoulderNear + across * -0.5f), P(shoulderFar + across * 0.5f),
                              P(hipFar + across * 1.2f), P(hipNear - across * 1.2f)};
    c.Polygon(torso, s.back ? Shade(cloth, 0.92f) : cloth, 1.0f * k);
    if (look.stripes) {
        for (float t = 0.25f; t < 0.95f; t += 0.25f)
            c.Line(P(Lerp(shoulderNear, hipNear, t)), P(Lerp(shoulderFar, hipFar, t)), 1.2f * k, Shade(look.shirt, 1.35f));
    }
    const bool front = !s.back && !s.lying;
    if (front && Jacketed(look)) {  // the jacket open over the shirt, a tie and two gold buttons
        const Vec v = s.neck + Vec{s.side * 0.8f, 2.0f};
        c.Polygon({P(v + Vec{-3.2f, 0}), P(v + Vec{3.2f, 0}), P(Lerp(v, s.hip, 0.55f) + Vec{s.side * 0.8f, 0})}, look.shirt,
                  0.6f * k, false);
        c.Line(P(v + Vec{0, 1.0f}), P(Lerp(v, s.hip, 0.45f) + Vec{s.side * 0.8f, 0}), 1.3f * k, Rgba{176, 36, 48});
        for (int i = 0; i < 2; ++i)
            c.Ellipse(P(Lerp(v, s.hip, 0.66f + 0.16f * i) + Vec{s.side * 0.8f, 0}), 0.7f * k, 0.7f * k, kGoldTrim, 0.0f, false);
    } else if (front) {  // collar and buttons on the front
        const Vec collar = s.neck + Vec{s.side * 0.8f, 3.5f};
        c.Polygon({P(collar + Vec{-2.5f, -0.5f}), P(collar + Vec{2.5f, -0.5f}), P(collar + Vec{0, 2.5f})},
                  Shade(look.shirt, 1.3f), 0.6f * k, false);
        if (!look.dress)
            for (int i = 1; i <= 3; ++i)
                c.Ellipse(P(Lerp(collar, s.hip, i / 4.0f) + Vec{s.side * 0.8f, 0}), 0.7f * k, 0.7f * k,
                          Shade(look.shirt, 0.6f), 0.0f, false);
        if (look.make == Make::Designer && !look.suit)  // a gold necklace
            for (int i = -2; i <= 2; ++i)
                c.Ellipse(P(s.neck + Vec{s.side * 0.8f + i * 1.3f, 2.2f + (2 - std::abs(i)) * 0.5f}), 0.55f * k, 0.55f * k,
                          kGoldTrim, 0.0f, false);
    }
    if (!look.skirt) {
        // A belt line; a leather belt with a buckle from the department store up.
        const bool belt = look.make != Make::Discount;
        c.Capsule(P(hipNear), P(hipFar), 2.2f * k, belt ? kLeather : Shade(look.legs, 0.95f), 0.6f * k);
        if (belt && !s.back) c.Ellipse(P(Lerp(hipNear, hipFar, 0.5f) + Vec{s.side * 0.8f, 0}), 1.0f * k, 0.9f * k, kGoldTrim, 0.0f, false);
    }
    leg(hipNear, s.kneeNear, s.footNear, legsNear, false);
    if (look.skirt) {
        // The skirt covers the thighs down to the knees.
        Vec kneeMid = Lerp(s.kneeFar, s.kneeNear, 0.5f);
        Vec hemFar = s.kneeFar + across * 2.5f + Vec{0, 1}, hemNear = s.kneeNear - across * 2.5f + Vec{0, 1};
        if (s.lying) hemFar = s.kneeFar + Vec{0, -3}, hemNear = s.kneeNear + Vec{0, 3};
        (void)kneeMid;
        c.Polygon({P(hipNear - across * 1.2f), P(hipFar + across * 1.2f), P(hemFar), P(hemNear)}, look.legs, 1.0f * k);
        if (look.make != Make::Discount)  // a belt at the waist, gold on a designer's
            c.Line(P(hipNear - across * 1.0f), P(hipFar + across * 1.0f), 1.4f * k,
                   look.make == Make::Designer ? kGoldTrim : Shade(look.legs, 0.6f));
        if (look.make == Make::Designer) c.Line(P(hemNear), P(hemFar), 1.2f * k, kGoldTrim);  // a trimmed hem
    }
    armDraw(shoulderNear, s.elbowNear, s.handNear, cloth);
}

// A shoe seen from the side, its toe to the right; a designer's is polished.
void Shoe(Canvas& c, Vec heel, Rgba colour, bool polished) {
    c.Polygon({heel + Vec{0, -5}, heel + Vec{5, -5}, heel + Vec{12, -2}, heel + Vec{12, 1}, heel + Vec{0, 1}}, colour, 1.0f);
    c.Line(heel + Vec{1, 1}, heel + Vec{11, 1}, 1.2f, Shade(colour, 0.55f));
    if (polished) c.Line(heel + Vec{6, -3.2f}, heel + Vec{9.5f, -1.8f}, 1.0f, Rgba{255, 255, 255, 200});
}

// A leather belt across a waistband from l to r at y, with its buckle.
void Belt(Canvas& c, float l, float r, float y, Rgba leather) {
    c.Line({l + 1, y}, {r - 1, y}, 2.0f, leather);
    c.RoundRect((l + r) / 2 - 2.5f, y - 2, 5, 4, 1, kGoldTrim, 0.6f, false);
}

// A top laid flat, its sleeves out: a shirt with buttons, or a blouse.
void Top(Canvas& c, Vec o, float w, float h, const BodyLook& look, bool blouse) {
    const float l = o.x - w / 2, r = o.x + w / 2, t = o.y;
    const Rgba sleeve = Shade(look.shirt, 0.88f);
    c.Polygon({{l + 2, t + 2}, {l - 9, t + 14}, {l - 4, t + 19}, {l + 2, t + 13}}, sleeve, 1.0f);
    c.Polygon({{r - 2, t + 2}, {r + 9, t + 14}, {r + 4, t + 19}, {r - 2, t + 13}}, sleeve, 1.0f);
    c.Polygon({{l + 2, t}, {o.x - 4, t - 1}, {o.x + 4, t - 1}, {r - 2, t}, {r, t + h}, {l, t + h}}, look.shirt, 1.0f);
    if (look.stripes)
        for (float y = t + 6; y < t + h - 2; y += 5) c.Line({l + 1, y}, {r - 1, y}, 1.2f, Shade(look.shirt, 1.35f));
    // The collar, and the buttons of a shirt.
    c.Polygon({{o.x - 5, t - 1}, {o.x + 5, t - 1}, {o.x, t + (blouse ? 4.0f : 6.0f)}}, Shade(look.shirt, blouse ? 0.7f : 1.3f),
              0.8f, false);
    if (!blouse)
        for (int i = 0; i < 3; ++i) c.Ellipse({o.x, t + 10 + i * 6.0f}, 0.9f, 0.9f, Shade(look.shirt, 0.55f), 0.0f, false);
    if (blouse && look.make == Make::Designer) {  // a gold necklace laid over the blouse
        for (int i = -3; i <= 3; ++i) c.Ellipse({o.x + i * 1.6f, t + 3 + (3 - std::abs(i)) * 0.7f}, 0.8f, 0.8f, kGoldTrim, 0.0f, false);
        c.Ellipse({o.x, t + 6}, 1.4f, 1.6f, Rgba{200, 40, 70}, 0.5f, false);
    }
}

// A designer's jacket laid flat over the shirt: open at the front over the shirt and tie,
// lapels, a breast pocket with its handkerchief and gold buttons.
void Jacket(Canvas& c, Vec o, float w, float h, const BodyLook& look) {
    const float l = o.x - w / 2 - 1, r = o.x + w / 2 + 1, t = o.y;
    const Rgba jacket = look.jacket, sleeve = Shade(jacket, 0.88f);
    c.Polygon({{l + 2, t + 2}, {l - 10, t + 16}, {l - 5, t + 21}, {l + 2, t + 14}}, sleeve, 1.0f);
    c.Polygon({{r - 2, t + 2}, {r + 10, t + 16}, {r + 5, t + 21}, {r - 2, t + 14}}, sleeve, 1.0f);
    c.Polygon({{l + 2, t}, {o.x - 4, t - 1}, {o.x + 4, t - 1}, {r - 2, t}, {r, t + h + 2}, {l, t + h + 2}}, jacket, 1.0f);
    c.Polygon({{o.x - 5, t - 1}, {o.x + 5, t - 1}, {o.x, t + h * 0.55f}}, look.shirt, 0.8f, false);
    c.Polygon({{o.x - 1.6f, t + 1}, {o.x + 1.6f, t + 1}, {o.x + 1.4f, t + h * 0.45f}, {o.x, t + h * 0.52f}, {o.x - 1.4f, t + h * 0.45f}},
              Rgba{176, 36, 48}, 0.6f, false);
    for (int e = -1; e <= 1; e += 2)
        c.Line({o.x + e * 5.0f, t - 1}, {o.x + e * 2.0f, t + h * 0.5f}, 1.2f, Shade(jacket, 0.7f));
    c.Line({l + 4, t + 9}, {l + 9, t + 9}, 1.0f, Shade(jacket, 0.65f));
    c.Polygon({{l + 5, t + 9}, {l + 6.5f, t + 6.5f}, {l + 8, t + 9}}, Rgba{246, 246, 242}, 0.0f, false);
    for (int i = 0; i < 2; ++i) c.Ellipse({o.x + 2.5f, t + h * 0.62f + i * 5}, 1.1f, 1.1f, kGoldTrim, 0.5f, false);
}

// Trousers laid flat: a waistband and two legs.
void Trousers(Canvas& c, Vec o, float w, float h, Rgba colour, Make make) {
    const float l = o.x - w / 2, r = o.x + w / 2, t = o.y;
    c.Polygon({{l, t}, {r, t}, {r + 2, t + h}, {o.x + 1.5f, t + h}, {o.x, t + h * 0.32f}, {o.x - 1.5f, t + h},
               {l - 2, t + h}},
              colour, 1.0f);
    c.Line({o.x, t + 4}, {o.x, t + h * 0.3f}, 1.0f, Shade(colour, 0.75f));
    if (make == Make::Discount) c.Line({l + 1, t + 3}, {r - 1, t + 3}, 1.2f, Shade(colour, 0.7f));
    else Belt(c, l, r, t + 3, kLeather);
    if (make == Make::Designer)  // pressed creases
        for (float x : {o.x - w / 4 - 0.5f, o.x + w / 4 + 0.5f}) c.Line({x, t + h * 0.38f}, {x, t + h - 2}, 0.8f, Shade(colour, 1.18f));
}

void Skirt(Canvas& c, Vec o, float top, float hem, float h, Rgba colour, Make make) {
    c.Polygon({{o.x - top / 2, o.y}, {o.x + top / 2, o.y}, {o.x + hem / 2, o.y + h}, {o.x - hem / 2, o.y + h}}, colour, 1.0f);
    for (int i = -1; i <= 1; ++i)
        c.Line({o.x + i * top / 4, o.y + 4}, {o.x + i * hem / 3.2f, o.y + h - 1}, 0.8f, Shade(colour, 0.85f));
    // The waistband: a belt from the department store up, gold-buckled at the designer's,
    // whose hem is trimmed in gold too.
    if (make == Make::Discount) c.Line({o.x - top / 2 + 1, o.y + 2}, {o.x + top / 2 - 1, o.y + 2}, 1.2f, Shade(colour, 0.75f));
    else Belt(c, o.x - top / 2, o.x + top / 2, o.y + 2, make == Make::Designer ? Shade(colour, 0.55f) : kLeather);
    if (make == Make::Designer) c.Line({o.x - hem / 2 + 1, o.y + h - 1.5f}, {o.x + hem / 2 - 1, o.y + h - 1.5f}, 1.4f, kGoldTrim);
}

// What the store sells of a look: the clothes alone, laid out in one cell. A man's outfit
// is a shirt and trousers, a woman's a dress, a blouse and skirt, or a blouse and
// trousers, as the look dresses her; both with their shoes.
void DrawOutfit(Canvas& c, const BodyLook& look, int sex, Vec o) {
    if (look.dress) {
        const Vec top = o + Vec{34, 9};
        c.Polygon({top + Vec{-9, 0}, top + Vec{9, 0}, top + Vec{10, 20}, top + Vec{-10, 20}}, look.shirt, 1.0f);
        c.Line(top + Vec{-7, 0}, top + Vec{-6, -5}, 1.6f, Shade(look.shirt, 0.8f));
        c.Line(top + Vec{7, 0}, top + Vec{6, -5}, 1.6f, Shade(look.shirt, 0.8f));
        Skirt(c, top + Vec{0, 18}, 22, 40, 34, look.shirt, look.make);
        if (look.make == Make::Discount) c.Line(top + Vec{-10, 19}, top + Vec{10, 19}, 1.6f, Shade(look.shirt, 0.7f));  // the waist
        if (look.make == Make::Designer)  // a gold necklace laid over the bodice
            for (int i = -3; i <= 3; ++i)
                c.Ellipse(top + Vec{i * 1.6f, 3 + (3 - std::abs(i)) * 0.7f}, 0.8f, 0.8f, kGoldTrim, 0.0f, false);
    } else {
        if (Jacketed(look)) Jacket(c, o + Vec{28, 12}, 22, 30, look);
        else Top(c, o + Vec{28, 12}, 22, 30, look, sex == 1);
        if (look.skirt) Skirt(c, o + Vec{66, 10}, 18, 30, 30, look.legs, look.make);
        else Trousers(c, o + Vec{66, 8}, 20, 46, look.legs, look.make);
    }
    const Vec shoes = look.dress ? o + Vec{60, 62} : o + Vec{15, 62};
    const bool polished = look.make == Make::Designer;
    Shoe(c, shoes, look.shoes, polished);
    Shoe(c, shoes + Vec{14, 0}, Shade(look.shoes, 0.85f), polished);
}

// The outfit's column of a body-action sheet, after the poses: no pose reaches it.
constexpr int kOutfitColumn = 15;

void PaintBodySheet(Canvas& sheet, int sex, int firstPose, int poseCount, int cellHeight) {
    for (int look = 0; look < kLooks; ++look) {
        const BodyLook b = MakeBodyLook(sex, look);
        for (int i = 0; i < poseCount; ++i) {
            // The figure keeps the top rows of a taller cell, clipped as in any other sheet.
            const int x0 = i * kBodyCellW, y0 = look * cellHeight;
            sheet.Clip(x0, y0, kBodyCellW, kBodyCellH);
            DrawBody(sheet, PoseSkeleton(firstPose + i, sex), b, sex, Vec{float(x0), float(y0)}, 1.0f);
        }
        if (firstPose == kFirstActionPose) {
            const int x0 = kOutfitColumn * kBodyCellW, y0 = look * cellHeight;
            sheet.Clip(x0, y0, kBodyCellW, kBodyCellH);
            DrawOutfit(sheet, b, sex, Vec{float(x0), float(y0)});
        }
    }
    sheet.ResetClip();
}

// --- heads ---------------------------------------------------------------------------------

struct HeadView {
    bool back = false;
    int side = 0;           // face turned right (+1), left (-1), straight (0)
    int eyes = 0;           // 0 open, 1 closed, 2 looking up, 3 looking down
    int mouth = 0;          // 0 smile, 1 neutral, 2 sad, 3 open
};

HeadView ViewOfHead(int head) {
    switch (head) {
        case 0: return {true, 1, 0, 0};
        case 1: return {false, 1, 0, 0};
        case 2: return {false, -1, 0, 0};
        case 3: return {true, -1, 0, 0};
        case 4: return {false, 1, 3, 1};
        case 5: return {false, 0, 0, 0};
        case 6: return {false, -1, 1, 1};
        case 7: return {false, 0, 2, 3};
        case 8: return {true, 1, 0, 0};
        case 9: return {false, -1, 1, 1};
        case 10: return {true, -1, 0, 0};
        case 11: return {false, 0, 1, 1};
        default: return {false, 0, 0, head - 12};  // big heads: smile, neutral, sad
    }
}

// Head around its neck point n, at scale k (1 = the 56 x 48 cell).
void DrawHead(Canvas& c, Vec n, float k, int sex, const HeadLook& h, const HeadView& v, bool aged) {
    auto P = [&](float x, float y) { return n + Vec{x * k, y * k}; };
    const Vec centre = P(v.side * 0.6f, -12.5f);
    const float rx = 10.5f * k, ry = 11.5f * k;
    const bool longHair = sex == 1 && h.style != 1;
    const float hairLen = sex == 0 ? 0.0f : (h.style == 1 ? 1.0f : h.style == 3 ? 3.0f : (h.style == 4 ? 8.0f : 11.0f));
    // Hair behind the head: from the front it frames the face and falls beside the neck.
    if (sex == 1 && !v.back) {
        c.Ellipse(centre + Vec{0, -1.0f * k}, 12.6f * k, 12.2f * k, Shade(h.hair, 0.85f), 1.0f * k);
        for (int e = -1; e <= 1; e += 2)
            c.Ellipse(centre + Vec{(e * 9.5f - v.side * 1.0f) * k, (3.0f + hairLen * 0.35f) * k}, 4.6f * k,
                      (8.5f + hairLen * 0.45f) * k, Shade(h.hair, 0.85f), 1.0f * k);
        if (h.style == 2) c.Ellipse(P(-v.side * 10.0f - (v.side == 0 ? 9.0f : 0.0f), -16), 4.5f * k, 5.5f * k, h.hair);
    }
    if (sex == 1 && h.style == 3) c.Ellipse(P(0, -25), 5.5f * k, 4.5f * k, h.hair);  // bun
    // Ears.
    const Rgba ear = Shade(h.skin, 0.93f);
    if (v.back || v.side != 1) c.Ellipse(P(10.5f - v.side * 2.0f, -12), 2.4f * k, 3.2f * k, ear);
    if (v.back || v.side != -1) c.Ellipse(P(-10.5f - v.side * 2.0f, -12), 2.4f * k, 3.2f * k, ear);
    // Face.
    c.Ellipse(centre, rx, ry, v.back ? Shade(h.skin, 0.9f) : h.skin, 1.0f * k);
    if (v.back) {
        c.Ellipse(centre + Vec{0, -1.5f * k}, rx + 0.4f * k, ry - 1.0f * k, h.hair, 1.0f * k);
        if (sex == 1)
            c.Ellipse(centre + Vec{0, hairLen * 0.45f * k}, 12.0f * k, (11.0f + hairLen * 0.5f) * k, h.hair, 1.0f * k);
        if (sex == 1 && h.style == 3) c.Ellipse(P(0, -22), 5.0f * k, 4.5f * k, Shade(h.hair, 0.9f));
        (void)longHair;
        if (aged) c.Line(centre + Vec{-5 * k, 3 * k}, centre + Vec{5 * k, 3 * k}, 0.8f * k, Shade(h.hair, 0.8f));
        return;
    }
    // Hair on top: a cap over the forehead with a fringe by style.
    const float f = v.side * 2.2f;
    std::vector<Vec> cap;
    for (int i = 0; i <= 12; ++i) {
        float a = kPi + kPi * i / 12.0f;
        cap.push_back(centre + Vec{std::cos(a) * (rx + 1.2f * k), std::sin(a) * (ry + 1.5f * k) + 1.0f * k});
    }
    const float fringe = (sex == 0 && h.style == 3) ? -8.0f : (h.style == 0 ? -7.0f : -5.5f);
    cap.push_back(centre + Vec{(9 + f) * k, (fringe + 2) * k});
    cap.push_back(centre + Vec{(3 + f) * k, fringe * k});
    cap.push_back(centre + Vec{(-3 + f) * k, (fringe + 1.5f) * k});
    cap.push_back(centre + Vec{(-9 + f) * k, (fringe + 2) * k});
    if (!(sex == 0 && h.style == 4 && aged)) c.Polygon(cap, h.hair, 1.0f * k);
    if (sex == 0 && h.style == 2)  // spiky top
        for (int i = -2; i <= 2; ++i)
            c.Polygon({centre + Vec{(i * 4.0f - 2) * k, -9 * k}, centre + Vec{(i * 4.0f + 2) * k, -9 * k},
                       centre + Vec{(i * 4.5f) * k, -15 * k}},
                      h.hair, 0.8f * k);
    // Eyes, brows, nose and mouth, shifted toward the side the face turns to.
    const float ex = v.side * 2.6f;
    const float eyeY = 0.5f, spread = 4.0f;
    for (int e = -1; e <= 1; e += 2) {
        const Vec eye = centre + Vec{(ex + e * spread - (e == v.side ? 0.6f * v.side : 0.0f)) * k, eyeY * k};
        c.Line(eye + Vec{-1.8f * k, -3.4f * k}, eye + Vec{1.8f * k, -3.6f * k}, 0.9f * k, Shade(h.hair, 0.7f));
        if (v.eyes == 1) {
            c.Line(eye + Vec{-1.6f * k, 0.3f * k}, eye + Vec{1.6f * k, 0.3f * k}, 0.9f * k, kOutline);
            continue;
        }
        c.Ellipse(eye, 1.9f * k, 2.1f * k, Rgba{255, 255, 255}, 0.6f * k, false);
        const float py = v.eyes == 2 ? -0.9f : (v.eyes == 3 ? 0.9f : 0.2f);
        c.Ellipse(eye + Vec{v.side * 0.5f * k, py * k}, 1.1f * k, 1.3f * k, h.eyes, 0.0f, false);
        c.Ellipse(eye + Vec{v.side * 0.5f * k, py * k}, 0.5f * k, 0.6f * k, Rgba{20, 20, 20}, 0.0f, false);
        if (sex == 1) c.Line(eye + Vec{(e * 1.6f) * k, -1.9f * k}, eye + Vec{(e * 2.6f) * k, -2.6f * k}, 0.7f * k, kOutline);
    }
    if (h.glasses)
        for (int e = -1; e <= 1; e += 2) {
            const Vec eye = centre + Vec{(ex + e * spread) * k, eyeY * k};
            c.Ellipse(eye, 3.0f * k, 2.6f * k, Rgba{255, 255, 255, 50}, 0.7f * k, false);
        }
    c.Ellipse(centre + Vec{(ex + v.side * 1.6f) * k, 4.0f * k}, 1.1f * k, 1.0f * k, Shade(h.skin, 0.82f), 0.0f, false);
    const Vec mouth = centre + Vec{ex * 0.9f * k, 7.3f * k};
    if (v.mouth == 3) {
        c.Ellipse(mouth, 1.6f * k, 1.8f * k, Rgba{120, 40, 50}, 0.6f * k, false);
    } else {
        const float curve = v.mouth == 0 ? 1.2f : (v.mouth == 2 ? -1.2f : 0.0f);
        c.Line(mouth + Vec{-2.6f * k, -curve * 0.6f * k}, mouth + Vec{0, curve * 0.6f * k}, 1.0f * k, h.lips);
        c.Line(mouth + Vec{0, curve * 0.6f * k}, mouth + Vec{2.6f * k, -curve * 0.6f * k}, 1.0f * k, h.lips);
    }
    if (!aged && sex == 1)
        for (int e = -1; e <= 1; e += 2)
            c.Ellipse(centre + Vec{(ex + e * 6.0f) * k, 4.5f * k}, 1.8f * k, 1.1f * k, Rgba{240, 130, 130, 90}, 0.0f, false);
    if (aged) {
        for (int e = -1; e <= 1; e += 2) {
            const Vec side = centre + Vec{(ex + e * 7.2f) * k, 1.0f * k};
            c.Line(side, side + Vec{e * 1.4f * k, 1.2f * k}, 0.6f * k, Shade(h.skin, 0.7f));
        }
        c.Line(centre + Vec{(ex - 3) * k, -6.8f * k}, centre + Vec{(ex + 3) * k, -6.8f * k}, 0.6f * k, Shade(h.skin, 0.75f));
    }
    if (sex == 0 && !aged && h.style == 4)  // a short beard for some men
        c.Polygon({centre + Vec{-8 * k, 4 * k}, centre + Vec{8 * k, 4 * k}, centre + Vec{5 * k, 10.5f * k},
                   centre + Vec{-5 * k, 10.5f * k}},
                  WithAlpha(h.hair, 150), 0.0f, false);
}

// Where the game puts each head's neck: the built-in link points, per-look corrections
// included, so that every head is drawn where the game will join it to its body.
const CAnimationLibrary& LinkPoints() {
    static const CAnimationLibrary* library = [] {
        auto* lib = new CAnimationLibrary();
        lib->ApplyBuiltInLinkPoints();
        return lib;
    }();
    return *library;
}

Vec HeadNeck(int head, int sex, int look) {
    const LinkPoint p = LinkPoints().GetHeadNeckPoint(nullptr, head, sex, look, 1.0f, nullptr, nullptr);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

void PaintHeadFile(Canvas& file, int sex, bool aged) {
    for (int look = 0; look < kLooks; ++look) {
        const HeadLook h = MakeHeadLook(sex, look, aged);
        for (int head = 0; head < 12; ++head) {
            const int x0 = head * kHeadCellW, y0 = look * kHeadCellH;
            file.Clip(x0, y0, kHeadCellW, kHeadCellH);
            DrawHead(file, Vec{float(x0), float(y0)} + HeadNeck(head, sex, look), 1.0f, sex, h, ViewOfHead(head), aged);
        }
    }
    file.ResetClip();
}

// Big heads: columns 0..2 male, 3..5 female expressions; the second file holds the aged.
void PaintBigHeadFile(Canvas& file, bool aged) {
    for (int look = 0; look < kLooks; ++look) {
        for (int col = 0; col < 6; ++col) {
            const int sex = col / 3;
            const int x0 = col * kBigHeadCellW, y0 = look * kBigHeadCellH;
            file.Clip(x0, y0, kBigHeadCellW, kBigHeadCellH);
            // The neck sits two pixels inside the collar of the bust below it.
            const Vec neck = Vec{float(x0), float(y0)} + HeadNeck(12 + col % 3, sex, look) + Vec{0, -2};
            DrawHead(file, neck, 2.3f, sex, MakeHeadLook(sex, look, aged), ViewOfHead(12 + col % 3), aged);
        }
    }
    file.ResetClip();
}

// The close-up body of the portraits: head and shoulders, the big head joining at the neck
// point (82, 42) and the bust filling the cell down to its feet point (82, 143). Pages
// stand it on its feet point; the family tree's frames hold it by the neck.
void Bust(Canvas& c, const BodyLook& look, int sex, Vec o) {
    const Vec neck = o + Vec{82, 42};
    const float shoulder = sex ? 19.0f : 22.0f, waist = sex ? 18.0f : 21.0f;
    const float bottom = o.y + 145;
    const Rgba shirt = Jacketed(look) ? look.jacket : look.shirt, sleeve = Shade(shirt, 0.88f);
    // Sleeves behind the body, the body, then the neck and collar.
    for (int e = -1; e <= 1; e += 2)
        c.Polygon({neck + Vec{e * (shoulder - 4), 12}, neck + Vec{e * (shoulder + 7), 26}, {neck.x + e * (shoulder + 10), bottom},
                   {neck.x + e * (shoulder - 6), bottom}},
                  sleeve, 1.5f);
    c.Polygon({neck + Vec{-shoulder + 2, 10}, neck + Vec{-8, 4}, neck + Vec{8, 4}, neck + Vec{shoulder - 2, 10},
               neck + Vec{shoulder + 3, 24}, {neck.x + waist, bottom}, {neck.x - waist, bottom}, neck + Vec{-shoulder - 3, 24}},
              shirt, 1.5f);
    if (look.stripes)
        for (float y = neck.y + 30; y < bottom - 4; y += 18) c.Line({neck.x - waist + 3, y}, {neck.x + waist - 3, y}, 3.0f, Shade(shirt, 1.35f));
    if (Jacketed(look)) {  // the shirt and tie in the jacket's opening, lapels beside it
        c.Polygon({neck + Vec{-12, 4}, neck + Vec{12, 4}, neck + Vec{0, 62}}, look.shirt, 1.2f);
        c.Polygon({neck + Vec{-3, 12}, neck + Vec{3, 12}, neck + Vec{3.5f, 48}, neck + Vec{0, 54}, neck + Vec{-3.5f, 48}},
                  Rgba{176, 36, 48}, 1.0f);
        for (int e = -1; e <= 1; e += 2) c.Line(neck + Vec{e * 12.0f, 4}, neck + Vec{e * 3.0f, 58}, 2.0f, Shade(shirt, 0.7f));
        for (int i = 0; i < 2; ++i) c.Ellipse(neck + Vec{6, 76.0f + i * 20}, 2.4f, 2.4f, kGoldTrim, 0.8f, false);
    }
    c.Capsule(neck + Vec{0, -6}, neck + Vec{0, 6}, 6.0f, Shade(look.skin, 0.9f), 1.2f);
    c.Polygon({neck + Vec{-11, 4}, neck + Vec{0, 16}, neck + Vec{11, 4}, neck + Vec{7, 2}, neck + Vec{0, 9}, neck + Vec{-7, 2}},
              Shade(look.shirt, 1.3f), 1.0f);
    if (!look.dress && !Jacketed(look))
        for (int i = 1; i <= 4; ++i) c.Ellipse(neck + Vec{0, 16.0f + i * 18.0f}, 2.2f, 2.2f, Shade(shirt, 0.6f), 0.0f, false);
    if (look.make == Make::Designer && !look.suit)  // a gold necklace with a red stone
        for (int i = -4; i <= 4; ++i)
            c.Ellipse(neck + Vec{i * 2.6f, 12 + (4 - std::abs(i)) * 1.2f}, i ? 1.3f : 2.4f, i ? 1.3f : 2.4f,
                      i ? kGoldTrim : Rgba{200, 40, 70}, 0.6f, false);
}

void PaintCloseUp(Canvas& sheet) {
    // Column 0 the man, 1 the woman.
    for (int look = 0; look < kLooks; ++look)
        for (int sex = 0; sex < 2; ++sex) {
            const int x0 = sex * kCloseUpCellW, y0 = look * kCloseUpCellH;
            sheet.Clip(x0, y0, kCloseUpCellW, kCloseUpCellH);
            Bust(sheet, MakeBodyLook(sex, look), sex, Vec{float(x0), float(y0)});
        }
    sheet.ResetClip();
}

struct SheetJob {
    std::string file;
    int width, height;
    int cellHeight;  // one row of cells per look
    int kind;  // 0 body sheet, 1 head file, 2 big-head file, 3 close-up
    int sex, first, count;
    bool aged;
};

// The figures that walk the house: outlined darker than the pages' pictures and caught by
// a cool light along their upper left edges, so that under the night's dark blue veil a
// figure keeps its edges apart from the lawn and its parts apart from each other.
void FigureLook(Canvas& c) {
    c.SetOutlineColour(Rgba{20, 14, 8});
    c.SetRimLight(Rgba{176, 204, 255}, 80);
}

bool RunJob(const std::string& dir, const SheetJob& j) {
    Canvas c(j.width, j.height);
    if (j.kind <= 1) FigureLook(c);
    switch (j.kind) {
        case 0: PaintBodySheet(c, j.sex, j.first, j.count, j.cellHeight); break;
        case 1: PaintHeadFile(c, j.sex, j.aged); break;
        case 2: PaintBigHeadFile(c, j.aged); break;
        default: PaintCloseUp(c); break;
    }
    return WritePng(dir + "/" + j.file, c, j.cellHeight);
}

}  // namespace

bool WriteVillagerSheets(const std::string& imagesDir) {
    const int bodyW = 32 * kBodyCellW, bodyH = kLooks * kBodyCellH;
    const int headW = 12 * kHeadCellW, headH = kLooks * kHeadCellH;
    const int bigW = 6 * kBigHeadCellW, bigH = kLooks * kBigHeadCellH;
    const std::vector<SheetJob> jobs = {
        {"male_bodies00.png", bodyW, kLooks * kTreeBodyCellH, kTreeBodyCellH, 0, 0, 0, 32, false},
        {"male_actions00.png", bodyW, bodyH, kBodyCellH, 0, 0, 32, 15, false},
        {"male_sit00.png", bodyW, bodyH, kBodyCellH, 0, 0, 47, 9, false},
        {"female_bodies00.png", bodyW, bodyH, kBodyCellH, 0, 1, 0, 32, false},
        {"female_actions00.png", bodyW, bodyH, kBodyCellH, 0, 1, 32, 15, false},
        {"female_sit00.png", bodyW, bodyH, kBodyCellH, 0, 1, 47, 9, false},
        {"male_heads00.png", headW, headH, kHeadCellH, 1, 0, 0, 0, false},
        {"male_heads10.png", headW, headH, kHeadCellH, 1, 0, 0, 0, true},
        {"female_heads00.png", headW, headH, kHeadCellH, 1, 1, 0, 0, false},
        {"female_heads10.png", headW, headH, kHeadCellH, 1, 1, 0, 0, true},
        {"bigheads00.png", bigW, bigH, kBigHeadCellH, 2, 0, 0, 0, false},
        {"bigheads10.png", bigW, bigH, kBigHeadCellH, 2, 0, 0, 0, true},
        {"highrez_bodies_final2.png", 12 * kCloseUpCellW, kLooks * kCloseUpCellH, kCloseUpCellH, 3, 0, 0, 0, false},
    };
    // The sheets are independent; a few threads keep the build step short.
    std::vector<char> ok(jobs.size(), 0);
    std::vector<std::thread> workers;
    const size_t threads = 3;
    for (size_t t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (size_t i = t; i < jobs.size(); i += threads) ok[i] = RunJob(imagesDir, jobs[i]);
        });
    for (auto& w : workers) w.join();
    for (char o : ok)
        if (!o) return false;
    return true;
}

}  // namespace artgen
