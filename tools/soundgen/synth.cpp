/*
 * Turns a sound name into a one-channel clip. Synthesise hashes the name to seed a generator,
 * KindOf picks a family from words found in the name, and that family's function mixes tones,
 * filtered noise and voices into a zeroed buffer, which is then scaled to a peak set by the kind.
 * The generator is passed by reference through the whole build and is the sole source of chance,
 * so a name gives the same draws on each run. Adding, dropping or reordering a draw changes what
 * comes after it in that clip, but not the clips of other names.
 */
#include "tools/soundgen/synth.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
using Buf = std::vector<float>;

// ---- Randomness from the name ----

class Rng {
 public:
  // Zero is a fixed point of the shifts and xors in Next, so a zero seed would give zeros for
  // ever; it is swapped for a nonzero constant.
  explicit Rng(uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  uint64_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  // The top 24 bits fit a float's mantissa exactly, so the largest result is (2^24 - 1) / 2^24 and
  // never rounds up to 1.
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24); }  // [0, 1)
  float Range(float a, float b) { return a + (b - a) * Unit(); }
  float Noise() { return Unit() * 2.f - 1.f; }
  // Gives 0 to n - 1; n must be above zero, as it is the divisor.
  int Pick(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t s_;
};

// ---- Building blocks ----

size_t Frames(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

// Attack, then an exponential decay (`decay` s to fall by e), ending with a 5 ms fade.
float Envelope(float t, float length, float attack, float decay) {
  // Silent from `length` on, so a caller may ask for any time without checking it first.
  if (t < 0.f || t >= length) return 0.f;
  float e = attack > 0.f ? std::min(1.f, t / attack) : 1.f;
  // The decay is timed from the end of the attack. With attack 0.01 and decay 0.1, the level is 1
  // at 0.01 s and about 0.37 at 0.11 s.
  if (t > attack && decay > 0.f) e *= std::exp(-(t - attack) / decay);
  const float tail = length - t;
  // Runs the last 5 ms down to zero, so that a held note doesn't end on a step, which would be
  // heard as a click.
  if (tail < 0.005f) e *= tail / 0.005f;
  return e;
}

enum class Wave { Sine, Triangle, Saw, Square };

// Just the fractional part of the phase counts, so callers can let it grow without wrapping it.
// Triangle starts at 1 and reaches -1 at half a cycle; Square swings between 0.6 and -0.6, not the
// full range.
float Osc(Wave w, float phase) {  // phase in cycles
  const float p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(2.f * kPi * p);
    case Wave::Triangle: return 4.f * std::abs(p - 0.5f) - 1.f;
    case Wave::Saw: return 2.f * p - 1.f;
    case Wave::Square: return p < 0.5f ? 0.6f : -0.6f;
  }
  return 0.f;
}

// Callers fill this by position, so the order of the fields is part of its use: a field put in the
// middle would shift the values of each call below. `from` must not be zero, because the glide
// divides by it.
struct Tone {
  float start = 0;       // s
  float length = 0.2f;   // s
  float from = 440;      // Hz at the start
  float to = 440;        // Hz at the end (a glide)
  float amp = 0.5f;
  Wave wave = Wave::Sine;
  float attack = 0.005f;
  float decay = 0.f;     // 0: held
  float vibratoHz = 0;
  float vibratoDepth = 0;  // fraction of the pitch
};

// Mixes into what the buffer already holds. Whatever runs past the end of the buffer is dropped,
// so the caller has to size it for the whole tone, its start included.
void Add(Buf& b, const Tone& t) {
  const size_t first = Frames(t.start);
  const size_t n = Frames(t.length);
  float phase = 0;
  for (size_t i = 0; i < n && first + i < b.size(); ++i) {
    const float time = static_cast<float>(i) / kRate;
    const float k = t.length > 0 ? time / t.length : 0.f;
    // The glide is even in pitch rather than in Hz: from 200 to 800 the halfway point is 400, one
    // octave from each end.
    float f = t.from * std::pow(t.to / t.from, k);
    if (t.vibratoHz > 0) f *= 1.f + t.vibratoDepth * std::sin(2.f * kPi * t.vibratoHz * time);
    // Phase is summed step by step, not computed as f * time, which would make the wave jump
    // whenever a glide or vibrato changes f.
    phase += f / kRate;
    b[first + i] += t.amp * Envelope(time, t.length, t.attack, t.decay) * Osc(t.wave, phase);
  }
}

