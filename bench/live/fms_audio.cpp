// fms_audio: FMS telegrams as raw audio for multimon-ng, from the tests'
// transmitter (tests/live/fms_audio.h).
// Reads one telegram a line, "6-9 05-09-83 3 0 2" (code, status 0-15,
// Richtung 0 or 1, TKI 0-3), and writes 16-bit mono samples at 22050 Hz.
#include "live/fms_audio.h"

#include <cstdio>
#include <iostream>
#include <sstream>

int main()
{
    vorlux::test::FmsAudioWriter writer;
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
