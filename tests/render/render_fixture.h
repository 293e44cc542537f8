/*
 * Resets the shared context and both shader registries before and after each test, and gathers
 * renderer log messages in a vector that tests can inspect.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/compute_shader_registry.h"
#include "engine/render/render_context.h"
#include "engine/render/render_log.h"
#include "engine/render/shader_registry.h"

// Starts every renderer test from a clean context and collects what the renderer logs.
class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RenderContext::Reset();
    engine::ShaderRegistry::Reset();
    engine::ComputeShaderRegistry::Reset();
    engine::RenderLog::SetSink([this](const std::string& m) { logged.push_back(m); });
  }
  void TearDown() override {
    // The sink captures this fixture, so the log is reset here while logged still exists.
    engine::RenderLog::Reset();
    engine::RenderContext::Reset();
    engine::ShaderRegistry::Reset();
    engine::ComputeShaderRegistry::Reset();
  }

  std::vector<std::string> logged;
};
