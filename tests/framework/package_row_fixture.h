#pragma once

#include "devtools/debug_console.h"
#include "engine/class_registry.h"
#include "framework_fixture.h"

// A package's row of versions and self-test (the console's rows and the classes a test adds to the
// class registry start clean with each engine).
class PackageRowTest : public FrameworkTest {};
