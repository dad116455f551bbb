// The preference store in memory: what reads return, and which changes a frame hands on.

#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(PrefsTest, MissingKeysAndKeysOfAnotherTypeReadAsTheDefault) {
  Prefs prefs;
  prefs.SetInt("int", 7);
  prefs.SetFloat("float", 2.5f);
  prefs.SetString("text", "hello");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asText;
  };
  // The defaults -1 and "-" differ from the stored values, so a fallback is easy to tell. Nothing
  // is converted: "float" holds 2.5, yet reading it as an int gives -1 and not 2.
  const Case cases[] = {
      {"int", 7, -1, "-"},
      {"float", -1, 2.5f, "-"},
      {"text", -1, -1, "hello"},
      {"missing", -1, -1, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(prefs.GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(prefs.GetFloat(c.key, -1), c.asFloat);
    EXPECT_EQ(prefs.GetString(c.key, "-"), c.asText);
  }
  EXPECT_EQ(prefs.GetInt("missing"), 0);
  EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
  EXPECT_EQ(prefs.GetString("missing"), "");
  EXPECT_TRUE(prefs.HasKey("float"));
  EXPECT_FALSE(prefs.HasKey("missing"));
}

TEST(PrefsTest, ASetReplacesTheValueAndItsTypeAndDeleteRemovesIt) {
  Prefs prefs;
  prefs.SetInt("k", 1);
  prefs.SetFloat("k", 0.5f);
  // The float took the place of the int under the same key, so the int read falls back to its
  // default.
  EXPECT_EQ(prefs.GetInt("k", -1), -1);
  EXPECT_EQ(prefs.GetFloat("k"), 0.5f);
  prefs.DeleteKey("k");
  EXPECT_FALSE(prefs.HasKey("k"));
  EXPECT_EQ(prefs.GetFloat("k"), 0.0f);
  prefs.SetInt("k", 3);
  EXPECT_EQ(prefs.GetInt("k"), 3);
}

TEST(PrefsTest, TheChangesOfAFrameAreOnePerKeyWithTheLastValueInFirstChangeOrder) {
  Prefs prefs;
  // Values loaded by Reset are the starting point and do not count as changes.
  prefs.Reset({{"kept", 1}, {"gone", 2}});
  prefs.SetInt("a", 1);
  prefs.SetInt("gone", 5);
  prefs.SetInt("a", 3);
  prefs.DeleteKey("gone");
  prefs.SetString("b", "x");
  prefs.DeleteKey("never there");
  std::vector<PrefChange> changes;
  prefs.CollectChanges(changes);
  // "a" changed first and keeps that place with its last value 3, "gone" follows as a delete
  // although it was set to 5 in between, then "b". Deleting a key that never existed adds nothing.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].key, "a");
  EXPECT_EQ(std::get<int>(*changes[0].value), 3);
  EXPECT_EQ(changes[1].key, "gone");
  // A null value tells the backend to delete the key.
  EXPECT_EQ(changes[1].value, nullptr);
  EXPECT_EQ(changes[2].key, "b");
  EXPECT_EQ(std::get<std::string>(*changes[2].value), "x");

  // Forgets the list of changes but keeps the values, so later reads still see them.
  prefs.MarkCommitted();
  EXPECT_FALSE(prefs.HasChanges());
  EXPECT_FALSE(prefs.HasKey("gone"));
  EXPECT_EQ(prefs.GetInt("kept"), 1);
  EXPECT_EQ(prefs.GetInt("a"), 3);
}

TEST(PrefsTest, WritingTheValueAKeyHoldsIsNoChange) {
  Prefs prefs;
  prefs.Reset({{"level", 4}, {"name", std::string("ann")}});
  prefs.SetInt("level", 4);
  prefs.SetString("name", "ann");
  EXPECT_FALSE(prefs.HasChanges());
  prefs.SetFloat("level", 4.0f);  // the same number, another type: stored anew
  EXPECT_TRUE(prefs.HasChanges());
}

TEST(PrefsTest, ADeletedKeySetAgainInTheSameFrameIsStoredNotDeleted) {
  Prefs prefs;
  prefs.Reset({{"k", 1}});
  prefs.DeleteKey("k");
  prefs.SetInt("k", 2);
  std::vector<PrefChange> changes;
  prefs.CollectChanges(changes);
  ASSERT_EQ(changes.size(), 1u);
  // The set after the delete turns the one change back into a store; a null here would lose the
  // key on disk.
  ASSERT_NE(changes[0].value, nullptr);
  EXPECT_EQ(std::get<int>(*changes[0].value), 2);
  prefs.MarkCommitted();
  EXPECT_EQ(prefs.GetInt("k"), 2);
}

TEST(PrefsTest, ManyKeysKeepTheirChangesWhileTheMapGrows) {
  Prefs prefs;
  // Enough keys to make the map grow many times while their changes wait, so a change that lost
  // its entry would show a wrong key or value.
  for (int i = 0; i < 2000; ++i) prefs.SetInt("key" + std::to_string(i), i);
  std::vector<PrefChange> changes;
  prefs.CollectChanges(changes);
  ASSERT_EQ(changes.size(), 2000u);
  for (int i = 0; i < 2000; ++i) {
    EXPECT_EQ(changes[i].key, "key" + std::to_string(i));
    EXPECT_EQ(std::get<int>(*changes[i].value), i);
  }
}

TEST(PrefsTest, FloatsKeepTheirExactValue) {
  Prefs prefs;
  for (float value :
       {0.1f, -0.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::infinity()}) {
    prefs.SetFloat("f", value);
    EXPECT_EQ(prefs.GetFloat("f"), value);
  }
  // NaN compares unequal even to itself, so it needs a check of its own.
  prefs.SetFloat("f", std::nanf(""));
  EXPECT_TRUE(std::isnan(prefs.GetFloat("f")));
}

}  // namespace
}  // namespace engine
