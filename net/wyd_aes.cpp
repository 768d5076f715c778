/*
 * Runs AES through OpenSSL's EVP interface with one context for each direction. SetKey comes
 * first: it stores the key and drops both contexts, and Schedule builds a context when its
 * direction is first used and keeps it for later calls. The block and ECB methods pass whole
 * blocks to RunBlocks. Calls change the object's contexts, so threads sharing one object need
 * their own locking.
 */
#include "net/wyd_aes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <cstring>

namespace {

// Fetched once for the whole program; fetching on every key set would cost more than
// the small messages themselves.
EVP_CIPHER* EcbCipher(int keyWords) {
    // A fetch that fails leaves null for the rest of the run, which Schedule answers with null as
    // well.
    static EVP_CIPHER* const aes128 = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
    static EVP_CIPHER* const aes192 = EVP_CIPHER_fetch(nullptr, "AES-192-ECB", nullptr);
    static EVP_CIPHER* const aes256 = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
    switch (keyWords) {
    case 4: return aes128;
    case 6: return aes192;
    case 8: return aes256;
    default: return nullptr;
    }
}

// ECB over whole blocks; the library takes at most an int's worth per call.
bool RunBlocks(EVP_CIPHER_CTX* context, const uint8_t* input, size_t length, uint8_t* output) {
    // The largest multiple of 16 an int can hold, 2147483632, so cutting a long input never splits
    // a block.
    constexpr size_t kMaxPiece = (INT_MAX / CWydAes::kBlock) * CWydAes::kBlock;
    while (length > 0) {
        const size_t piece = length < kMaxPiece ? length : kMaxPiece;
        int written = 0;
        if (EVP_CipherUpdate(context, output, &written, input, static_cast<int>(piece)) != 1) return false;
        input += piece;
        output += piece;
        length -= piece;
    }
    return true;
}

}  // namespace

CWydAes::CWydAes() = default;

CWydAes::~CWydAes() {
    EVP_CIPHER_CTX_free(encrypt_);
    EVP_CIPHER_CTX_free(decrypt_);
    // Unlike a plain memset before destruction, this wipe is not optimised away.
    OPENSSL_cleanse(key_, sizeof key_);
}

int CWydAes::KeyWordsFor(int bits) {
    // The upper bound also keeps bits + 31 from overflowing. For example, 129 bits round up to 5
    // words, which is no AES size, so the answer is 0.
    if (bits <= 0 || bits > 256) return 0;
    const int words = (bits + 31) / 32;
    return words == 4 || words == 6 || words == 8 ? words : 0;
}

int CWydAes::SetKey(const uint8_t* key, int bits) {
    // Cleared before the checks, so a refused key leaves the object without a key instead of on
    // the old one.
    keyWords_ = 0;
    // A new key makes both schedules stale.
    EVP_CIPHER_CTX_free(encrypt_);
    EVP_CIPHER_CTX_free(decrypt_);
    encrypt_ = decrypt_ = nullptr;
    const int words = KeyWordsFor(bits);
    if (!key || words == 0) return 0;
    std::memcpy(key_, key, static_cast<size_t>(words) * 4);
    keyWords_ = words;
    return 1;
}

EVP_CIPHER_CTX* CWydAes::Schedule(bool encrypt) {
    if (keyWords_ == 0) return nullptr;
    // A reference to the member, so the assignment at the end stores the new context. That happens
    // only after it is fully set up; after a failure the member is still null and the next call
    // tries again.
    EVP_CIPHER_CTX*& context = encrypt ? encrypt_ : decrypt_;
    if (context) return context;
    EVP_CIPHER* cipher = EcbCipher(keyWords_);
    EVP_CIPHER_CTX* made = EVP_CIPHER_CTX_new();
    if (!cipher || !made || EVP_CipherInit_ex(made, cipher, nullptr, key_, nullptr, encrypt ? 1 : 0) != 1) {
        EVP_CIPHER_CTX_free(made);
        return nullptr;
    }
    // Whole blocks only: without this a decryption would hold back its last block.
    EVP_CIPHER_CTX_set_padding(made, 0);
    context = made;
    return context;
}

int CWydAes::EncryptBlock(const uint8_t* in, uint8_t* out) {
    EVP_CIPHER_CTX* context = Schedule(true);
    return context && RunBlocks(context, in, kBlock, out) ? 1 : 0;
}

int CWydAes::DecryptBlock(const uint8_t* in, uint8_t* out) {
    EVP_CIPHER_CTX* context = Schedule(false);
    return context && RunBlocks(context, in, kBlock, out) ? 1 : 0;
}

int CWydAes::EncryptEcb(const uint8_t* input, size_t length, uint8_t* output, size_t* outputLength) {
    if (keyWords_ == 0) return 0;
    if (outputLength) *outputLength = EcbOutputLength(length);
    // A null output makes this a query for the length, which still needs a key to be set.
    if (!output) return 1;
    EVP_CIPHER_CTX* context = Schedule(true);
    if (!context) return 0;
    // For 20 bytes the length reported is 32 and two blocks are written, the second holding 4
    // bytes and 12 zeros. For 16 bytes it is also 32, but only 16 are written.
    const size_t whole = length - length % kBlock;
    if (!RunBlocks(context, input, whole, output)) return 0;
    if (whole < length) {
        uint8_t last[kBlock] = {};
        // The first pass wrote no further than whole, so this tail is still intact when input and
        // output are the same buffer. The output needs room for the full last block.
        std::memcpy(last, input + whole, length - whole);
        if (!RunBlocks(context, last, kBlock, output + whole)) return 0;
    }
    return 1;
}

int CWydAes::DecryptEcb(const uint8_t* input, size_t length, uint8_t* output, size_t* outputLength) {
    if (keyWords_ == 0) return 0;
    if (outputLength) *outputLength = EcbOutputLength(length);
    if (!output) return 1;
    EVP_CIPHER_CTX* context = Schedule(false);
    // A trailing partial block never comes from a correct sender; it is left alone.
    return context && RunBlocks(context, input, length - length % kBlock, output) ? 1 : 0;
}
