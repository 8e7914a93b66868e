// Text from outside (a file, a protocol line) made safe to print on a terminal: control
// characters and bytes that are not UTF-8 could move the cursor, change colours or end
// a line, so they are written as escapes instead.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// The text with every C0 control character, DEL, C1 control (U+0080..U+009F) and byte
// outside a valid UTF-8 sequence written as "\xHH" (a C1 control as "\u00HH"); "\\" stays
// as it is. With zeilenBehalten a line feed stays a line feed.
std::string SichtbarerText(std::string_view text, bool zeilenBehalten = false);

} // namespace orvane