// A resonant band-pass (biquad), for formants and coloured noise.
class BandPass {
 public:
  BandPass(float hz, float q) { Set(hz, q); }
  // Replaces the coefficients and leaves the filter's history alone, so it can be called in the
  // middle of a sound. The centre is held below half the sample rate, where the formula stops
  // making sense, and the gain at the centre is 1 whatever q is.
  void Set(float hz, float q) {
    const float w = 2.f * kPi * std::clamp(hz, 20.f, kRate * 0.45f) / kRate;
    const float alpha = std::sin(w) / (2.f * q);
    const float a0 = 1.f + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.f * std::cos(w) / a0;
    a2_ = (1.f - alpha) / a0;
  }
  float operator()(float x) {
    // The coefficient for x1_ is zero in this form of band-pass, hence its absence here; x1_ is
    // kept just to become x2_ on the next call.
    const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values move first. Setting x1_ before x2_ would lose the sample from two steps back.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole smoother: each call moves the output a fraction a_ of the way to the input, and a lower
// cutoff makes that fraction smaller.
class LowPass {
 public:
  explicit LowPass(float hz) { Set(hz); }
  void Set(float hz) { a_ = 1.f - std::exp(-2.f * kPi * std::clamp(hz, 10.f, kRate * 0.45f) / kRate); }
  float operator()(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_ = 1;
  float y_ = 0;
};

// Filled by position like Tone, so field order matters, and fromHz must not be zero for the sweep
// to work.
struct Noise {
  float start = 0;
  float length = 0.1f;
  float amp = 0.5f;
  float fromHz = 2000;  // centre of the band at the start
  float toHz = 2000;    // and at the end (a sweep)
  float q = 0.7f;       // low: wide band
  float attack = 0.002f;
  float decay = 0.f;
};

// Takes one draw per sample written, so changing the length of a noise, or of the buffer that cuts
// it off, also changes each random value drawn after it.
void Add(Buf& b, const Noise& n, Rng& rng) {
  const size_t first = Frames(n.start);
  const size_t count = Frames(n.length);
  BandPass band(n.fromHz, n.q);
  for (size_t i = 0; i < count && first + i < b.size(); ++i) {
    const float time = static_cast<float>(i) / kRate;
    const float k = n.length > 0 ? time / n.length : 0.f;
    // Retuning costs a pow and the filter's trigonometry, so it is done on one sample in 32. The
    // first pass retunes at k = 0, which gives the same band as the constructor.
    if (i % 32 == 0) band.Set(n.fromHz * std::pow(n.toHz / n.fromHz, k), n.q);
    // A band-pass loses level as it narrows; q brings it back.
    b[first + i] += n.amp * std::sqrt(n.q) * Envelope(time, n.length, n.attack, n.decay) * band(rng.Noise());
  }
}

// A voice: a buzzing source through two vowel formants, with a pitch contour.
struct Voice {
  // These too are filled by position. A vibratoHz and vibratoDepth of 0 give a steady glide, and a
  // decay of 0 holds the level until the closing fade.
  float start = 0;
  float length = 0.4f;
  float from = 200, to = 200;  // pitch glide, Hz
  float f1 = 700, f2 = 1200;   // vowel formants, Hz
  float amp = 0.6f;
  float breath = 0.15f;        // noise mixed into the source
  float vibratoHz = 5, vibratoDepth = 0.02f;
  float rough = 0;             // growl: fast random pitch jitter
  float attack = 0.03f, decay = 0;
};

// The saw gives the pitch and the two band-passes give the vowel, so pitch and formants can be set
// apart from each other. Only the pitch glides; the formants stay put for the length of the voice.
void Add(Buf& b, const Voice& v, Rng& rng) {
  const size_t first = Frames(v.start);
  const size_t n = Frames(v.length);
  BandPass formant1(v.f1, 6.f), formant2(v.f2, 8.f);
  // Smooths white noise into a slow wander, so the pitch drifts instead of jumping on each sample.
  // Smoothing also shrinks the noise, which is why its input is scaled up by 4 below.
  LowPass jitter(30.f);
  float phase = 0;
  for (size_t i = 0; i < n && first + i < b.size(); ++i) {
    const float time = static_cast<float>(i) / kRate;
    const float k = v.length > 0 ? time / v.length : 0.f;
    float f = v.from * std::pow(v.to / v.from, k);
    // The jitter noise is drawn even when rough is 0. With the breath noise that makes two draws
    // per sample, so tuning either amount leaves the later draws as they were.
    f *= 1.f + v.vibratoDepth * std::sin(2.f * kPi * v.vibratoHz * time) + v.rough * jitter(rng.Noise() * 4.f);
    phase += f / kRate;
    // A crossfade: breath 0.15 gives 85% buzz and 15% noise, and breath 0.75 is mostly air.
    const float source = Osc(Wave::Saw, phase) * (1.f - v.breath) + rng.Noise() * v.breath;
    const float voiced = formant1(source) * 1.0f + formant2(source) * 0.6f;
    b[first + i] += v.amp * 3.f * Envelope(time, v.length, v.attack, v.decay) * voiced;
  }
}

// A plain, case-sensitive substring test: "son" is also found inside a longer word, and "Hit" and
// "hit" are different words. Keep this in mind when adding a word to the lists below.
bool Has(std::string_view name, std::string_view word) { return name.find(word) != std::string_view::npos; }
bool HasAny(std::string_view name, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return Has(name, w); });
}

// Equal temperament: 0 gives 440 Hz, 12 gives 880 and -9 gives about 261.6, middle C.
float Note(int semitonesFromA4) { return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f); }

// ---- Kinds ----

// Four bars at a tempo picked from the name: bass, chords and a pentatonic tune, written into a
// ring so that the notes that ring past the end come back in at the start.
Buf Music(std::string_view name, Rng& rng) {
  // The disco tempo is fixed and takes no draw; other names use one here, before the key and the
  // chords are picked.
  const float bpm = Has(name, "disco") ? 124.f : rng.Range(96.f, 116.f);
  const float beat = 60.f / bpm;
  const int bars = 4;
  const float length = beat * 4.f * static_cast<float>(bars);
  // The last tune note can start half a beat before the end and lasts 0.6 of a beat, so it
  // overruns by a tenth of a beat, well inside these 2 s.
  Buf ring(Frames(length + 2.0), 0.f);  // room for tails, folded back below
  // Runs from -9 to -3, so the tonic lies between C4 and F sharp 4.
  const int key = rng.Pick(7) - 9;      // tonic, semitones from A4
  // Each row is four chords, one per bar, as semitones above the tonic; the first number of a
  // chord is also its bass note. A change in the number of bars needs rows of the same length.
  const std::array<std::array<int, 3>, 4> progressions[] = {
      {{{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}}},   // I V vi IV
      {{{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {0, 4, 7}}},     // I IV V I
      {{{9, 12, 16}, {5, 9, 12}, {0, 4, 7}, {7, 11, 14}}},   // vi IV I V
  };
  const auto& chords = progressions[rng.Pick(3)];
  const bool piano = Has(name, "piano");
  const int pentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};
  for (int bar = 0; bar < bars; ++bar) {
    const auto& chord = chords[static_cast<size_t>(bar)];
    const float barStart = static_cast<float>(bar) * 4.f * beat;
    for (int b = 0; b < 4; ++b) {
      // The bass plays the chord's root two octaves down on each beat. Both pitches are equal, so
      // there is no glide.
      Add(ring, Tone{barStart + static_cast<float>(b) * beat, beat * 0.9f, Note(key + chord[0] - 24),
                     Note(key + chord[0] - 24), 0.28f, Wave::Triangle, 0.01f, beat * 0.5f});
      if (!piano) {  // soft off-beat chord stabs
        for (int n : chord)
          Add(ring, Tone{barStart + (static_cast<float>(b) + 0.5f) * beat, beat * 0.45f, Note(key + n - 12),
                         Note(key + n - 12), 0.07f, Wave::Square, 0.01f, beat * 0.2f});
      }
    }
    for (int n : chord)  // a pad under the bar
      Add(ring, Tone{barStart, 4.f * beat, Note(key + n), Note(key + n), 0.05f, Wave::Sine, 0.2f, 0.f});
    // About three eighths in ten are rests. Each step of the scale fits the key, so the notes can
    // be picked at random without regard to the chord.
    for (int e = 0; e < 8; ++e) {  // the tune, on eighths, with rests
      if (rng.Unit() < 0.3f) continue;
      const int step = pentatonic[rng.Pick(8)];
      Add(ring, Tone{barStart + static_cast<float>(e) * beat * 0.5f, beat * 0.6f, Note(key + step + 12),
                     Note(key + step + 12), piano ? 0.22f : 0.16f, piano ? Wave::Triangle : Wave::Sine, 0.004f,
                     beat * 0.25f});
    }
  }
  Buf out(Frames(length), 0.f);
  // Folds the overrun onto the start. At 96 bpm the loop is 10 s, so a sample at 10.05 s is added
  // at 0.05 s and the clip repeats without cutting a note off.
  for (size_t i = 0; i < ring.size(); ++i) out[i % out.size()] += ring[i];
  return out;
}

