#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devtools/console/console.h"
#include "devtools/console/content_text.h"
#include "devtools/console/debug_console.h"
#include "devtools/console/log_entry.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/ui/rect_transform.h"

// A console with nothing but its Versions tab, built in code and made the live console without its
// start-up (so no package adds rows before the test does). `rows()` are the Versions rows.
class VersionsConsole {
 public:
  VersionsConsole() {
    using namespace Kestrova::Utils::Debug::Console;
    holder_ = engine::Object::Create("VersionsConsole");
    holder_->SetActive(false);
    auto* console = holder_->AddComponent<DebugConsole>();
    auto* window = holder_->AddComponent<Console>();
    auto* tab = holder_->AddComponent<ContentText>();
    tab->transform_content_list = holder_->AddComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    tab->log_entry_template = std::make_shared<engine::Prefab>(
        "Row", "", nlohmann::json{{"name", "Row"}, {"components", nlohmann::json::array({{{"type", "LogEntry"}}})}});
    window->content_versions = tab->HandleAs<ContentText>();
    console->console = window->HandleAs<Console>();
    DebugConsole::instance = console->HandleAs<DebugConsole>();
  }

  std::vector<std::string> rows() const {
    std::vector<std::string> texts;
    for (const auto& row : Kestrova::Utils::Debug::Console::LogEntry::instances)
      if (row) texts.push_back(row->full_text);
    return texts;
  }

 private:
  engine::Handle<engine::Object> holder_;
};
