// The live run's state at every prompt equals the replay of its journal up to that prompt, and
// the replay of its link: the fuzz corpus and generated streams on every entry, typed slowly
// and fast. TOBUL_REPLAY_STREAMS sets how many streams are generated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "console/keys.h"
#include "machine/microprograms.h"
#include "machine/predict.h"
#include "platform/options.h"
#include "run_state.h"

namespace {

constexpr unsigned lastKeyAndJournal = 1u << RunState::lastKeyCode | 1u << RunState::journalRecord;

// The keys of a link to the moment after keys keys, read back; false when a key has none.
bool LinkKeys(const Journal& record, int keys, std::vector<Key>& out) {
  const int length = FormatJournal(record, keys, nullptr, 0);
  if (length < 0) return false;
  std::string link(std::size_t(length) + 1, '\0');
  FormatJournal(record, keys, link.data(), link.size());
  link.pop_back();
  out.resize(std::size_t(ParseKeys(link, nullptr, 0)));
  ParseKeys(link, out.data(), int(out.size()));
  return true;
}

// The numbers of a link, as the page's Link writes them into its address and the program reads
// them as options.
StartNumbers LinkNumbers(const Journal& record) {
  const StartNumbers& given = record.numbers;
  std::vector<std::string> words;
  for (auto [has, name, number] :
       {std::tuple{given.hasAccumulator, "--accumulator", given.accumulator},
        std::tuple{given.hasCell8, "--cell8", given.cell8},
        std::tuple{given.hasInput, "--input", given.input}})
    if (has) words.insert(words.end(), {name, std::to_string(number)});
  std::vector<char*> argv{const_cast<char*>("tobul")};
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const Options options = ParseOptions(Program::page, int(argv.size()) - 1, argv.data());
  EXPECT_EQ(options.action, Options::run) << options.error;
  return NumbersOf(options);
}

// The replay of the first keys of the journal must leave the state the live run had when it
// asked for the next key, without a pause, a bell or a Present before it asks.
void CheckJournalReplay(const StateTakingDevice& live, const Journal& record, int keys,
                        uint8_t screenType) {
  StateTakingDevice replayed(screenType);
  const RunResult result = RunReplay(replayed, [&] { ReplayJournal(record, keys); });
  ASSERT_FALSE(result.ended);
  ASSERT_EQ(replayed.states.size(), 1u);
  const std::string difference = Difference(live.states[std::size_t(keys)], replayed.states[0]);
  EXPECT_TRUE(difference.empty()) << difference;
  EXPECT_TRUE(replayed.pauses.empty()) << "a replay paused";
  EXPECT_EQ(replayed.bells, 0) << "a replay rang the bell";
  EXPECT_EQ(replayed.presents, 1) << "a replay presented before the live device took over";
  EXPECT_EQ(replayed.firstPresentRows, allRows) << "the first Present lacks changed rows";
}

// A link leaves out the typed-ahead keys: the same state but for lastKey, and its journal waits
// on the same screens at the same prompts.
void CheckLinkReplay(const StateTakingDevice& live, const Journal& record, int keys,
                     uint8_t screenType) {
  std::vector<Key> link;
  if (!LinkKeys(record, keys, link)) return;  // a key no device gives
  StateTakingDevice replayed(screenType);
  const RunResult result = RunReplay(replayed, [&] {
    ReplayKeys(link.data(), int(link.size()));
    if (record.hasSeedTime) SetSeedTime(record.seedTime);
    SetStartNumbers(LinkNumbers(record));
  });
  ASSERT_FALSE(result.ended);
  ASSERT_EQ(replayed.states.size(), 1u);
  const std::string difference =
      Difference(live.states[std::size_t(keys)], replayed.states[0], lastKeyAndJournal);
  EXPECT_TRUE(difference.empty()) << difference;
  std::vector<uint32_t> liveScreens, linkScreens;
  for (int i = 0; i < keys; ++i)
    if (!record.keys[i].typedAhead) liveScreens.push_back(record.keys[i].screen);
  for (int i = 0; i < journal.length; ++i) linkScreens.push_back(journal.keys[i].screen);
  EXPECT_EQ(liveScreens, linkScreens) << "the link's prompts wait on other screens";
}

void CheckStreamInItsMode(const Stream& stream, const std::string& name) {
  StateTakingDevice live;
  const RunResult liveResult = RunLive(live, stream);
  const std::unique_ptr<Journal> record = CopyOfJournal();
  SCOPED_TRACE(name + " (keys per pause " + std::to_string(stream.setup.keysPerPause) +
               ", screen type " + std::to_string(stream.setup.screenType) +
               "): " + JournalText(*record));
  ASSERT_FALSE(record->stopped);
  ASSERT_EQ(live.states.size(), std::size_t(record->length + (liveResult.ended ? 0 : 1)));

  // The console hashes only the rows it wrote since the last prompt; the signatures it recorded
  // are those of the whole screen.
  for (int i = 0; i < record->length; ++i) {
    if (record->keys[i].typedAhead) continue;
    ASSERT_EQ(record->keys[i].screen, live.signatures[std::size_t(i)]) << "key " << i;
  }

  for (int keys = 0; keys <= record->length; ++keys) {
    const bool prompt = keys < record->length ? !record->keys[keys].typedAhead : !liveResult.ended;
    if (!prompt) continue;
    SCOPED_TRACE("at the prompt after " + std::to_string(keys) + " keys");
    CheckJournalReplay(live, *record, keys, stream.setup.screenType);
    CheckLinkReplay(live, *record, keys, stream.setup.screenType);
    if (testing::Test::HasFailure()) return;
  }

  if (liveResult.ended) {
    // The whole journal of a run that ended ends the replay the same way, with no key left.
    StateTakingDevice replayed(stream.setup.screenType);
    const RunResult result = RunReplay(replayed, [&] { ReplayJournal(*record, record->length); });
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, liveResult.exitCode);
    EXPECT_EQ(ReplayKeysLeft(), 0);
    const std::string difference = Difference(live.atEnd, replayed.atEnd);
    EXPECT_TRUE(difference.empty()) << "at the end: " << difference;
  }
}

