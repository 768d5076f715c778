// A skin switch: the skin library reads skin1's skin.ini and decodes every image and button
// face it names (goal: at most 30 ms).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/ui/skin_library.h"

namespace {

const std::string kSkin1 = WYD_SKINS_DIR "/skin1/skin.ini";

void BM_SwitchToSkin1(benchmark::State& state) {
    for (auto _ : state) {
        if (platform::skinppSwitchSkin(kSkin1, 1) != 1) {
            state.SkipWithError("skin1 is missing; build the resources first");
            break;
        }
    }
}
BENCHMARK(BM_SwitchToSkin1)->Unit(benchmark::kMillisecond);

}  // namespace
