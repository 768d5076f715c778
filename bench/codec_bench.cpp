// The cost of a message's whole way, encode to packets with CRC and through the
// reassembler back to the message, next to the raw cost of the primitives on the same bytes: libcrypto
// AES-128-ECB both ways over the cipher layer's payload and zlib crc32 over every
// packet twice (building and checking). The run ends with one ratio per size.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "net/wyd_codec.h"
#include "net/wyd_le.h"
#include "net/wyd_message_codec.h"
#include "net/wyd_packet.h"
#include "net/wyd_reassembler.h"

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

void BM_Primitives(benchmark::State& state) {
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
    for (auto _ : state) {
        int written = 0;
        EVP_EncryptUpdate(encrypt, sealed.data(), &written, plain.data(), n);
        EVP_DecryptUpdate(decrypt, opened.data(), &written, sealed.data(), n);
        uLong crc = crc32(0L, packets.data(), static_cast<uInt>(packets.size()));
        crc ^= crc32(0L, packets.data(), static_cast<uInt>(packets.size()));
        benchmark::DoNotOptimize(crc);
        benchmark::DoNotOptimize(opened.data());
    }
    EVP_CIPHER_CTX_free(encrypt);
    EVP_CIPHER_CTX_free(decrypt);
}

void SizeArgs(benchmark::internal::Benchmark* b) {
    for (int64_t size : kSizes) b->Arg(size);
}
BENCHMARK(BM_Codec)->Apply(SizeArgs);
BENCHMARK(BM_Primitives)->Apply(SizeArgs);

// The console output as usual, then codec time over primitive time for each size.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-12s %14s %14s %8s\n", "data bytes", "codec", "primitives", "ratio");
        for (int64_t size : kSizes) {
            const std::string arg = "/" + std::to_string(size);
            const auto codec = times_.find("BM_Codec" + arg);
            const auto primitives = times_.find("BM_Primitives" + arg);
            if (codec == times_.end() || primitives == times_.end() || primitives->second <= 0) continue;
            std::printf("%-12lld %14.1f %14.1f %8.2f\n", static_cast<long long>(size), codec->second,
                        primitives->second, codec->second / primitives->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
