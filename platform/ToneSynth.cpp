/*
 * Computes the samples of a sine tone and the figures a player needs first: the sample rates that
 * can carry it, its length, its fades and where to cut it. Both the fades and the silence after
 * the end are placed from ToneSampleCount, so a tone made in pieces matches one made whole. No
 * state is kept between calls: a piece depends only on its arguments.
 */
#include "platform/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hm::platform {

namespace {

// 44.1 kHz is left out: it is not a whole number of samples per millisecond.
constexpr int kStandardRates[] = {48000, 96000, 192000};

// Compares whole numbers, so the limit itself passes: at 48000 both sides are 240000 for 20000 Hz,
// and 20001 Hz is refused.
bool Carries(int sampleRate, int frequencyHz) {
  return static_cast<long long>(frequencyHz) * 12 <= static_cast<long long>(sampleRate) * 5;
}

// Rises from 0 at the tone's first sample to 1 after fadeSamples.
double FadeGain(std::size_t fromEdge, std::size_t fadeSamples) {
  // Also catches fadeSamples of 0, which would otherwise divide by zero below.
  if (fromEdge >= fadeSamples) return 1.0;
  const double x = static_cast<double>(fromEdge) / static_cast<double>(fadeSamples);
  return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

}  // namespace

int ClampToneFrequency(int frequencyHz) {
  return std::clamp(frequencyHz, kToneLowestHz, kToneHighestHz);
}

std::vector<int> ToneSampleRates(int frequencyHz) {
  std::vector<int> rates;
  for (int rate : kStandardRates)
    if (Carries(rate, frequencyHz)) rates.push_back(rate);
  return rates;
}

std::size_t ToneSampleCount(int durationMs, int sampleRate) {
  if (durationMs <= 0 || sampleRate <= 0) return 0;
  return static_cast<std::size_t>(static_cast<long long>(sampleRate) * durationMs / 1000);
}

std::size_t ToneFadeSamples(std::size_t sampleCount, int sampleRate) {
  // At 48000 this is 240 samples; a tone of 400 gets 100 instead, so the two fades never meet.
  const auto full = static_cast<std::size_t>(sampleRate) * kToneFadeMs / 1000;
  return std::min(full, sampleCount / 4);
}

std::vector<TonePiece> TonePieces(std::size_t sampleCount, int sampleRate) {
  const std::size_t endCount = std::min(ToneSampleCount(kToneEndMs, sampleRate), sampleCount / 2);
  const std::size_t headCount =
      std::min(ToneSampleCount(kToneHeadMs, sampleRate), sampleCount - endCount);
  // At 48 kHz a tone of 4800 samples gives bounds 0, 2400, 4080, 4800; one of 960 gives 0, 480,
  // 480, 960, whose empty middle is skipped.
  const std::size_t bounds[] = {0, headCount, sampleCount - endCount, sampleCount};
  std::vector<TonePiece> pieces;
  for (std::size_t i = 0; i + 1 < std::size(bounds); ++i)
    if (bounds[i + 1] > bounds[i]) pieces.push_back({bounds[i], bounds[i + 1] - bounds[i]});
  return pieces;
}

std::vector<std::int16_t> ToneSamples(int frequencyHz, int durationMs, int sampleRate) {
  std::vector<std::int16_t> samples(ToneSampleCount(durationMs, sampleRate));
  WriteToneSamples(frequencyHz, durationMs, sampleRate, 0, samples);
  return samples;
}

void WriteToneSamples(int frequencyHz, int durationMs, int sampleRate, std::size_t first,
                      std::span<std::int16_t> out) {
  const std::size_t count = ToneSampleCount(durationMs, sampleRate);
  const std::size_t fade = ToneFadeSamples(count, sampleRate);
  // The phase is taken from (f * n) mod rate in whole numbers, so it stays
  // exact however long the tone runs, and wherever a piece starts.
  const auto rate = static_cast<long long>(sampleRate);
  // The loop's own remainder needs no such guard: without a positive rate the count is 0 and each
  // sample takes the silent branch.
  long long phase = rate > 0
                        ? static_cast<long long>(frequencyHz) *
                              static_cast<long long>(first % static_cast<std::size_t>(rate)) % rate
                        : 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::size_t n = first + i;
    if (n >= count) {
      out[i] = 0;
      continue;
    }
    const double angle =
        2.0 * std::numbers::pi * static_cast<double>(phase) / static_cast<double>(rate);
    // The distance to the nearer end, so the first and last samples both have gain 0 once there is
    // a fade.
    const double gain = FadeGain(std::min(n, count - 1 - n), fade);
    out[i] = static_cast<std::int16_t>(std::lround(kTonePeak * gain * std::sin(angle)));
    phase = (phase + frequencyHz) % rate;
  }
}

}  // namespace hm::platform
