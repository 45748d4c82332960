#include <gtest/gtest.h>

#include "model/Angles.h"

namespace plyfail {
namespace {

// pi * degrees first, then / 180, in float: the radians every printed digit
// rests on. 90 degrees becomes the float nearest pi/2 (whose float cosine is
// -4.4e-8, not 0), and the sign of an angle carries through.
TEST(Angles, DegreesBecomeRadiansRoundedAsTheMechanicsUseThem) {
  EXPECT_EQ(degreesToRadians(0.0f), 0.0f);
  EXPECT_EQ(degreesToRadians(90.0f), 1.5707964f);
  EXPECT_EQ(degreesToRadians(180.0f), 3.1415927f);
  EXPECT_EQ(degreesToRadians(-45.0f), -0.78539819f);
  EXPECT_EQ(degreesToRadians(30.0f), 0.52359879f);
}

}  // namespace
}  // namespace plyfail
