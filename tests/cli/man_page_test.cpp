// The man page names every command, subcommand and option that orvane-cli's own help
// names, so the two cannot drift apart when a command or option is added.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string Ausgabe(const std::string& args) {
    const std::string befehl = std::string(ORVANE_CLI_PFAD) + " " + args + " 2>&1";
    std::string text;
    if (FILE* p = ::popen(befehl.c_str(), "r")) {
        char puffer[4096];
        for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, p)) > 0;)
            text.append(puffer, n);
        ::pclose(p);
    }
    return text;
}

// The words in `text` that match the first group of `muster`.
std::set<std::string> Treffer(const std::string& text, const std::regex& muster) {
    std::set<std::string> w;
    for (std::sregex_iterator i(text.begin(), text.end(), muster), e; i != e; ++i)
        w.insert((*i)[1]);
    return w;
}

// The man page's way of writing "-" in an option.
std::string Roff(const std::string& s) {
    std::string r;
    for (char c : s)
        r += c == '-' ? std::string("\\-") : std::string(1, c);
    return r;
}

TEST(ManPage, NamesEveryCommandAndOptionOfTheHelp) {
    std::ifstream f(std::string(ORVANE_QUELLE) + "/packaging/orvane-cli.1");
    const std::string seite{std::istreambuf_iterator<char>(f), {}};
    ASSERT_FALSE(seite.empty());

    // Commands: the first word of each line of the overview's list.
    const std::string hilfe = Ausgabe("--help");
    const std::set<std::string> befehle = Treffer(hilfe, std::regex("\\n  ([a-z]+)  "));
    ASSERT_GE(befehle.size(), 7u) << hilfe;
    for (const std::string& b : befehle) {
        SCOPED_TRACE(b);
        EXPECT_NE(seite.find(".B " + b), std::string::npos) << "command missing";
        const std::string text = Ausgabe(b + " --help");
        // Subcommands: "orvane-cli library show ..." lines of the command's help.
        for (const std::string& u : Treffer(text, std::regex("orvane-cli " + b + " ([a-z]+)")))
            EXPECT_TRUE(
                std::regex_search(seite, std::regex("\\n\\.B " + b + "( |.*[^a-z])" + u + "\\b")))
                << "subcommand " << u << " missing";
        for (const std::string& o : Treffer(text, std::regex("(--[a-z][a-z-]*[a-z])")))
            EXPECT_NE(seite.find(Roff(o)), std::string::npos) << "option " << o << " missing";
    }
}

} // namespace
