#include "platform/core/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <stdexcept>

namespace platform {
namespace {

// One converter per direction, used under its lock (an iconv descriptor keeps shift
// state). Function-local statics rather than thread-locals: objects built during
// static initialisation may convert again while the program's statics are destroyed.
class Converter {
public:
    Converter(const char* to, const char* from, bool fromUtf8)
        : cd_(iconv_open(to, from)), fromUtf8_(fromUtf8) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // A byte that does not convert, or a whole UTF-8 character, gives one '?'.
    std::string Convert(std::string_view in) {
        std::lock_guard guard(lock_);
        std::string out;
        out.reserve(in.size() * 3 / 2 + 4);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[1024];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst);
            if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
                out.push_back('?');
                do {
                    ++src;
                    --srcLeft;
                } while (fromUtf8_ && srcLeft > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80);
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    std::mutex lock_;
    iconv_t cd_;
    bool fromUtf8_;
};

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
    static Converter converter("UTF-8", "CP936", false);
    return converter.Convert(gbk);
}

std::string Utf8ToGbk(std::string_view utf8) {
    static Converter converter("CP936", "UTF-8", true);
    return converter.Convert(utf8);
}

size_t GbkFitLength(std::string_view gbk, size_t maxBytes) {
    size_t used = 0;
    while (used < gbk.size()) {
        const auto lead = static_cast<unsigned char>(gbk[used]);
        const size_t length = (lead >= 0x81 && lead <= 0xFE && used + 1 < gbk.size()) ? 2 : 1;
        if (used + length > maxBytes) break;
        used += length;
    }
    return used;
}

}  // namespace platform