// A steady sound that repeats without a seam: a hum whose partials fit the loop exactly, plus
// noise that is itself periodic and filtered twice round, so the filter has settled.
Buf Loop(std::string_view name, Rng& rng) {
  const float length = 2.f;
  const size_t n = Frames(length);
  Buf out(n, 0.f);
  // The loop lasts 2 s, so this rounds to the nearest half hertz: 103.3 Hz is 206.6 cycles, which
  // becomes 207 cycles or 103.5 Hz. A part cycle would leave a step at the seam.
  auto fit = [&](float hz) { return std::round(hz * length) / length; };  // whole cycles per loop
  float humHz = rng.Range(70.f, 140.f), humAmp = 0.25f, noiseAmp = 0.2f, noiseHz = rng.Range(800.f, 3000.f);
  float flutterHz = fit(rng.Range(4.f, 12.f)), flutter = 0.2f;
  if (HasAny(name, {"flame", "fire", "spray", "shower", "fry", "shock", "electric"})) {
    // An amplitude of 0 skips the hum altogether, so flames and sprays are noise alone, while the
    // electric names keep a faint 100 Hz buzz.
    humAmp = Has(name, "shock") || Has(name, "electric") ? 0.12f : 0.f;
    humHz = 100.f;
    noiseAmp = 0.45f;
    noiseHz = Has(name, "shower") ? 3500.f : rng.Range(1500.f, 5000.f);
    flutter = 0.35f;
  } else if (HasAny(name, {"siren", "alarm"})) {
    for (size_t i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / kRate;
      // On for the first half of each second. The siren therefore plays 875 Hz, then 700 Hz, twice
      // over in the 2 s loop.
      const float high = std::fmod(t, 1.f) < 0.5f ? 1.f : 0.f;
      out[i] += 0.4f * Osc(Wave::Square, fit(Has(name, "siren") ? 700.f : 950.f) * t * (1.f + 0.25f * high));
    }
    // The tone is already in `out`; zeroing both amplitudes keeps the shared hum and noise stages
    // from adding to it. The wobble at the end still applies.
    humAmp = noiseAmp = 0;
  } else if (Has(name, "snore")) {
    humHz = 60.f;
    humAmp = 0.3f;
    noiseAmp = 0.3f;
    noiseHz = 600.f;
    flutterHz = 0.5f;  // one breath per loop
    // Full depth lets the wobble fall to silence between breaths; the other loops just dip.
    flutter = 1.f;
  } else if (Has(name, "reel") || Has(name, "slot")) {
    humAmp = 0;
    noiseAmp = 0;
    // Spread over 2 s, 24 clicks make 12 a second and 30 make 15.
    const int clicks = Has(name, "slot") ? 24 : 30;
    for (int c = 0; c < clicks; ++c) {
      Buf click(Frames(0.02), 0.f);
      Add(click, Noise{0, 0.02f, 0.6f, 3000.f, 2500.f, 2.f, 0.001f, 0.004f}, rng);
      // Multiplies before dividing, so rounding doesn't build up, and the gap from the last click
      // back to the first matches the others.
      const size_t at = n * static_cast<size_t>(c) / static_cast<size_t>(clicks);
      for (size_t i = 0; i < click.size(); ++i) out[(at + i) % n] += click[i];
    }
  }
  for (size_t i = 0; i < n && humAmp > 0; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float h = fit(humHz);
    out[i] += humAmp * (0.6f * Osc(Wave::Saw, h * t) + 0.3f * std::sin(2.f * kPi * 2.f * h * t) +
                        0.2f * std::sin(2.f * kPi * 3.f * h * t));
  }
  // One loop of white noise is run through the filter twice and the second pass is kept. The
  // filter then enters the kept part in the state in which it leaves it, so the ends meet.
  if (noiseAmp > 0) {
    Buf white(n);
    for (float& w : white) w = rng.Noise();
    BandPass band(noiseHz, 0.8f);
    for (size_t i = 0; i < 2 * n; ++i) {
      const float y = band(white[i % n]);
      if (i >= n) out[i - n] += noiseAmp * y;
    }
  }
  for (size_t i = 0; i < n; ++i) {  // a periodic wobble, whole cycles per loop
    const float t = static_cast<float>(i) / kRate;
    // The gain moves between 1 - flutter and 1: a flutter of 0.2 keeps it from 0.8 to 1.
    out[i] *= 1.f - flutter * 0.5f * (1.f + std::sin(2.f * kPi * flutterHz * t));
  }
  return out;
}

