// The small helpers on the paths that every message and every log line takes.
#include <benchmark/benchmark.h>

#include <vector>

#include "net/wyd_buffer.h"
#include "platform/core/codepage.h"

namespace {

// Receive-side use of the buffer: packets appended at the end, taken from the front.
void BM_BufferAppendRead(benchmark::State& state) {
    const size_t packet = static_cast<size_t>(state.range(0));
    std::vector<char> bytes(packet, 'p'), out(packet);
    WydBuffer buffer;
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i) buffer.Append(bytes.data(), packet);
        for (int i = 0; i < 8; ++i) buffer.Read(out.data(), packet);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 8 * static_cast<int64_t>(packet));
}
BENCHMARK(BM_BufferAppendRead)->Arg(52)->Arg(1024)->Arg(4052);

void BM_Utf8ToGbk(benchmark::State& state) {
    const std::string text = "与服务器连接断开。请求处理超时。服务器繁忙，请稍候再试。";
    for (auto _ : state) benchmark::DoNotOptimize(platform::Utf8ToGbk(text));
}
BENCHMARK(BM_Utf8ToGbk);

}  // namespace
