// Where consistency messages of the engine and the rules go.
//
// The window shows them in a message box on the window thread, orvane-cli prints them
// to stderr, tests collect them. Reporting never stops the work that reported.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class Reporter {
public:
    virtual ~Reporter() = default;
    virtual void Melde(std::string_view text) = 0;
};

// Swallows every message; for callers that have nobody to tell.
class StummerReporter final : public Reporter {
public:
    void Melde(std::string_view) override {}
};

// Keeps every message; used by tests and by callers that show them later.
class SammelReporter final : public Reporter {
public:
    void Melde(std::string_view text) override { meldungen.emplace_back(text); }
    std::vector<std::string> meldungen;
};

} // namespace orvane
