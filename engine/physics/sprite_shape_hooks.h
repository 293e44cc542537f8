#pragma once

namespace engine {

class PhysicsWorld2D;

// Lets colliders take their shape and pick order from the object's sprite renderer: box colliders fit
// the sprite, polygon colliders without points trace its opaque pixels (once per sprite), and the pick
// order follows the renderer's sorting layer and order.
void InstallSpriteShapeHooks(PhysicsWorld2D& world);

}  // namespace engine
