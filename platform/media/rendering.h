// Everything a game component needs to set up what is drawn, in one include.
#pragma once

#include "platform/core/bounds.h"
#include "platform/media/base64.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/primitive_mesh.h"
#include "platform/media/render_settings.h"
#include "platform/media/screen_capture.h"
#include "platform/media/shader.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/media/text_mesh.h"
#include "platform/media/texture_2d.h"
