// The desktop's vibrator: none, and every request recorded.

#include <gtest/gtest.h>

#include "engine/core/LogType.h"
#include "engine/platform/Vibration.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;

TEST(VibrationTest, RequestsAreRecordedInOrderAndBadOnesIgnored) {
  testing_support::TestWorld w;
  // The list is static, so requests left by an earlier test would shift the indexes below.
  Vibration::ClearRequests();
  EXPECT_FALSE(Vibration::HasVibrator());
  Vibration::Vibrate(50);
  Vibration::Vibrate();
  Vibration::Vibrate({0, 100, 50, 100}, 9);
  Vibration::Vibrate(-1);
  Vibration::Vibrate({10, -5}, -1);
  Vibration::Cancel();
  const auto& r = Vibration::Requests();
  // Six calls leave four records: the negative duration and the pattern with a negative entry are
  // dropped with one warning each, so Cancel sits at index 3. A shorter list stops the test before
  // it is indexed.
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].durationMs, 50);
  EXPECT_EQ(r[1].durationMs, Vibration::kDefaultDurationMs);
  EXPECT_EQ(r[2].kind, VibrationRequest::Kind::Pattern);
  EXPECT_EQ(r[2].pattern, (std::vector<int>{0, 100, 50, 100}));
  EXPECT_EQ(r[2].repeat, -1);  // an index outside the pattern plays it once
  EXPECT_EQ(r[3].kind, VibrationRequest::Kind::Cancel);
  EXPECT_EQ(w.log().Count(LogType::Warning, "Vibration"), 2);
  Vibration::ClearRequests();
}
