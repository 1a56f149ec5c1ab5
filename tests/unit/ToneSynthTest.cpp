// The synthesised tone: its rate, length, pitch, level and fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <span>
#include <vector>

#include "platform/ToneSynth.h"

namespace hm::platform {

// How a failing case shows a piece.
void PrintTo(const TonePiece& piece, std::ostream* out);
void PrintTo(const TonePiece& piece, std::ostream* out) {
  *out << "{" << piece.first << ", " << piece.count << "}";
}

namespace {

// Frequency from the rising zero crossings, each placed between its two
// samples by linear interpolation, counted between the fades.
double MeasuredFrequency(const std::vector<std::int16_t>& s, int sampleRate) {
  const std::size_t fade = ToneFadeSamples(s.size(), sampleRate);
  double first = -1, last = -1;
  int cycles = -1;
  for (std::size_t n = fade + 1; n < s.size() - fade; ++n) {
    if (s[n - 1] < 0 && s[n] >= 0) {
      last = static_cast<double>(n - 1) + static_cast<double>(-s[n - 1]) / (s[n] - s[n - 1]);
      if (first < 0) first = last;
      ++cycles;
    }
  }
  if (cycles < 1) return 0;
  return cycles * static_cast<double>(sampleRate) / (last - first);
}

TEST(ToneSynthTest, LowestRateThatCarriesTheFrequencyComesFirst) {
  struct Case {
    int hz;
    std::vector<int> rates;
  } cases[] = {
      {100, {48000, 96000, 192000}}, {20000, {48000, 96000, 192000}},   {20001, {96000, 192000}},
      {27000, {96000, 192000}},      {kToneHighestHz, {96000, 192000}},
  };
  for (const auto& c : cases) EXPECT_EQ(ToneSampleRates(c.hz), c.rates) << c.hz << " Hz";
}

TEST(ToneSynthTest, FrequencyIsClampedToTheSpeakersRange) {
  const int cases[][2] = {{-6000, kToneLowestHz},           {0, kToneLowestHz},
                          {kToneLowestHz, kToneLowestHz},   {6000, 6000},
                          {kToneHighestHz, kToneHighestHz}, {40000, kToneHighestHz}};
  for (const auto& c : cases) EXPECT_EQ(ClampToneFrequency(c[0]), c[1]) << c[0];
}

TEST(ToneSynthTest, LengthIsExactToTheSample) {
  struct Case {
    int ms, rate;
    std::size_t samples;
  } cases[] = {
      {1, 48000, 48},          {500, 96000, 48000}, {1000, 192000, 192000},
      {32767, 48000, 1572816}, {0, 48000, 0},       {-1000, 96000, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToneSampleCount(c.ms, c.rate), c.samples) << c.ms << " ms at " << c.rate;
    EXPECT_EQ(ToneSamples(6000, c.ms, c.rate).size(), c.samples) << c.ms << " ms at " << c.rate;
  }
}

TEST(ToneSynthTest, PitchIsTheRequestedFrequencyAndNoSampleExceedsThePeak) {
  struct Case {
    int hz, ms, rate;
  } cases[] = {
      {100, 1000, 48000},  {6000, 500, 48000},   {8999, 1000, 48000},  {20000, 300, 48000},
      {25000, 500, 96000}, {26999, 1000, 96000}, {26999, 200, 192000}, {kToneHighestHz, 200, 96000},
  };
  for (const auto& c : cases) {
    const auto s = ToneSamples(c.hz, c.ms, c.rate);
    EXPECT_NEAR(MeasuredFrequency(s, c.rate), c.hz, 1.0) << c.hz << " Hz at " << c.rate;
    const auto [low, high] = std::minmax_element(s.begin(), s.end());
    EXPECT_GE(*low, -kTonePeak) << c.hz << " Hz at " << c.rate;
    EXPECT_LE(*high, kTonePeak) << c.hz << " Hz at " << c.rate;
  }
}

// At a quarter of the rate the sine's samples run 0, 1, 0, -1, so every odd
// sample holds the envelope itself.
std::vector<int> Envelope(const std::vector<std::int16_t>& s) {
  std::vector<int> envelope;
  for (std::size_t n = 1; n < s.size(); n += 2) envelope.push_back(std::abs(s[n]));
  return envelope;
}

TEST(ToneSynthTest, FadesRiseAndFallSmoothlyAroundAFullLevelMiddle) {
  struct Case {
    int ms;
    std::size_t fadeSamples;  // at 48 kHz
  } cases[] = {{1000, 240}, {20, 240}, {10, 120}, {1, 12}};
  for (const auto& c : cases) {
    const auto s = ToneSamples(12000, c.ms, 48000);
    ASSERT_EQ(ToneFadeSamples(s.size(), 48000), c.fadeSamples) << c.ms << " ms";
    const auto envelope = Envelope(s);
    const std::size_t fade = c.fadeSamples / 2;  // in envelope points
    EXPECT_EQ(s.front(), 0) << c.ms << " ms";
    EXPECT_EQ(s.back(), 0) << c.ms << " ms";
    for (std::size_t i = 1; i < fade; ++i)
      EXPECT_LE(envelope[i - 1], envelope[i]) << c.ms << " ms, rising at " << i;
    for (std::size_t i = envelope.size() - fade; i < envelope.size(); ++i)
      EXPECT_GE(envelope[i - 1], envelope[i]) << c.ms << " ms, falling at " << i;
    // A raised cosine leaves its ends gently, unlike a straight ramp.
    EXPECT_LT(envelope[fade / 10], kTonePeak / 20) << c.ms << " ms";
    EXPECT_LT(envelope[envelope.size() - 1 - fade / 10], kTonePeak / 20) << c.ms << " ms";
    EXPECT_LT(envelope[fade - 1], kTonePeak) << c.ms << " ms";
    for (std::size_t i = fade; i < envelope.size() - fade; ++i)
      ASSERT_EQ(envelope[i], kTonePeak) << c.ms << " ms, middle at " << i;
    EXPECT_LT(envelope[envelope.size() - fade], kTonePeak) << c.ms << " ms";
  }
}

// The pieces a tone is handed over in: the head is short whatever the tone's
// length, so that a long tone starts at once; the end is the last 15 ms; and
// the pieces cover the tone, in order, with nothing left out or twice.
TEST(ToneSynthTest, ToneIsHandedOverAsAShortHeadTheMiddleAndItsEnd) {
  struct Case {
    const char* what;
    std::size_t samples;
    int rate;
    std::vector<TonePiece> pieces;
  } cases[] = {
      {"1 s", 48000, 48000, {{0, 2400}, {2400, 44880}, {47280, 720}}},
      {"10 s at 96 kHz", 960000, 96000, {{0, 4800}, {4800, 953760}, {958560, 1440}}},
      {"head and end exactly", 3120, 48000, {{0, 2400}, {2400, 720}}},
      {"one sample more", 3121, 48000, {{0, 2400}, {2400, 1}, {2401, 720}}},
      {"shorter than a head and an end", 2000, 48000, {{0, 1280}, {1280, 720}}},
      {"shorter than two ends: halved", 1000, 48000, {{0, 500}, {500, 500}}},
      {"an odd count: the head takes the odd sample", 7, 48000, {{0, 4}, {4, 3}}},
      {"one sample: only a head", 1, 48000, {{0, 1}}},
      {"nothing", 0, 48000, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TonePieces(c.samples, c.rate), c.pieces) << c.what;
}

// A tone made piece by piece, as the sound device is fed, is the same tone
// sample for sample: the phase and the fades carry across every cut, and
// samples asked for past the end are silence.
TEST(ToneSynthTest, ToneMadeInPiecesIsTheWholeToneSampleForSample) {
  struct Case {
    int hz, ms, rate;
    std::vector<std::size_t> cuts;  // where each piece starts, the first at 0
  } cases[] = {
      {6000, 1000, 48000, {0, 2400, 47280}},    // a head, the middle, the last 15 ms
      {8999, 1000, 48000, {0, 1, 2, 47999}},    // pieces of one sample
      {7001, 300, 96000, {0, 17, 28799}},       // a phase that repeats only after the rate
      {kToneHighestHz, 20, 192000, {0, 1920}},  // a cut inside the fade-out
      {6000, 5, 48000, {0, 120, 240, 300}},     // the last piece reaching past the end
  };
  for (const auto& c : cases) {
    const std::vector<std::int16_t> whole = ToneSamples(c.hz, c.ms, c.rate);
    const std::size_t end = std::max(whole.size(), c.cuts.back() + 60);
    std::vector<std::int16_t> pieced(end, 1);
    for (std::size_t i = 0; i < c.cuts.size(); ++i) {
      const std::size_t next = i + 1 < c.cuts.size() ? c.cuts[i + 1] : end;
      WriteToneSamples(c.hz, c.ms, c.rate, c.cuts[i],
                       std::span(pieced).subspan(c.cuts[i], next - c.cuts[i]));
    }
    std::vector<std::int16_t> expected = whole;
    expected.resize(end, 0);
    EXPECT_EQ(pieced, expected) << c.hz << " Hz for " << c.ms << " ms at " << c.rate;
  }
}

}  // namespace
}  // namespace hm::platform
