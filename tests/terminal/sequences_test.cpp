// Every escape sequence the terminal's key decoder reads as a key, and those it drops whole.
#include <gtest/gtest.h>

#include "decoding.h"

namespace {

Events Sequence(std::u32string_view text) { return Events().Text(text); }

// Each input is followed by a "k", which must come out as itself: the decoder read the
// sequence whole and nothing behind it.
TEST(TerminalKeySequences, KeysAndDroppedSequences) {
  const DecodeCase cases[] = {
      // Cursor keys: CSI and SS3, CSI also with the parameter 1 (no modifier).
      {"CSI A", Sequence(U"\x1b[A"), "<up>"},
      {"CSI B", Sequence(U"\x1b[B"), "<down>"},
      {"CSI C", Sequence(U"\x1b[C"), "<right>"},
      {"CSI D", Sequence(U"\x1b[D"), "<left>"},
      {"CSI 1 A", Sequence(U"\x1b[1A"), "<up>"},
      {"CSI 1 B", Sequence(U"\x1b[1B"), "<down>"},
      {"CSI 1 C", Sequence(U"\x1b[1C"), "<right>"},
      {"CSI 1 D", Sequence(U"\x1b[1D"), "<left>"},
      {"SS3 A", Sequence(U"\x1bOA"), "<up>"},
      {"SS3 B", Sequence(U"\x1bOB"), "<down>"},
      {"SS3 C", Sequence(U"\x1bOC"), "<right>"},
      {"SS3 D", Sequence(U"\x1bOD"), "<left>"},
      // Home and End as letters, and as numbers in the forms of several terminals.
      {"CSI H", Sequence(U"\x1b[H"), "<home>"},
      {"CSI F", Sequence(U"\x1b[F"), "<end>"},
      {"CSI 1 H", Sequence(U"\x1b[1H"), "<home>"},
      {"CSI 1 F", Sequence(U"\x1b[1F"), "<end>"},
      {"SS3 H", Sequence(U"\x1bOH"), "<home>"},
      {"SS3 F", Sequence(U"\x1bOF"), "<end>"},
      {"CSI 1 ~", Sequence(U"\x1b[1~"), "<home>"},
      {"CSI 4 ~", Sequence(U"\x1b[4~"), "<end>"},
      {"CSI 7 ~", Sequence(U"\x1b[7~"), "<home>"},
      {"CSI 8 ~", Sequence(U"\x1b[8~"), "<end>"},
      // The editing keys.
      {"CSI 2 ~", Sequence(U"\x1b[2~"), "<ins>"},
      {"CSI 3 ~", Sequence(U"\x1b[3~"), "<del>"},
      {"CSI 5 ~", Sequence(U"\x1b[5~"), "<pgup>"},
      {"CSI 6 ~", Sequence(U"\x1b[6~"), "<pgdn>"},
      // F1 to F4 as SS3 and CSI letters, F1 to F10 as CSI numbers (16 is not a key).
      {"SS3 P", Sequence(U"\x1bOP"), "<f1>"},
      {"SS3 Q", Sequence(U"\x1bOQ"), "<f2>"},
      {"SS3 R", Sequence(U"\x1bOR"), "<f3>"},
      {"SS3 S", Sequence(U"\x1bOS"), "<f4>"},
      {"CSI P", Sequence(U"\x1b[P"), "<f1>"},
      {"CSI Q", Sequence(U"\x1b[Q"), "<f2>"},
      {"CSI R", Sequence(U"\x1b[R"), "<f3>"},
      {"CSI S", Sequence(U"\x1b[S"), "<f4>"},
      {"CSI 1 P", Sequence(U"\x1b[1P"), "<f1>"},
      {"CSI 11 ~", Sequence(U"\x1b[11~"), "<f1>"},
      {"CSI 12 ~", Sequence(U"\x1b[12~"), "<f2>"},
      {"CSI 13 ~", Sequence(U"\x1b[13~"), "<f3>"},
      {"CSI 14 ~", Sequence(U"\x1b[14~"), "<f4>"},
      {"CSI 15 ~", Sequence(U"\x1b[15~"), "<f5>"},
      {"CSI 17 ~", Sequence(U"\x1b[17~"), "<f6>"},
      {"CSI 18 ~", Sequence(U"\x1b[18~"), "<f7>"},
      {"CSI 19 ~", Sequence(U"\x1b[19~"), "<f8>"},
      {"CSI 20 ~", Sequence(U"\x1b[20~"), "<f9>"},
      {"CSI 21 ~", Sequence(U"\x1b[21~"), "<f10>"},

      // With a modifier (Shift, Alt, Ctrl) the keys mean nothing here and are dropped.
      {"Shift-up", Sequence(U"\x1b[1;2A"), ""},
      {"Ctrl-down", Sequence(U"\x1b[1;5B"), ""},
      {"Alt-right", Sequence(U"\x1b[1;3C"), ""},
      {"Ctrl-Shift-left", Sequence(U"\x1b[1;6D"), ""},
      {"Ctrl-Home", Sequence(U"\x1b[1;5H"), ""},
      {"Shift-End", Sequence(U"\x1b[1;2F"), ""},
      {"Shift-F1", Sequence(U"\x1b[1;2P"), ""},
      {"Shift-Delete", Sequence(U"\x1b[3;2~"), ""},
      {"Ctrl-PageUp", Sequence(U"\x1b[5;5~"), ""},
      {"Ctrl-Home, rxvt", Sequence(U"\x1b[7;5~"), ""},
      {"Shift-F5", Sequence(U"\x1b[15;2~"), ""},
      {"Ctrl-F10", Sequence(U"\x1b[21;5~"), ""},
      {"a count before an arrow", Sequence(U"\x1b[2A"), ""},

      // Numbers and finals that are no key of the system.
      {"CSI ~", Sequence(U"\x1b[~"), ""},
      {"CSI 0 ~", Sequence(U"\x1b[0~"), ""},
      {"CSI 9 ~", Sequence(U"\x1b[9~"), ""},
      {"CSI 10 ~", Sequence(U"\x1b[10~"), ""},
      {"CSI 16 ~", Sequence(U"\x1b[16~"), ""},
      {"CSI 22 ~", Sequence(U"\x1b[22~"), ""},
      {"F11", Sequence(U"\x1b[23~"), ""},
      {"F12", Sequence(U"\x1b[24~"), ""},
      {"CSI 25 ~", Sequence(U"\x1b[25~"), ""},
      {"bracketed paste start", Sequence(U"\x1b[200~"), ""},
      {"a number too large", Sequence(U"\x1b[1000007~"), ""},
      {"Shift-Tab", Sequence(U"\x1b[Z"), ""},
      {"keypad 5", Sequence(U"\x1b[E"), ""},
      {"keypad 5, Linux console", Sequence(U"\x1b[G"), ""},
      {"focus in", Sequence(U"\x1b[I"), ""},
      {"focus out", Sequence(U"\x1b[O"), ""},
      {"SS3 with a digit", Sequence(U"\x1bO5"), ""},
      {"keypad Enter in application mode", Sequence(U"\x1bOM"), ""},
      {"SS3 ~", Sequence(U"\x1bO~"), ""},

      // Private marks and intermediates: terminal replies and the like.
      {"private mark", Sequence(U"\x1b[?1A"), ""},
      {"primary device attributes", Sequence(U"\x1b[?62;22c"), ""},
      {"secondary device attributes", Sequence(U"\x1b[>0;276;0c"), ""},
      {"a mark of its own", Sequence(U"\x1b[=1H"), ""},
      {"parameters and an intermediate", Sequence(U"\x1b[1;5 q"), ""},

      // Mouse reports in their three forms.
      {"X10 mouse report", Sequence(U"\x1b[M !!"), ""},
      {"X10 mouse report with high bytes", Sequence(U"\x1b[M`\u00ff\u00ff"), ""},
      {"SGR mouse press", Sequence(U"\x1b[<0;12;7M"), ""},
      {"SGR mouse release", Sequence(U"\x1b[<0;12;7m"), ""},
      {"urxvt mouse report", Sequence(U"\x1b[32;12;7M"), ""},

      // Strings, ended by BEL or by ESC \.
      {"OSC ended by BEL", Sequence(U"\x1b]0;title\x07"), ""},
      {"OSC ended by ESC \\", Sequence(U"\x1b]11;rgb:0/0/0\x1b\\"), ""},
      {"DCS reply", Sequence(U"\x1bP1$r0m\x1b\\"), ""},
      {"APC reply", Sequence(U"\x1b_Gi=1;OK\x1b\\"), ""},
      {"PM string", Sequence(U"\x1b^note\x07"), ""},

      // ESC on its own: nothing follows at once.
      {"ESC", Sequence(U"\x1b").Gap(), "<esc>"},
      {"ESC ESC", Sequence(U"\x1b\x1b").Gap(), "<esc><esc>"},
      {"ESC, then letters typed later", Sequence(U"\x1b").Gap().Text(U"[A"), "<esc>[A"},
      {"ESC, then a sequence", Sequence(U"\x1b\x1b[A"), "<esc><up>"},
      {"ESC, then a dropped sequence", Sequence(U"\x1b\x1b[99~"), "<esc>"},
      {"Alt with a letter", Sequence(U"\x1bx"), ""},
      {"Alt with a key", Sequence(U"\x1b").Code(KEY_UP), ""},
      // Sequences cut short.
      {"CSI and nothing more", Sequence(U"\x1b[").Gap(), ""},
      {"SS3 and nothing more", Sequence(U"\x1bO").Gap(), ""},
      {"CSI cut by ESC", Sequence(U"\x1b[12\x1b").Gap(), "<esc>"},
      {"CSI cut by a control character", Sequence(U"\x1b[3\r"), "<enter>"},
  };
  for (const DecodeCase& c : cases) {
    Events input = c.input;
    input.Text(U"k");
    EXPECT_EQ(Show(Decode(input)), Show(Script(std::string(c.expected) + "k"))) << c.name;
  }
}

}  // namespace
