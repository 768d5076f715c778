#include "framework/gbk_field.h"

#include <algorithm>

void SetFieldText(char* field, size_t width, std::string_view gbk, size_t limit) {
    if (width == 0) return;
    const size_t used = platform::GbkFitLength(gbk, std::min(limit, width - 1));
    std::memmove(field, gbk.data(), used);  // the source may be this very field
    std::memset(field + used, 0, width - used);
}