Buf Footstep(std::string_view name, Rng& rng) {
  const bool walking = HasAny(name, {"walking", "walk_floor", "walk_outdoor"});
  const bool outdoor = HasAny(name, {"outdoor", "climb", "grass"});
  // A walking clip has steps at 0.01 s and 0.51 s in a 1 s buffer, so playing it back to back
  // keeps an even pace. Other names get one step.
  const int steps = walking ? 2 : 1;
  const float gap = walking ? 0.5f : 0.f;
  Buf out(Frames(walking ? 1.0 : 0.25), 0.f);
  for (int s = 0; s < steps; ++s) {
    const float at = static_cast<float>(s) * gap + 0.01f;
    // Drawn per step, so the two feet don't sound alike.
    const float pitch = rng.Range(0.85f, 1.15f);
    Add(out, Tone{at, 0.09f, 110.f * pitch, 60.f * pitch, 0.5f, Wave::Sine, 0.002f, 0.025f});  // the heel
    Add(out, Noise{at, 0.12f, outdoor ? 0.5f : 0.35f, outdoor ? 2500.f : 900.f, outdoor ? 1800.f : 500.f, 0.8f,
                   0.002f, outdoor ? 0.04f : 0.02f},
        rng);
  }
  return out;
}

Buf VoiceSound(std::string_view name, Rng& rng) {
  // Who speaks sets the pitch and the vowel.
  float pitch = 130.f;
  // Defaults for a speaker that the name doesn't identify. The chain below takes the first match,
  // so the order of its tests matters for names with more than one of the words.
  float f1 = 650.f, f2 = 1100.f;
  if (HasAny(name, {"baby"})) pitch = 420.f, f1 = 900.f, f2 = 1900.f;
  else if (HasAny(name, {"boy", "son"})) pitch = 290.f, f1 = 800.f, f2 = 1600.f;
  else if (HasAny(name, {"woman", "wife", "female", "mother", "granny", "Female", "Woman"})) pitch = 230.f, f1 = 750.f, f2 = 1400.f;
  else if (HasAny(name, {"monkey", "troll", "uiia"})) pitch = 520.f, f1 = 1000.f, f2 = 2200.f;
  else if (HasAny(name, {"gorilla", "hulk"})) pitch = 70.f, f1 = 500.f, f2 = 900.f;
  else if (HasAny(name, {"oldman", "granny", "grandpa"})) pitch = 115.f;
  // Shifts the pitch by up to 8% either way, so names with the same kind of speaker still differ.
  pitch *= rng.Range(0.92f, 1.08f);
  // Room for the longest gesture; each branch mixes into it and then trims the silence after its
  // last sound. What goes past 1.2 s is lost.
  Buf out(Frames(1.2), 0.f);
  if (HasAny(name, {"scream", "ahhhh", "jumpscare"})) {
    // With the default pitch of 130, before its random shift, this falls from 247 to 182 Hz.
    // Raised formants make it brighter than speech.
    Add(out, Voice{0, 0.9f, pitch * 1.9f, pitch * 1.4f, f1 * 1.2f, f2 * 1.3f, 0.7f, 0.2f, 7.f, 0.05f, 0.03f, 0.04f}, rng);
    out.resize(Frames(0.95));
  } else if (HasAny(name, {"cry"})) {
    for (int i = 0; i < 3; ++i)
      Add(out, Voice{static_cast<float>(i) * 0.35f, 0.32f, pitch * 1.5f, pitch * 1.1f, f1, f2, 0.5f, 0.15f, 9.f,
                     0.06f, 0.f, 0.04f},
          rng);
    out.resize(Frames(1.1));
  } else if (HasAny(name, {"angry", "rage", "roar", "Angry"})) {
    Add(out, Voice{0, 0.7f, pitch * 1.1f, pitch * 0.8f, f1 * 0.9f, f2 * 0.9f, 0.7f, 0.25f, 5.f, 0.02f, 0.12f, 0.05f}, rng);
    out.resize(Frames(0.75));
  } else if (HasAny(name, {"happy", "laugh", "cheer", "play", "spicy"})) {
    // Three or four short bursts; four give a clip of 0.88 s.
    const int syllables = 3 + rng.Pick(2);
    for (int i = 0; i < syllables; ++i)
      Add(out, Voice{static_cast<float>(i) * 0.17f, 0.14f, pitch * 1.35f, pitch * 1.2f, f1, f2 * 1.1f, 0.55f, 0.3f,
                     0.f, 0.f, 0.f, 0.01f},
          rng);
    out.resize(Frames(0.2 + 0.17 * syllables));
  } else if (HasAny(name, {"cough"})) {
    // A cough has no pitch, so it is made of noise bands around the first formant instead of a
    // Voice.
    for (int i = 0; i < 2; ++i)
      Add(out, Noise{static_cast<float>(i) * 0.25f, 0.18f, 0.8f, f1 * 1.3f, f1, 1.5f, 0.005f, 0.06f}, rng);
    out.resize(Frames(0.5));
  } else if (HasAny(name, {"sigh", "Sigh"})) {
    // Three quarters breath with a falling pitch, so it is heard as air more than as a tone.
    Add(out, Voice{0, 0.8f, pitch * 1.1f, pitch * 0.75f, f1, f2, 0.45f, 0.75f, 0.f, 0.f, 0.f, 0.15f}, rng);
    out.resize(Frames(0.85));
  } else if (HasAny(name, {"surprised", "huh", "spotted", "wakeup"})) {
    // The pitch climbs from 0.95 to 1.6 times the speaker's own, the rise of a question.
    Add(out, Voice{0, 0.35f, pitch * 0.95f, pitch * 1.6f, f1, f2 * 1.1f, 0.6f, 0.15f, 0.f, 0.f, 0.f, 0.02f}, rng);
    out.resize(Frames(0.4));
  } else if (HasAny(name, {"hurt", "damaged", "die", "Hit", "hit"})) {
    Add(out, Voice{0, 0.3f, pitch * 1.3f, pitch * 0.8f, f1 * 1.1f, f2, 0.7f, 0.2f, 0.f, 0.f, 0.05f, 0.01f}, rng);
    out.resize(Frames(0.35));
  } else {  // talking, asking, idle chatter, sleeping sighs: a little babble
    const int syllables = 3 + rng.Pick(4);
    float at = 0;
    for (int i = 0; i < syllables; ++i) {
      const float len = rng.Range(0.09f, 0.18f);
      const float p = pitch * rng.Range(0.9f, 1.25f);
      // Braces evaluate their values left to right, so these draws come in a fixed order; as plain
      // function arguments they could come in a different order on another compiler.
      Add(out, Voice{at, len, p, p * rng.Range(0.85f, 1.1f), f1 * rng.Range(0.7f, 1.3f), f2 * rng.Range(0.8f, 1.3f),
                     0.5f, 0.15f, 0.f, 0.f, 0.f, 0.015f},
          rng);
      at += len + rng.Range(0.02f, 0.07f);
    }
    // Six long syllables can take 6 * (0.18 + 0.07) = 1.5 s, more than the buffer holds. The min
    // stops the resize from growing the clip with silence in that case.
    out.resize(std::min(out.size(), Frames(at + 0.05f)));
  }
  return out;
}

