// fms_audio: FMS telegrams as raw audio for multimon-ng, from the tests'
// transmitter (tests/live/fms_audio.h).
// Reads one telegram a line, "6-9 05-09-83 3 0 2" (code, status 0-15,
// Richtung 0 or 1, TKI 0-3), and writes 16-bit mono samples at 22050 Hz.
//
//   fms_audio [NOISE [SEED]]
//
// NOISE: standard deviation of white noise on the telegrams, relative to full
// scale (the tone has amplitude 0.5); SEED for the noise (default 1).
#include "live/fms_audio.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    const double noise = argc > 1 ? std::atof(argv[1]) : 0;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
    vorlux::test::FmsAudioWriter writer(noise, seed);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.size() < 12)
            continue;
        vorlux::test::AudioTelegram t;
        t.code = line.substr(0, 12);
        int direction = 0;
        std::istringstream rest(line.substr(12));
        rest >> t.status >> direction >> t.tki;
        t.toVehicle = direction != 0;
        writer.Silence(0.05);
        writer.Telegram(t);
    }
    writer.Silence(0.1);
    const std::string& bytes = writer.Bytes();
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? 0 : 1;
}
