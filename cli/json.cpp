/*
 * Appends JSON to one string through chainable calls. Keys, values and opening brackets first pass
 * through Separator, which decides on the comma from two flags. There is no stack of open
 * containers, so callers must balance the brackets and write a key before each value in an object.
 */
#include "cli/json.h"

#include <cmath>
#include <cstdio>

namespace orvane::cli {

void JsonWriter::Separator() {
    // A value right after its key takes no comma: in {"a": 1} Key has already called Separator,
    // and Int only clears the flag.
    if (nachKey_) {
        nachKey_ = false;
        return;
    }
    if (!erstes_) out_ += ", ";
    erstes_ = false;
}

JsonWriter& JsonWriter::BeginObject() {
    Separator();
    out_ += '{';
    erstes_ = true;
    return *this;
}
JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    // The closed container is itself an element of its parent, so whatever follows needs a comma.
    erstes_ = false;
    return *this;
}
JsonWriter& JsonWriter::BeginArray() {
    Separator();
    out_ += '[';
    erstes_ = true;
    return *this;
}
JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    erstes_ = false;
    return *this;
}
JsonWriter& JsonWriter::Key(std::string_view k) {
    Separator();
    Quoted(k);
    out_ += ": ";
    nachKey_ = true;
    return *this;
}
JsonWriter& JsonWriter::String(std::string_view s) {
    Separator();
    Quoted(s);
    return *this;
}
void JsonWriter::Quoted(std::string_view s) {
    out_ += '"';
    // Read as unsigned, so UTF-8 bytes from 0x80 up don't turn negative and get escaped as control
    // characters.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\t': out_ += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out_ += buf;
            } else {
                out_ += char(c);
            }
        }
    }
    out_ += '"';
}
JsonWriter& JsonWriter::Int(int64_t v) {
    Separator();
    out_ += std::to_string(v);
    return *this;
}
JsonWriter& JsonWriter::UInt(uint64_t v) {
    Separator();
    out_ += std::to_string(v);
    return *this;
}
JsonWriter& JsonWriter::Double(double v) {
    Separator();
    if (!std::isfinite(v)) {
        out_ += "null"; // JSON has no NaN or infinity
        return *this;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    out_ += buf;
    return *this;
}
JsonWriter& JsonWriter::Bool(bool v) {
    Separator();
    out_ += v ? "true" : "false";
    return *this;
}

} // namespace orvane::cli
