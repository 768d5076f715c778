/*
 * Turns a sound id into a complete WAV file held in memory. The samples come either from a digit
 * spoken by the external espeak-ng program or from notes and ticks mixed by a table of ids. Both
 * sources produce a plain vector of doubles, which is then cut, faded and scaled before it is
 * packed as 16-bit PCM. An unknown id or a failed espeak-ng run ends in an empty result with the
 * error text set.
 */
#include "tools/asset_generator/sounds.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "res/resource_table.h"

namespace assets {
namespace {

using Samples = std::vector<double>;  // -1 .. 1

// Multiplying before dividing keeps the integer result exact: at 300 ms this is 22050 * 300 / 1000
// = 6615 samples.
constexpr int kMaxSamples = kSampleRate * res::kMaxSoundMs / 1000;
constexpr int kFadeSamples = kSampleRate / 100;  // 10 ms

// Rounds towards zero, so 15 ms becomes 330 samples, not 330.75.
int ToSamples(double ms) { return static_cast<int>(ms * kSampleRate / 1000.0); }

// A note: a sine sweeping from f0 to f1 with a few harmonics, a quick attack and an
// exponential decay.
struct Note {
    double startMs;
    double lengthMs;
    double f0;
    double f1;
    // Only the balance between the parts of one sound matters here, because Finished rescales the
    // whole sound to a fixed peak.
    double level;
    // Time constant, not a duration: after this many milliseconds the note has fallen to about 37%
    // of its level.
    double decayMs;
    double brightness = 0.3;  // weight of the second and third harmonics
};

// Adds to what is already in the buffer and lengthens it when needed, so notes may overlap and
// come in any order.
void AddNote(Samples& out, const Note& note) {
    const int start = ToSamples(note.startMs);
    const int length = ToSamples(note.lengthMs);
    if (out.size() < static_cast<size_t>(start + length)) out.resize(static_cast<size_t>(start + length));
    double phase = 0;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / length;
        const double f = note.f0 + (note.f1 - note.f0) * t;
        // The phase is summed step by step because the frequency changes during a sweep; computing
        // it as frequency times elapsed time would bend the pitch wrongly.
        phase += 2 * std::numbers::pi * f / kSampleRate;
        // The 4 ms rise and the 8 ms fall bring the note to or near zero at its ends, which
        // prevents audible clicks.
        const double attack = std::min(1.0, i / (0.004 * kSampleRate));
        const double release = std::min(1.0, (length - i) / (0.008 * kSampleRate));
        const double decay = std::exp(-(i * 1000.0 / kSampleRate) / note.decayMs);
        const double wave = std::sin(phase) + note.brightness * (0.6 * std::sin(2 * phase) + 0.4 * std::sin(3 * phase));
        // The harmonic weights 0.6 and 0.4 add up to 1, so the wave can reach at most 1 +
        // brightness; the division keeps a single note within its level.
        out[static_cast<size_t>(start + i)] += note.level * attack * release * decay * wave / (1 + note.brightness);
    }
}

// A burst of noise with a fast decay, for clicks and ticks.
void AddTick(Samples& out, double startMs, double lengthMs, double level) {
    // A fixed seed gives the same noise on every run, so the generated files are reproducible.
    std::uint32_t seed = 12345;
    const int start = ToSamples(startMs);
    const int length = ToSamples(lengthMs);
    if (out.size() < static_cast<size_t>(start + length)) out.resize(static_cast<size_t>(start + length));
    for (int i = 0; i < length; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits give 0 to 2^24 - 1, which maps to -1 up to just below 1. The low bits
        // of such a generator repeat quickly and are dropped.
        const double noise = static_cast<double>(seed >> 8) / (1u << 23) - 1.0;
        out[static_cast<size_t>(start + i)] += level * noise * std::exp(-i / (0.002 * kSampleRate));
    }
}

// Times are in milliseconds from the start of the sound. In 2008 the third note starts at 160 and
// lasts 140, so it ends exactly at 300; anything later would be cut off by Finished. An id without
// a case leaves the buffer empty, which SoundFile reports as an error.
Samples Tone(int id) {
    Samples s;
    auto note = [&](Note n) { AddNote(s, n); };
    switch (id) {
    case 2000: AddTick(s, 0, 30, 0.5); note({0, 40, 1800, 1500, 0.25, 12}); break;
    case 2001: note({0, 110, 520, 300, 0.7, 40, 0.5}); AddTick(s, 0, 15, 0.3); break;
    case 2005: note({0, 120, 220, 220, 0.6, 200, 0.8}); note({130, 150, 165, 165, 0.6, 200, 0.8}); break;
    case 2006: note({0, 160, 900, 420, 0.6, 80}); break;
    case 2007: note({0, 220, 400, 1300, 0.5, 300, 0.2}); break;
    case 2008: note({0, 90, 523, 523, 0.5, 120}); note({80, 90, 659, 659, 0.5, 120}); note({160, 140, 784, 784, 0.5, 150}); break;
    case 2009: AddTick(s, 0, 20, 0.4); AddTick(s, 70, 20, 0.4); note({0, 100, 700, 700, 0.3, 30}); break;
    case 2011: note({0, 110, 659, 659, 0.6, 120}); note({110, 180, 880, 880, 0.6, 140}); break;
    case 2012: note({0, 200, 880, 880, 0.6, 90, 0.5}); break;
    case 2013: note({0, 170, 330, 260, 0.7, 60, 0.6}); break;
    case 2014: note({0, 80, 1175, 1175, 0.5, 80}); note({70, 80, 988, 988, 0.5, 80}); note({140, 140, 784, 784, 0.6, 120}); break;
    case 2015: note({0, 180, 440, 660, 0.5, 120}); break;
    case 2016: note({0, 180, 740, 740, 0.5, 60, 0.7}); break;
    case 2017: note({0, 90, 600, 600, 0.5, 60}); note({100, 90, 600, 600, 0.5, 60}); break;
    // Four rising notes at 523, 653.75, 784.5 and 915.25 Hz, started 60 ms apart but 80 ms long,
    // so neighbours overlap by 20 ms.
    case 2018: for (int i = 0; i < 4; ++i) note({i * 60.0, 80, 523.0 * (1 + i * 0.25), 523.0 * (1 + i * 0.25), 0.45, 70}); break;
    case 2019: note({0, 250, 392, 392, 0.5, 150, 0.1}); break;
    case 2020: for (int i = 0; i < 5; ++i) note({i * 45.0, 90, 1568.0 + 200 * i, 1568.0 + 200 * i, 0.3, 60}); break;
    case 2021: note({0, 280, 1320, 1320, 0.45, 160, 0.6}); note({0, 280, 1980, 1980, 0.15, 90}); break;
    case 2022: note({0, 90, 1000, 1000, 0.45, 90}); note({130, 90, 1000, 1000, 0.45, 90}); break;
    case 29010: AddTick(s, 0, 14, 0.6); note({0, 18, 2600, 2400, 0.25, 5}); break;
    case 29012: for (int i = 0; i < 4; ++i) note({i * 70.0, 65, i % 2 ? 1300.0 : 1000.0, i % 2 ? 1300.0 : 1000.0, 0.45, 200}); break;
    case 29013: note({0, 130, 1000, 1000, 0.45, 200}); note({140, 130, 1300, 1300, 0.45, 200}); break;
    case 29014: note({0, 140, 660, 660, 0.55, 150}); note({140, 160, 550, 550, 0.55, 150}); break;
    case 29015: note({0, 120, 300, 900, 0.55, 200}); break;
    }
    return s;
}

// Walks the chunks after the 12-byte RIFF header until it meets "data", and reads that as
// little-endian 16-bit samples.
bool ReadWavSamples(const QByteArray& wav, Samples& out) {
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") return false;
    auto word = [&](int at) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(wav[at])) |
                                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(wav[at + 1])) << 8 |
                                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(wav[at + 2])) << 16 |
                                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(wav[at + 3])) << 24; };
    for (int at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        // A chunk may claim more bytes than the file holds; limiting the size to what remains
        // keeps the reads below inside the buffer.
        const qsizetype size = std::min<qsizetype>(word(at + 4), wav.size() - at - 8);
        if (id == "data") {
            for (qsizetype i = 0; i + 1 < size; i += 2) {
                const auto lo = static_cast<std::uint8_t>(wav[at + 8 + i]);
                const auto hi = static_cast<std::uint8_t>(wav[at + 8 + i + 1]);
                // The cast to int16_t restores the sign: bytes 00 80 give -32768, hence -1.0.
                out.push_back(static_cast<std::int16_t>(lo | hi << 8) / 32768.0);
            }
            return !out.empty();
        }
        // RIFF chunks are padded to an even length, so a 5-byte chunk advances by 8 + 5 + 1 = 14.
        at += 8 + static_cast<int>(size) + static_cast<int>(size & 1);
    }
    return false;
}

