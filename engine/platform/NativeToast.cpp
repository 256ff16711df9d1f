/*
 * Turns a toast length into seconds; anything but Long gives 2.0.
 */
#include "engine/platform/NativeToast.h"

namespace engine {

double ToastSeconds(ToastLength length) {
    return length == ToastLength::Long ? 3.5 : 2.0;
}

} // namespace engine
