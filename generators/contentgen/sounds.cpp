// The sounds, synthesised: short interface sounds, a brushing loop, a cheer, an arpeggio, the calm
// music loop and the voice-over chimes. All mono at kSampleRate, deterministic (noise comes from
// the generator's own random source).
#include <cmath>
#include <string>
#include <vector>

#include "random.h"
#include "recipe.h"

namespace lip::content {

namespace {

constexpr const char* kSoundVersion = "sound-1/";
constexpr double kRate = kSampleRate;

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Sound Silence(double seconds) { return Sound(static_cast<size_t>(seconds * kRate), 0.0f); }

// Adds `value(t)` for `seconds` from `start`; with `wrap` what runs past the end continues at the
// start, so loops stay seamless.
template <typename F>
void AddTone(Sound& s, double start, double seconds, bool wrap, F value) {
  const size_t n = static_cast<size_t>(seconds * kRate);
  const size_t first = static_cast<size_t>(start * kRate);
  for (size_t i = 0; i < n; ++i) {
    size_t at = first + i;
    if (at >= s.size()) {
      if (!wrap) break;
      at %= s.size();
    }
    s[at] += static_cast<float>(value(i / kRate));
  }
}

// A bell-like tone: a few harmonics, each decaying faster than the fundamental.
void AddBell(Sound& s, double hz, double start, double seconds, double amp, double decay, bool wrap = false) {
  const double harmonics[][2] = {{1, 1.0}, {2, 0.35}, {3, 0.12}, {4.2, 0.05}};
  AddTone(s, start, seconds, wrap, [&](double t) {
    const double attack = std::min(1.0, t / 0.006);
    double v = 0;
    for (const auto& h : harmonics)
      v += h[1] * std::sin(2 * M_PI * hz * h[0] * t) * std::exp(-t * decay * h[0]);
    return amp * attack * v;
  });
}

// A soft pad tone: slow attack and release, sine with a touch of the octave, slight detune.
void AddPad(Sound& s, double hz, double start, double seconds, double amp, bool wrap) {
  AddTone(s, start, seconds, wrap, [&](double t) {
    const double env = std::min(1.0, t / 0.8) * std::min(1.0, (seconds - t) / 1.2);
    const double v = std::sin(2 * M_PI * hz * t) + 0.5 * std::sin(2 * M_PI * hz * 1.003 * t) +
                     0.15 * std::sin(2 * M_PI * hz * 2 * t);
    return amp * std::max(0.0, env) * v / 1.65;
  });
}

void Normalise(Sound& s, double peak) {
  double m = 0;
  for (float v : s) m = std::max(m, static_cast<double>(std::abs(v)));
  if (m <= 0) return;
  for (float& v : s) v = static_cast<float>(v * peak / m);
}

// One-pole low-pass and high-pass over a buffer, in place.
void LowPass(Sound& s, double hz) {
  const double a = 1 - std::exp(-2 * M_PI * hz / kRate);
  double y = 0;
  for (float& v : s) v = static_cast<float>(y += a * (v - y));
}
void HighPass(Sound& s, double hz) {
  const double a = std::exp(-2 * M_PI * hz / kRate);
  double prev_x = 0, y = 0;
  for (float& v : s) {
    y = a * (y + v - prev_x);
    prev_x = v;
    v = static_cast<float>(y);
  }
}

Sound Noise(double seconds, const std::string& seed) {
  Sound s = Silence(seconds);
  Random rng(seed);
  for (float& v : s) v = static_cast<float>(rng.Range(-1, 1));
  return s;
}

Sound Click() {
  Sound s = Silence(0.07);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    const double hz = 1900 - 9000 * t;
    s[i] = static_cast<float>(std::sin(2 * M_PI * hz * t) * std::exp(-t * 70));
  }
  Sound tick = Noise(0.07, "click");
  HighPass(tick, 3000);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] += static_cast<float>(tick[i] * 0.5 * std::exp(-(i / kRate) * 400));
  Normalise(s, 0.8);
  return s;
}