Buf Animal(std::string_view name, Rng& rng) {
  Buf out(Frames(0.8), 0.f);
  if (HasAny(name, {"dog", "Dog"})) {
    // The count also sets the trimmed length below: one bark gives 0.25 s, three give 0.65 s.
    const int barks = Has(name, "happy") ? 3 : Has(name, "Hit") ? 1 : 2;
    for (int i = 0; i < barks; ++i)
      Add(out, Voice{static_cast<float>(i) * 0.2f, 0.12f, rng.Range(300.f, 360.f), 220.f, 800.f, 1700.f, 0.7f, 0.35f,
                     0.f, 0.f, 0.1f, 0.005f},
          rng);
    out.resize(Frames(0.2 * barks + 0.05));
  } else if (HasAny(name, {"cat", "Cat", "popcat", "meow"})) {
    // A "Hit" cat slides up from 550 to 900 Hz, a yelp; other cats fall to 420 Hz.
    Add(out, Voice{0, 0.45f, 550.f, Has(name, "Hit") ? 900.f : 420.f, 900.f, 2400.f, 0.5f, 0.1f, 6.f, 0.03f, 0.f, 0.04f},
        rng);
    out.resize(Frames(0.5));
  } else if (HasAny(name, {"pig"})) {
    for (int i = 0; i < 2; ++i)
      Add(out, Voice{static_cast<float>(i) * 0.22f, 0.16f, 160.f, 120.f, 500.f, 1000.f, 0.7f, 0.4f, 0.f, 0.f, 0.2f,
                     0.01f},
          rng);
    out.resize(Frames(0.45));
  } else {  // birds and the parrot: bright chirps
    // Two to four chirps, each with its own pitch and its own rise or fall. Four end by 0.45 s,
    // inside the buffer.
    const int chirps = 2 + rng.Pick(3);
    for (int i = 0; i < chirps; ++i) {
      const float f = rng.Range(1800.f, 3200.f);
      Add(out, Tone{static_cast<float>(i) * 0.12f, 0.09f, f, f * rng.Range(0.7f, 1.4f), 0.35f, Wave::Triangle,
                    0.005f, 0.04f, 30.f, 0.05f});
    }
    out.resize(Frames(0.12 * chirps + 0.1));
  }
  return out;
}

Buf Jingle(std::string_view name, Rng& rng) {
  // With the 3 added below, the first note lies 1 to 5 semitones above A4.
  const int root = rng.Pick(5) - 2;
  const bool big = HasAny(name, {"level_up", "win", "success", "complete", "cheer", "confetti", "reward"});
  // A major arpeggio. The small jingle stops after the first three notes, the big one goes on to
  // the octave and the third above it.
  const int steps[] = {0, 4, 7, 12, 16};
  const int count = big ? 5 : 3;
  // Notes start 0.1 s apart, so five of them end at 0.9 s, and this length of 1.2 s holds them
  // all.
  Buf out(Frames(0.12 * count + 0.6), 0.f);
  for (int i = 0; i < count; ++i) {
    const float f = Note(root + steps[i] + 3);
    Add(out, Tone{static_cast<float>(i) * 0.1f, 0.5f, f, f, 0.3f, Wave::Triangle, 0.004f, 0.15f});
    Add(out, Tone{static_cast<float>(i) * 0.1f, 0.4f, f * 2.f, f * 2.f, 0.08f, Wave::Sine, 0.004f, 0.1f});
  }
  // Comes after the tune, so its draws can't alter the notes. The latest sparkle ends at 0.62 s,
  // within even the short jingle.
  if (HasAny(name, {"sparkle", "Sparkle", "healing", "clean", "confetti"}))
    for (int i = 0; i < 8; ++i) {
      const float f = rng.Range(2500.f, 5000.f);
      Add(out, Tone{rng.Range(0.f, 0.5f), 0.12f, f, f, 0.06f, Wave::Sine, 0.002f, 0.04f});
    }
  return out;
}

Buf Failure(std::string_view, Rng& rng) {
  const int root = rng.Pick(4) - 5;
  Buf out(Frames(0.9), 0.f);
  // A minor triad played downwards; the last note also sags by about a semitone (the factor 0.94).
  const int steps[] = {7, 3, 0};
  for (int i = 0; i < 3; ++i) {
    const float f = Note(root + steps[i]);
    Add(out, Tone{static_cast<float>(i) * 0.22f, 0.3f, f, f * (i == 2 ? 0.94f : 1.f), 0.3f, Wave::Square, 0.005f,
                  0.2f});
  }
  return out;
}

