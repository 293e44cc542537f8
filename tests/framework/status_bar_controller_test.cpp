/*
 * Checks how status values and timestamps are written to the saved data and read back. Values are
 * stored as text in the current culture's format, together with a history key for each text
 * written. Timestamps are the low 32 bits of the clock's tick count, kept under a status name or a
 * scene ID. The tests set the clock to fixed ticks, so a stored stamp can be told from the current
 * count.
 */
#include <cstdint>

#include "engine/clock.h"
#include "engine/date_time.h"
#include "framework/status_bar_controller.h"
#include "framework/template.h"
#include "saved_state_fixture.h"

namespace {

using Kestrova::SavedData;
using Vantor::StatusBarController;

// 2026-03-01 with the low 32 bits of the tick count at 0x80000005: stored as a negative int.
constexpr std::int64_t kTicks = 639079200078168069;
// 0x80000005 is 2147483653 unsigned; less 2^32 that is -2147483643.
constexpr int kTruncated = -2147483643;

class StatusBarControllerTest : public SavedStateTest {
 protected:
  void FreezeAt(std::int64_t ticks) { engine->clock().SetUtcNow(engine::DateTime(ticks, engine::DateTime::Kind::Utc)); }
  // The ID is filled in after the component is added, so stamps that use it as their key can be
  // written only once this has returned.
  Vantor::Template& AddTemplate(const std::string& sceneID) {
    auto holder = engine::Object::Create("camera");
    auto* t = holder->AddComponent<Vantor::Template>();
    t->sceneID = sceneID;
    return *t;
  }
};

TEST_F(StatusBarControllerTest, MissingStatusReadsAsHalfAndTheInitialValueIsStoredOnce) {
  EXPECT_FLOAT_EQ(StatusBarController::GetStatValue("mood"), 0.5f);
  // Reading the default must not store it, or the initial value set next would be ignored as
  // already present.
  EXPECT_FALSE(SavedData::HasKey("mood"));

  StatusBarController::SetInitialStatusValue("mood", 0.8f);
  EXPECT_FLOAT_EQ(StatusBarController::GetStatValue("mood"), 0.8f);
  StatusBarController::SetInitialStatusValue("mood", 0.2f);
  EXPECT_FLOAT_EQ(StatusBarController::GetStatValue("mood"), 0.8f);

  SavedData::SetString("hunger", "not a number");
  // A text that is no number reads as 0, unlike a missing key, which reads as 0.5.
  EXPECT_FLOAT_EQ(StatusBarController::GetStatValue("hunger"), 0.0f);
}

TEST_F(StatusBarControllerTest, ValuesAreStoredAsSevenDigitTextWithAHistoryKeyPerText) {
  StatusBarController::SetStatValue("mood", 0.25f);
  EXPECT_EQ(SavedData::GetString("mood", "?"), "0.25");
  // The history entry carries its information in the key; the value under it is an empty string.
  EXPECT_EQ(SavedData::GetString("mood_history_0.25", "?"), "");

  StatusBarController::SetStatValue("mood", 1.0f / 3.0f);
  EXPECT_EQ(SavedData::GetString("mood", "?"), "0.3333333");
  EXPECT_TRUE(SavedData::HasKey("mood_history_0.3333333"));
  EXPECT_TRUE(SavedData::HasKey("mood_history_0.25"));  // the history keeps every text written
  // Seven digits lose about 3e-8 here, which the tolerance of 1e-7 allows.
  EXPECT_NEAR(StatusBarController::GetStatValue("mood"), 1.0f / 3.0f, 1e-7f);

  StatusBarController::SetStatValue("mood", 0.0f);
  EXPECT_EQ(SavedData::GetString("mood", "?"), "0");
  StatusBarController::SetStatValue("mood", 1.0f);
  EXPECT_EQ(SavedData::GetString("mood", "?"), "1");
}

TEST_F(StatusBarControllerTest, CommaCultureWritesCommaTextsThatReadBack) {
  StatusBarController::SetStatValue("sleep", 0.75f);  // written before the culture changed
  ASSERT_TRUE(engine::CultureInfo::SetCurrentCulture("de-DE"));

  StatusBarController::SetStatValue("mood", 0.25f);
  EXPECT_EQ(SavedData::GetString("mood", "?"), "0,25");
  EXPECT_TRUE(SavedData::HasKey("mood_history_0,25"));
  EXPECT_FALSE(SavedData::HasKey("mood_history_0.25"));
  EXPECT_FLOAT_EQ(StatusBarController::GetStatValue("mood"), 0.25f);
  // The text is still "0.75" with a dot, which is the group separator in German, so reading by
  // German rules alone would not give 0.75 back.
  EXPECT_FLOAT_EQ(StatusBarController::GetStatValue("sleep"), 0.75f);
}

TEST_F(StatusBarControllerTest, TimestampsKeepTheLowThirtyTwoBitsOfTheTickCount) {
  FreezeAt(kTicks);
  EXPECT_EQ(StatusBarController::CurrentTruncatedTicks(), kTruncated);
  EXPECT_EQ(StatusBarController::GetStatTimestamp("mood"), kTruncated);  // default: now
  StatusBarController::SetStatTimestamp("mood");
  EXPECT_EQ(SavedData::GetString("last_active_mood", "?"), std::to_string(kTruncated));

  FreezeAt(kTicks + 10 * engine::DateTime::kTicksPerSecond);
  // The current count is now 100,000,000 ticks higher, so this equality shows that the stored
  // stamp wins over the clock.
  EXPECT_EQ(StatusBarController::GetStatTimestamp("mood"), kTruncated);  // the stored one
  // 429.4967296 s later the truncated count is the same again.
  FreezeAt(kTicks + (std::int64_t{1} << 32));
  EXPECT_EQ(StatusBarController::CurrentTruncatedTicks(), kTruncated);
}

TEST_F(StatusBarControllerTest, TemplateTimestampsLiveUnderTheSceneID) {
  FreezeAt(kTicks);
  // Without an active template nothing is written and the read is the current count.
  StatusBarController::SetTemplateTimestamp();
  EXPECT_EQ(StatusBarController::GetTemplateTimestamp(), kTruncated);

  Vantor::Template& scene = AddTemplate("12");
  ASSERT_EQ(Vantor::Template::activeInstance.get(), &scene);
  StatusBarController::SetTemplateTimestamp();
  // The scene ID itself is the key and the stamp is an int, whereas a status stamp is text under a
  // "last_active_" key.
  EXPECT_EQ(SavedData::GetInt("12", 0), kTruncated);

  FreezeAt(kTicks + 3 * engine::DateTime::kTicksPerSecond);
  EXPECT_EQ(StatusBarController::GetTemplateTimestamp(), kTruncated);
  EXPECT_EQ(StatusBarController::GetTemplateTimestamp(scene), kTruncated);

  Vantor::Template& other = AddTemplate("13");  // now the active one
  // Nothing is stored for this scene, so the read falls back to the current count, three seconds
  // or 30,000,000 ticks on.
  EXPECT_EQ(StatusBarController::GetTemplateTimestamp(other), kTruncated + 30'000'000);
  // A template passed in decides the key, even while another one is active: "12" is rewritten and
  // "13" stays absent.
  StatusBarController::SetTemplateTimestamp(scene);
  EXPECT_EQ(SavedData::GetInt("12", 0), kTruncated + 30'000'000);
  EXPECT_FALSE(SavedData::HasKey("13"));
}

}  // namespace
