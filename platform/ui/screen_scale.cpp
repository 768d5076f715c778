/*
 * Scales lengths by a resolution held in one shared object, which asks its source at the first
 * scaling and keeps the answer until the source is replaced.
 */
#include "platform/ui/screen_scale.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdint>
#include <optional>

namespace platform {
namespace {

ScreenDpi PrimaryScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen the default 96 x 96 applies, which leaves lengths unchanged.
    if (!screen) return {};
    return {static_cast<int>(screen->logicalDotsPerInchX()), static_cast<int>(screen->logicalDotsPerInchY())};
}

// The UI thread's alone, as the drawing that uses it.
struct Scale {
    std::function<ScreenDpi()> source = PrimaryScreenDpi;
    std::optional<ScreenDpi> kept;

    const ScreenDpi& Dpi() {
        if (!kept) kept = source();
        return *kept;
    }
};

Scale& TheScale() {
    static Scale scale;
    return scale;
}

// The product is formed in 64 bits before dividing: 10 at 120 dpi gives 12, and -10 gives -12.
int Scaled(int value, int dpi) { return static_cast<int>(int64_t{value} * dpi / 96); }

}  // namespace

int ScaleX(int value) { return Scaled(value, TheScale().Dpi().x); }

int ScaleY(int value) { return Scaled(value, TheScale().Dpi().y); }

void SetScreenDpiSource(std::function<ScreenDpi()> source) {
    TheScale().source = source ? std::move(source) : PrimaryScreenDpi;
    TheScale().kept.reset();
}

}  // namespace platform
