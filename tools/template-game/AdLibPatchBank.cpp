#include "AdLibPatchBank.h"

#include <algorithm>
#include <array>

namespace wf::templategame {
namespace {

// One OPL2 operator, in the units of its registers.
struct Operator {
    int multiple;       // 0 (half), 1..15: the operator's frequency as a multiple of the note's
    int totalLevel;     // 0..63: attenuation in steps of 0.75 dB; 0 is loudest
    int attack;         // 0..15: 15 is fastest
    int decay;          // 0..15
    int sustainLevel;   // 0..15: 0 is loudest
    int release;        // 0..15
    bool sustaining;    // holds the sustain level until the note ends
    int keyScaleLevel;  // 0..3: how much quieter higher notes are
    bool keyScaleRate;  // higher notes have shorter envelopes
    bool tremolo;
    bool vibrato;
    int waveform;  // 0 sine, 1 half sine, 2 absolute sine, 3 quarter sine
};

// Two operators: the modulator shapes the carrier's tone (or both sound when additive).
struct Instrument {
    Operator modulator;
    Operator carrier;
    int feedback;  // 0..7: the modulator's feedback on itself
    bool additive;
};

// Twelve families; each gives four instruments (see Variant).
constexpr std::array<Instrument, 12> kFamilies = {{
    // piano: a struck tone that fades
    {{1, 30, 15, 4, 6, 5, false, 1, false, false, false, 0},
     {1, 0, 15, 3, 8, 5, false, 0, true, false, false, 0},
     3,
     false},
    // electric piano: a bright, bell-like strike
    {{7, 40, 15, 5, 10, 6, false, 1, false, false, false, 0},
     {1, 0, 15, 3, 7, 6, false, 0, true, false, false, 0},
     2,
     false},
    // organ: two sustained partials side by side
    {{1, 10, 15, 0, 0, 8, true, 0, false, false, false, 0},
     {2, 4, 15, 0, 0, 8, true, 0, false, false, false, 0},
     0,
     true},
    // strings: a slow swell with vibrato
    {{1, 26, 7, 2, 2, 6, true, 0, false, false, true, 0},
     {1, 0, 6, 2, 2, 6, true, 0, false, false, true, 0},
     6,
     false},
    // brass: a rasping sustained tone
    {{1, 20, 9, 4, 3, 6, true, 1, false, false, false, 0},
     {1, 0, 8, 3, 2, 6, true, 0, false, false, false, 0},
     5,
     false},
    // flute: a soft, breathy tone
    {{2, 40, 8, 2, 3, 7, true, 0, false, true, false, 0},
     {1, 0, 8, 2, 2, 7, true, 0, false, false, true, 0},
     0,
     false},
    // clarinet: a hollow reed
    {{2, 28, 10, 2, 2, 7, true, 0, false, false, false, 0},
     {1, 0, 10, 2, 1, 7, true, 0, false, false, false, 1},
     4,
     false},
    // bass: a deep plucked note
    {{0, 26, 15, 5, 8, 7, false, 1, false, false, false, 0},
     {1, 0, 15, 3, 6, 7, false, 0, true, false, false, 0},
     4,
     false},
    // guitar: a plucked string
    {{3, 34, 15, 6, 10, 6, false, 1, false, false, false, 0},
     {1, 0, 15, 4, 9, 5, false, 0, true, false, false, 1},
     3,
     false},
    // bells: a long ringing strike
    {{5, 28, 15, 3, 10, 3, false, 0, false, false, false, 0},
     {1, 0, 15, 2, 10, 3, false, 0, false, false, false, 0},
     0,
     false},
    // pad: a slow, airy choir
    {{1, 36, 4, 1, 1, 4, true, 0, false, false, true, 0},
     {1, 0, 4, 1, 1, 4, true, 0, false, true, false, 2},
     1,
     false},
    // drum: a short noisy hit
    {{15, 0, 15, 8, 15, 8, false, 0, false, false, false, 0},
     {1, 0, 15, 7, 15, 7, false, 0, false, false, false, 0},
     7,
     false},
}};
static_assert(kFamilies.size() * 4 == kAdLibInstruments);

// The four instruments of a family: as it is, brighter (a louder modulator), mellower (a
// quieter one), and an octave higher.
Instrument Variant(Instrument instrument, int variant) {
    auto level = [](int value) { return std::clamp(value, 0, 63); };
    auto octaveUp = [](int multiple) { return multiple == 0 ? 1 : std::min(multiple * 2, 15); };
    switch (variant) {
        case 1:
            if (!instrument.additive)
                instrument.modulator.totalLevel = level(instrument.modulator.totalLevel - 6);
            break;
        case 2:
            if (!instrument.additive)
                instrument.modulator.totalLevel = level(instrument.modulator.totalLevel + 8);
            break;
        case 3:
            instrument.modulator.multiple = octaveUp(instrument.modulator.multiple);
            instrument.carrier.multiple = octaveUp(instrument.carrier.multiple);
            break;
        default:
            break;
    }
    return instrument;
}

void PutOperator(std::vector<std::uint8_t>& out, const Operator& op, const Instrument& ins) {
    for (int value : {op.keyScaleLevel, op.multiple, ins.feedback, op.attack, op.sustainLevel,
                      int(op.sustaining), op.decay, op.release, op.totalLevel, int(op.tremolo),
                      int(op.vibrato), int(op.keyScaleRate), int(!ins.additive)}) {
        out.push_back(static_cast<std::uint8_t>(value));
    }
}

}  // namespace

std::vector<std::uint8_t> AdLibPatchBank() {
    std::vector<std::uint8_t> out;
    out.reserve(kAdLibInstruments * kAdLibInstrumentBytes);
    for (int i = 0; i < kAdLibInstruments; ++i) {
        const Instrument ins = Variant(kFamilies[i / 4], i % 4);
        PutOperator(out, ins.modulator, ins);
        PutOperator(out, ins.carrier, ins);
        out.push_back(static_cast<std::uint8_t>(ins.modulator.waveform));
        out.push_back(static_cast<std::uint8_t>(ins.carrier.waveform));
    }
    return out;
}

}  // namespace wf::templategame
