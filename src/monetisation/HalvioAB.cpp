/*
 * Picks an A/B cohort for the player once, stores it, and answers later questions from a copy held
 * in the per-context monetisation state. Initialize draws only while the store still holds the
 * undrawn marker, then fills the cached copy from the store, so a fresh draw and an old one take
 * the same path. OverrideAB writes both places, which switches the running game without another
 * Initialize.
 */
#include "src/monetisation/HalvioAB.h"

#include "engine/core/Context.h"
#include "src/devtools/Logs.h"
#include "src/monetisation/MonetisationState.h"
#include "src/persistence/Storage.h"

namespace Halvio {
namespace {
constexpr const char* kNotDrawn = "Default";
}

const std::string HalvioAB::AB_NAME = "test1_";
// Built from AB_NAME, and the list below from this: statics in one source file initialise in order
// of definition, so these three must stay in this order.
const std::string HalvioAB::AB_COHORT_CONTROL = AB_NAME + "control";
const std::vector<std::string> HalvioAB::AVAILABLE_AB_TESTS = {AB_COHORT_CONTROL};

void HalvioAB::Initialize() {
    Logs::I("Initializing GA SDK");
    if (Storage::AB_GA_CohortName.Value() == kNotDrawn) {
        Logs::I("AB Cohort not set, rolling new ab cohort for user");
        // The share is 1 / number of cohorts, so the cohorts split the range evenly: one gets 1.0,
        // two would get 0.5 each.
        Storage::AB_GA_CohortName.SetValue(GenerateNewRandomCohort(
            AVAILABLE_AB_TESTS, 1.0f / static_cast<float>(AVAILABLE_AB_TESTS.size())));
    }
    MonetisationState::Current().cachedCohort = Storage::AB_GA_CohortName.Value();
    Logs::I("AB Cohort: " + CACHED_COHORT());
}

// Without a context the reference points at a thread-local blank that the next Current() call
// resets.
const std::string& HalvioAB::CACHED_COHORT() {
    return MonetisationState::Current().cachedCohort;
}

bool HalvioAB::IsControl() {
    return CACHED_COHORT() == AB_COHORT_CONTROL;
}

bool HalvioAB::IsCohortAvailable(std::string_view cohortName) {
    for (const std::string& c : AVAILABLE_AB_TESTS)
        if (c == cohortName) return true;
    return false;
}

void HalvioAB::OverrideAB(int index) {
    if (index < 0 || static_cast<size_t>(index) >= AVAILABLE_AB_TESTS.size()) {
        Logs::I("OverrideAB: no cohort number " + std::to_string(index) + " (there are " +
                std::to_string(AVAILABLE_AB_TESTS.size()) + ")");
        return;
    }
    const std::string& cohort = AVAILABLE_AB_TESTS[static_cast<size_t>(index)];
    Storage::AB_GA_CohortName.SetValue(cohort);
    MonetisationState::Current().cachedCohort = cohort;
    Logs::I("AB Cohort overridden: " + cohort);
}

std::string HalvioAB::GenerateNewRandomCohort(std::span<const std::string> runningAbTests,
                                              float usersPercentPerCohort) {
    if (runningAbTests.empty()) return {};
    eng::Context* ctx = eng::Context::CurrentOrNull();
    if (!ctx) return {};
    return CohortForDraw(runningAbTests, usersPercentPerCohort, ctx->GetRandom().Value());
}

std::string HalvioAB::CohortForDraw(std::span<const std::string> runningAbTests, float usersPercentPerCohort,
                                    float draw) {
    for (size_t i = 0; i < runningAbTests.size(); ++i) {
        // Bounds are cumulative and exclusive. With two cohorts at 0.5 they are 0.5 and 1.0: a
        // draw of 0.3 takes the first, 0.5 the second, and exactly 1.0 neither, which gives an
        // empty name.
        const float bound = usersPercentPerCohort * static_cast<float>(i + 1);
        if (draw < bound) return runningAbTests[i];
    }
    return {};
}

} // namespace Halvio