Sound Locked() {
  // Two low, dull knocks: the door stays shut.
  Sound s = Silence(0.26);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    double v = 0;
    for (double start : {0.0, 0.12}) {
      const double u = t - start;
      if (u < 0) continue;
      v += (std::sin(2 * M_PI * 180 * u) + 0.4 * std::sin(2 * M_PI * 270 * u)) * std::exp(-u * 38);
    }
    s[i] = static_cast<float>(v);
  }
  Normalise(s, 0.7);
  return s;
}

Sound BrushLoop() {
  // Two strokes a second of band-limited noise; the loop's ends are cross-faded so it repeats
  // without a click.
  const double seconds = 1.0, fade = 0.1;
  Sound n = Noise(seconds + fade, "brush");
  HighPass(n, 1500);
  LowPass(n, 5000);
  Sound s = Silence(seconds);
  const size_t len = s.size(), fade_n = static_cast<size_t>(fade * kRate);
  for (size_t i = 0; i < len; ++i) {
    double v = n[i];
    if (i < fade_n) {
      const double k = static_cast<double>(i) / fade_n;
      v = n[i] * k + n[i + len] * (1 - k);
    }
    const double t = i / kRate;
    const double stroke = 0.55 + 0.45 * std::sin(2 * M_PI * 2 * t - M_PI / 2);
    s[i] = static_cast<float>(v * stroke);
  }
  Normalise(s, 0.35);
  return s;
}

Sound Sparkle() {
  Sound s = Silence(0.9);
  Random rng("sparkle");
  for (int i = 0; i < 9; ++i) {
    AddBell(s, NoteHz(84 + rng.Below(4) * 3 + (i % 3) * 4), i * 0.055, 0.5, 0.3, 9);
  }
  Normalise(s, 0.6);
  return s;
}

Sound CoinSound() {
  Sound s = Silence(0.45);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    const double hz = t < 0.08 ? NoteHz(83) : NoteHz(88);
    const double tt = t < 0.08 ? t : t - 0.08;
    const double env = std::exp(-tt * (t < 0.08 ? 10 : 7));
    // A softened square: odd harmonics only.
    double v = 0;
    for (int h = 1; h <= 7; h += 2) v += std::sin(2 * M_PI * hz * h * t) / h;
    s[i] = static_cast<float>(v * env);
  }
  Normalise(s, 0.55);
  return s;
}

Sound Cheer() {
  const double seconds = 2.2;
  Sound crowd = Noise(seconds, "cheer/crowd");
  HighPass(crowd, 400);
  LowPass(crowd, 2500);
  Sound s = Silence(seconds);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    const double env = std::min(1.0, t / 0.25) * std::exp(-std::max(0.0, t - 0.6) * 1.8);
    s[i] = static_cast<float>(crowd[i] * env * 0.6);
  }
  // Voices: rising "woo" glides with vibrato.
  Random rng("cheer/voices");
  for (int v = 0; v < 10; ++v) {
    const double start = rng.Range(0.0, 0.4), len = rng.Range(0.7, 1.3), base = rng.Range(320, 720);
    const double vib = rng.Range(5, 7);
    for (size_t i = 0; i < static_cast<size_t>(len * kRate); ++i) {
      const size_t at = static_cast<size_t>(start * kRate) + i;
      if (at >= s.size()) break;
      const double t = i / kRate;
      const double hz =
          base * (1 + 0.25 * std::min(1.0, t / 0.3)) * (1 + 0.02 * std::sin(2 * M_PI * vib * t));
      const double env = std::sin(M_PI * t / len);
      const double phase = 2 * M_PI * hz * t;
      s[at] += static_cast<float>(0.08 * env * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
    }
  }
  // Claps: short bursts of bright noise.
  Sound clap = Noise(seconds, "cheer/claps");
  HighPass(clap, 1200);
  for (int c = 0; c < 26; ++c) {
    const size_t at = static_cast<size_t>(rng.Range(0.05, 1.6) * kRate);
    for (size_t i = 0; i < static_cast<size_t>(0.03 * kRate) && at + i < s.size(); ++i) {
      s[at + i] += static_cast<float>(clap[at + i] * 0.5 * std::exp(-(i / kRate) * 150));
    }
  }
  Normalise(s, 0.7);
  return s;
}

