// The Qt-free work of the chat log and the web view: parsing chat lines, and one allow-list
// check that reads and deciphers the whole file.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "controls/chat_markup.h"
#include "controls/host_allow_list.h"
#include "controls/host_list_file.h"
#include "support/temp_dir.h"

namespace {

// Lines as the game writes them: welcome, chat with and without faces, notices, links.
std::vector<std::string> ChatLines() {
    return {
        " 欢迎来到<s=180,c=10715996,e=b>休闲区\r\n<> 您的位置：新手房 第3桌\r\n",
        "<c=8421504>[12:01:05] <c=16711680>小明<>说：这把牌真不错，5h 5h 6h 6h 连对！\r\n",
        " 我说：<><z=12>\r\n",
        "<c=255>【系统】<>玩家 阿飞 进入了房间，当前银子 12000。\r\n",
        "<c=2906200>玩家 阿飞 请求看牌\r\n",
        "<c=255>【公告】<>本周活动：<e=ulp,l=http://site.test/event?id=7,c=16711680>点击查看详情\r\n",
    };
}

void BM_ParseChatMarkup(benchmark::State& state) {
    const std::vector<std::string> lines = ChatLines();
    size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size();
    const ChatMarkupOptions options{300, true};
    for (auto _ : state)
        for (const std::string& line : lines) benchmark::DoNotOptimize(ParseChatMarkup(line, options));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ParseChatMarkup);

// A list of 100 records, the URL's host listed last: every record is read and compared.
void BM_HostListCheck(benchmark::State& state) {
    testing_support::TempDir dir;
    std::vector<std::string> hosts;
    for (int i = 0; i < 99; ++i) hosts.push_back("ads" + std::to_string(i) + ".other.test");
    hosts.push_back("site.test");
    const std::string path = dir.File("hosts.dat");
    testing_support::WriteFile(path, testing_support::HostListBytes(hosts));
    const auto load = [&](HostList& list) { return LoadHostList(path, testing_support::kFipsKey, list); };
    for (auto _ : state) benchmark::DoNotOptimize(IsUrlAllowedByHostList("http://www.site.test/advert/1.html", load));
}
BENCHMARK(BM_HostListCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
