// Pieces every command of orvane-cli shares: where the engine's consistency messages go
// and how errors become exit codes.
#pragma once

#include <exception>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "cli/args.h"
#include "core/command_error.h"
#include "core/reporter.h"
#include "core/types.h"
#include "core/visible_text.h"
#include "engine/engine.h"

namespace orvane::cli {

// Consistency messages of the engine go to stderr as they come.
class StderrReporter final : public Reporter {
  public:
    explicit StderrReporter(std::ostream& aus) : aus_(aus) {}
    void Melde(std::string_view text) override { aus_ << "Meldung: " << text << '\n'; }

  private:
    std::ostream& aus_;
};

using orvane::BefehlFehler;

inline const char* FarbeText(TFarbe f) {
    return f == TFarbe::clWeiss ? "white" : "black";
}

// Runs a command body and turns its errors into messages and exit codes.
template <typename F> int MitFehlerbehandlung(std::ostream& fehler, F&& f) {
    try {
        return f();
    } catch (const Eingabefehler& e) {
        // Messages quote the input; its control characters never reach the terminal.
        fehler << "Fehler: " << SichtbarerText(e.what(), true) << '\n';
        return 2;
    } catch (const BefehlFehler& e) {
        if (!e.text.empty()) fehler << "Fehler: " << SichtbarerText(e.text, true) << '\n';
        return e.code;
    } catch (const SuchFehler& e) {
        fehler << "Fehler in der Suche: " << e.what() << '\n';
        return 1;
    } catch (const std::bad_alloc&) {
        fehler << "Fehler: zu wenig Arbeitsspeicher frei.\n";
        return 1;
    } catch (const std::exception& e) {
        // Anything else is an internal fault: report it instead of aborting.
        fehler << "Interner Fehler: " << e.what() << '\n';
        return 1;
    }
}

} // namespace orvane::cli
