// The encoding an SKK dictionary declares for itself: Emacs's file-variables line, which
// every skkdic file opens with (";; -*- mode: fundamental; coding: euc-jp -*-").
#pragma once

#include <string>
#include <string_view>

#include "input_decoder.h"

namespace mkdict {

// The coding named by "coding: NAME" between the two "-*-" of the first line of bytes, as
// written; empty when the line has none.
std::string CookieCoding(std::string_view bytes);

// The encoding of an Emacs coding system name: euc-jp (euc-japan, japanese-iso-8bit),
// euc-jis-2004 (euc-jisx0213) or utf-8 (utf-8-with-signature, mule-utf-8), in any case and
// with an optional line-end suffix -unix, -dos or -mac; false for any other name.
bool EncodingOfCoding(std::string_view coding, InputEncoding* encoding);

}  // namespace mkdict
