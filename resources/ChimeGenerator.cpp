// SPDX-License-Identifier: GPL-3.0-or-later
// Writes Daylune's default call-to-prayer sound: a short, calm three-note chime, as a mono
// 16-bit WAV file. Made at build time from nothing but arithmetic, so what ships carries no
// one else's recording.
//
//     daylune_chime out.wav
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 22050;      // samples a second
constexpr double kNoteGap = 0.9;  // seconds between the notes' strikes
constexpr double kRing = 3.0;     // seconds each note sounds
constexpr double kDecay = 0.9;    // seconds for a note to fall to 1/e
constexpr double kAttack = 0.012; // seconds of soft onset, so no note clicks
constexpr double kPeak = 0.45;    // of full scale

// A descending major triad (G4, E4, C4): calm, and unmistakably a signal.
constexpr double kNotes[] = {392.00, 329.63, 261.63};

// A bell's partials: the fundamental, its octave, and a slightly stretched upper partial that
// gives the metallic colour; the higher ones die sooner.
struct Partial {
    double ratio, gain, decayScale;
};
constexpr Partial kPartials[] = {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {3.01, 0.12, 0.4}};

void put16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {char(v & 0xFF), char(v >> 8)};
    out.write(bytes, 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, std::uint16_t(v & 0xFFFF));
    put16(out, std::uint16_t(v >> 16));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: daylune_chime OUT.wav\n");
        return 2;
    }
    const double length = kNoteGap * (std::size(kNotes) - 1) + kRing;
    std::vector<double> mix(static_cast<std::size_t>(length * kRate), 0.0);
    for (std::size_t n = 0; n < std::size(kNotes); ++n) {
        const auto start = static_cast<std::size_t>(n * kNoteGap * kRate);
        for (std::size_t i = 0; i < static_cast<std::size_t>(kRing * kRate); ++i) {
            const double t = double(i) / kRate;
            const double onset = t < kAttack ? t / kAttack : 1.0;
            double sample = 0;
            for (const Partial& p : kPartials)
                sample += p.gain * std::exp(-t / (kDecay * p.decayScale)) *
                          std::sin(2 * std::numbers::pi * kNotes[n] * p.ratio * t);
            mix[start + i] += onset * sample;
        }
    }
    double loudest = 0;
    for (const double s : mix) loudest = std::max(loudest, std::abs(s));

    std::ofstream out(argv[1], std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(mix.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);        // format chunk size
    put16(out, 1);         // PCM
    put16(out, 1);         // mono
    put32(out, kRate);     // sample rate
    put32(out, kRate * 2); // bytes a second
    put16(out, 2);         // bytes a frame
    put16(out, 16);        // bits a sample
    out.write("data", 4);
    put32(out, dataBytes);
    for (const double s : mix)
        put16(out, static_cast<std::uint16_t>(
                       static_cast<std::int16_t>(std::lround(s / loudest * kPeak * 32767))));
    if (!out) {
        std::fprintf(stderr, "daylune_chime: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