// The live run and its replays in the stream's mode and with its numbers, and the mode off
// again afterwards.
void CheckStream(const Stream& stream, const std::string& name) {
  CheckStreamInItsMode(stream, stream.predict ? name + " in the predict mode" : name);
  predictMode = false;
}

// A stream in the corpus's format: selects the entry and runs it to its end, then goes on with
// whatever a restless class types: runs broken off, wrong keys in the dialogs, the quit
// question answered no (now and then yes), stray extended keys.
// With answers, most spaces become one of 1 to 4: an answer where a question stands, a key
// without a meaning elsewhere.
std::vector<uint8_t> GeneratedStream(std::mt19937& random, int entry, bool answers = false) {
  auto chance = [&](int percent) { return int(random() % 100) < percent; };
  std::vector<uint8_t> bytes{uint8_t(random())};
  auto press = [&](std::initializer_list<uint8_t> keys) { bytes.insert(bytes.end(), keys); };
  auto spaces = [&](int count) {
    for (int i = 0; i < count; ++i) {
      if (chance(8)) press({uint8_t("xq7+"[random() % 4])});
      if (chance(5)) press({0, uint8_t(random())});
      press({answers && chance(70) ? uint8_t('1' + random() % 4) : uint8_t(' ')});
    }
  };
  int selected = 2;  // the start instruction
  auto select = [&](int target) {
    press({'s'});
    const int downs = (target - selected + entryCount) % entryCount;
    if (downs <= entryCount / 2)
      for (int i = 0; i < downs; ++i) press({0, 80});
    else
      for (int i = downs; i < entryCount; ++i) press({0, 72});
    if (chance(20)) press({'k'});  // the bell
    press({27});
    selected = target;
  };

  if (chance(90))
    press({'x'});
  else
    press({0, 59});  // an extended key ends the title screen too
  select(entry);
  press({'u'});
  spaces(microprograms[entry].stepCount + 1);
  press({27});

  for (int segments = int(random() % 5); segments > 0; --segments) {
    switch (random() % 4) {
      case 0:
        select(int(random() % entryCount));
        press({13});
        spaces(int(random() % 12));
        press({27});
        break;
      case 1:
        press({'u'});
        spaces(int(random() % 6));
        press({27});
        break;
      case 2:
        press({'a', 'w', chance(10) ? uint8_t('j') : uint8_t('n')});
        break;
      default:
        press({0, 77, 0, 75, 'S', 27, uint8_t(random())});
    }
  }
  return bytes;
}

