// Text from outside (an argument, a file name, a key of --keys) as the programs' messages show it.
#pragma once

#include <cstddef>
#include <string_view>

// What a message on standard error may quote of a text given from outside, so that it shows on
// the user's terminal as what was given and cannot move its cursor, change its title or clear
// it: each character that the user's locale reads in the bytes (the environment's, whatever
// the terminal device has set for the screen) and that prints stays as it is, in the locale's
// own encoding; anything else, a control character or a byte the locale cannot read, becomes
// an escape: \n, \r, \t or \xHH for each byte. A text too long for the message is cut with "...".
// The result lasts until the fourth call after this one, so that one message may quote up to
// four texts.
const char* Printable(std::string_view text);

// The same in at most limit bytes, the "..." of a cut included, for a message of a fixed size.
const char* Printable(std::string_view text, std::size_t limit);

// The same for a text the program made in UTF-8 (a key in the key notation): each character the
// user's locale has and prints in that locale's encoding, any other as \xHH for each of its
// UTF-8 bytes.
const char* PrintableUtf8(std::string_view text);
