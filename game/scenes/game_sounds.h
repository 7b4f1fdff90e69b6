// The sound manager of the game scene, every source given a short synthesised clip of its own,
// and the pool of one-shot sound objects.
#pragma once

void BuildSoundManager();