Sound LevelComplete() {
  Sound s = Silence(1.8);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) AddBell(s, NoteHz(notes[i]), i * 0.11, 1.2, 0.35, 3.5);
  for (int n : {72, 76, 79, 84, 88}) AddBell(s, NoteHz(n), 0.5, 1.3, 0.2, 2.2);
  Normalise(s, 0.7);
  return s;
}

Sound CalmMusic() {
  // Eight bars of 3 s (80 beats a minute): Cmaj7, Am7, Fmaj7, G6, twice. Pads, a gentle bass and
  // an arpeggio of bell tones in eighths; tails wrap to the start so the loop has no seam.
  const double bar = 3.0, eighth = bar / 8;
  Sound s = Silence(bar * 8);
  const int chords[4][4] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 64}};
  const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
  for (int b = 0; b < 8; ++b) {
    const int* chord = chords[b % 4];
    for (int k = 0; k < 4; ++k) AddPad(s, NoteHz(chord[k]), b * bar, bar + 0.8, 0.07, true);
    AddPad(s, NoteHz(chord[0] - 24), b * bar, bar + 0.6, 0.12, true);
    for (int e = 0; e < 8; ++e) {
      const int note = chord[pattern[e]] + 12 + ((b % 2 == 1 && e == 7) ? 2 : 0);
      AddBell(s, NoteHz(note), b * bar + e * eighth, 1.4, e % 2 == 0 ? 0.09 : 0.06, 3.0, true);
    }
  }
  Normalise(s, 0.5);
  return s;
}

Sound Chime(int k) {
  Sound s = Silence(1.1);
  switch (k) {
    case 1:  // ding-dong
      AddBell(s, NoteHz(79), 0.0, 1.0, 0.4, 3);
      AddBell(s, NoteHz(72), 0.22, 0.9, 0.4, 3);
      break;
    case 2:  // rising triad
      for (int i = 0; i < 3; ++i) AddBell(s, NoteHz(72 + i * 4 - (i == 2)), i * 0.09, 0.9, 0.35, 4);
      break;
    case 3:  // a bright flourish
      for (int i = 0; i < 5; ++i) AddBell(s, NoteHz(84 + (i % 2) * 7 - i), i * 0.06, 0.8, 0.25, 5);
      break;
    default:  // "well done": up a fourth and back
      AddBell(s, NoteHz(74), 0.0, 0.9, 0.35, 3.5);
      AddBell(s, NoteHz(79), 0.14, 0.9, 0.35, 3.5);
      AddBell(s, NoteHz(86), 0.28, 0.9, 0.3, 3.5);
      break;
  }
  Normalise(s, 0.65);
  return s;
}

}  // namespace

std::vector<Recipe> SoundRecipes() {
  const std::string v = kSoundVersion;
  std::vector<Recipe> out;
  out.push_back(SoundRecipe("music/calm", v + "calm", CalmMusic));
  out.push_back(SoundRecipe("Common Click", v + "click", Click));
  out.push_back(SoundRecipe("sfx/brush", v + "brush", BrushLoop));
  out.push_back(SoundRecipe("sfx/locked", v + "locked", Locked));
  out.push_back(SoundRecipe("sfx/sparkle", v + "sparkle", Sparkle));
  out.push_back(SoundRecipe("sfx/coin", v + "coin", CoinSound));
  out.push_back(SoundRecipe("sfx/cheer", v + "cheer", Cheer));
  out.push_back(SoundRecipe("sfx/level_complete", v + "level-complete", LevelComplete));
  for (int k = 1; k <= 4; ++k) {
    out.push_back(SoundRecipe("vo/chime" + std::to_string(k), v + "chime" + std::to_string(k),
                              [k] { return Chime(k); }));
  }
  return out;
}

}  // namespace lip::content
