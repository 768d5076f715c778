#pragma once
// The program's sounds by resource id, through the program's sound player.
#include "platform/ui/sound_player.h"

// Asynchronous and without cutting off a sound that plays: the new one is then dropped.
int PlaySoundResource(unsigned id);
// With the caller's flags (SND_ASYNC, SND_NOSTOP; 0 waits until the sound has played).
int PlaySoundResourceEx(unsigned id, unsigned flags);
