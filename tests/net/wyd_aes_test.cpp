/*
 * Checks AES on single blocks, its ECB framing over longer input, and the flag-driven cipher call,
 * against published vectors and against each other. CWydAes needs a successful SetKey before its
 * block and ECB calls do anything, while CWydCipher takes key, key bits and flags with each call.
 * The ECB calls and Transform hand back a length that can be larger than the number of bytes they
 * write, and several tests pin down that difference. The FIPS key and plaintext are shared, so the
 * known 128-bit ciphertext also serves as the reference for the ECB test.
 */
#include "net/wyd_aes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "codec_test_support.h"
#include "net/wyd_cipher.h"

namespace {

using codec_test::FromHex;
using codec_test::kFipsKey128;
using codec_test::Pseudorandom;
using codec_test::ToHex;

const std::vector<uint8_t> kFipsPlain = FromHex("00112233445566778899aabbccddeeff");

// FIPS-197 appendix C.
TEST(WydAes, FipsExampleVectors) {
    struct Case {
        const char* key;
        int bits;
        const char* cipher;
    } cases[] = {
        {"000102030405060708090a0b0c0d0e0f", 128, "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", 192, "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", 256,
         "8ea2b7ca516745bfeafc49904b496089"},
    };
    // One SetKey serves both directions: the same object enciphers the block and then restores it.
    for (const Case& c : cases) {
        const auto key = FromHex(c.key);
        CWydAes aes;
        ASSERT_EQ(aes.SetKey(key.data(), c.bits), 1);
        uint8_t out[16], back[16];
        ASSERT_EQ(aes.EncryptBlock(kFipsPlain.data(), out), 1);
        EXPECT_EQ(ToHex(out, 16), c.cipher) << c.bits;
        ASSERT_EQ(aes.DecryptBlock(out, back), 1);
        EXPECT_EQ(ToHex(back, 16), ToHex(kFipsPlain.data(), 16));
    }
}

TEST(WydAes, KeyBitsChooseTheScheduleOrNone) {
    const auto key = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    // The bits are rounded up to whole 32-bit words, and 4, 6 or 8 words are accepted. So 97 gives
    // (97 + 31) / 32 = 4 and passes, 96 gives 3 and 129 gives 5, and both are refused. KeyWords()
    // is 0 when no key is set.
    struct Case {
        int bits;
        int words;
    } cases[] = {{-1, 0}, {0, 0}, {64, 0}, {96, 0}, {97, 4}, {128, 4}, {129, 0}, {160, 0},
                 {161, 6}, {192, 6}, {193, 0}, {224, 0}, {225, 8}, {256, 8}, {257, 0}};
    for (const Case& c : cases) {
        CWydAes aes;
        EXPECT_EQ(aes.SetKey(key.data(), c.bits), c.words ? 1 : 0) << c.bits;
        EXPECT_EQ(aes.KeyWords(), c.words) << c.bits;
    }
    // 100 bits still read the whole 16-byte key.
    CWydAes shortBits;
    ASSERT_EQ(shortBits.SetKey(kFipsKey128.data(), 100), 1);
    uint8_t out[16];
    shortBits.EncryptBlock(kFipsPlain.data(), out);
    EXPECT_EQ(ToHex(out, 16), "69c4e0d86a7b0430d8cdb78070b4c55a");

    CWydAes none;
    EXPECT_EQ(none.SetKey(nullptr, 128), 0);
}

TEST(WydAes, WithoutAValidKeyNothingIsEnciphered) {
    CWydAes aes;
    uint8_t out[32] = {};
    size_t length = 0;
    EXPECT_EQ(aes.EncryptBlock(kFipsPlain.data(), out), 0);
    EXPECT_EQ(aes.EncryptEcb(kFipsPlain.data(), 16, out, &length), 0);
    EXPECT_EQ(aes.DecryptEcb(kFipsPlain.data(), 16, out, &length), 0);
    // A failed SetKey also drops a key set before.
    ASSERT_EQ(aes.SetKey(kFipsKey128.data(), 128), 1);
    // 130 bits round up to five words, so the call is refused. The valid key from the call before
    // is gone too, and the next EncryptBlock answers 0.
    EXPECT_EQ(aes.SetKey(kFipsKey128.data(), 130), 0);
    EXPECT_EQ(aes.EncryptBlock(kFipsPlain.data(), out), 0);
    // The buffer began as zeros and still is, so the refused calls wrote nothing.
    EXPECT_EQ(std::memcmp(out, std::vector<uint8_t>(32).data(), 32), 0);
}

// What the ECB framing reports and what it actually writes, with a canary behind.
TEST(WydAes, EcbReportsOneBlockMoreAndWritesOnlyWhatItHas) {
    // The reported length is (n / 16 + 1) * 16, one block more than needed when n is a multiple of
    // 16. Enciphering writes n rounded up to whole blocks, deciphering n rounded down. For n = 20
    // that is 32 reported, 32 written by encrypt and 16 by decrypt.
    struct Case {
        size_t n, reported, encryptWrites, decryptWrites;
    } cases[] = {{0, 16, 0, 0}, {1, 16, 16, 0}, {15, 16, 16, 0}, {16, 32, 16, 16},
                 {20, 32, 32, 16}, {64, 80, 64, 64}};
    const auto input = Pseudorandom(64);
    CWydAes aes;
    ASSERT_EQ(aes.SetKey(kFipsKey128.data(), 128), 1);
    for (const Case& c : cases) {
        size_t length = 0;
        EXPECT_EQ(aes.EncryptEcb(input.data(), c.n, nullptr, &length), 1);
        EXPECT_EQ(length, c.reported) << c.n;

        // 96 bytes exceed the largest reported length, 80, so a write of that full length would
        // land inside the vector and show up as a changed 0xCC.
        std::vector<uint8_t> out(96, 0xCC);
        ASSERT_EQ(aes.EncryptEcb(input.data(), c.n, out.data(), &length), 1);
        EXPECT_EQ(length, c.reported);
        for (size_t i = c.encryptWrites; i < out.size(); ++i) ASSERT_EQ(out[i], 0xCC) << c.n << " at " << i;

        std::vector<uint8_t> back(96, 0xCC);
        // Passes c.n and not the padded size, so a partial block at the end is left out: lengths 1
        // and 15 write nothing.
        ASSERT_EQ(aes.DecryptEcb(out.data(), c.n, back.data(), &length), 1);
        EXPECT_EQ(length, c.reported);
        for (size_t i = c.decryptWrites; i < back.size(); ++i) ASSERT_EQ(back[i], 0xCC) << c.n << " at " << i;
    }
}

TEST(WydAes, EcbEnciphersBlocksAloneAndPadsTheLastWithZeros) {
    CWydAes aes;
    ASSERT_EQ(aes.SetKey(kFipsKey128.data(), 128), 1);
    // Two equal blocks and a 3-byte rest.
    std::vector<uint8_t> input = kFipsPlain;
    // 16 + 16 + 3 = 35 bytes make three blocks, which fill the 48-byte output.
    input.insert(input.end(), kFipsPlain.begin(), kFipsPlain.end());
    input.insert(input.end(), {0xAB, 0xCD, 0xEF});
    std::vector<uint8_t> out(48);
    size_t length = 0;
    ASSERT_EQ(aes.EncryptEcb(input.data(), input.size(), out.data(), &length), 1);
    EXPECT_EQ(ToHex(out.data(), 16), "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(ToHex(out.data() + 16, 16), "69c4e0d86a7b0430d8cdb78070b4c55a");
    // The bytes not listed are zero by initialisation, so this is the 3-byte rest already padded.
    uint8_t last[16] = {0xAB, 0xCD, 0xEF}, expected[16];
    aes.EncryptBlock(last, expected);
    EXPECT_EQ(ToHex(out.data() + 32, 16), ToHex(expected, 16));

    // In place, whole blocks come back.
    ASSERT_EQ(aes.DecryptEcb(out.data(), 48, out.data(), &length), 1);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 35), input);
    // The padding stays in the deciphered data and the reported length does not reveal it, so a
    // caller must know the true length, here 35.
    EXPECT_EQ(out[35], 0);
}

