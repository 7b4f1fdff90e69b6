// The owning lists of the scene tree: a scene's roots, an object's children and its components.
// They live in the block pool with the objects themselves, as a build makes thousands of them.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/block_pool.h"
#include "platform/core/fwd.h"

namespace engine {

using ComponentList =
    std::vector<std::unique_ptr<Component>, detail::BlockAllocator<std::unique_ptr<Component>>>;
using ChildList =
    std::vector<std::unique_ptr<GameObject>, detail::BlockAllocator<std::unique_ptr<GameObject>>>;

}  // namespace engine