// The digit spoken by espeak-ng (Mandarin voice, fast), its silences trimmed.
bool SpokenDigit(int digit, Samples& out, QString& error) {
    // Indexed directly by the digit, so the range 29000 to 29006 tested in SoundFile must match
    // this list.
    static const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六"};
    // The folder is deleted when this object goes out of scope, so the WAV has to be read before
    // returning.
    QTemporaryDir folder;
    const QString wavPath = folder.filePath(QStringLiteral("digit.wav"));
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("cmn"), QStringLiteral("-s"),
                                                QStringLiteral("300"), QStringLiteral("-w"), wavPath,
                                                QString::fromUtf8(kDigits[digit])});
    // Covers a program that could not start, ran over 20 seconds, crashed or returned an error
    // code.
    if (!espeak.waitForFinished(20000) || espeak.exitStatus() != QProcess::NormalExit || espeak.exitCode() != 0) {
        error = QStringLiteral("espeak-ng failed (is it installed? scripts/setup installs it): ") + espeak.errorString();
        return false;
    }
    QFile file(wavPath);
    Samples spoken;
    if (!file.open(QIODevice::ReadOnly) || !ReadWavSamples(file.readAll(), spoken)) {
        error = QStringLiteral("espeak-ng wrote no readable WAV");
        return false;
    }
    auto loud = [](double v) { return std::abs(v) > 0.01; };
    const auto first = std::find_if(spoken.begin(), spoken.end(), loud);
    // The base of the reverse iterator points one past the last loud sample. If none is loud,
    // first is the end and last the beginning, which the next test catches.
    const auto last = std::find_if(spoken.rbegin(), spoken.rend(), loud).base();
    if (first >= last) {
        error = QStringLiteral("espeak-ng spoke nothing");
        return false;
    }
    out.assign(first, last);
    return true;
}

