#include "platform/ui/dialog_template.h"

namespace platform {
namespace {

// a * b / c rounded half away from zero, as MulDiv does.
int MulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

int DialogXToPixels(int x, DialogBaseUnits base) { return MulDiv(x, base.x, 4); }

int DialogYToPixels(int y, DialogBaseUnits base) { return MulDiv(y, base.y, 8); }

DialogRect DialogToPixels(const DialogRect& rect, DialogBaseUnits base) {
    // The edges convert, not the sizes, so touching controls still touch.
    const int left = DialogXToPixels(rect.x, base);
    const int top = DialogYToPixels(rect.y, base);
    return {left, top, DialogXToPixels(rect.x + rect.width, base) - left,
            DialogYToPixels(rect.y + rect.height, base) - top};
}

}  // namespace platform