int GeneratedStreams() {
  const char* count = std::getenv("TOBUL_REPLAY_STREAMS");
  return count ? std::atoi(count) : 60;
}

// Any time of day, so that the values the jumps and the I/O read draw differ between runs.
TimeOfDay AnyTimeOfDay(std::mt19937& random) {
  return {uint8_t(random() % 24), uint8_t(random() % 60), uint8_t(random() % 60),
          uint8_t(random() % 100)};
}

std::string GeneratedName(int n) {
  return "stream " + std::to_string(n) + " on entry " +
         std::string(instructionNames[n % entryCount]);
}

std::vector<uint8_t> CorpusBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(ReplayProperty, EveryCorpusStreamAtEveryPrompt) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TOBUL_CORPUS_DIR)) {
    CheckStream(StreamFromBytes(CorpusBytes(entry.path())), entry.path().filename().string());
    if (HasFailure()) return;
    ++files;
  }
  EXPECT_GT(files, 0) << "no corpus at " << TOBUL_CORPUS_DIR;
}

TEST(ReplayProperty, GeneratedStreamsOnEveryEntryAtEveryPrompt) {
  std::mt19937 random(20240612);
  for (int n = 0; n < GeneratedStreams(); ++n) {
    Stream stream = StreamFromBytes(GeneratedStream(random, n % entryCount));
    stream.setup.timeOfDay = AnyTimeOfDay(random);
    CheckStream(stream, GeneratedName(n));
    if (HasFailure()) return;
  }
}

// The predict mode's questions, answers and tallies come back at every prompt and question in
// the replay of the journal and of the link, however fast the answers are typed.
TEST(ReplayProperty, PredictModeStreamsAtEveryPromptAndQuestion) {
  for (const auto& entry : std::filesystem::directory_iterator(TOBUL_CORPUS_DIR)) {
    Stream stream = StreamFromBytes(CorpusBytes(entry.path()));
    stream.predict = true;
    CheckStream(stream, entry.path().filename().string());
    if (HasFailure()) return;
  }
  std::mt19937 random(20240918);
  for (int n = 0; n < GeneratedStreams(); ++n) {
    Stream stream = StreamFromBytes(GeneratedStream(random, n % entryCount, true));
    stream.predict = true;
    stream.setup.timeOfDay = AnyTimeOfDay(random);
    CheckStream(stream, GeneratedName(n));
    if (HasFailure()) return;
  }
}

// Streams on every entry with numbers of their own, each given or not and at the edges of 16
// bits too (a division by 0 and of -32768 by -1 among them), in the predict mode now and then:
// the journal and the link carry the numbers, which no replay has of its own.
TEST(ReplayProperty, OwnNumbersStreamsAtEveryPrompt) {
  std::mt19937 random(20241105);
  auto number = [&] {
    static constexpr int16_t edges[] = {0, 1, -1, 6, 7, 300, 32767, -32768};
    return random() % 3 ? edges[random() % std::size(edges)] : int16_t(random());
  };
  for (int n = 0; n < GeneratedStreams(); ++n) {
    Stream stream = StreamFromBytes(GeneratedStream(random, n % entryCount, n % 3 == 0));
    stream.predict = n % 3 == 0;
    stream.setup.timeOfDay = AnyTimeOfDay(random);
    stream.numbers = {random() % 4 != 0, random() % 4 != 0, random() % 2 != 0,
                      number(),          number(),          number()};
    CheckStream(stream, GeneratedName(n));
    if (HasFailure()) return;
  }
}

}  // namespace
