#pragma once

#include "framework/template.h"

namespace Vantor {

// The plain templates: numbered classes that add nothing to the template base, so that scene data can
// name them. A scene built on one plays entirely by the base: its play objects, the home, pause and
// next buttons, and the end of play.

class Template1 : public Template {
  ENGINE_CLASS(Template1, Template)
};

class Template2 : public Template {
  ENGINE_CLASS(Template2, Template)
};

class Template4 : public Template {
  ENGINE_CLASS(Template4, Template)
};

class Template24 : public Template {
  ENGINE_CLASS(Template24, Template)
};

class Template28 : public Template {
  ENGINE_CLASS(Template28, Template)
};

class Template29 : public Template {
  ENGINE_CLASS(Template29, Template)
};

class Template30 : public Template {
  ENGINE_CLASS(Template30, Template)
};

class Template31 : public Template {
  ENGINE_CLASS(Template31, Template)
};

class Template33 : public Template {
  ENGINE_CLASS(Template33, Template)
};

class Template35 : public Template {
  ENGINE_CLASS(Template35, Template)
};

class Template36 : public Template {
  ENGINE_CLASS(Template36, Template)
};

class Template56 : public Template {
  ENGINE_CLASS(Template56, Template)
};

class Template57 : public Template {
  ENGINE_CLASS(Template57, Template)
};

class Template58 : public Template {
  ENGINE_CLASS(Template58, Template)
};

}  // namespace Vantor
