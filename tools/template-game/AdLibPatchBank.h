#pragma once
// The template game's instrument bank for the AdLib (OPL2) music driver, patch 3. The
// interpreter refuses to start its AdLib driver without this resource, and without a sound
// driver it does not start the game, so every game carries it even when it plays no music.
//
// The bank holds 48 instruments of 28 bytes. Each instrument is two operators of 13 bytes,
// the modulator then the carrier, followed by the modulator's and the carrier's waveform. An
// operator's bytes are: key-scale level, frequency multiple, feedback, attack rate, sustain
// level, sustaining (1 holds the note at its sustain level), decay rate, release rate, total
// level, tremolo, vibrato, key-scale rate, and the connection (1 when the modulator modulates
// the carrier, 0 when both sound side by side). The feedback and the connection count in the
// modulator; the carrier repeats them.

#include <cstdint>
#include <vector>

namespace wf::templategame {

/// Instruments in the bank.
inline constexpr int kAdLibInstruments = 48;
/// Bytes of one instrument.
inline constexpr int kAdLibInstrumentBytes = 28;

/// The bytes of patch 3.
std::vector<std::uint8_t> AdLibPatchBank();

}  // namespace wf::templategame