Buf Blip(std::string_view name, Rng& rng) {
  Buf out(Frames(0.15), 0.f);
  if (HasAny(name, {"writing", "reading", "scribble", "eraser"})) {
    // The strokes run to 0.53 s, so the 0.15 s buffer is replaced first; otherwise Add would drop
    // all but the first two.
    out.assign(Frames(0.6), 0.f);
    for (int i = 0; i < 5; ++i)
      Add(out, Noise{static_cast<float>(i) * 0.11f, 0.09f, 0.35f, rng.Range(3000.f, 5000.f), 2500.f, 1.5f, 0.01f,
                     0.03f},
          rng);
    return out;
  }
  const float f = rng.Range(600.f, 1400.f);
  const bool pop = HasAny(name, {"pop", "Pop", "bubble"});
  // A pop sweeps to three times its starting pitch, for example 600 to 1800 Hz when f is 1000; a
  // plain blip stays level.
  Add(out, Tone{0, 0.1f, pop ? f * 0.6f : f, pop ? f * 1.8f : f, 0.45f, Wave::Sine, 0.002f, 0.03f});
  // Adds a square wave a fifth above, for a harsher, more electronic blip.
  if (HasAny(name, {"beep", "error", "keylock", "tictactoe-X"}))
    Add(out, Tone{0, 0.12f, f * 1.5f, f * 1.5f, 0.15f, Wave::Square, 0.002f, 0.05f});
  return out;
}

Buf Boom(std::string_view name, Rng& rng) {
  const bool big = HasAny(name, {"Explosion", "explosion", "explode", "jumpscare"});
  const float length = big ? 1.2f : 0.45f;
  Buf out(Frames(length), 0.f);
  // A sinking sine gives the weight and the noise below gives the blast. Big booms start at a
  // fixed 90 Hz, so they take no draw here.
  Add(out, Tone{0, length, big ? 90.f : rng.Range(90.f, 160.f), 35.f, big ? 0.7f : 0.6f, Wave::Sine, 0.002f,
                big ? 0.35f : 0.1f});
  Add(out, Noise{0, length, big ? 0.7f : 0.4f, big ? 1200.f : 800.f, 150.f, 0.6f, 0.002f, big ? 0.3f : 0.08f}, rng);
  if (HasAny(name, {"pop", "crack", "break", "ice"}))
    Add(out, Noise{0, 0.08f, 0.5f, 4000.f, 3000.f, 1.2f, 0.001f, 0.02f}, rng);
  return out;
}

Buf Shot(std::string_view name, Rng& rng) {
  // The families are tested in turn and each returns its own clip, so the gunshot at the end is
  // what remains for other names.
  if (HasAny(name, {"laser", "Alien", "Scifi", "snow_shot"})) {
    Buf out(Frames(0.35), 0.f);
    const float f = rng.Range(1200.f, 2000.f);
    // Falls to a quarter of its pitch, two octaves, within 0.3 s.
    Add(out, Tone{0, 0.3f, f, f * 0.25f, 0.4f, Wave::Square, 0.002f, 0.12f});
    return out;
  }
  if (HasAny(name, {"Firework_Shoot", "girandola"})) {
    Buf out(Frames(0.9), 0.f);
    // A narrow band sweeping upwards, with no decay, makes the hiss of a climbing rocket; the tone
    // below rises along with it.
    Add(out, Noise{0, 0.85f, 0.3f, 1500.f, 5000.f, 4.f, 0.05f, 0.f}, rng);
    Add(out, Tone{0, 0.85f, 900.f, 2200.f, 0.12f, Wave::Sine, 0.05f, 0.f});
    return out;
  }
  const bool bow = Has(name, "bow");
  Buf out(Frames(bow ? 0.3 : 0.5), 0.f);
  if (bow) {
    Add(out, Tone{0, 0.25f, 220.f, 180.f, 0.4f, Wave::Triangle, 0.001f, 0.06f});
    Add(out, Noise{0.01f, 0.2f, 0.25f, 1500.f, 3500.f, 1.5f, 0.02f, 0.05f}, rng);
    return out;
  }
  // A distant shot has a longer decay, 0.15 s against 0.06, like an echo that hangs in the air.
  Add(out, Noise{0, 0.45f, 0.9f, rng.Range(1500.f, 2500.f), 300.f, 0.5f, 0.001f, Has(name, "Distance") ? 0.15f : 0.06f},
      rng);
  Add(out, Tone{0, 0.2f, 150.f, 50.f, 0.5f, Wave::Sine, 0.001f, 0.05f});
  return out;
}

Buf Hit(std::string_view name, Rng& rng) {
  Buf out(Frames(0.4), 0.f);
  if (HasAny(name, {"Glass", "glass", "ice", "iced"})) {  // bright, ringing shards
    Add(out, Noise{0, 0.08f, 0.6f, 5000.f, 4000.f, 1.f, 0.001f, 0.03f}, rng);
    for (int i = 0; i < 6; ++i) {
      const float f = rng.Range(2500.f, 6000.f);
      // The latest shard starts at 0.15 s and rings for 0.25 s, which just fits the 0.4 s buffer.
      Add(out, Tone{rng.Range(0.f, 0.15f), 0.25f, f, f, 0.12f, Wave::Sine, 0.001f, 0.08f});
    }
    return out;
  }
  if (HasAny(name, {"knife", "saw", "trap", "snap", "camera"})) {  // metal and springs
    const float f = rng.Range(1500.f, 3000.f);
    Add(out, Noise{0, 0.05f, 0.5f, 6000.f, 3000.f, 1.f, 0.001f, 0.015f}, rng);
    Add(out, Tone{0, 0.3f, f, f * 0.98f, 0.2f, Wave::Triangle, 0.001f, 0.07f});
    return out;
  }
  // Soft blows get a lower body and duller noise that dies sooner; hard ones are higher and
  // brighter.
  const bool soft = HasAny(name, {"slap", "punch", "Hit", "ball", "bat"});
  const float body = rng.Range(soft ? 140.f : 200.f, soft ? 220.f : 420.f);
  Add(out, Tone{0, 0.18f, body, body * 0.5f, 0.55f, Wave::Sine, 0.001f, 0.04f});
  Add(out, Noise{0, 0.15f, 0.55f, soft ? 1200.f : 2500.f, 600.f, 0.8f, 0.001f, soft ? 0.03f : 0.05f}, rng);
  if (HasAny(name, {"rake", "smash", "wood", "rock", "bone"}))
    Add(out, Noise{0.02f, 0.2f, 0.3f, 700.f, 400.f, 3.f, 0.002f, 0.07f}, rng);
  return out;
}

