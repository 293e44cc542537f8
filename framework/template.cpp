#include "framework/template.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT_AS(TemplateBase, "Vantor.TemplateBase");
ENGINE_REGISTER_COMPONENT_AS(Template, "Vantor.Template");

engine::Handle<Template> Template::activeInstance;

void Template::OnCreate() { activeInstance = HandleAs<Template>(); }

void Template::OnRemoved() { activeInstance.reset(); }

void Template::OnFirstFrame() {}

void Template::OnFrame() {}

void Template::TryApplyRedirect(const RedirectRule& rule) {
  recordedCalls.push_back("TryApplyRedirect(" + rule.sceneTitle + ")");
}

void Template::CheckSkip() { recordedCalls.push_back("CheckSkip"); }

void Template::OnSceneFadeInEnd() { recordedCalls.push_back("OnSceneFadeInEnd"); }

void Template::GenerateSmartObj() { recordedCalls.push_back("GenerateSmartObj"); }

std::vector<engine::Handle<engine::Object>> Template::GetItemsDrawToSmartList(const std::string& filter) {
  recordedCalls.push_back("GetItemsDrawToSmartList(" + filter + ")");
  return {};
}

void Template::OnPauseButtonClick() { recordedCalls.push_back("OnPauseButtonClick"); }

void Template::OnContinueButtonClick() { recordedCalls.push_back("OnContinueButtonClick"); }

void Template::OnHomeButtonClick() { recordedCalls.push_back("OnHomeButtonClick"); }

void Template::OnNextButtonCLick() { recordedCalls.push_back("OnNextButtonCLick"); }

void Template::PlayEndAnimationsAndSounds() { recordedCalls.push_back("PlayEndAnimationsAndSounds"); }

bool Template::SoundsAndAnimationsEndedIn() {
  recordedCalls.push_back("SoundsAndAnimationsEndedIn");
  return true;
}

bool Template::UseTransition() { return activeInstance && activeInstance->transition; }

bool Template::DontShowAd() { return activeInstance && activeInstance->dontShowAdInScene; }

}  // namespace Vantor
