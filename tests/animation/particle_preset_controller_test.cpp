/*
 * Plays particle emitters through event keys and checks which emitter reacts and for how long. A
 * call on the play object goes to the slot controller on the same object, which takes the first
 * slot with that key and drives the emitter its handle refers to. Time advances just through Step,
 * so bursts and lifetimes are counted in frames. Missing keys, empty slots and removed emitters
 * must leave everything quiet, with nothing logged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "animation/particle_preset_controller.h"
#include "framework/play_obj.h"
#include "particles_fixture.h"

using Kestrova::Particles::ParticlePresetController;
using Kestrova::Particles::ParticleSlot;
using Event = Vantor::PlayObj::Event;

namespace {

engine::Handle<ParticlesController> HandleOf(ParticlesController* e) { return e->HandleAs<ParticlesController>(); }

}  // namespace

// A play object with particle slots: a one-shot burst for CORRECT and a continuous smoke for
// INTERACTIVE, each on a child object.
class ParticleSlotsTest : public ParticlesTest {
 protected:
  void SetUp() override {
    ParticlesTest::SetUp();
    host = engine::Object::Create("host");
    play = host->AddComponent<Vantor::PlayObj>();
    slots = host->AddComponent<ParticlePresetController>();
    burst = Emitter(CustomParticleTypes::Burst, 4, "burst");
    smoke = Emitter(CustomParticleTypes::Smoke, 4, "smoke");
    burst->object().transform().SetParent(&host->transform());
    smoke->object().transform().SetParent(&host->transform());
    slots->AddSlot(ParticleSlot(Event::CORRECT, HandleOf(burst)));
    slots->AddSlot(ParticleSlot(Event::INTERACTIVE, HandleOf(smoke)));
    Step();
  }

  engine::Handle<engine::Object> host;
  Vantor::PlayObj* play = nullptr;
  ParticlePresetController* slots = nullptr;
  ParticlesController* burst = nullptr;
  // Slots reach the emitters through handles, while these are plain pointers: once a test has
  // removed an emitter's object, its pointer must not be used again.
  ParticlesController* smoke = nullptr;
};

TEST_F(ParticleSlotsTest, PlayingAKeyPlaysItsEmitterAndKeysWithoutASlotDoNothing) {
  play->PlayParticle(Event::CORRECT);
  EXPECT_EQ(burst->particles.size(), 4u);
  EXPECT_FALSE(play->ParticleIsPlaying(Event::CORRECT));  // a one-shot burst never counts as playing
  play->PlayParticle(Event::INTERACTIVE);
  EXPECT_TRUE(play->ParticleIsPlaying(Event::INTERACTIVE));

  // None of these keys has a slot, so play, loop and stop must pass without effect.
  for (Event key : {Event::NONE, Event::WRONG, Event::PERFECT}) {
    play->PlayParticle(key);
    play->LoopParticle(key);
    play->StopParticle(key);
    EXPECT_FALSE(play->ParticleIsPlaying(key));
    EXPECT_EQ(slots->GetSlot(key), nullptr);
  }
  EXPECT_EQ(burst->particles.size(), 4u);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(ParticleSlotsTest, ALoopedOneShotRepeatsItsBurstAtItsIntervalUntilStopped) {
  play->LoopParticle(Event::CORRECT);
  EXPECT_EQ(burst->particles.size(), 4u);  // the first burst at once
  EXPECT_TRUE(play->ParticleIsPlaying(Event::CORRECT));
  std::vector<int> burstFrames;  // frames whose step met newborn particles
  // Forty frames are two spawn intervals of 20, so the loop ends right on the second repeat.
  for (int frame = 1; frame <= 40; ++frame) {
    Step();
    if (Newborn(*burst) > 0) burstFrames.push_back(frame);
  }
  // The burst of the call takes its first step in frame 1; then one burst every spawn interval
  // (spawn time 2 at amount 4: 20 quarter-second frames).
  EXPECT_EQ(burstFrames, (std::vector<int>{1, 20, 40}));

  play->StopParticle(Event::CORRECT);
  EXPECT_FALSE(play->ParticleIsPlaying(Event::CORRECT));
  // Another two intervals pass without a newborn, long enough for the particles already alive to
  // die as well.
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    EXPECT_EQ(Newborn(*burst), 0);
  }
  EXPECT_TRUE(burst->particles.empty());
}

TEST_F(ParticleSlotsTest, StoppingAContinuousSlotLetsItsParticlesFinish) {
  slots->LoopSlot(Event::INTERACTIVE);
  Step(10);
  const std::size_t live = smoke->particles.size();
  ASSERT_EQ(live, 2u);
  // Stopping clears isPlaying at once but leaves the two live particles alone: they are still
  // there a frame later and gone after 20 more.
  slots->StopSlot(Event::INTERACTIVE);
  EXPECT_FALSE(smoke->isPlaying);
  Step();
  EXPECT_EQ(smoke->particles.size(), live);
  Step(20);
  EXPECT_TRUE(smoke->particles.empty());
}

TEST_F(ParticleSlotsTest, AddingAnExistingKeyKeepsTheFirstSlotAndLookupsTakeTheFirstMatch) {
  ParticlesController* other = Emitter(CustomParticleTypes::Burst, 4, "other");
  // The key is already taken, so the new slot is dropped: the list stays at two and CORRECT still
  // leads to `burst`.
  slots->AddSlot(ParticleSlot(Event::CORRECT, HandleOf(other)));
  ASSERT_EQ(slots->GetSlotsList().size(), 2u);
  EXPECT_EQ(slots->GetSlot(Event::CORRECT)->particlesController(), burst);

  // Scene data may hold duplicates: the first in list order wins.
  slots->m_particleSlots.insert(slots->m_particleSlots.begin(), ParticleSlot(Event::INTERACTIVE, HandleOf(other)));
  // Inserting into the list directly bypasses the duplicate check in AddSlot, so INTERACTIVE now
  // has two slots. The front one answers with its burst of 4 and `smoke` stays idle.
  play->PlayParticle(Event::INTERACTIVE);
  EXPECT_EQ(other->particles.size(), 4u);
  EXPECT_FALSE(smoke->isPlaying);

  // A controller without slots answers none and adds its first slot.
  auto* fresh = engine::Object::Create("fresh")->AddComponent<ParticlePresetController>();
  EXPECT_TRUE(fresh->GetSlotsList().empty());
  // Playing on an empty list must do nothing.
  fresh->PlaySlot(Event::CORRECT);
  fresh->AddSlot(ParticleSlot(Event::CORRECT, HandleOf(burst)));
  EXPECT_EQ(fresh->GetSlotsList().size(), 1u);
}

TEST_F(ParticleSlotsTest, ASlotWhoseEmitterWasRemovedOrNeverSetPlaysNothing) {
  // Here the key is found but its handle is empty, unlike a key without a slot.
  slots->AddSlot(ParticleSlot(Event::CLICK, nullptr));
  play->PlayParticle(Event::CLICK);
  play->LoopParticle(Event::CLICK);
  EXPECT_FALSE(play->ParticleIsPlaying(Event::CLICK));

  play->LoopParticle(Event::INTERACTIVE);
  engine::Remove(&smoke->object());
  // Removal takes effect with the frame, hence the step before asking again. The slot itself stays
  // in the list, so its handle has to be checked at each use.
  Step();
  EXPECT_FALSE(play->ParticleIsPlaying(Event::INTERACTIVE));
  play->PlayParticle(Event::INTERACTIVE);
  play->LoopParticle(Event::INTERACTIVE);
  play->StopParticle(Event::INTERACTIVE);
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(ParticleSlotsTest, APlayObjectWithoutSlotsAnswersNeutrallyUntilItGetsThem) {
  auto bare = engine::Object::Create("bare");
  auto* obj = bare->AddComponent<Vantor::PlayObj>();
  Step();
  EXPECT_FALSE(obj->hasParticleController());
  obj->PlayParticle(Event::CORRECT);
  EXPECT_FALSE(obj->ParticleIsPlaying(Event::CORRECT));

  // The controller is looked up again until one is found.
  auto* added = bare->AddComponent<ParticlePresetController>();
  // The emitter belongs to another object's child: a slot needs a handle, not a place in its own
  // hierarchy.
  added->AddSlot(ParticleSlot(Event::CORRECT, HandleOf(smoke)));
  // No step lies between adding the controller and this check, so the lookup happens in the call
  // itself.
  EXPECT_TRUE(obj->hasParticleController());
  obj->PlayParticle(Event::CORRECT);
  EXPECT_TRUE(obj->ParticleIsPlaying(Event::CORRECT));
  obj->StopParticle(Event::CORRECT);
  EXPECT_FALSE(smoke->isPlaying);
}

TEST_F(ParticlesTest, EmittersAndSlotsComeFromSceneData) {
  WriteDefaultParticle();
  // The slot refers to "fx" by id before that child appears in the data, so references must
  // resolve after the objects exist. Event key 8 is CORRECT and particle type 2 is Burst, as the
  // checks below confirm.
  WriteScene("slots", R"([
    {"name": "star", "id": "star", "position": [1, 2, 0], "components": [
      {"type": "PlayObj"},
      {"type": "Kestrova.Particles.ParticlePresetController",
       "m_particleSlots": [{"m_eventKey": 8, "m_particleWrapper": {"ref": "fx"}}]}],
     "children": [
      {"name": "fx", "id": "fx", "components": [{"type": "ParticlesController", "particleType": 2,
        "amount": 4, "speed": 10, "size": 2, "tParent": {"ref": "star"}, "anchor": [0, 100, 0],
        "bound": [0, 0], "direction": [0, 10], "isPlaying": false}]}]}
  ])");
  ASSERT_TRUE(engine->scenes().LoadScene("slots"));
  Step();
  auto* star = engine::Object::Find("star")->GetComponent<Vantor::PlayObj>();
  auto* fx = engine::Object::Find("fx")->GetComponent<ParticlesController>();
  ASSERT_EQ(fx->type, CustomParticleTypes::Burst);
  star->PlayParticle(Event::CORRECT);
  ASSERT_EQ(fx->particles.size(), 4u);
  // No step has run since the burst, so speed and direction have not moved the particle yet. The
  // star stands at (1, 2), and the anchor's 100 shifts the start down by one unit to (1, 1).
  EXPECT_NEAR(fx->particles[0].position.x, 1, 1e-5);
  EXPECT_NEAR(fx->particles[0].position.y, 1, 1e-5);  // one unit below the star
  EXPECT_FLOAT_EQ(fx->particles[0].size, 2);
  EXPECT_TRUE(logged.empty()) << logged.front();
}
