#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/render/texture2d.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "framework/saved_material.h"

class DrawLayer;

// Carries what the player painted from one scene into the next: it copies the stroke textures of the
// drawing layers to the CPU, survives the scene change, and paints the copies back into the layers of
// the next scene that have the same tool relation. It also keeps the combined face-paint masks that
// later drawing layers use as their extra mask. Loading a scene named in `clearScenes` drops it all.
//
// Each painting scene carries an instance. At its first frame an instance becomes the current one;
// the instance kept from the previous scene then restores its strokes into this scene's layers one
// frame later and goes the frame after. First-frame hooks run in creation order, so drawing layers
// listed before the materials object in a scene still see the kept instance's combined mask.
class PersistantDrawMaterials : public engine::Component {
  ENGINE_CLASS(PersistantDrawMaterials, engine::Component)

 public:
  static engine::Handle<PersistantDrawMaterials> instance;

  // Loading one of these scenes drops the kept strokes.
  std::vector<std::string> clearScenes;
  std::vector<engine::Handle<DrawLayer>> drawLayers;  // the layers found at the last save
  std::vector<Vantor::SavedMaterial> savedMaterials;  // one per saved layer, in the order found
  std::vector<Vantor::SavedMaterial> combinedMasks;   // oldest first

  static void Describe(engine::ComponentBuilder<PersistantDrawMaterials>& d) {
    d.Field("clearScenes", &PersistantDrawMaterials::clearScenes)
        .Method("SaveMaterials", &PersistantDrawMaterials::SaveMaterials)
        .Method("LoadMaterials", &PersistantDrawMaterials::LoadMaterials);
  }

  // Keeps copies of the stroke textures of the scene's drawing layers (those not shown on start).
  void SaveMaterials();
  // Restores the kept strokes into the scene's layers a frame from now, then removes this instance.
  void LoadMaterials();
  // Merges mask textures of the first mask's size into one new RGBA8 mask and keeps it: a pixel takes
  // a later mask's pixel where the result's red is below 1 and the later mask's red is above 0.
  void CombineAndSaveMasks(const std::vector<std::shared_ptr<engine::Texture2D>>& masks);
  // The oldest combined mask, or none.
  std::shared_ptr<engine::Texture2D> GetCombinedMask() const;

  // Whether strokes were saved (a save of no layer counts).
  bool hasSavedMaterials() const { return saved_; }

  static void ResetForTests() { instance.reset(); }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnRemoved() override;

 private:
  engine::Routine RestoreRoutine();
  void OnSceneLoaded(engine::Scene& scene);
  void Unsubscribe();

  bool saved_ = false;
  int loadedListener_ = -1;
};
