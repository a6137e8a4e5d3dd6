/*
 * Tests TON and the sound layer's mapping of aliases: each known alias resolves to a freedesktop
 * sound name and an unknown one to dialog-warning, and TON hands the matching sound file to the
 * configured player without waiting for it to finish. The fixture points the sound layer at a
 * shell script and at a temporary folder holding empty .oga files, and clears both settings in
 * TearDown. When no sound file can be found, TON still returns 0 and starts no player.
 */
#include "helpers/beep.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/sys/sound.h"
#include "support/temp_dir.h"

namespace {

using tsmtest::readFile;
using tsmtest::TempDir;
using tsmtest::writeFile;

TEST(Ton, MapsAliasesToFreedesktopSounds) {
  const struct {
    const char* alias;
    const char* sound;
  } cases[] = {
      {"SystemHand", "dialog-error"},
      {"SystemAsterisk", "dialog-information"},
      {"SystemExclamation", "dialog-warning"},
      {"SystemQuestion", "dialog-question"},
      {"NoSuchAlias", "dialog-warning"},
  };
  for (const auto& c : cases) EXPECT_EQ(sys::SoundNameForAlias(c.alias), c.sound) << c.alias;
}

// A stand-in player that notes which file it was given and then plays for a long time.
class TonWithPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    player_ = dir_.file("player.sh");
    // The script writes to played.tmp and then renames it to played, so the file that
    // waitForPlayed polls for only appears once its content is complete.
    writeFile(player_, "#!/bin/sh\necho \"$1\" > \"" + dir_.file("played.tmp") + "\"\nmv \"" +
                           dir_.file("played.tmp") + "\" \"" + dir_.file("played") + "\"\nsleep 20\n");
    ::chmod(player_.c_str(), 0755);
    // Empty files are enough because the script never reads them. Only the two sounds that the
    // tests play exist here.
    for (const char* sound : {"dialog-warning", "dialog-error"}) writeFile(dir_.file(std::string(sound) + ".oga"), "");
    sys::SetSoundPlayer({player_});
    sys::SetSoundFolders({dir_.path().string()});
  }
  void TearDown() override {
    sys::SetSoundPlayer({});
    sys::SetSoundFolders({});
  }
  // Polls up to 300 times at 50 ms, which is about 15 s, for the renamed file, then returns its
  // content: the path the player was given plus a newline.
  std::string waitForPlayed() {
    for (int i = 0; i < 300 && !std::filesystem::exists(dir_.file("played")); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return readFile(dir_.file("played"));
  }
  TempDir dir_;
  std::string player_;
};

TEST_F(TonWithPlayer, PlaysTheExclamationSoundWithoutWaiting) {
  auto start = std::chrono::steady_clock::now();
  // With no argument, TON plays the exclamation alias, which maps to dialog-warning.
  EXPECT_EQ(TON(), 0);
  auto waited = std::chrono::steady_clock::now() - start;
  // The player runs for 20 s; TON must not wait for it.
  EXPECT_LT(waited, std::chrono::seconds(10));
  EXPECT_EQ(waitForPlayed(), dir_.file("dialog-warning.oga") + "\n");
}

TEST_F(TonWithPlayer, PlaysTheAliasGiven) {
  EXPECT_EQ(TON("SystemHand"), 0);
  EXPECT_EQ(waitForPlayed(), dir_.file("dialog-error.oga") + "\n");
}

TEST_F(TonWithPlayer, FallsBackWhenNoSoundCanBePlayed) {
  // No folder named empty exists, so no sound file is found and PlaySound reports failure.
  sys::SetSoundFolders({dir_.file("empty")});
  EXPECT_FALSE(sys::PlaySound("SystemHand", sys::SND_ALIAS | sys::SND_ASYNC));
  EXPECT_EQ(TON("SystemHand"), 0);  // the tone or bell stands in; nothing is started
  // Gives a player time to write its file, in case one had been started after all.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("played")));
}

}  // namespace
