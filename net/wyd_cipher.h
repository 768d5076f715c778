#pragma once
// The cipher step of the codec, also used on its own for records enciphered with a
// shared key (flags 0x101 to encipher, 0x102 to decipher).
#include <cstddef>
#include <cstdint>

class CWydCipher {
public:
    virtual ~CWydCipher() = default;

    // Needs WYD_CIPHER_AES in the flags and a valid key (see CWydAes::SetKey), else 0.
    // Enciphers when the encode bit is set (tested first), else deciphers when the
    // decode bit is set, else 0. outputLength always receives length - length mod 16
    // + 16; with a null output that is all that happens, so a caller asks for the
    // length, provides the block and calls again. What is written is as in
    // CWydAes::EncryptEcb and CWydAes::DecryptEcb.
    int Transform(const uint8_t* key, int keyBits, const uint8_t* input, size_t length, uint8_t* output,
                  size_t* outputLength, uint32_t flags);
};
