// Names of the scene folder's classes (cameras, physics, track, tweens, animation), for headers
// that only point to them.
#pragma once

namespace engine {

class Camera;
class VirtualCamera;
class CameraBrain;
class Collider;
class BoxCollider;
class SphereCollider;
class PhysicsWorld;
class SplineComputer;
class SplineFollower;
class Tween;
class Sequence;
class Animator;
class Animation;
class AnimationClip;
struct AnimatorController;

}  // namespace engine
