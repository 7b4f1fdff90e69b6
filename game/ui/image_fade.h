// Fades the alpha of a UI image over game time, the way the loading panels dim and clear. The
// colour is read when the fade starts; each frame the progress grows by frame time / duration and
// the alpha is written, the last write landing exactly on the target.
#pragma once

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
class Image;
}

// Ends on the frame after the progress has reached 1, or at once when the image is gone. A
// duration of 0 or less jumps to the target on the first step (a negative one would never end).
engine::Routine FadeImage(engine::Ref<engine::Image> image, float alpha, float duration);
