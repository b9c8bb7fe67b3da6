// tobul_page_parameters: writes the page's list of the address's parameters that are options of
// the program, from the options' table, as a file of the page's script (run when the site is
// built).
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/options.h"

namespace {

const char* PageUseName(PageUse use) {
  switch (use) {
    case PageUse::setting:
      return "setting";
    case PageUse::language:
      return "language";
    case PageUse::numbers:
      return "numbers";
    case PageUse::toggle:
      return "toggle";
    case PageUse::moment:
      return "moment";
    case PageUse::none:
      break;
  }
  return "none";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: tobul_page_parameters FILE.js\n", stderr);
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "w");
  if (!file) {
    std::fprintf(stderr, "tobul_page_parameters: cannot write %s: %s\n", argv[1],
                 std::strerror(errno));
    return 1;
  }
  // The table's names are lowercase letters, digits and dashes: they stand in quotes as they are.
  std::fputs(
      "// The address's parameters that are options of the program, from its table of options.\n"
      "'use strict';\n"
      "\n"
      "(function(page) {\n"
      "  // [the address's parameter, the program's option, where the page gives it: to every\n"
      "  // start (setting), to every start until the language switch replaces it (language),\n"
      "  // the form of numbers replaces them (numbers) or the option's button in the bar\n"
      "  // replaces it (toggle, a flag given as 0 or 1), or to the first start alone (moment)]\n"
      "  page.addressParameters = [\n",
      file);
  const char* joint = "";
  for (const OptionEntry& option : optionTable) {
    if (!(option.programs & inPage)) continue;
    std::fprintf(file, "%s    ['%s', '%s', '%s']", joint, option.parameter, option.name,
                 PageUseName(option.pageUse));
    joint = ",\n";
  }
  std::fputs("\n  ];\n})(tobul);\n", file);
  if (std::fclose(file) != 0) {
    std::fprintf(stderr, "tobul_page_parameters: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
