#pragma once
// The program's sounds as WAV files (PCM, 16 bits, mono, 22050 Hz), each at most 300 ms:
// spoken Mandarin digits for the last seconds of a clock (29000 + n says n, made with
// espeak-ng), short distinct tones for everything else.
#include <QByteArray>
#include <QString>

namespace assets {

inline constexpr int kSampleRate = 22050;

// The WAV file of that sound id; empty with `error` set when it cannot be made.
QByteArray SoundFile(int id, QString& error);

}  // namespace assets
