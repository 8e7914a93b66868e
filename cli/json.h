// A small JSON writer for orvane-cli's output.
//
// Doubles are printed with 17 significant digits so that they read back bit-exact.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::cli {

class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view k);
    JsonWriter& String(std::string_view s);
    JsonWriter& Int(int64_t v);
    JsonWriter& UInt(uint64_t v);
    JsonWriter& Double(double v);
    JsonWriter& Bool(bool v);
    const std::string& Text() const { return out_; }

  private:
    void Separator();
    void Quoted(std::string_view s);
    std::string out_;
    bool erstes_ = true; // no element written yet in the current container
    bool nachKey_ = false;
};

} // namespace orvane::cli
