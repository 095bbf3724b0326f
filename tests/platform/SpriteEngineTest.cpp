/*
 * Checks that constructing a sprite with an engine raises that engine's count to one.
 */
#include <gtest/gtest.h>
#include "platform/Sprites.h"
TEST(SpriteEngine, Placeholder) { TSpriteEngine e; new TSprite(&e); EXPECT_EQ(e.Count(), 1); }
