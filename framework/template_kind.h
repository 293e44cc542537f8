#pragma once

#include <vector>

namespace engine {
class Object;
}

namespace Vantor {

class Template;

// What a kind of template changes in the framework's own rules. A template class that changes any
// derives from TemplateKind as well as from Template and answers for itself, so the framework tests
// no particular template's class. A template that does not answers no to all.
class TemplateKind {
 public:
  virtual ~TemplateKind() = default;

  // Leaving the active template's scene shows no interstitial.
  virtual bool ShowsNoAdOnLeaving() const { return false; }
  // The get-coins popup does not open over a main camera that carries this template.
  virtual bool KeepsGetCoinsPopupClosed() const { return false; }
  // A scene holding a template of this kind (active or not) takes touches of several fingers.
  virtual bool TakesMultiTouch() const { return false; }
  // A map, which the main menu's arrows scroll.
  virtual bool IsMap() const { return false; }
  // The active template's scene enters the game manager's map-scene queue, unless the main camera's
  // map is a random branch.
  virtual bool EntersMapQueue() const { return false; }
  virtual bool IsRandomBranchMap() const { return false; }
  virtual bool MapScrolls() const { return false; }
  // Ends any finger drag of the map and moves its camera to world x `xPos`.
  virtual void ScrollMapTo(float xPos) {}
  // The tools unlocked in the scene, which a tool appends to when a non-consumable lock is lifted;
  // null for a kind that keeps none.
  virtual std::vector<int>* UnlockedTools() { return nullptr; }
  // The photo album: a photo gallery under a main camera carrying it shows the photos of every scene.
  virtual bool IsPhotoAlbum() const { return false; }
  // The colouring template: the older smart-object renderer keeps its bounds in world units under it.
  virtual bool IsColouring() const { return false; }

  // The answers of `t`: null for no template or one that gives none.
  static const TemplateKind* Of(const Template* t);
  static TemplateKind* Of(Template* t);
  // The first template on `object` that is a map; null without one.
  static Template* MapOn(const engine::Object& object);
  // The first map template on an active object of the loaded scenes; null without one.
  static Template* MapInScene();
};

}  // namespace Vantor
