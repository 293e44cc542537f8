#pragma once

namespace engine {

class Resources;

// Lets resources load pictures: a ".png", ".jpg" or ".jpeg" file loads as a Texture2D, or as a Sprite of the whole
// texture with its pivot at the centre and 100 pixels per unit.
void RegisterImageLoaders(Resources& resources);

}  // namespace engine
