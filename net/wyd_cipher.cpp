#include "net/wyd_cipher.h"

#include "net/wyd_aes.h"
#include "net/wyd_codec.h"

int CWydCipher::Transform(const uint8_t* key, int keyBits, const uint8_t* input, size_t length, uint8_t* output,
                          size_t* outputLength, uint32_t flags) {
    if (!(flags & WYD_CIPHER_AES)) return 0;
    if (!(flags & (WYD_CODEC_ENCODE | WYD_CODEC_DECODE))) return 0;
    // A length query needs no schedule, only a key that would give one.
    if (!output) {
        if (!key || CWydAes::KeyWordsFor(keyBits) == 0) return 0;
        if (outputLength) *outputLength = CWydAes::EcbOutputLength(length);
        return 1;
    }
    // The schedule is rebuilt for every call: the key is read where it lives, and the
    // connection may not change it while it runs.
    CWydAes aes;
    if (!aes.SetKey(key, keyBits)) return 0;
    if (flags & WYD_CODEC_ENCODE) return aes.EncryptEcb(input, length, output, outputLength);
    return aes.DecryptEcb(input, length, output, outputLength);
}