Buf Whoosh(std::string_view name, Rng& rng) {
  if (Has(name, "fart")) {
    Buf out(Frames(0.6), 0.f);
    // A rough, breathy Voice at a very low pitch, with formants far below those of speech.
    Add(out, Voice{0, 0.55f, 90.f, 70.f, 300.f, 600.f, 0.8f, 0.4f, 12.f, 0.1f, 0.3f, 0.02f}, rng);
    return out;
  }
  if (HasAny(name, {"spring", "srping", "bounce", "jump", "Jump"})) {
    Buf out(Frames(0.4), 0.f);
    Add(out, Tone{0, 0.35f, 200.f, 800.f, 0.4f, Wave::Sine, 0.005f, 0.15f, 18.f, 0.08f});
    return out;
  }
  const float length = rng.Range(0.3f, 0.5f);
  Buf out(Frames(length), 0.f);
  const bool down = HasAny(name, {"slip", "fall", "banana"});
  // The attack takes 40% of the length, so the sound swells and fades like something passing.
  // Falls and slips sweep the band down, other names up.
  Add(out, Noise{0, length, 0.6f, down ? 2500.f : 500.f, down ? 400.f : 2500.f, 2.f, length * 0.4f, length * 0.3f},
      rng);
  return out;
}

Buf Water(std::string_view name, Rng& rng) {
  // Long sounds are held streams with many bubbles; the rest are a single splash that dies away.
  const bool long_ = HasAny(name, {"pour", "flush", "watering", "pee", "drown", "swim", "squeeze"});
  const float length = long_ ? 1.2f : 0.45f;
  Buf out(Frames(length), 0.f);
  Add(out, Noise{0, length, long_ ? 0.35f : 0.5f, 1200.f, long_ ? 900.f : 400.f, 0.7f, long_ ? 0.1f : 0.002f,
                 long_ ? 0.f : 0.12f},
      rng);
  const int bubbles = long_ ? 14 : 4;
  for (int i = 0; i < bubbles; ++i) {
    const float f = rng.Range(400.f, 1200.f);
    // A bubble lasts 0.06 s and starts at least 0.08 s before the end, so none is cut off. Its
    // pitch rises by 1.8 times.
    Add(out, Tone{rng.Range(0.f, length - 0.08f), 0.06f, f, f * 1.8f, 0.18f, Wave::Sine, 0.002f, 0.02f});
  }
  return out;
}

Buf Eat(std::string_view name, Rng& rng) {
  Buf out(Frames(0.5), 0.f);
  const int bites = HasAny(name, {"Swallow", "drink"}) ? 1 : 3;
  for (int i = 0; i < bites; ++i)
    Add(out, Noise{static_cast<float>(i) * 0.14f, 0.1f, 0.5f, rng.Range(1500.f, 3500.f), 900.f, 1.5f, 0.002f, 0.03f},
        rng);
  // One bite means a swallow or a drink, which gets a falling gulp on top of the noise.
  if (bites == 1) Add(out, Tone{0.05f, 0.25f, 300.f, 120.f, 0.4f, Wave::Sine, 0.01f, 0.08f});
  return out;
}

// Doors, buttons on machines, robots, cameras and the rest: a short mechanical gesture.
Buf Gadget(std::string_view name, Rng& rng) {
  Buf out(Frames(0.6), 0.f);
  if (HasAny(name, {"robot", "rc_car", "remote"})) {
    const float f = rng.Range(300.f, 700.f);
    Add(out, Tone{0, 0.4f, f, f * rng.Range(0.6f, 1.6f), 0.3f, Wave::Square, 0.01f, 0.f, 20.f, 0.03f});
    out.resize(Frames(0.45));
    return out;
  }
  if (HasAny(name, {"door"})) {
    Add(out, Voice{0, 0.35f, 180.f, 260.f, 1200.f, 2500.f, 0.25f, 0.5f, 0.f, 0.f, 0.3f, 0.05f}, rng);  // the creak
    // The latch or thud comes at 0.4 s, after the creak has ended at 0.35 s.
    Add(out, Tone{0.4f, 0.15f, 120.f, 70.f, 0.5f, Wave::Sine, 0.001f, 0.04f});
    return out;
  }
  if (HasAny(name, {"dig", "soil", "powder", "poop", "drop", "pickup", "piece", "placed"})) {
    Add(out, Noise{0, 0.25f, 0.5f, rng.Range(500.f, 1500.f), 300.f, 0.9f, 0.005f, 0.07f}, rng);
    Add(out, Tone{0, 0.15f, 140.f, 80.f, 0.35f, Wave::Sine, 0.002f, 0.04f});
    out.resize(Frames(0.35));
    return out;
  }
  // Two tones a step apart, pitched from the name.
  const float f = rng.Range(300.f, 900.f);
  Add(out, Tone{0, 0.15f, f, f, 0.3f, Wave::Triangle, 0.003f, 0.05f});
  // Starts about a major third above the first tone (1.26 times) and sags slightly; it overlaps
  // the first by 30 ms.
  Add(out, Tone{0.12f, 0.25f, f * 1.26f, f * 1.2f, 0.3f, Wave::Triangle, 0.003f, 0.08f});
  out.resize(Frames(0.4));
  return out;
}

}  // namespace

