// The A/B cohort of the player: drawn once, on the first launch that reaches the initial scene,
// kept in the store (AB_GA_CohortName, "Default" = not drawn yet) and served for the rest of the
// game. All members are static; the cohort of the running game lives with the engine context, so
// each test starts without one.
#pragma once

#include "src/persistence/SceneSingleton.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Halvio {

class HalvioAB : public SceneSingleton<HalvioAB> {
  public:
    static const std::string AB_COHORT_CONTROL; // "test1_control"
    // The cohorts this build offers, in order.
    static const std::vector<std::string> AVAILABLE_AB_TESTS;

    // Draws a cohort if none is stored, then caches the stored one. Once per run, before the
    // analytics service starts.
    static void Initialize();
    // The cohort of this run; empty before Initialize (and after a draw that matched none).
    static const std::string& CACHED_COHORT();
    static bool IsControl();
    // Exact, case-sensitive match against AVAILABLE_AB_TESTS.
    static bool IsCohortAvailable(std::string_view cohortName);
    // Stores AVAILABLE_AB_TESTS[index] and caches it at once; an index outside the list is logged
    // and ignored.
    static void OverrideAB(int index);

    // One uniform draw d in [0, 1] from the engine's random numbers; the first entry i with
    // d < share * (i + 1) (single precision), or "" when none qualifies or the list is empty.
    static std::string GenerateNewRandomCohort(std::span<const std::string> runningAbTests,
                                               float usersPercentPerCohort);
    // The same rule for a given draw.
    static std::string CohortForDraw(std::span<const std::string> runningAbTests, float usersPercentPerCohort,
                                     float draw);

  private:
    static const std::string AB_NAME; // "test1_"
};

} // namespace Halvio
