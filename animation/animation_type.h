#pragma once

// Which answer state an emitter of type `Animation` plays on its animator.
enum class AnimationType : int {
  Wrong = 0,
  Correct = 1,
};
