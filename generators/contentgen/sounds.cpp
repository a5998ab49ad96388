// The sounds, synthesised: short interface sounds shaped by envelopes and filters in a little room,
// the brushing loops, a cheer, the right and wrong colour, a layer's end, the three music loops
// and the voice-over chimes. All mono at kSampleRate, deterministic (noise comes from
// the generator's own random source).
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "random.h"
#include "recipe.h"

namespace lip::content {

namespace {

constexpr const char* kSoundVersion = "sound-4/";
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
    // A quick strike, and a release over its last 80 ms so no note stops dead.
    const double attack = std::min(1.0, t / 0.006) * std::min(1.0, (seconds - t) / 0.08);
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

// A two-pole filter (the usual audio cookbook forms), run over a buffer in place.
enum class Band { kLow, kHigh, kPass };
void Filter(Sound& s, Band band, double hz, double q) {
  const double w = 2 * M_PI * std::min(hz, kRate * 0.45) / kRate, alpha = std::sin(w) / (2 * q),
               c = std::cos(w);
  double b0, b1, b2;
  switch (band) {
    case Band::kLow: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
    case Band::kHigh: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
    default: b0 = alpha, b1 = 0, b2 = -alpha; break;
  }
  const double a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (float& v : s) {
    const double y = (b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
    x2 = x1, x1 = v, y2 = y1, y1 = y;
    v = static_cast<float>(y);
  }
}
void LowPass(Sound& s, double hz) { Filter(s, Band::kLow, hz, 0.707); }
void HighPass(Sound& s, double hz) { Filter(s, Band::kHigh, hz, 0.707); }

Sound Noise(double seconds, const std::string& seed) {
  Sound s = Silence(seconds);
  Random rng(seed);
  for (float& v : s) v = static_cast<float>(rng.Range(-1, 1));
  return s;
}

// Every sound that plays once ends in silence: its last `seconds` fade out along a quarter sine.
void FadeEnd(Sound& s, double seconds) {
  const size_t n = std::min(s.size(), static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(std::sin(M_PI / 2 * i / n));
}

// A little room: four damped feedback echoes and two diffusers, mixed under the dry sound. The
// buffer grows by `tail` seconds for the room to ring out, unless `wrap` (a loop), where the room
// runs over the sound twice and keeps the second pass, so the loop's start already rings.
void Room(Sound& s, double wet, double tail, bool wrap = false) {
  // The dry sound itself ends softly where the room takes over.
  if (!wrap) FadeEnd(s, 0.025);
  const size_t dry = s.size();
  Sound in = s;
  if (wrap)
    in.insert(in.end(), s.begin(), s.end());
  else
    in.resize(dry + static_cast<size_t>(tail * kRate), 0.0f);
  Sound out(in.size(), 0.0f);
  for (double ms : {29.7, 37.1, 41.1, 43.7}) {
    const size_t d = static_cast<size_t>(ms * kRate / 1000);
    Sound line(d, 0.0f);
    double damp = 0;
    for (size_t i = 0; i < in.size(); ++i) {
      const double echo = line[i % d];
      damp += 0.35 * (echo - damp);
      line[i % d] = static_cast<float>(in[i] + 0.72 * damp);
      out[i] += static_cast<float>(echo * 0.25);
    }
  }
  for (double ms : {5.0, 1.7}) {
    const size_t d = static_cast<size_t>(ms * kRate / 1000);
    Sound line(d, 0.0f);
    for (size_t i = 0; i < out.size(); ++i) {
      const double delayed = line[i % d];
      const double x = out[i] + 0.6 * delayed;
      line[i % d] = static_cast<float>(x);
      out[i] = static_cast<float>(delayed - 0.6 * x);
    }
  }
  if (wrap) {
    for (size_t i = 0; i < dry; ++i) s[i] = static_cast<float>(s[i] + wet * out[i + dry]);
  } else {
    s.resize(in.size(), 0.0f);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(s[i] + wet * out[i]);
  }
}

Sound Finished(Sound s, double peak, double fade = 0.03) {
  Normalise(s, peak);
  FadeEnd(s, fade);
  return s;
}

// The last steps of most sounds: the top taken off above `top` Hz, a little room of `wet` that
// rings for `tail` seconds, then the peak set and the end faded.
Sound Polished(Sound s, double top, double wet, double tail, double peak, double fade) {
  LowPass(s, top);
  Room(s, wet, tail);
  return Finished(std::move(s), peak, fade);
}

// A percussive envelope: a quick rise, then an exponential fall with time constant `tau`.
double Hit(double t, double rise, double tau) {
  return t < 0 ? 0 : std::min(1.0, t / rise) * std::exp(-t / tau);
}

Sound Click() {
  // A soft tap: a short, band-limited noise touch over a little rounded body that drops a few
  // semitones, in a small room.
  Sound s = Silence(0.06);
  Sound touch = Noise(0.06, "click");
  Filter(touch, Band::kPass, 2600, 1.6);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    phase += 2 * M_PI * (780 + 380 * std::exp(-t / 0.006)) / kRate;
    s[i] = static_cast<float>(0.9 * std::sin(phase) * Hit(t, 0.0015, 0.012) +
                              0.9 * touch[i] * Hit(t, 0.0005, 0.004));
  }
  return Polished(std::move(s), 6000, 0.12, 0.08, 0.7, 0.04);
}

Sound Locked() {
  // Two low, muffled knocks: the door stays shut.
  Sound s = Silence(0.3);
  Sound thump = Noise(0.3, "locked");
  LowPass(thump, 500);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    double v = 0;
    for (double at : {0.0, 0.13}) {
      const double u = t - at;
      v += (std::sin(2 * M_PI * 150 * u) + 0.35 * std::sin(2 * M_PI * 235 * u)) * Hit(u, 0.002, 0.035) +
           1.5 * thump[i] * Hit(u, 0.001, 0.012);
    }
    s[i] = static_cast<float>(v);
  }
  LowPass(s, 1200);
  Room(s, 0.15, 0.12);
  return Finished(s, 0.65);
}

// A brushing loop: noise shaped to a band, with a slow, uneven grain (no beat), and its ends
// cross-faded so it repeats without a seam. The brush blends a soft body and a bright air by the
// stroke's speed.
Sound BrushLoop(const std::string& seed, double centre, double q, double top, double peak) {
  const double seconds = 2.0, fade = 0.25;
  Sound n = Noise(seconds + fade, seed);
  Filter(n, Band::kPass, centre, q);
  LowPass(n, top);
  Random rng(seed + "/grain");
  const double r1 = rng.Range(2.5, 3.5), r2 = rng.Range(5.5, 7.5), p1 = rng.Range(0, 6), p2 = rng.Range(0, 6);
  Sound s = Silence(seconds);
  const size_t len = s.size(), fade_n = static_cast<size_t>(fade * kRate);
  for (size_t i = 0; i < len; ++i) {
    double v = n[i];
    if (i < fade_n) {
      const double k = static_cast<double>(i) / fade_n;
      v = n[i] * std::sqrt(k) + n[i + len] * std::sqrt(1 - k);
    }
    const double t = i / kRate;
    // Whole cycles over the loop keep the grain seamless too.
    const double grain = 1 + 0.12 * std::sin(2 * M_PI * std::round(r1 * seconds) / seconds * t + p1) +
                         0.08 * std::sin(2 * M_PI * std::round(r2 * seconds) / seconds * t + p2);
    s[i] = static_cast<float>(v * grain);
  }
  Normalise(s, peak);
  return s;
}

void AddSparkles(Sound& s, const std::string& seed, int count, double start, double spacing, double amp) {
  Random rng(seed);
  for (int i = 0; i < count; ++i)
    AddBell(s, NoteHz(84 + rng.Below(4) * 3 + (i % 3) * 4), start + i * spacing + rng.Range(0, 0.01), 0.45,
            amp * rng.Range(0.7, 1.0), 9);
}

Sound Sparkle() {
  Sound s = Silence(0.8);
  AddSparkles(s, "sparkle", 9, 0, 0.055, 0.3);
  HighPass(s, 900);
  Room(s, 0.25, 0.35);
  return Finished(s, 0.6, 0.08);
}

Sound CoinSound() {
  // Two struck metal notes, a fourth apart, each with a slightly out-of-tune partial that shimmers.
  Sound s = Silence(0.9);
  const double notes[][2] = {{NoteHz(83), 0.0}, {NoteHz(88), 0.075}};
  for (const auto& n : notes) {
    const double partials[][3] = {{1, 1.0, 0.16}, {2.76, 0.35, 0.06}, {5.4, 0.15, 0.03}, {1.005, 0.4, 0.2}};
    AddTone(s, n[1], 0.9 - n[1], false, [&](double t) {
      double v = 0;
      for (const auto& p : partials) v += p[1] * std::sin(2 * M_PI * n[0] * p[0] * t) * Hit(t, 0.001, p[2]);
      return v;
    });
  }
  Room(s, 0.2, 0.25);
  return Finished(s, 0.55, 0.1);
}

Sound Cheer() {
  const double seconds = 2.0;
  // A crowd's "ahh": noise through two vowel bands, swelling and falling away.
  Sound low = Noise(seconds, "cheer/crowd"), high = low;
  Filter(low, Band::kPass, 650, 2.5);
  Filter(high, Band::kPass, 1300, 3);
  Sound s = Silence(seconds);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    const double env = std::min(1.0, t / 0.25) * std::exp(-std::max(0.0, t - 0.5) * 2.0);
    s[i] = static_cast<float>((low[i] + 0.7 * high[i]) * env * 0.9);
  }
  // Voices: rising "woo" glides with vibrato.
  Random rng("cheer/voices");
  for (int v = 0; v < 10; ++v) {
    const double start = rng.Range(0.0, 0.4), len = rng.Range(0.6, 1.1), base = rng.Range(320, 720);
    const double vib = rng.Range(5, 7);
    double phase = 0;
    for (size_t i = 0; i < static_cast<size_t>(len * kRate); ++i) {
      const size_t at = static_cast<size_t>(start * kRate) + i;
      if (at >= s.size()) break;
      const double t = i / kRate;
      const double hz = base * (1 + 0.2 * std::min(1.0, t / 0.3)) * (1 + 0.02 * std::sin(2 * M_PI * vib * t));
      phase += 2 * M_PI * hz / kRate;
      const double env = std::pow(std::sin(M_PI * t / len), 2);
      s[at] += static_cast<float>(0.07 * env * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
    }
  }
  // Claps: short bursts of noise round 1.5 kHz.
  Sound clap = Noise(seconds, "cheer/claps");
  Filter(clap, Band::kPass, 1500, 1.2);
  for (int c = 0; c < 26; ++c) {
    const double at = rng.Range(0.05, 1.4);
    const double amp = 1.4 * std::exp(-at * 1.2);
    for (size_t i = 0; i < static_cast<size_t>(0.04 * kRate); ++i) {
      const size_t k = static_cast<size_t>(at * kRate) + i;
      if (k >= s.size()) break;
      s[k] += static_cast<float>(clap[k] * amp * Hit(i / kRate, 0.001, 0.008));
    }
  }
  return Polished(std::move(s), 5000, 0.22, 0.4, 0.7, 0.25);
}

Sound LevelComplete() {
  Sound s = Silence(1.8);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) AddBell(s, NoteHz(notes[i]), i * 0.11, 1.2, 0.35, 3.5);
  for (int n : {72, 76, 79, 84, 88}) AddBell(s, NoteHz(n), 0.5, 1.3, 0.2, 2.2);
  return Polished(std::move(s), 7000, 0.25, 0.5, 0.7, 0.3);
}

// A right colour: two soft bell notes stepping up a major third.
Sound Right() {
  Sound s = Silence(0.75);
  AddBell(s, NoteHz(79), 0.0, 0.75, 0.4, 6);
  AddBell(s, NoteHz(83), 0.08, 0.67, 0.4, 5);
  return Polished(std::move(s), 8000, 0.2, 0.25, 0.55, 0.08);
}

// A wrong colour: a low, muted "bonk" that steps down, kind rather than harsh.
Sound Wrong() {
  Sound s = Silence(0.5);
  for (const auto& [hz, at] : {std::pair{311.1, 0.0}, std::pair{261.6, 0.11}}) {
    AddTone(s, at, 0.5 - at, false, [hz](double t) {
      // A rounded triangle: odd harmonics falling fast.
      double v = 0;
      for (int h = 1; h <= 5; h += 2) v += std::sin(2 * M_PI * hz * h * t) / (h * h);
      return v * Hit(t, 0.004, 0.07);
    });
  }
  return Polished(std::move(s), 900, 0.12, 0.15, 0.5, 0.05);
}

// A layer done: a quick rising harp-like run with a sparkle on top.
Sound LayerDone() {
  Sound s = Silence(1.0);
  const int notes[] = {76, 79, 84, 88};
  for (int i = 0; i < 4; ++i) AddBell(s, NoteHz(notes[i]), i * 0.07, 0.8, 0.3, 4.5);
  AddSparkles(s, "layer", 4, 0.3, 0.05, 0.12);
  return Polished(std::move(s), 9000, 0.25, 0.4, 0.6, 0.2);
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

// A longer piece that does not repeat within a minute: sections of chords, each bar with an
// arpeggio figure and a melody drawn afresh (from the piece's own seed), a bass, a soft shaker on
// the off-beats and a room over all; everything wraps at the end so the loop has no seam.
struct Piece {
  std::string seed;
  double bar = 2.5;                      // seconds
  int beats = 4;                         // to a bar
  int root = 65;                         // the key's tonic (MIDI)
  std::vector<std::vector<int>> chords;  // semitones above the root, one chord a bar
  std::vector<int> scale;                // the melody's notes, semitones above the root
  double bellDecay = 3.0;
  double shaker = 0.02;
  double tremolo = 0;  // the pads' slow wobble
};

Sound Compose(const Piece& p) {
  const int bars = static_cast<int>(p.chords.size());
  const double beat = p.bar / p.beats;
  Sound s = Silence(p.bar * bars);
  Random rng(p.seed);
  const int figures[][8] = {
      {0, 1, 2, 3, 2, 1, 2, 1}, {0, 2, 1, 3, 0, 2, 1, 3}, {0, 1, 2, 1, 3, 2, 1, 2}, {0, 2, 3, 2, 1, 2, 3, 2}};
  int melody = 7;  // an index into the scale's two octaves
  for (int b = 0; b < bars; ++b) {
    const std::vector<int>& chord = p.chords[static_cast<size_t>(b)];
    const double at = b * p.bar;
    const int section = b / 8;
    for (int k : chord) AddPad(s, NoteHz(p.root + k), at, p.bar + 0.9, 0.05, true);
    AddPad(s, NoteHz(p.root + chord[0] - 24), at, p.bar * 0.5 + 0.5, 0.11, true);
    AddPad(s, NoteHz(p.root + chord[(b % 2) ? 2 : 0] - 24), at + p.bar * 0.5, p.bar * 0.5 + 0.5, 0.09, true);
    // The arpeggio changes its figure with the section and drops out now and then.
    const int* figure = figures[(section + b / 4) % 4];
    const int steps = p.beats * 2;
    if (b % 8 != 7 || section % 2 == 1) {
      for (int e = 0; e < steps; ++e) {
        const int note = p.root + chord[static_cast<size_t>(figure[e % 8]) % chord.size()] + 12;
        AddBell(s, NoteHz(note), at + e * beat / 2, 1.2, e % 2 == 0 ? 0.07 : 0.045, p.bellDecay, true);
      }
    }
    // The melody: a walk over the scale, a few notes a bar in a rhythm of the bar's own.
    if (b % 4 != 3 || rng.Below(2) == 0) {
      for (int e = 0; e < steps; ++e) {
        if (rng.Unit() > (e % 2 == 0 ? 0.55 : 0.2)) continue;
        melody = std::clamp(melody + rng.Below(5) - 2, 0, static_cast<int>(p.scale.size()) * 2 - 1);
        const size_t n = p.scale.size();
        const int note =
            p.root + 12 + p.scale[static_cast<size_t>(melody) % n] + 12 * (static_cast<size_t>(melody) / n);
        AddBell(s, NoteHz(note), at + e * beat / 2, 1.6, 0.1, p.bellDecay * 0.7, true);
      }
    }
  }
  // The shaker: short ticks of filtered noise on the off-beats, louder in the later sections.
  Sound tick = Noise(0.05, p.seed + "/tick");
  Filter(tick, Band::kPass, 6000, 1.5);
  for (int b = 0; b < bars; ++b)
    for (int e = 1; e < p.beats * 2; e += 2) {
      const double amp = p.shaker * (b >= 8 ? 1.0 : 0.5) * rng.Range(0.7, 1.0);
      AddTone(s, b * p.bar + e * beat / 2, 0.05, true, [&](double t) {
        return amp * tick[static_cast<size_t>(t * kRate) % tick.size()] * Hit(t, 0.002, 0.012);
      });
    }
  if (p.tremolo > 0)
    for (size_t i = 0; i < s.size(); ++i)
      s[i] *= static_cast<float>(1 - p.tremolo * (0.5 + 0.5 * std::sin(2 * M_PI * i / kRate / beat)));
  LowPass(s, 7000);
  Room(s, 0.3, 0, true);
  Normalise(s, 0.5);
  return s;
}

// The levels and their grids: a bright, walking piece in F, 96 beats a minute, 26 bars (65 s).
Sound PlayMusic() {
  Piece p;
  p.seed = "music/play";
  const std::vector<int> I = {0, 4, 7, 11}, vi = {9, 12, 16, 19}, IV = {5, 9, 12, 16}, V = {7, 11, 14, 17},
                         ii = {2, 5, 9, 12}, iii = {4, 7, 11, 14};
  const std::vector<std::vector<int>> a = {I, vi, IV, V, I, vi, ii, V}, b = {IV, V, iii, vi, ii, V, I, I},
                                      c = {vi, IV, I, V, ii, iii, IV, V};
  for (const auto* part : {&a, &b, &a, &c}) p.chords.insert(p.chords.end(), part->begin(), part->end());
  p.chords.resize(26, I);
  p.scale = {0, 2, 4, 7, 9};
  return Compose(p);
}

// Free style: a slower, dreamier piece in D, three beats to a bar, 24 bars of 2.7 s (65 s).
Sound FreeMusic() {
  Piece p;
  p.seed = "music/free";
  p.bar = 2.7;
  p.beats = 3;
  p.root = 62;
  const std::vector<int> I = {0, 4, 7, 14}, II = {2, 6, 9, 14}, vi = {9, 12, 16, 21}, IV = {5, 9, 12, 19},
                         iii = {4, 7, 11, 16};
  const std::vector<std::vector<int>> a = {I, II, I, II, vi, IV, iii, II},
                                      b = {IV, II, vi, iii, IV, II, I, I};
  for (const auto* part : {&a, &b, &a}) p.chords.insert(p.chords.end(), part->begin(), part->end());
  p.scale = {0, 2, 4, 6, 9};
  p.bellDecay = 2.2;
  p.shaker = 0.008;
  p.tremolo = 0.15;
  return Compose(p);
}

Sound Chime(int k) {
  Sound s = Silence(1.0);
  switch (k) {
    case 1:  // ding-dong
      AddBell(s, NoteHz(79), 0.0, 1.0, 0.4, 3);
      AddBell(s, NoteHz(72), 0.22, 0.78, 0.4, 3);
      break;
    case 2:  // rising triad
      for (int i = 0; i < 3; ++i) AddBell(s, NoteHz(72 + i * 4 - (i == 2)), i * 0.09, 0.8, 0.35, 4);
      break;
    case 3:  // a bright flourish
      for (int i = 0; i < 5; ++i) AddBell(s, NoteHz(84 + (i % 2) * 7 - i), i * 0.06, 0.7, 0.25, 5);
      break;
    default:  // "well done": up a fourth and back
      AddBell(s, NoteHz(74), 0.0, 0.9, 0.35, 3.5);
      AddBell(s, NoteHz(79), 0.14, 0.86, 0.35, 3.5);
      AddBell(s, NoteHz(86), 0.28, 0.72, 0.3, 3.5);
      break;
  }
  return Polished(std::move(s), 8000, 0.2, 0.3, 0.65, 0.25);
}

}  // namespace

std::vector<Recipe> SoundRecipes() {
  const std::string v = kSoundVersion;
  std::vector<Recipe> out;
  out.push_back(SoundRecipe("music/calm", v + "calm", CalmMusic));
  out.push_back(SoundRecipe("Common Click", v + "click", Click));
  out.push_back(SoundRecipe("music/play", v + "play", PlayMusic));
  out.push_back(SoundRecipe("music/free", v + "free", FreeMusic));
  out.push_back(
      SoundRecipe("sfx/brush", v + "brush", [] { return BrushLoop("brush", 650, 0.8, 1800, 0.35); }));
  out.push_back(SoundRecipe("sfx/brush_air", v + "brush-air",
                            [] { return BrushLoop("brush/air", 3000, 1.0, 6500, 0.3); }));
  out.push_back(SoundRecipe("sfx/right", v + "right", Right));
  out.push_back(SoundRecipe("sfx/wrong", v + "wrong", Wrong));
  out.push_back(SoundRecipe("sfx/layer", v + "layer", LayerDone));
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