// Fits the sound into the length limit with short fades at both ends and a peak of 0.8.
Samples Finished(Samples s) {
    // Cutting comes before fading so that a shortened sound still ends softly.
    if (s.size() > static_cast<size_t>(kMaxSamples)) s.resize(kMaxSamples);
    const size_t n = s.size();
    for (size_t i = 0; i < std::min<size_t>(kFadeSamples, n); ++i) {
        const double f = static_cast<double>(i) / kFadeSamples;
        s[i] *= f;
        s[n - 1 - i] *= f;
    }
    // Measured after the fades, so the peak that remains is what reaches 0.8; a peak of 0.5 gives
    // a factor of 1.6. Pure silence is left alone to avoid dividing by zero.
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (double& v : s) v *= 0.8 / peak;
    return s;
}

// Low byte first: 22050 is 0x5622 and is written in four bytes as 22 56 00 00.
void PutLe(QByteArray& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.append(static_cast<char>(value >> (8 * i) & 0xFF));
}

QByteArray Wav(const Samples& s) {
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    QByteArray wav("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header remain, plus the samples.
    // For 6615 samples that is 36 + 13230 = 13266.
    PutLe(wav, 36 + dataBytes, 4);
    wav.append("WAVEfmt ");
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2);  // PCM
    PutLe(wav, 1, 2);  // mono
    PutLe(wav, kSampleRate, 4);
    // Bytes per second, then bytes per sample frame and bits per sample; these three must change
    // together if the format changes.
    PutLe(wav, kSampleRate * 2, 4);
    PutLe(wav, 2, 2);
    PutLe(wav, 16, 2);
    wav.append("data");
    PutLe(wav, dataBytes, 4);
    for (double v : s) {
        // Scaling by 32767 keeps +1.0 within int16_t, where 32768 would overflow.
        const long sample = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        PutLe(wav, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(sample))), 2);
    }
    return wav;
}

}  // namespace

QByteArray SoundFile(int id, QString& error) {
    Samples s;
    if (id >= 29000 && id <= 29006) {
        if (!SpokenDigit(id - 29000, s, error)) return {};
    } else {
        s = Tone(id);
        if (s.empty()) {
            error = QStringLiteral("no tone for sound %1").arg(id);
            return {};
        }
    }
    return Wav(Finished(std::move(s)));
}

}  // namespace assets
