// The commands and options of orvane-cli that concern the strong search: the choice
// "--engine classic|strong" of analyse, selfplay and bench, the strong benchmark and the
// match between two searches.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/args.h"

namespace orvane::cli {

// "--engine classic|strong": true for strong; classic when the option is absent.
bool StarkGewaehlt(const Argumente& a);

// "bench --engine strong [--seconds S] [--threads N]" and "bench --engine strong --signature".
int BenchStark(const Argumente& a, std::ostream& aus, std::ostream& fehler);

// "match --white E --black E --time S|--depth D --games N [--openings FILE] [--seed S]
//  [--threads N] [--concurrency N] [--sprt ELO0,ELO1 [--alpha A] [--beta B]]
//  [--draw-limit ...]".
int BefehlMatch(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler);
std::string HilfeMatch();

} // namespace orvane::cli
