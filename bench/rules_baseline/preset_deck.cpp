// The debug deck file test.ini beside the program: a fixed deck order for testing
// deals by hand.
#include <cstdlib>
#include <string>
#include <vector>

#include "net/wyd_util.h"
#include "platform/core/ini_file.h"
#include "bench/rules_baseline/card_table_logic.h"

namespace rules_baseline {

namespace {

constexpr const char* kSection = "Card";
constexpr size_t kMaxTotalText = 4095;
constexpr int kMaxFields = 514;

}  // namespace

std::string CCardTableLogic::PresetFile() const { return SettingsFolder() + "test.ini"; }

// With a nonzero Made, the ids in Total replace permutation place by place and the answer is 1;
// places beyond the listed ids keep their card. Otherwise the order passed in is written to Total,
// in the form 5|12|0|, and the answer is 0.
int CCardTableLogic::LoadPresetDeck(int* permutation, int count) {
    if (!permutation) return 0;
    platform::IniFile ini(PresetFile());
    if (ini.GetInt(kSection, "Made", 0) != 0) {
        std::string text = ini.GetString(kSection, "Total");
        if (text.size() > kMaxTotalText) text.resize(kMaxTotalText);
        // SplitFields gets a writable, NUL-terminated copy of the text.
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        std::vector<char*> fields(kMaxFields);
        const int found = SplitFields(buffer.data(), fields.data(), kMaxFields, nullptr);
        for (int i = 0; i < count && i < found && fields[i][0] != '\0'; ++i) {
            const int id = std::atoi(fields[i]);
            // A number outside the deck keeps the shuffled card at that place.
            if (id >= 0 && id < totalCards_) permutation[i] = id;
        }
        return 1;
    }
    std::string total;
    for (int i = 0; i < count; ++i) total += std::to_string(permutation[i]) + "|";
    ini.WriteString(kSection, "Total", total);
    return 0;
}

// Follows the same switch for one number: with Made set, *value is overwritten from the file, by 0
// if the key is missing. Otherwise *value stays as it is and is written out.
int CCardTableLogic::PresetValue(const char* key, int* value) {
    if (!key || !value) return 0;
    platform::IniFile ini(PresetFile());
    if (ini.GetInt(kSection, "Made", 0) != 0) {
        *value = ini.GetInt(kSection, key, 0);
        return 1;
    }
    ini.WriteString(kSection, key, std::to_string(*value));
    return 0;
}

}  // namespace rules_baseline
