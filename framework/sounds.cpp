/*
 * Plays sounds by resource id, adding SND_NODEFAULT and SND_MEMORY to the flags in either call.
 */
#include "framework/sounds.h"

int PlaySoundResource(unsigned id) {
    return PlaySoundResourceEx(id, platform::SND_ASYNC | platform::SND_NOSTOP);
}

int PlaySoundResourceEx(unsigned id, unsigned flags) {
    return platform::ProgramSoundPlayer().Play(id, flags | platform::SND_NODEFAULT | platform::SND_MEMORY);
}
