/*
 * Checks the text that JsonWriter builds through its chained calls: separators and quoting against
 * one expected string, doubles by parsing the text back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "cli/json.h"

using orvane::cli::JsonWriter;

TEST(JsonWriter, NestsObjectsAndArraysWithSeparators) {
    JsonWriter j;
    j.BeginObject();
    j.Key("a").Int(1);
    j.Key("b").BeginArray().String("x").String("y\"z").EndArray();
    j.Key("c").BeginArray().BeginObject().Key("d").Bool(false).EndObject().EndArray();
    j.EndObject();
    EXPECT_EQ(j.Text(), R"({"a": 1, "b": ["x", "y\"z"], "c": [{"d": false}]})");
}

TEST(JsonWriter, DoublesReadBackBitExact) {
    const double werte[] = {-964.94971282051279, 0.1, 1.0 / 3.0, -0.0, 1e300, 123456789.125};
    for (double v : werte) {
        JsonWriter j;
        j.Double(v);
        double zurueck = std::strtod(j.Text().c_str(), nullptr);
        // Compares bytes because == takes 0.0 and -0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&zurueck, &v, sizeof v), 0) << j.Text();
    }
}
