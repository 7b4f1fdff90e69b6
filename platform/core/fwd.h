// Names of the engine core's classes, for headers that only point to them; include the class's
// own header where it is used. Each engine folder has one of these for its own classes.
#pragma once

namespace engine {

class Object;
template <class T>
class Ref;
class GameObject;
class Component;
class Behaviour;
class Transform;
class Scene;
class Prefab;
class Engine;
class System;
class RoutineScheduler;
struct RoutineTask;
enum class LoadSceneMode;

}  // namespace engine