TEST(WydCipher, FlagsPickTheDirectionAndNeedTheAesBit) {
    const auto record = Pseudorandom(64, 7);
    const uint8_t* key = kFipsKey128.data();
    CWydCipher cipher;
    std::vector<uint8_t> enciphered(64), deciphered(64), other(64);
    size_t length = 0;

    // A 64-byte record enciphered into exactly 64 bytes, as shared-key records are.
    ASSERT_EQ(cipher.Transform(key, 128, record.data(), 64, enciphered.data(), &length, 0x101), 1);
    // 80 is reported although 64 bytes were written, so this length must not be taken as the size
    // of the record.
    EXPECT_EQ(length, 80u);
    EXPECT_NE(enciphered, record);
    ASSERT_EQ(cipher.Transform(key, 128, enciphered.data(), 64, deciphered.data(), &length, 0x102), 1);
    EXPECT_EQ(deciphered, record);
    // Both direction bits: the encode bit wins.
    ASSERT_EQ(cipher.Transform(key, 128, record.data(), 64, other.data(), &length, 0x103), 1);
    EXPECT_EQ(other, enciphered);

    // 0x100 alone names no direction, 0x001 and 0x002 lack the AES bit, and 0x201 and 0x401 carry
    // a different high bit in its place. Each must be refused.
    for (uint32_t flags : {0x100u, 0x001u, 0x002u, 0x201u, 0x401u}) {
        length = 0;
        EXPECT_EQ(cipher.Transform(key, 128, record.data(), 64, other.data(), &length, flags), 0) << flags;
    }
    // No valid key: refused, whether asking for the length or the bytes.
    EXPECT_EQ(cipher.Transform(nullptr, 128, record.data(), 64, nullptr, &length, 0x102), 0);
    EXPECT_EQ(cipher.Transform(key, 0, record.data(), 64, other.data(), &length, 0x102), 0);
    EXPECT_EQ(cipher.Transform(key, 64, record.data(), 64, other.data(), &length, 0x101), 0);
    // A null output only reports the length.
    EXPECT_EQ(cipher.Transform(key, 128, record.data(), 21, nullptr, &length, 0x101), 1);
    // 21 bytes give (21 / 16 + 1) * 16 = 32.
    EXPECT_EQ(length, 32u);
}

}  // namespace
