// A marker scenes put on ragdoll templates; it has no behaviour of its own.
#pragma once

#include "platform/core/component.h"

class RagdollCloner final : public engine::Behaviour {};
