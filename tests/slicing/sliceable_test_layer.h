#pragma once

#include "templates/play/sliceable_template.h"

// The least sliceable object: a SliceableTemplate with nothing of its own.
class TestSliceable : public Vantor::SliceableTemplate {
  ENGINE_CLASS(TestSliceable, Vantor::SliceableTemplate)
};
