#pragma once

namespace engine {

class Resources;

// Lets resources load fonts: "Name.ttf" loads as a Font, with "Name-Bold.ttf" beside it (when there
// is one) as its bold face.
void RegisterFontLoader(Resources& resources);

}  // namespace engine
