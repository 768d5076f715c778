#include "net/wyd_aes.h"

#include <openssl/evp.h>

#include <climits>
#include <cstring>

namespace {

// Fetched once for the whole program; fetching on every key set would cost more than
// the small messages themselves.
EVP_CIPHER* EcbCipher(int keyWords) {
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

CWydAes::CWydAes() : encrypt_(EVP_CIPHER_CTX_new()), decrypt_(EVP_CIPHER_CTX_new()) {}

CWydAes::~CWydAes() {
    EVP_CIPHER_CTX_free(encrypt_);
    EVP_CIPHER_CTX_free(decrypt_);
}

int CWydAes::SetKey(const uint8_t* key, int bits) {
    keyWords_ = 0;
    if (!key || bits <= 0 || !encrypt_ || !decrypt_) return 0;
    const int words = (bits + 31) / 32;
    EVP_CIPHER* cipher = EcbCipher(words);
    if (!cipher) return 0;
    if (EVP_EncryptInit_ex(encrypt_, cipher, nullptr, key, nullptr) != 1 ||
        EVP_DecryptInit_ex(decrypt_, cipher, nullptr, key, nullptr) != 1)
        return 0;
    EVP_CIPHER_CTX_set_padding(encrypt_, 0);
    EVP_CIPHER_CTX_set_padding(decrypt_, 0);
    keyWords_ = words;
    return 1;
}

int CWydAes::EncryptBlock(const uint8_t* in, uint8_t* out) {
    return keyWords_ != 0 && RunBlocks(encrypt_, in, kBlock, out) ? 1 : 0;
}

int CWydAes::DecryptBlock(const uint8_t* in, uint8_t* out) {
    return keyWords_ != 0 && RunBlocks(decrypt_, in, kBlock, out) ? 1 : 0;
}

int CWydAes::EncryptEcb(const uint8_t* input, size_t length, uint8_t* output, size_t* outputLength) {
    if (keyWords_ == 0) return 0;
    if (outputLength) *outputLength = EcbOutputLength(length);
    if (!output) return 1;
    const size_t whole = length - length % kBlock;
    if (!RunBlocks(encrypt_, input, whole, output)) return 0;
    if (whole < length) {
        uint8_t last[kBlock] = {};
        std::memcpy(last, input + whole, length - whole);
        if (!RunBlocks(encrypt_, last, kBlock, output + whole)) return 0;
    }
    return 1;
}

int CWydAes::DecryptEcb(const uint8_t* input, size_t length, uint8_t* output, size_t* outputLength) {
    if (keyWords_ == 0) return 0;
    if (outputLength) *outputLength = EcbOutputLength(length);
    if (!output) return 1;
    // A trailing partial block never comes from a correct sender; it is left alone.
    return RunBlocks(decrypt_, input, length - length % kBlock, output) ? 1 : 0;
}
