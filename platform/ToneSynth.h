// The samples of a synthesised speaker tone, for sound devices that play
// PCM instead of sounding the speaker themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace hm::platform {

// The frequencies the synthesised tone covers: those of the PC speaker.
inline constexpr int kToneLowestHz = 37;
inline constexpr int kToneHighestHz = 32767;

// Peak of the tone: half of full scale, -6 dBFS.
inline constexpr int kTonePeak = 16384;

// The longest fade in and out of a tone.
inline constexpr int kToneFadeMs = 5;

// The frequency brought within kToneLowestHz..kToneHighestHz.
int ClampToneFrequency(int frequencyHz);

// The sample rates that can carry a tone at this frequency, in the order to
// try them: the lowest first, the higher ones for a device that refuses it.
// A rate carries a tone up to 5/12 of itself (20 kHz at 48 kHz), leaving
// room for the device's anti-alias filter.
std::vector<int> ToneSampleRates(int frequencyHz);

// The sample count of a tone: exactly sampleRate * durationMs / 1000 (each
// rate offered above is a whole number of samples per millisecond); zero
// for a non-positive duration.
std::size_t ToneSampleCount(int durationMs, int sampleRate);

// The fade at each end, in samples: kToneFadeMs, or a quarter of a shorter
// tone.
std::size_t ToneFadeSamples(std::size_t sampleCount, int sampleRate);

// A tone is handed to the sound device in pieces, so that it starts as soon
// as its first piece is made and the next tone can be queued behind it:
// first its head, at most kToneHeadMs, made and handed over before anything
// else; then the middle, made while the head plays; then its end, the last
// kToneEndMs, left playing when the call returns.
inline constexpr int kToneHeadMs = 50;
inline constexpr int kToneEndMs = 15;

// Samples first .. first + count - 1 of a tone.
struct TonePiece {
  std::size_t first;
  std::size_t count;

  bool operator==(const TonePiece&) const = default;
};

// The pieces of a tone of sampleCount samples, in order, none empty: the end
// takes kToneEndMs but at most half the tone, the head what it can of the
// rest; a middle comes only after a full head. When there are two or more,
// the last is the end.
std::vector<TonePiece> TonePieces(std::size_t sampleCount, int sampleRate);

// A sine at exactly frequencyHz, 16-bit mono PCM at sampleRate, with a
// raised-cosine fade in and out so that it starts and stops without a click.
std::vector<std::int16_t> ToneSamples(int frequencyHz, int durationMs, int sampleRate);

// Samples first .. first + out.size() - 1 of that tone, the same values, for
// a tone made piece by piece; samples past the tone's end are silence.
void WriteToneSamples(int frequencyHz, int durationMs, int sampleRate, std::size_t first,
                      std::span<std::int16_t> out);

}  // namespace hm::platform