// Seeds each clip, and main takes the Ogg serial from its low 31 bits, so any change here alters
// the generated sounds. Reading the characters as unsigned keeps the result the same where plain
// char is signed.
uint64_t HashName(std::string_view name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

Kind KindOf(std::string_view n) {
  // First match wins, so the more particular words come first.
  if (HasAny(n, {"bgm", "piano_song", "disco"})) return Kind::Music;
  // Placed ahead of the loops so that "siren_stop" becomes a short Gadget sound and not a Loop.
  if (HasAny(n, {"grab", "_stop"})) return Kind::Gadget;
  if (HasAny(n, {"loop", "snore", "lawn_mower", "slot_running", "siren", "alarm", "water_shower", "fish_reeling",
                 "fishing_reel", "egg_fry", "shock", "jetpack"}))
    return Kind::Loop;
  // Part words are used on purpose where they help: "parkle" matches both "Sparkle" and "sparkle".
  if (HasAny(n, {"step_complete", "reward", "success", "complete", "cash", "level_up", "cheer", "win", "Score",
                 "confetti", "parkle", "healing", "showItem", "PopupReward", "lucky_spin", "slot_reward", "popup_show",
                 "bubble_show", "message", "clean", "cooldown"}))
    return Kind::Jingle;
  if (HasAny(n, {"fail", "error", "plant_killed"})) return Kind::Failure;
  // Must stay above Whoosh and Blip: "balloon_pop" would otherwise match "balloon" there and come
  // out as a whoosh.
  if (HasAny(n, {"Firework_Explosion", "explo", "jumpscare", "slam", "ground-impact", "fall", "placed_heavy",
                 "balloon_pop", "bone_break", "drop_wood"}))
    return Kind::Boom;
  // The exclusion lets animals past: "dog_angry" matches "angry" but is left for the Animal test
  // below.
  if (HasAny(n, {"scream", "cry", "rage", "angry", "Angry", "roar", "request", "wakeup", "laugh", "cough", "sigh",
                 "Sigh", "surprised", "hurt", "damaged", "Talking", "huh", "ahhhh", "uiia", "thug", "gorilla",
                 "troll", "idle", "baby_play", "happy", "spicy", "son_sleep", "Man_Hit", "Woman_hit", "Stand"}) &&
      !HasAny(n, {"dog", "cat_"}))
    return Kind::Voice;
  if (HasAny(n, {"dog", "Dog", "cat", "Cat", "parrot", "bird", "pig"})) return Kind::Animal;
  if (HasAny(n, {"walk", "Step", "climb"})) return Kind::Footstep;
  if (HasAny(n, {"shot", "Shot", "gun", "Gun", "pistol", "laser", "bow_", "Fire", "Firework_Shoot", "girandola"}))
    return Kind::Shot;
  if (HasAny(n, {"hit", "Hit", "impact", "punch", "slap", "smash", "break", "Glass", "dart", "knife", "saw",
                 "trap", "bat", "crack", "iced", "camera", "snap", "pool_ball"}))
    return Kind::Hit;
  if (HasAny(n, {"woosh", "whoosh", "throw", "swing", "jump", "spring", "srping", "slip", "banana", "fart",
                 "balloon", "bounce"}))
    return Kind::Whoosh;
  if (HasAny(n, {"water", "pour", "drink", "splash", "swim", "drown", "bubble", "pee", "flush", "squeeze",
                 "sauce", "Spray"}))
    return Kind::Water;
  if (HasAny(n, {"eat", "Eat", "bite", "coffee"})) return Kind::Eat;
  if (HasAny(n, {"button", "tap", "pop", "Pop", "press", "btn", "tictactoe", "beep", "piece_next", "scribble",
                 "eraser", "writing", "reading", "keylock"}))
    return Kind::Blip;
  // Names that match nothing still get a sound, so each name has a clip.
  return Kind::Gadget;
}

std::string_view KindName(Kind kind) {
  // Indexed by the enum's value, so the order must follow that of Kind; a new kind needs its name
  // in the same place.
  static constexpr std::string_view kNames[] = {"music", "loop", "footstep", "voice",  "animal",
                                                "jingle", "failure", "blip", "boom", "shot",
                                                "hit",   "whoosh", "water",  "eat",   "gadget"};
  return kNames[static_cast<size_t>(kind)];
}

Sound Synthesise(std::string_view name) {
  Rng rng(HashName(name));
  const Kind kind = KindOf(name);
  Buf samples;
  // This value stands for the kinds that set none of their own: Animal, Whoosh, Eat and Gadget.
  float peak = 0.6f;  // loudness by kind: interface sounds sit under the world's
  switch (kind) {
    case Kind::Music: samples = Music(name, rng), peak = 0.5f; break;
    case Kind::Loop: samples = Loop(name, rng), peak = 0.45f; break;
    case Kind::Footstep: samples = Footstep(name, rng), peak = 0.5f; break;
    case Kind::Voice: samples = VoiceSound(name, rng), peak = 0.7f; break;
    case Kind::Animal: samples = Animal(name, rng); break;
    case Kind::Jingle: samples = Jingle(name, rng), peak = 0.5f; break;
    case Kind::Failure: samples = Failure(name, rng), peak = 0.5f; break;
    case Kind::Blip: samples = Blip(name, rng), peak = 0.4f; break;
    case Kind::Boom: samples = Boom(name, rng), peak = 0.8f; break;
    case Kind::Shot: samples = Shot(name, rng), peak = 0.7f; break;
    case Kind::Hit: samples = Hit(name, rng), peak = 0.7f; break;
    case Kind::Whoosh: samples = Whoosh(name, rng); break;
    case Kind::Water: samples = Water(name, rng), peak = 0.5f; break;
    case Kind::Eat: samples = Eat(name, rng); break;
    case Kind::Gadget: samples = Gadget(name, rng); break;
  }
  // The builders mix layers without watching the level, so the sum may pass 1. Scaling by the
  // loudest sample settles that: a maximum of 1.4 with a peak of 0.7 halves the clip.
  float max = 0;
  for (float s : samples) max = std::max(max, std::abs(s));
  // A silent or empty buffer is left as it is, which avoids dividing by zero.
  if (max > 0)
    for (float& s : samples) s *= peak / max;
  // The last value is true for just the two kinds whose builders make the end run into the start.
  return Sound{kind, std::move(samples), kind == Kind::Music || kind == Kind::Loop};
}

}  // namespace soundgen
