/*
 * Forwards a gated button's click to the live gate and passes this lock along, so the gate knows
 * whose events to fire.
 */
#include "core/parental_gate_button_lock.h"

#include "core/parental_gate.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"

ENGINE_REGISTER_COMPONENT(ParentalGateButtonLock);

void ParentalGateButtonLock::ShowParentalGate() {
  ParentalGate* gate = ParentalGate::instance.get();
  if (!gate) {
    engine::Engine::Current().log().Error("ParentalGateButtonLock.ShowParentalGate - no parental gate in the scene");
    return;
  }
  gate->Show(this);
}
