// Where no fuzzer is at hand: the corpus, then random key streams from a fixed seed, each run
// with the standing rules checked, in the language named (da unless told). Usage:
// tobul_random_keys [corpus folder] [streams] [language].
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "checked_device.h"
#include "texts/texts.h"

namespace {

// Keys weighted towards those the program answers, so that streams reach every dialog and
// step through whole runs; rare yes answers let most streams go on past the quit question.
// The hot keys of both languages' menus are there: u and a in Danish, e and q in English.
struct Choice {
  int weight;
  std::vector<uint8_t> bytes;  // a random byte where empty
};
const std::vector<Choice> choices = {
    {30, {' '}},  {6, {27}},   {5, {13}},    {4, {'s'}},   {2, {'S'}},   {6, {'u'}},
    {2, {'U'}},   {2, {'a'}},  {1, {'A'}},   {6, {'e'}},   {2, {'E'}},   {2, {'q'}},
    {1, {'Q'}},   {6, {'n'}},  {2, {'N'}},   {1, {'j'}},   {1, {'y'}},   {1, {'J'}},
    {1, {'Y'}},   {1, {3}},    {4, {0, 72}}, {5, {0, 80}}, {2, {0, 75}}, {2, {0, 77}},
    {1, {0, 59}}, {1, {0, 1}}, {1, {0, 27}}, {2, {0}},     {2, {}},
};

std::vector<uint8_t> RandomStream(std::mt19937& random) {
  static std::discrete_distribution<int> pick = [] {
    std::vector<int> weights;
    for (const Choice& c : choices) weights.push_back(c.weight);
    return std::discrete_distribution<int>(weights.begin(), weights.end());
  }();
  std::vector<uint8_t> bytes{uint8_t(random())};
  const int keys = std::uniform_int_distribution<int>(1, 600)(random);
  for (int k = 0; k < keys; ++k) {
    const Choice& c = choices[std::size_t(pick(random))];
    if (c.bytes.empty()) {
      bytes.push_back(uint8_t(random()));
    } else if (c.bytes.size() == 1 && c.bytes[0] == 0) {
      bytes.push_back(0);
      bytes.push_back(uint8_t(random()));
    } else {
      bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
    }
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3) {
    texts = FindLanguage(argv[3]);
    if (!texts) {
      std::fprintf(stderr, "tobul_random_keys: no language \"%s\"\n", argv[3]);
      return 2;
    }
  }
  int corpusFiles = 0;
  if (argc > 1) {
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
      std::ifstream file(entry.path(), std::ios::binary);
      std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
      RunCheckedBytes(bytes.data(), bytes.size());
      ++corpusFiles;
    }
  }
  const long streams = argc > 2 ? std::atol(argv[2]) : 3000;
  std::mt19937 random(20240611);
  long ended = 0, keys = 0;
  for (long n = 0; n < streams; ++n) {
    std::vector<uint8_t> bytes = RandomStream(random);
    keys += long(bytes.size());
    ended += RunCheckedBytes(bytes.data(), bytes.size()).ended;
  }
  std::printf(
      "%d corpus files and %ld random streams (%ld bytes, %ld ended the program) kept "
      "every standing rule\n",
      corpusFiles, streams, keys, ended);
  return 0;
}
