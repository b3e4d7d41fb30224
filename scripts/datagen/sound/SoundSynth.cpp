/*
 * Builds sound effects and music purely by arithmetic, with no recorded material. For an effect,
 * the file name does two jobs: its hash seeds the random generator and its substrings pick a
 * recipe, which mixes tones, filtered noise and formant speech; the result is then scaled to the
 * recipe's peak and, unless it loops, faded at both ends. Music is composed bar by bar from a
 * table of songs and mixed into two channels. One generator is passed by reference through each
 * build, so the number and order of draws is part of the output: an extra draw changes everything
 * after it.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

namespace soundgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2.0f * kPi;

// --- building blocks -----------------------------------------------------------------------

struct Rng {
    uint32_t s;
    // A zero state would stay zero through every xorshift step, so a zero seed is replaced by 1.
    explicit Rng(uint32_t seed) : s(seed ? seed : 1u) {}
    uint32_t U() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // 24 bits fit a float exactly, so the result never reaches 1 and an index such as F() * 5 cut
    // to an int stays within 0..4.
    float F() { return (U() & 0xFFFFFF) / 16777216.0f; }             // 0..1
    float Range(float a, float b) { return a + (b - a) * F(); }
    float Noise() { return F() * 2.0f - 1.0f; }
};

// FNV-1a hash. The cast to uint8_t gives the same seed whether char is signed or not.
uint32_t SeedOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// Seconds to a sample count, cut down to a whole number; negative times count as zero.
size_t Len(float seconds) { return static_cast<size_t>(std::max(seconds, 0.0f) * kRate); }

// A biquad filter in the usual cookbook forms.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    static Biquad Make(int type, float f, float q) {
        Biquad b;
        // Keeps the corner below half the sample rate, where the formulas stop being usable, so
        // callers may ask for any frequency, including a formant scaled far up.
        f = std::clamp(f, 20.0f, kRate * 0.45f);
        const float w = kTwoPi * f / kRate, cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
        float a0 = 1 + alpha;
        if (type == 0) {  // low-pass
            b.b0 = (1 - cw) / 2; b.b1 = 1 - cw; b.b2 = (1 - cw) / 2;
        } else if (type == 1) {  // high-pass
            b.b0 = (1 + cw) / 2; b.b1 = -(1 + cw); b.b2 = (1 + cw) / 2;
        } else {  // band-pass, peak gain 1
            b.b0 = alpha; b.b1 = 0; b.b2 = -alpha;
        }
        b.a1 = -2 * cw;
        b.a2 = 1 - alpha;
        // Run assumes a leading feedback coefficient of 1, so all the others are divided by a0
        // here.
        b.b0 /= a0; b.b1 /= a0; b.b2 /= a0; b.a1 /= a0; b.a2 /= a0;
        return b;
    }
    // New coefficients with the running state kept, so that a moving filter does not click.
    void Retune(const Biquad& o) {
        b0 = o.b0; b1 = o.b1; b2 = o.b2; a1 = o.a1; a2 = o.a2;
    }
    // The order matters: z1 must take the old z2 before z2 is overwritten.
    float Run(float x) {
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};
Biquad LowPass(float f, float q = 0.707f) { return Biquad::Make(0, f, q); }
Biquad HighPass(float f, float q = 0.707f) { return Biquad::Make(1, f, q); }
Biquad BandPass(float f, float q) { return Biquad::Make(2, f, q); }

float Env(float t, float dur, float attack, float release) {
    if (t < 0 || t > dur) return 0.0f;
    float a = attack > 0 ? std::min(t / attack, 1.0f) : 1.0f;
    float r = release > 0 ? std::min((dur - t) / release, 1.0f) : 1.0f;
    return a * r;
}

// Adds in at a time offset and lengthens out with silence when needed, so recipes can start from
// an empty buffer. Sums may pass 1.0; the levels are put right at the end of the build.
void MixInto(Samples& out, const Samples& in, float at, float gain = 1.0f) {
    const size_t start = Len(at);
    if (out.size() < start + in.size()) out.resize(start + in.size(), 0.0f);
    for (size_t i = 0; i < in.size(); ++i) out[start + i] += in[i] * gain;
}

// A tone gliding from f0 to f1 with harmonics fading by `bright` and an exponential decay.
Samples Tone(float dur, float f0, float f1, float bright, float decay, float attack = 0.005f, float vibrato = 0.0f) {
    Samples s(Len(dur));
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate, u = t / dur;
        // The glide is even in pitch rather than in hertz: from 220 to 440 the midpoint is about
        // 311. Both frequencies must be above zero.
        float f = f0 * std::pow(f1 / f0, u) * (1.0f + vibrato * std::sin(kTwoPi * 5.5f * t));
        // Summing the phase step by step, instead of computing it from t, keeps the wave
        // continuous while f changes.
        phase += kTwoPi * f / kRate;
        float v = std::sin(phase) + bright * 0.5f * std::sin(2 * phase) + bright * bright * 0.3f * std::sin(3 * phase);
        s[i] = v * std::exp(-decay * t) * Env(t, dur, attack, 0.02f);
    }
    return s;
}

// A bell: inharmonic partials that ring out.
Samples Bell(float dur, float f, float decay) {
    // Each pair is a frequency ratio to f and a level.
    static constexpr float kPartials[][2] = {{1.0f, 1.0f}, {2.76f, 0.45f}, {5.4f, 0.25f}, {8.93f, 0.12f}, {0.5f, 0.3f}};
    Samples s(Len(dur));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0;
        // The decay is multiplied by the ratio, so high partials die first and the low one at half
        // the frequency rings longest.
        for (const auto& p : kPartials) v += p[1] * std::sin(kTwoPi * f * p[0] * t) * std::exp(-decay * p[0] * 0.6f * t);
        s[i] = v * Env(t, dur, 0.002f, 0.05f);
    }
    return s;
}

// Filtered noise with an envelope function over 0..1 of its length.
Samples NoiseBurst(float dur, Rng& r, Biquad filter, const std::function<float(float)>& env, Biquad* second = nullptr) {
    // filter arrives as a copy and starts from the caller's state each time, while second is a
    // pointer, so its running state carries on in the caller's object.
    Samples s(Len(dur));
    for (size_t i = 0; i < s.size(); ++i) {
        float v = filter.Run(r.Noise());
        if (second) v = second->Run(v);
        s[i] = v * env(static_cast<float>(i) / std::max<size_t>(s.size(), 1));
    }
    return s;
}

std::function<float(float)> Decay(float k) {
    // Reaches full level after 0.5% of the length, then falls to exp(-k) at the end. As u is a
    // fraction and not a time, the same k dies away faster in a shorter burst.
    return [k](float u) { return std::exp(-k * u) * std::min(u * 200.0f, 1.0f); };
}

// A narrow noise burst gives the snap and a quickly dying tone about an octave lower gives it some
// body.
Samples Click(Rng& r, float f, float dur = 0.03f) {
    Samples s = NoiseBurst(dur, r, BandPass(f, 1.5f), Decay(9.0f));
    MixInto(s, Tone(dur, f * 0.5f, f * 0.4f, 0.2f, 120.0f), 0, 0.5f);
    return s;
}

// A thump of a wooden or soft object.
Samples Thump(Rng& r, float f, float dur) {
    // The decay works out as 1.8 / dur + 8, so shorter thumps die faster: 0.12 s gives 23 and 0.25
    // s gives 15.2.
    Samples s = Tone(dur, f * 1.4f, f, 0.3f, 18.0f / dur * 0.1f + 8.0f);
    MixInto(s, NoiseBurst(dur * 0.6f, r, LowPass(f * 6), Decay(10.0f)), 0, 0.7f);
    return s;
}

// Ambient texture: noise through a moving band, for water, wind, fire and machines.
Samples Texture(float dur, Rng& r, float lo, float hi, float q, float wobble, float crackle) {
    Samples s(Len(dur));
    // In series these pass the band between lo and hi.
    Biquad lp = LowPass(hi), hp = HighPass(lo);
    const float rateHz = r.Range(0.2f, 0.6f);
    float pop = 0.0f;  // a crackle: a short decaying burst, `crackle` of them per second
    Biquad popTone = BandPass(r.Range(1500, 3000), 1.5f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = hp.Run(lp.Run(r.Noise()));
        // The inner sine shifts the phase of the outer one, so the swell does not repeat at an
        // obvious fixed rate. The gain stays within 1 - wobble and 1 + wobble.
        v *= 1.0f + wobble * std::sin(kTwoPi * rateHz * t + std::sin(kTwoPi * 0.13f * t) * 2.0f);
        // A chance of crackle / kRate per sample averages crackle pops a second. With crackle at 0
        // the test stops before r.F(), so no draw is spent.
        if (crackle > 0 && r.F() < crackle / kRate) pop = r.Range(0.5f, 1.0f);
        v += popTone.Run(r.Noise()) * pop * 6.0f;
        // Per sample, so a pop falls to half in about 46 samples.
        pop *= 0.985f;
        s[i] = v;
    }
    (void)q;
    return s;
}

// --- voices ----------------------------------------------------------------------------------

struct Formant {
    // Centre frequencies, in hertz, of the three resonances that make a vowel recognisable.
    float f1, f2, f3;
};
constexpr Formant kVowels[] = {
    {730, 1090, 2440},  // 0 a
    {530, 1840, 2480},  // 1 e
    {290, 2250, 3000},  // 2 i
    {570, 840, 2410},   // 3 o
    {320, 870, 2240},   // 4 u
    {260, 1100, 2300},  // 5 m (hum, mouth closed)
};

// p0 and p1 as well as v0 and v1 are start and end values that Speak interpolates; the vowels
// index kVowels and must stay within 0..5.
struct Syllable {
    float dur;
    float p0, p1;  // pitch factors over the speaker's base pitch
    int v0, v1;    // vowels at the start and the end
    float amp = 1.0f;
};

// Speaks syllables with a pulse source through three formant filters.
Samples Speak(const std::vector<Syllable>& syl, float basePitch, float formantScale, Rng& r, float breath = 0.04f) {
    Samples out;
    // Phase and filters live outside the syllable loop, so the voice runs on from one syllable to
    // the next instead of restarting.
    float phase = 0;
    Biquad f1, f2, f3;
    for (const Syllable& s : syl) {
        Samples part(Len(s.dur));
        for (size_t i = 0; i < part.size(); ++i) {
            const float t = static_cast<float>(i) / kRate, u = t / s.dur;
            // Recomputing sines for three filters at every sample would be wasteful, so the vowel
            // moves in steps of 64 samples. Index 0 is one of them, so the filters are set before
            // the first sample of a syllable.
            if (i % 64 == 0) {
                const Formant& a = kVowels[s.v0];
                const Formant& b = kVowels[s.v1];
                f1.Retune(BandPass((a.f1 + (b.f1 - a.f1) * u) * formantScale, 6.0f));
                f2.Retune(BandPass((a.f2 + (b.f2 - a.f2) * u) * formantScale, 8.0f));
                f3.Retune(BandPass((a.f3 + (b.f3 - a.f3) * u) * formantScale, 10.0f));
            }
            // Pitch runs in a line from p0 to p1, with a vibrato of 1.2% five times a second to
            // keep it from sounding mechanical.
            const float pitch = basePitch * (s.p0 + (s.p1 - s.p0) * u) * (1.0f + 0.012f * std::sin(kTwoPi * 5.0f * t));
            phase += pitch / kRate;
            // Phase counts cycles here, not radians. Wrapped to 0..1 it becomes a sawtooth from -1
            // to 1, rich enough in harmonics for the formant filters to shape.
            phase -= std::floor(phase);
            float src = (phase * 2.0f - 1.0f) + breath * r.Noise();
            // Only a syllable that both starts and ends on entry 5 counts as a hum; its upper two
            // formants are then nearly muted, as with a closed mouth.
            const bool hum = s.v0 == 5 && s.v1 == 5;
            float v = f1.Run(src) * 1.0f + f2.Run(src) * (hum ? 0.15f : 0.6f) + f3.Run(src) * (hum ? 0.05f : 0.3f);
            part[i] = v * s.amp * Env(t, s.dur, 0.02f, 0.05f);
        }
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

enum Speaker { kMan, kWoman, kChild, kBaby };

// Sets both outputs in every case; the default branch serves kBaby. The formant factor rises with
// pitch because a smaller speaker has higher resonances.
void SpeakerOf(Speaker who, float* pitch, float* formant) {
    switch (who) {
        case kMan: *pitch = 115; *formant = 1.0f; break;
        case kWoman: *pitch = 215; *formant = 1.17f; break;
        case kChild: *pitch = 300; *formant = 1.32f; break;
        default: *pitch = 400; *formant = 1.5f; break;
    }
}

// Turns a word into syllables and speaks it. An unknown kind falls through to random babble, so
// this always produces sound.
Samples Phrase(const std::string& kind, Speaker who, Rng& r) {
    float pitch, formant;
    SpeakerOf(who, &pitch, &formant);
    // Spreads the pitch a little so that two names with the same speaker and word still differ.
    pitch *= r.Range(0.92f, 1.1f);
    std::vector<Syllable> s;
    auto v = [&](int a, int b) { return r.F() < 0.5f ? a : b; };
    if (kind == "no") {
        s = {{0.16f, 1.15f, 1.2f, 4, 3}, {0.30f, 1.05f, 0.8f, 3, v(3, 4)}};
    } else if (kind == "pick") {
        s = {{0.12f, 1.0f, 1.1f, 3, 3, 0.8f}, {0.26f, 1.35f, 1.15f, 1, 2}};
    } else if (kind == "hmm") {
        s = {{r.Range(0.4f, 0.6f), 1.0f, r.Range(0.85f, 1.2f), 5, 5}};
    } else if (kind == "oh") {
        s = {{0.34f, 1.4f, 0.95f, 3, 4}};
    } else if (kind == "yay") {
        s = {{0.12f, 1.1f, 1.3f, 2, 1}, {0.36f, 1.45f, 1.6f, 0, 2}};
    } else if (kind == "ewww") {
        s = {{0.55f, 1.2f, 0.8f, 2, 4}};
    } else if (kind == "pain") {
        s = {{0.28f, 1.5f, 0.9f, 0, 4, 1.2f}};
    } else if (kind == "whiney") {
        s = {{0.3f, 1.3f, 1.5f, 0, 0}, {0.45f, 1.5f, 1.0f, 0, 3}};
    } else if (kind == "hey") {
        s = {{0.28f, 1.2f, 1.35f, 1, 2}};
    } else if (kind == "huh") {
        s = {{0.22f, 0.95f, 1.35f, 0, 0}};
    } else if (kind == "giggle") {
        // Five short syllables, each a little lower: the starting factor falls from 1.7 to 1.38.
        for (int i = 0; i < 5; ++i) s.push_back({0.09f, 1.7f - i * 0.08f, 1.6f - i * 0.08f, 2, 1, 0.8f});
    } else {  // mumble, babytalk, chatter
        // Four to seven syllables.
        const int n = 4 + static_cast<int>(r.F() * 4);
        for (int i = 0; i < n; ++i) {
            const float p = r.Range(0.9f, 1.25f);
            // Vowels are drawn from 0..4, which leaves out the hum. Braced values are evaluated
            // left to right, so the draws come in a fixed order.
            s.push_back({r.Range(0.08f, 0.16f), p, p * r.Range(0.9f, 1.1f), static_cast<int>(r.F() * 5),
                         static_cast<int>(r.F() * 5), r.Range(0.6f, 1.0f)});
        }
    }
    return Speak(s, pitch, formant, r);
}

Samples Cough(Rng& r, float pitch) {
    Samples out;
    // Two or three bursts of 0.2 s, started 0.28 s apart, which leaves a short silence between
    // them.
    const int n = 2 + static_cast<int>(r.F() * 2);
    for (int i = 0; i < n; ++i) {
        Biquad lp = LowPass(pitch * 10), hp = HighPass(150);
        MixInto(out, NoiseBurst(0.2f, r, BandPass(pitch * 4, 1.2f), Decay(6.0f), &lp), i * 0.28f);
        (void)hp;
    }
    return out;
}

Samples Snore(Rng& r, float dur) {
    Samples s(Len(dur));
    Biquad lp = LowPass(500);
    const float breath = dur / 2;  // two breaths per loop
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Position within one breath: up to 0.45 is breathing in, 0.55 onward is a quieter
        // breathing out, and between them both gains are zero. With dur 3.4 a breath lasts 1.7 s.
        const float ph = std::fmod(t, breath) / breath;
        const float in = ph < 0.45f ? std::sin(ph / 0.45f * kPi) : 0.0f;
        const float out = ph > 0.55f ? std::sin((ph - 0.55f) / 0.45f * kPi) * 0.3f : 0.0f;
        const float rumble = std::sin(kTwoPi * 38 * t) * (0.6f + 0.4f * std::sin(kTwoPi * 76 * t));
        s[i] = (lp.Run(r.Noise()) * 0.8f + rumble * 0.5f) * in + lp.Run(r.Noise()) * out;
    }
    return s;
}

// --- animals ---------------------------------------------------------------------------------

Samples Meow(Rng& r) {
    const float p = r.Range(480, 640);
    // One syllable sliding from vowel 2 to vowel 4 while the pitch falls, with the formants scaled
    // up for a small throat.
    return Speak({{r.Range(0.45f, 0.7f), 1.0f, r.Range(0.7f, 0.85f), 2, 4}}, p, 1.7f, r, 0.08f);
}

// One to three barks at a single pitch, so they sound like one dog. The high breath value adds the
// roughness.
Samples Bark(Rng& r) {
    Samples out;
    const int n = 1 + static_cast<int>(r.F() * 3);
    const float p = r.Range(220, 360);
    for (int i = 0; i < n; ++i) {
        Samples b = Speak({{0.13f, 1.3f, 0.8f, 0, 3, 1.3f}}, p, 1.05f, r, 0.35f);
        MixInto(out, b, i * r.Range(0.2f, 0.3f));
    }
    return out;
}

// The jitter multiplies i * gap, so it grows with i: with gap 0.3 the eleventh chirp starts
// anywhere from 2.1 to 3.9 s. Chirps may overlap, and the total length is not fixed.
Samples Chirps(Rng& r, int count, float lo, float hi, float gap) {
    Samples out;
    for (int i = 0; i < count; ++i) {
        const float f = r.Range(lo, hi);
        MixInto(out, Tone(r.Range(0.05f, 0.12f), f, f * r.Range(0.7f, 1.4f), 0.1f, 10.0f, 0.004f), i * gap * r.Range(0.7f, 1.3f));
    }
    return out;
}

// --- whole effects -------------------------------------------------------------------------

bool Has(const std::string& name, const char* key) { return name.find(key) != std::string::npos; }

// Returns a shorter sound: the tail is folded into the start and cut off, so 3.4 s with a 0.4 s
// fade leaves 3.0 s. The fade is held to a third of the length so that the two regions never
// overlap.
Samples Seamless(Samples s, float fadeSeconds) {
    // The last `fade` samples run into the first ones, so that the loop point is silent.
    const size_t fade = std::min(Len(fadeSeconds), s.size() / 3);
    const size_t n = s.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / fade;
        // At i = 0 the weight is 0 and s[0] becomes s[n], the sample that originally followed the
        // new last one, so playback runs across the seam without a jump.
        s[i] = s[i] * w + s[n + i] * (1.0f - w);
    }
    s.resize(n);
    return s;
}

Samples Loop(Samples s) { return Seamless(std::move(s), 0.4f); }

// Picks the speaker, then what is said. The speaker tests run in order and a later match replaces
// an earlier one, so a name holding both "fem" and "child" is a child; with no match it is a man.
Samples Voice(const std::string& n, Rng& r) {
    Speaker who = kMan;
    if (Has(n, "fem") || Has(n, "woman") || Has(n, "hmm_female")) who = kWoman;
    if (Has(n, "child") || Has(n, "kid") || Has(n, "giggle")) who = kChild;
    if (Has(n, "baby")) who = kBaby;
    float pitch, formant;
    SpeakerOf(who, &pitch, &formant);
    // Noises that are not words come first and return at once, so a cough stays a cough even if
    // the name also holds a key from the word table.
    if (Has(n, "cough")) return Cough(r, pitch);
    if (Has(n, "sneeze")) {
        Samples s = Phrase("huh", who, r);
        MixInto(s, NoiseBurst(0.3f, r, HighPass(1500), Decay(8.0f)), 0.22f, 0.8f);
        return s;
    }
    if (Has(n, "throat")) {
        Samples s = NoiseBurst(0.25f, r, BandPass(pitch * 3, 2.0f), Decay(4.0f));
        MixInto(s, Phrase("hmm", who, r), 0.2f, 0.8f);
        return s;
    }
    if (Has(n, "hicup")) return Speak({{0.12f, 1.6f, 1.9f, 2, 4, 1.2f}}, pitch, formant, r, 0.3f);
    if (Has(n, "gurgle")) {
        std::vector<Syllable> s;
        for (int i = 0; i < 6; ++i) s.push_back({0.07f, r.Range(1.0f, 1.6f), r.Range(1.0f, 1.6f), 3, 4, 0.7f});
        return Speak(s, pitch, formant, r);
    }
    // Pairs of a key to find in the name and the kind given to Phrase. The first match wins, and
    // ".no" carries its dot so that words merely containing "no" do not match.
    static constexpr const char* kKinds[][2] = {
        {".no", "no"}, {"pick", "pick"}, {"hmm", "hmm"}, {"oh", "oh"},     {"yay", "yay"},     {"ewww", "ewww"},
        {"pain", "pain"}, {"whiney", "whiney"}, {"hey", "hey"}, {"huh", "huh"}, {"giggle", "giggle"},
    };
    for (const auto& k : kKinds)
        if (Has(n, k[0])) return Phrase(k[1], who, r);
    // A child name without a known word gets its kind from the hash of the name, so the choice is
    // stable and costs no draw from r.
    if (who == kChild && Has(n, "child")) {
        static constexpr const char* kChildKinds[] = {"yay", "oh", "mumble", "giggle", "hey", "whiney"};
        return Phrase(kChildKinds[SeedOf(n) % 6], who, r);
    }
    return Phrase("mumble", who, r);
}

bool IsVoice(const std::string& n) {
    static constexpr const char* kKeys[] = {"fem", "male", "child", "kid", "baby", "hmm", "giggle", "cough",
                                            "sneeze", "hicup", "ohwoman", "woman"};
    // "kidsnoise" contains "kid" but has its own recipe among the musical effects, so it is turned
    // away here.
    for (const char* k : kKeys)
        if (Has(n, k)) return !Has(n, "kidsnoise");
    return false;
}

// Ten phrases, with man, woman and child taking turns; when cheering, every second one is a "yay".
Samples Crowd(Rng& r, float dur, bool cheer) {
    Samples out(Len(dur), 0.0f);
    for (int i = 0; i < 10; ++i) {
        Speaker who = static_cast<Speaker>(i % 3);
        Samples v = cheer && i % 2 ? Phrase("yay", who, r) : Phrase("mumble", who, r);
        MixInto(out, v, r.Range(0.0f, dur * 0.8f), 0.4f);
    }
    // Phrases that run over are cut. The extra 0.4 s is what Loop folds away: a crowd of 3.0 s is
    // 3.4 s long here and 3.0 s again after looping.
    out.resize(Len(dur) + Len(0.4f), 0.0f);
    return out;
}

// A finished effect together with the peak it is to be scaled to, so recipes need not care about
// their own loudness.
struct Level {
    Samples s;
    float peak;
};

Level Effect(const std::string& n, Rng& r) {
    // Weather and ambience loops.
    if (Has(n, "waterfall")) return {Loop(Texture(4.4f, r, 300, 5000, 1, 0.15f, 0)), 0.35f};
    if (Has(n, "wind")) return {Loop(Texture(5.4f, r, 150, 900, 1, 0.7f, 0)), 0.35f};
    if (Has(n, "fire")) return {Loop(Texture(3.4f, r, 200, 2500, 1, 0.3f, 18.0f)), 0.35f};
    if (Has(n, "shower") || Has(n, "running_sink") || Has(n, "faucet"))
        return {Loop(Texture(3.4f, r, 800, 7000, 1, 0.1f, 0)), 0.3f};
    if (Has(n, "boiling")) return {Loop(Texture(3.4f, r, 300, 2500, 1, 0.2f, 60.0f)), 0.3f};
    if (Has(n, "frying") || Has(n, "cooking")) return {Loop(Texture(3.4f, r, 2000, 9000, 1, 0.2f, 400.0f)), 0.3f};
    if (Has(n, "laundry")) {
        Samples s = Texture(3.4f, r, 60, 400, 1, 0.6f, 0);
        // A steady 55 Hz hum under the rumble stands for the motor.
        for (size_t i = 0; i < s.size(); ++i) s[i] += 0.3f * std::sin(kTwoPi * 55 * i / kRate);
        return {Loop(s), 0.3f};
    }
    if (Has(n, "cricket") || Has(n, "insect")) {
        Samples s(Len(3.4f));
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // Two gates on one high tone: a 30 Hz chopping makes the trill, and the fmod lets it
            // sound only in the first half of each 0.7 s.
            const float pulse = std::sin(kTwoPi * 30 * t) > 0.2f && std::fmod(t, 0.7f) < 0.35f ? 1.0f : 0.0f;
            s[i] = std::sin(kTwoPi * 4300 * t) * pulse;
        }
        return {Loop(s), 0.25f};
    }
    if (Has(n, "birds_loop")) {
        Samples s = Texture(4.4f, r, 1000, 4000, 1, 0.2f, 0);
        for (float& v : s) v *= 0.15f;
        MixInto(s, Chirps(r, 14, 2500, 5000, 0.3f), 0.1f, 0.8f);
        // The chirps can run past the end, so the length is set back to 4.4 s, which Loop turns
        // into 4.0 s.
        s.resize(Len(4.4f));
        return {Loop(s), 0.3f};
    }
    if (Has(n, "crowds") || Has(n, "mumblecrowd") || Has(n, "crowd_mumble")) return {Loop(Crowd(r, 3.0f, false)), 0.4f};
    if (Has(n, "crowdcelebrating")) return {Crowd(r, 2.5f, true), 0.5f};
    if (Has(n, "snoring")) return {Loop(Snore(r, 3.4f)), 0.35f};
    if (Has(n, "thunder")) {
        // A second low-pass after the first makes the cut steeper and leaves only the rumble.
        Biquad lp2 = LowPass(300);
        return {NoiseBurst(3.0f, r, LowPass(600), [](float u) { return std::exp(-3.0f * u) * std::min(u * 30, 1.0f) * (1 + 0.5f * std::sin(u * 40)); }, &lp2), 0.6f};
    }
    if (Has(n, "hail") || Has(n, "rain")) {
        Samples s = Texture(3.4f, r, 1500, 8000, 1, 0.1f, 600.0f);
        return {Loop(s), 0.3f};
    }
    // Voices and animals.
    if (IsVoice(n)) return {Voice(n, r), 0.55f};
    if (Has(n, "catmeow")) return {Meow(r), 0.5f};
    if (Has(n, "dog")) return {Bark(r), 0.5f};
    if (Has(n, "hamster")) return {Chirps(r, 3, 2200, 3200, 0.12f), 0.4f};
    if (Has(n, "lizard")) return {NoiseBurst(0.5f, r, HighPass(3000), [](float u) { return std::sin(u * kPi); }), 0.35f};
    if (Has(n, "spider")) {
        Samples s;
        for (int i = 0; i < 6; ++i) MixInto(s, Click(r, 4000, 0.015f), i * 0.06f);
        return {s, 0.3f};
    }
    if (Has(n, "owl")) {
        Samples s = Tone(0.35f, 420, 380, 0.2f, 2.0f, 0.05f);
        MixInto(s, Tone(0.5f, 400, 360, 0.2f, 2.0f, 0.05f), 0.45f);
        return {s, 0.45f};
    }
    if (Has(n, "parrots")) return {Speak({{0.2f, 1.0f, 1.3f, 0, 2}, {0.25f, 1.4f, 0.9f, 1, 0}}, 900, 2.2f, r, 0.3f), 0.45f};
    if (Has(n, "bird")) return {Chirps(r, 3 + static_cast<int>(r.F() * 5), 2500, 5500, 0.13f), 0.45f};
    // Interface and small objects.
    if (Has(n, "click") || Has(n, "menubutton") || Has(n, "switch") || Has(n, "flick") || Has(n, "tap.") ||
        Has(n, "staple") || Has(n, "marker") || Has(n, "stamp"))
        return {Click(r, r.Range(1800, 3200)), 0.45f};
    if (Has(n, "coin")) {
        Samples s = Tone(0.08f, 988, 988, 0.8f, 5.0f);
        MixInto(s, Tone(0.35f, 1319, 1319, 0.8f, 8.0f), 0.07f);
        return {s, 0.45f};
    }
    if (Has(n, "msg-gratz") || Has(n, "sting") || Has(n, "videogame")) {
        Samples s;
        // C, E, G and the C above, in hertz: a rising major chord.
        const float notes[] = {523, 659, 784, 1047};
        for (int i = 0; i < 4; ++i) MixInto(s, Tone(0.3f, notes[i], notes[i], 0.6f, 6.0f), i * 0.09f, 0.7f);
        return {s, 0.5f};
    }
    if (Has(n, "email") || Has(n, "doorbell")) {
        Samples s = Bell(0.7f, 880, 3.0f);
        MixInto(s, Bell(0.9f, 698, 3.0f), 0.35f);
        return {s, 0.45f};
    }
    if (Has(n, "gong")) return {Bell(2.5f, r.Range(110, 160), 0.9f), 0.5f};
    if (Has(n, "chime") || Has(n, "ding") || Has(n, "ping") || Has(n, "musicbox")) {
        Samples s;
        // Only the plural "chimes" and "musicbox" play five notes; "chime", "ding" and "ping" ring
        // once.
        const int n2 = Has(n, "chimes") || Has(n, "musicbox") ? 5 : 1;
        const float scale[] = {784, 880, 1047, 1175, 1319, 1568};
        for (int i = 0; i < n2; ++i) MixInto(s, Bell(1.2f, scale[Rng(r.U()).U() % 6], 3.0f), i * 0.18f, 0.6f);
        return {s, 0.45f};
    }
    if (Has(n, "boing") || Has(n, "trampoline")) return {Tone(0.5f, 180, 520, 0.4f, 3.0f, 0.005f, 0.08f), 0.45f};
    if (Has(n, "whoosh") || Has(n, "page") || Has(n, "swish"))
        return {NoiseBurst(0.35f, r, BandPass(1800, 0.8f), [](float u) { return std::sin(u * kPi); }), 0.35f};
    if (Has(n, "drip") || Has(n, "drop") || Has(n, "pills") || Has(n, "puwump") || Has(n, "pulm") || Has(n, "hou"))
        return {Tone(0.15f, r.Range(900, 1400), r.Range(300, 500), 0.1f, 18.0f), 0.4f};
    if (Has(n, "splash") || Has(n, "step_in_water") || Has(n, "giant_clam"))
        return {NoiseBurst(0.6f, r, BandPass(1200, 0.7f), Decay(5.0f)), 0.45f};
    if (Has(n, "toilet")) return {NoiseBurst(2.2f, r, BandPass(700, 0.6f), [](float u) { return std::sin(u * kPi) * (1 - 0.5f * u); }), 0.45f};
    if (Has(n, "gargle")) {
        Samples s = Texture(1.2f, r, 200, 1500, 1, 0.9f, 50.0f);
        for (float& v : s) v *= 0.6f;
        return {s, 0.4f};
    }
    if (Has(n, "drink") || Has(n, "gulp") || Has(n, "sip") || Has(n, "slurp")) {
        Samples s;
        for (int i = 0; i < 3; ++i) MixInto(s, Tone(0.12f, 300, 180, 0.2f, 12.0f), i * 0.22f);
        // The third gulp ends at 0.56 s, so the sigh at 0.7 s follows it.
        if (Has(n, "ahh") || Has(n, "gulpahh")) MixInto(s, Phrase("oh", kMan, r), 0.7f, 0.6f);
        return {s, 0.45f};
    }
    if (Has(n, "kiss")) return {NoiseBurst(0.08f, r, BandPass(2500, 2.0f), Decay(10.0f)), 0.4f};
    if (Has(n, "knock")) {
        Samples s;
        for (int i = 0; i < 3; ++i) MixInto(s, Thump(r, 180, 0.12f), i * 0.2f);
        return {s, 0.5f};
    }
    if (Has(n, "door") || Has(n, "cabinet") || Has(n, "drawer") || Has(n, "fridge") || Has(n, "oven") ||
        Has(n, "creak")) {
        Samples s;
        if (Has(n, "open") || Has(n, "creak")) {
            s = Tone(0.5f, 140, 170, 1.0f, 1.0f, 0.05f, 0.15f);
            for (float& v : s) v *= 0.4f;
        }
        // When opening, the thump waits until 0.35 s, late in the half-second creak; otherwise it
        // comes at once.
        MixInto(s, Thump(r, Has(n, "fridge") ? 90.0f : 140.0f, 0.25f), Has(n, "open") ? 0.35f : 0.0f);
        return {s, 0.5f};
    }
    if (Has(n, "hammer") || Has(n, "chisel") || Has(n, "carving") || Has(n, "masonry") || Has(n, "kick_ball") ||
        Has(n, "billiards")) {
        Samples s;
        const float f = Has(n, "billiards") ? 900.0f : (Has(n, "chisel") ? 600.0f : 220.0f);
        const int hits = Has(n, "loop") ? 4 : 3;
        for (int i = 0; i < hits; ++i) MixInto(s, Thump(r, f, 0.15f), i * 0.3f);
        // For a loop, four hits give 4 * 0.3 + 0.4 = 1.6 s, and Loop cuts it to 1.2 s, exactly
        // four beats of 0.3 s, so the rhythm stays even across the seam.
        s.resize(Len(hits * 0.3f) + Len(0.4f), 0.0f);
        return {Has(n, "loop") ? Loop(s) : s, 0.5f};
    }
    if (Has(n, "saw") || Has(n, "sanding") || Has(n, "scrape") || Has(n, "scraping") || Has(n, "scrub") ||
        Has(n, "sweeping") || Has(n, "cleaning") || Has(n, "brush") || Has(n, "comb")) {
        Samples s(Len(1.6f));
        Biquad bp = BandPass(Has(n, "saw") ? 1800.0f : 3000.0f, 1.0f);
        // Strokes per second, because the absolute sine has one hump per stroke: 2.5 gives four
        // strokes in the 1.6 s and 5 gives eight, so the sound ends on a pause.
        const float strokes = Has(n, "brush") || Has(n, "comb") ? 5.0f : 2.5f;
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            s[i] = bp.Run(r.Noise()) * std::pow(std::fabs(std::sin(kPi * strokes * t)), 0.7f);
        }
        return {s, 0.4f};
    }
    if (Has(n, "typing") || Has(n, "office") || Has(n, "chopping") || Has(n, "eat") || Has(n, "snack") ||
        Has(n, "digging") || Has(n, "walking") || Has(n, "dirt") || Has(n, "bush") || Has(n, "rummag") ||
        Has(n, "tearing") || Has(n, "wrapper") || Has(n, "groceries") || Has(n, "trash") || Has(n, "dishes") ||
        Has(n, "bottle") || Has(n, "sock") || Has(n, "toysfall") || Has(n, "sparkleweld") || Has(n, "spray") ||
        Has(n, "beaker") || Has(n, "testtube") || Has(n, "mixing")) {
        // Series of short hits; the name decides their colour and pace.
        Samples s;
        // glassy is tested before crunchy in the loop below, so a name matching both rings like
        // glass.
        const bool crunchy = Has(n, "eat") || Has(n, "snack") || Has(n, "dirt") || Has(n, "walking") || Has(n, "bush");
        const bool glassy = Has(n, "bottle") || Has(n, "dishes") || Has(n, "beaker") || Has(n, "testtube");
        const int hits = Has(n, "typing") ? 10 : 5;
        const float gap = Has(n, "typing") ? 0.09f : 0.18f;
        for (int i = 0; i < hits; ++i) {
            if (glassy) MixInto(s, Bell(0.25f, r.Range(1800, 2600), 12.0f), i * gap * r.Range(0.8f, 1.4f), 0.5f);
            else if (crunchy) MixInto(s, NoiseBurst(0.1f, r, BandPass(r.Range(1500, 3500), 1.0f), Decay(6.0f)), i * gap * r.Range(0.8f, 1.3f));
            else MixInto(s, Click(r, r.Range(800, 2600), 0.05f), i * gap * r.Range(0.8f, 1.3f));
        }
        if (Has(n, "spray") || Has(n, "sparkleweld"))
            MixInto(s, NoiseBurst(0.6f, r, HighPass(4000), [](float u) { return std::sin(u * kPi); }), 0.0f);
        return {s, 0.4f};
    }
    if (Has(n, "blender") || Has(n, "mixer") || Has(n, "vroom") || Has(n, "toycar") || Has(n, "toytrain")) {
        Samples s(Len(1.5f));
        float phase = 0;
        const float f = Has(n, "blender") || Has(n, "mixer") ? 160.0f : 90.0f;
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // The speed swings by 30% either way, like a motor under changing load. Summing the
            // phase keeps the square wave free of jumps.
            phase += kTwoPi * f * (1.0f + 0.3f * std::sin(kTwoPi * 0.7f * t)) / kRate;
            s[i] = (std::sin(phase) > 0 ? 0.5f : -0.5f) * Env(t, 1.5f, 0.1f, 0.3f) * 0.6f + 0.2f * r.Noise() * Env(t, 1.5f, 0.1f, 0.3f);
        }
        // Takes the harsh edge off the square wave and the noise.
        Biquad lp = LowPass(1500);
        for (float& v : s) v = lp.Run(v);
        return {s, 0.4f};
    }
    if (Has(n, "piano") || Has(n, "guitar") || Has(n, "radio") || Has(n, "drums") || Has(n, "whistling") ||
        Has(n, "pinball") || Has(n, "kidsnoise")) {
        Samples s;
        const float scale[] = {262, 294, 330, 392, 440, 523, 587};
        const bool drums = Has(n, "drums");
        for (int i = 0; i < 8; ++i) {
            // The factor of 4 lifts whistling by two octaves. The note is drawn for drums and
            // kidsnoise too, which do not use it, so moving the draw would change those sounds.
            const float f = scale[r.U() % 7] * (Has(n, "whistling") ? 4.0f : 1.0f);
            if (drums) MixInto(s, i % 2 ? NoiseBurst(0.12f, r, BandPass(2000, 0.8f), Decay(8.0f)) : Thump(r, 80, 0.2f), i * 0.22f);
            else if (Has(n, "kidsnoise")) MixInto(s, Phrase(i % 2 ? "giggle" : "mumble", kChild, r), i * 0.4f, 0.5f);
            else MixInto(s, Tone(0.4f, f, f, Has(n, "guitar") ? 0.9f : 0.5f, Has(n, "whistling") ? 1.0f : 5.0f, 0.004f,
                                 Has(n, "whistling") ? 0.02f : 0.0f), i * 0.22f, 0.6f);
        }
        if (Has(n, "radio")) {
            // A narrow band with a little hiss imitates a small loudspeaker.
            Biquad bp = BandPass(1200, 0.7f);
            for (float& v : s) v = bp.Run(v) * 2.0f + 0.02f * r.Noise();
        }
        return {s, 0.45f};
    }
    // Anything else: a soft two-note blip.
    Samples s = Tone(0.12f, 660, 660, 0.3f, 10.0f);
    MixInto(s, Tone(0.2f, 880, 880, 0.3f, 10.0f), 0.1f);
    return {s, 0.35f};
}

// Scales the loudest sample to peak in either direction: a sound reaching 2.0 with peak 0.5 is
// multiplied by 0.25. Silence is left alone, which avoids dividing by zero.
void Normalise(Samples& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0) for (float& v : s) v *= peak / m;
}

}  // namespace

// Expects a lower-case name, since the search is case-sensitive. Whenever Effect wraps a recipe in
// Loop, its key must be matched here as well; otherwise SynthesiseEffect fades both ends and the
// loop dips at every repeat.
bool IsLoopingEffect(const std::string& n) {
    static constexpr const char* kLoops[] = {"loop", "waterfall", "wind", "fire", "shower", "running_sink", "faucet",
                                             "boiling", "frying", "cooking", "laundry", "cricket", "insect", "crowds",
                                             "mumblecrowd", "crowd_mumble", "snoring", "hail", "rain"};
    for (const char* k : kLoops)
        if (Has(n, k)) return true;
    return false;
}

// The same name always gives the same samples, while names that share a recipe get different seeds
// and so come out as variants.
Samples SynthesiseEffect(const std::string& fileName) {
    // Names are matched in lower case ("bIRD2.wav" is a bird, "takeOutTrash.ogg" trash);
    // the seed stays with the exact name.
    std::string lower = fileName;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    Rng r(SeedOf(fileName));
    Level l = Effect(lower, r);
    // An effect with no samples becomes 0.05 s of silence, so the caller still gets a sound with a
    // length.
    if (l.s.empty()) l.s.assign(Len(0.05f), 0.0f);
    Normalise(l.s, l.peak);
    if (!IsLoopingEffect(lower)) {
        // Short fades at both ends so that no effect starts or stops with a click.
        const size_t f = std::min(Len(0.004f), l.s.size() / 2);
        // f is at most half the length, so the two ramps cannot overlap. The first and last
        // samples are multiplied by 0.
        for (size_t i = 0; i < f; ++i) {
            const float w = static_cast<float>(i) / f;
            l.s[i] *= w;
            l.s[l.s.size() - 1 - i] *= w;
        }
    }
    return l.s;
}

// --- music -------------------------------------------------------------------------------------

namespace {

// Everything ComposeTrack needs for one piece; the melody is not stored but drawn from seed.
struct Song {
    float bpm;
    int root;            // MIDI note of the key's tonic
    bool minor;
    int chords[8];       // scale degrees (0-based) of the two-beat-or-bar chords
    int bars;
    // Delay of each off-beat eighth as a fraction of a beat: 0.1 at 100 bpm is 0.06 s.
    float swing;
    // Passed straight to AddNote as its voice number.
    int lead;            // 0 piano, 1 marimba, 2 pluck, 3 music box
    bool drums;
    uint32_t seed;
};

// Length follows from bars and bpm with four beats to a bar: 24 bars at 84 bpm last about 68.6 s
// before the closing chord.
constexpr Song kSongs[5] = {
    {84, 60, false, {0, 5, 3, 4, 0, 5, 1, 4}, 24, 0.0f, 0, false, 11},   // menu: calm, C major
    {118, 55, false, {0, 4, 5, 3, 0, 4, 5, 3}, 40, 0.0f, 2, true, 23},   // song 1: bright pop, G major
    {100, 53, false, {1, 4, 0, 5, 1, 4, 0, 0}, 32, 0.1f, 1, true, 37},   // song 2: relaxed, F major
    {132, 62, false, {0, 3, 4, 0, 5, 3, 4, 4}, 44, 0.0f, 2, true, 41},   // song 3: playful, D major
    {70, 57, true, {0, 5, 3, 4, 0, 5, 2, 4}, 18, 0.0f, 3, false, 53},    // song 4: night lullaby, A minor
};

// Equal temperament around note 69 at 440 Hz; note 60 gives about 261.6.
float NoteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

int ScaleNote(const Song& s, int degree) {
    static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    static constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
    // Rounds down for negative degrees, where plain division would round towards zero. Degree -1
    // gives octave -1 and step 6, the note just below the tonic, and degree 9 gives octave 1 and
    // step 2. This keeps d within 0..6.
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    const int d = degree - octave * 7;
    return s.root + octave * 12 + (s.minor ? kMinor[d] : kMajor[d]);
}

// Adds one note to both channels. Voices 0 to 3 are the lead instruments of Song, 4 is the bass
// and any other value the pad.
void AddNote(Samples& l, Samples& rr, float at, float dur, float hz, float amp, int voice, float pan) {
    // The extra 0.4 s holds the release after dur. Both channels grow together, because the loop
    // below and the echo in ComposeTrack index them as equally long.
    const size_t start = Len(at), n = Len(dur + 0.4f);
    if (l.size() < start + n) {
        l.resize(start + n, 0.0f);
        rr.resize(start + n, 0.0f);
    }
    float ph = 0;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        ph += kTwoPi * hz / kRate;
        float v;
        switch (voice) {
            case 0: v = (std::sin(ph) + 0.3f * std::sin(2 * ph) + 0.1f * std::sin(3 * ph)) * std::exp(-2.5f * t); break;
            case 1: v = (std::sin(ph) + 0.2f * std::sin(4 * ph) * std::exp(-20 * t)) * std::exp(-6.0f * t); break;
            case 2: v = (std::sin(ph) + 0.5f * std::sin(2 * ph) * std::exp(-8 * t) + 0.25f * std::sin(3 * ph) * std::exp(-12 * t)) * std::exp(-4.0f * t); break;
            case 3: v = (std::sin(ph) + 0.4f * std::sin(ph * 2.76f) * std::exp(-6 * t)) * std::exp(-3.0f * t); break;
            case 4: v = std::sin(ph) * (1 - std::exp(-30 * t)) * std::exp(-1.5f * t); break;          // bass
            default: v = (std::sin(ph) + 0.5f * std::sin(ph * 1.005f + 1) + 0.3f * std::sin(2 * ph)) *
                         std::min(t / 0.3f, 1.0f) * 0.5f; break;                                          // pad
        }
        // Full level up to dur, then a straight line to zero over 0.4 s, so that a note cut short
        // does not click.
        const float release = t > dur ? std::max(0.0f, 1.0f - (t - dur) / 0.4f) : 1.0f;
        v *= amp * release;
        // pan runs from -1 for left to 1 for right: 0.25 gives factors of 0.75 and 1.25, and 0
        // gives 1 on both sides.
        l[start + i] += v * (1.0f - pan) ;
        rr[start + i] += v * (1.0f + pan);
    }
}

// Kind 0 is a falling low tone, 1 a mid-band noise burst and anything else a very short high one.
// The same samples go to both channels, which centres the drum and keeps the channel lengths
// equal.
void AddDrum(Samples& l, Samples& r, float at, int kind, Rng& rng) {
    Samples d;
    if (kind == 0) d = Tone(0.25f, 120, 45, 0.0f, 12.0f, 0.002f);
    else if (kind == 1) d = NoiseBurst(0.18f, rng, BandPass(1800, 0.7f), Decay(9.0f));
    else d = NoiseBurst(0.05f, rng, HighPass(7000), Decay(12.0f));
    const float g = kind == 0 ? 0.8f : (kind == 1 ? 0.45f : 0.2f);
    MixInto(l, d, at, g);
    MixInto(r, d, at, g);
}

}  // namespace

// Writes a whole track into left and right, replacing their contents. A track number out of range
// is clamped to the nearest song.
void ComposeTrack(int track, Samples* left, Samples* right) {
    const Song& s = kSongs[std::clamp(track, 0, 4)];
    Rng rng(s.seed);
    Samples l, r;
    const float beat = 60.0f / s.bpm;
    // The melody of a four-bar phrase is made once and repeated (A A B A), so that it
    // comes back like a tune; bar chords walk the progression.
    int motif[2][16];
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < 16; ++i) motif[p][i] = static_cast<int>(rng.U() % 5) - 1 + (i % 4 == 0 ? 0 : 0);
    for (int bar = 0; bar < s.bars; ++bar) {
        // The progression has eight entries and starts over every eight bars.
        const int chord = s.chords[bar % 8];
        const float t0 = bar * 4 * beat;
        // Pad chord and bass.
        for (int k = 0; k < 3; ++k) AddNote(l, r, t0, 4 * beat, NoteHz(ScaleNote(s, chord + 2 * k)), 0.06f, 5, (k - 1) * 0.3f);
        // Faster songs get a bass note on every beat, others on every second one. It sits two
        // octaves below the chord, and the note on the third beat is raised by seven semitones, a
        // fifth.
        for (int b = 0; b < 4; b += (s.bpm > 110 ? 1 : 2))
            AddNote(l, r, t0 + b * beat, beat * 0.9f, NoteHz(ScaleNote(s, chord) - 24 + (b == 2 ? 7 : 0)), 0.28f, 4, 0);
        // Melody: chord tones and their neighbours, eighth notes with rests.
        const int phrase = (bar / 4) % 4 == 2 ? 1 : 0;
        for (int i = 0; i < 8; ++i) {
            // A phrase holds sixteen values, one per beat over four bars, so two neighbouring
            // eighths share a value.
            const int m = motif[phrase][(bar % 4) * 4 + i / 2];
            // Rests fall only on off-beats, and their place moves with the bar: i = 5 in bar 0, i
            // = 1 and 7 in bar 1, i = 3 in bar 2.
            if ((i + bar) % 3 == 2 && i % 2 == 1) continue;
            // On the beat, m is folded to 0..2 and doubled, giving steps 0, 2 or 4 above the chord
            // root, which are chord tones. Off the beat m is used as it is. With m = 3 the pair
            // plays the root and then the step three above it.
            const int degree = chord + (i % 2 == 0 ? 2 * ((m + 3) % 3) : m);
            const float swing = (i % 2 == 1) ? s.swing * beat : 0.0f;
            AddNote(l, r, t0 + i * beat / 2 + swing, beat * 0.45f, NoteHz(ScaleNote(s, degree) + 12), 0.22f, s.lead, 0.25f);
        }
        if (s.drums && bar > 0 && bar < s.bars - 1)
            for (int b = 0; b < 8; ++b) {
                // b counts eighths: the low drum falls on beats one and three, the noise drum on
                // two and four, and the short high one on every eighth. The first and last bars
                // have none.
                if (b % 4 == 0) AddDrum(l, r, t0 + b * beat / 2, 0, rng);
                if (b % 4 == 2) AddDrum(l, r, t0 + b * beat / 2, 1, rng);
                AddDrum(l, r, t0 + b * beat / 2, 2, rng);
            }
    }
    // A final tonic chord.
    const float end = s.bars * 4 * beat;
    // Steps 0, 2 and 4 from the tonic, held for three beats after the last bar, so the piece ends
    // at rest whatever chord came before.
    for (int k = 0; k < 3; ++k) AddNote(l, r, end, 3 * beat, NoteHz(ScaleNote(s, 2 * k)), 0.12f, s.lead, 0);
    // Soft echo, then levels.
    const size_t delay = Len(beat * 0.75f);
    // Each side takes its echo from the other. As the buffers are changed in place, later echoes
    // read samples that already contain earlier ones, so repeats swap sides and shrink by 0.18
    // each time. Echoes past the end are dropped.
    for (size_t i = delay; i < l.size(); ++i) {
        l[i] += r[i - delay] * 0.18f;
        r[i] += l[i - delay] * 0.18f;
    }
    float m = 0;
    for (size_t i = 0; i < l.size(); ++i) m = std::max({m, std::fabs(l[i]), std::fabs(r[i])});
    // One gain for both channels keeps the stereo balance; the louder side peaks at 0.6, and a
    // silent track is left unscaled.
    const float g = m > 0 ? 0.6f / m : 1.0f;
    for (size_t i = 0; i < l.size(); ++i) {
        l[i] *= g;
        r[i] *= g;
    }
    *left = std::move(l);
    *right = std::move(r);
}

}  // namespace soundgen
