#pragma once
// AES (FIPS-197) in ECB mode over libcrypto's block cipher. The key schedule and the
// block function come from the library; the ECB framing (a zero-padded last block, the
// reported lengths) is ours.
#include <cstddef>
#include <cstdint>

struct evp_cipher_ctx_st;

class CWydAes {
public:
    static constexpr size_t kBlock = 16;

    CWydAes();
    virtual ~CWydAes();
    CWydAes(const CWydAes&) = delete;
    CWydAes& operator=(const CWydAes&) = delete;

    // Takes a key of Nk = (bits + 31) / 32 words: 97 to 128 bits give AES-128, 161 to
    // 192 AES-192, 225 to 256 AES-256; Nk * 4 key bytes are read. Answers 0, and keeps
    // no key, for any other bit count or a null key. Each direction's schedule is
    // built when that direction is first used: a message only goes one way.
    virtual int SetKey(const uint8_t* key, int bits);
    // One block; 0 (and nothing written) when no key is set.
    virtual int EncryptBlock(const uint8_t* in, uint8_t* out);
    virtual int DecryptBlock(const uint8_t* in, uint8_t* out);

    // Always reports n - n mod 16 + 16 in outputLength (when given); with a null
    // output nothing else happens. Encrypting writes every whole block and, when n is
    // not a multiple of 16, one more block of the rest padded with zeros: that is
    // n rounded up to whole blocks, never the extra block the length reports.
    // Decrypting writes only the whole blocks, n - n mod 16 bytes. The output may be
    // the input itself. 0 when no key is set.
    int EncryptEcb(const uint8_t* input, size_t length, uint8_t* output, size_t* outputLength);
    int DecryptEcb(const uint8_t* input, size_t length, uint8_t* output, size_t* outputLength);

    static size_t EcbOutputLength(size_t n) { return n - n % kBlock + kBlock; }
    // Nk for the bit count, or 0 when it names no AES key size.
    static int KeyWordsFor(int bits);
    int KeyWords() const { return keyWords_; }

private:
    evp_cipher_ctx_st* Schedule(bool encrypt);

    int keyWords_ = 0;  // 0 until a valid key is set
    uint8_t key_[32] = {};
    evp_cipher_ctx_st* encrypt_ = nullptr;  // made and keyed on first use
    evp_cipher_ctx_st* decrypt_ = nullptr;
};
