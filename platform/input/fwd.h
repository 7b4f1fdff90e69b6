// Names of the input folder's classes, for headers that only point to them.
#pragma once

namespace engine {

class InputSystem;
class ScriptedInput;

}  // namespace engine
