// The cost of a message's whole way, encode to packets with CRC and through the
// reassembler back to the message, next to the raw cost of the primitives on the same
// bytes: libcrypto AES-128-ECB both ways over the cipher layer's payload and a CRC over
// every packet twice (building and checking), once with zlib's crc32 and once with the
// folding CRC the packets use. The run ends with the ratios per size.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <vector>

#include "net/wyd_codec.h"
#include "net/wyd_crc32.h"
#include "net/wyd_le.h"
#include "net/wyd_message_codec.h"
#include "net/wyd_packet.h"
#include "net/wyd_reassembler.h"
#include "ratio_reporter.h"

namespace {

// The key of the FIPS-197 AES-128 example.
constexpr uint8_t kKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr int64_t kSizes[] = {0, 104, 1000, 5612};

std::vector<uint8_t> Data(size_t n) {
    std::vector<uint8_t> data(n);
    for (size_t i = 0; i < n; ++i) data[i] = static_cast<uint8_t>(i * 131 + 7);
    return data;
}

// What the framework's connection does with d data bytes: compression stored, AES on.
struct WireSizes {
    size_t cipherPayload;  // bytes through AES each way
    size_t packetBytes;    // bytes of all packets, each covered by the CRC
};

WireSizes SizesFor(size_t dataBytes) {
    const size_t inner = 48 + dataBytes;
    const size_t e = inner - inner % 16 + 16;
    const size_t encoded = 20 + e;
    const size_t packets = (encoded + WYD_MAX_FRAGMENT - 1) / WYD_MAX_FRAGMENT;
    return {e, encoded + packets * kWydPacketPayloadOffset};
}

// Takes each message the reassembler hands on, so nothing is optimised away.
class Counting final : public WydReassemblySink {
public:
    size_t bytes = 0;
    void OnMessage(const WydDeliveryHead&, WydMessage&& message) override { bytes += message.data.size(); }
};

void BM_Codec(benchmark::State& state) {
    const auto data = Data(static_cast<size_t>(state.range(0)));
    const WydMessageHead head = {1, 1001, 0, 0, 0, 0};
    CWydMessageCodec encoder(kKey, 128);
    CWydReassembler::Settings settings;
    settings.key = kKey;
    CWydReassembler reader(settings);
    Counting sink;
    WydPacketHeader header;
    header.type = WYD_PACKET_REQUEST;
    WydBuffer wire;
    uint32_t serial = 1;
    for (auto _ : state) {
        const WydBytes encoded = encoder.Encode(head, data.data(), data.size(), WYD_CIPHER_AES, 0);
        ++header.messageId;
        wire.Clear();
        serial += AppendPackets(encoded, WYD_MAX_FRAGMENT, header, 1, 0, serial, wire);
        if (!reader.Feed(wire.GetData(), wire.GetSize(), sink)) state.SkipWithError("refused");
    }
    if (sink.bytes != data.size() * state.iterations()) state.SkipWithError("messages lost");
}

// The raw cost of AES both ways over the cipher payload and two CRCs over the packets,
// with zlib's crc32 or with the folding CRC the packets use.
template <bool kFoldedCrc>
void Primitives(benchmark::State& state) {
    const WireSizes sizes = SizesFor(static_cast<size_t>(state.range(0)));
    const auto plain = Data(sizes.cipherPayload);
    const auto packets = Data(sizes.packetBytes);
    std::vector<uint8_t> sealed(sizes.cipherPayload), opened(sizes.cipherPayload);
    EVP_CIPHER_CTX* encrypt = EVP_CIPHER_CTX_new();
    EVP_CIPHER_CTX* decrypt = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(encrypt, EVP_aes_128_ecb(), nullptr, kKey, nullptr);
    EVP_DecryptInit_ex(decrypt, EVP_aes_128_ecb(), nullptr, kKey, nullptr);
    EVP_CIPHER_CTX_set_padding(encrypt, 0);
    EVP_CIPHER_CTX_set_padding(decrypt, 0);
    const int n = static_cast<int>(sizes.cipherPayload);
    auto crc = [&] {
        if constexpr (kFoldedCrc) return static_cast<uLong>(WydCrc32(packets.data(), packets.size()));
        return crc32(0L, packets.data(), static_cast<uInt>(packets.size()));
    };
    for (auto _ : state) {
        int written = 0;
        EVP_EncryptUpdate(encrypt, sealed.data(), &written, plain.data(), n);
        EVP_DecryptUpdate(decrypt, opened.data(), &written, sealed.data(), n);
        uLong sum = crc();
        sum ^= crc();
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(opened.data());
    }
    EVP_CIPHER_CTX_free(encrypt);
    EVP_CIPHER_CTX_free(decrypt);
}

void BM_Primitives(benchmark::State& state) { Primitives<false>(state); }
void BM_PrimitivesFoldedCrc(benchmark::State& state) { Primitives<true>(state); }

void SizeArgs(benchmark::internal::Benchmark* b) {
    for (int64_t size : kSizes) b->Arg(size);
}
BENCHMARK(BM_Codec)->Apply(SizeArgs);
BENCHMARK(BM_Primitives)->Apply(SizeArgs);
BENCHMARK(BM_PrimitivesFoldedCrc)->Apply(SizeArgs);

}  // namespace

int main(int argc, char** argv) {
    bench_support::RatioReporter reporter(
        "codec time over the primitives' time (goal: at most 2 at 104 bytes, 1.25 at 5612)",
        {{"codec/zlib crc", "BM_Codec", "BM_Primitives", {0, 104, 1000, 5612}, ""},
         {"codec/same crc", "BM_Codec", "BM_PrimitivesFoldedCrc", {0, 104, 1000, 5612}, ""}});
    return bench_support::RunWithRatios(argc, argv, reporter);
}
