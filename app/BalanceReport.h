#pragma once
// The balance report: the bot plays every catalogue entry a number of times with each policy,
// each run on a fresh save that starts at that entry, and the report says per entry how often
// each policy won, the meter when the run was decided, the cash it earned and how long it played.
// An entry the good policy never wins, the bad one never loses (never fails and never finishes
// with a lower meter than the good one: a level type without failure is lost by its poorer
// ending), or where the bot got stuck is a finding: printed, and the exit status is 1.

#include "app/GameHost.h"
#include "app/Options.h"

#include <string>
#include <vector>

namespace app {

struct BalanceOptions {
    int runs = 1;         ///< runs per entry and policy
    std::string file;     ///< where the JSON report goes
    int onlyScene = -1;   ///< only the entries of this scene; -1: all
    HostConfig host;      ///< the data directory is replaced per run; the seed is the first run's
    double watchAds = 0.5;
};

struct BalanceRun {
    std::string outcome; ///< "win", "fail" or "stuck"
    double meter = 0;    ///< the meter when the run was decided
    int cash = 0;        ///< cash earned, the end screens included
    double seconds = 0;  ///< game seconds from the level's start to the decision
};

struct BalanceEntry {
    int index = 0;
    int scene = 0;
    int variant = 0;
    std::string levelType;
    std::vector<BalanceRun> good, random, bad;
};

class BalanceReport {
  public:
    /// Plays the runs; the findings are the returned lines. Writes the file when it is set.
    static std::vector<std::string> Run(const BalanceOptions& options, std::vector<BalanceEntry>* entries = nullptr);
    /// One run of catalogue entry `index` on a fresh save in `dataDir`.
    static BalanceRun PlayEntry(const HostConfig& host, int index, AutoplayPolicy policy, double watchAds);
};

} // namespace app
