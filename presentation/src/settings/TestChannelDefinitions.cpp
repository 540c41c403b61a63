/*
 * Lets test definitions overwrite channel texts, decimals and aux bytes while remembering the
 * user's own values, so they can be put back later. The first set on a channel records the user's
 * values. Every set records what the test wrote. keepUsersChanges marks fields the user has since
 * changed, so that putUsers, used by restoreUsers and usersSettings, restores only fields still
 * holding the test's value.
 */
#include "presentation/settings/TestChannelDefinitions.h"

#include <algorithm>

namespace presentation {

template <typename C, typename Settings, typename F>
void TestChannelDefinitions::forEachField(C& c, Settings& s, F f) {
    f(c.Name, s.Names[c.Channel]);
    f(c.Symbol, s.Symbols[c.Channel]);
    f(c.Unit, s.Units[c.Channel]);
    f(c.Decimals, s.Decimals[c.Channel]);
    f(c.Aux, s.AuxBytes[c.Channel]);
}

void TestChannelDefinitions::set(PresentationSettings& s, int c, const std::string& name, const std::string& symbol,
                                 const std::string& unit, int decimals, int aux) {
    if (c < 1 || c > kChannelCount) return;
    const auto channel = static_cast<std::size_t>(c);
    // Only the first set on a channel stores the user's values. Later sets on the same channel
    // keep that original copy.
    auto it = std::find_if(covered_.begin(), covered_.end(), [&](const Covered& k) { return k.Channel == channel; });
    if (it == covered_.end()) {
        Covered fresh;
        fresh.Channel = channel;
        forEachField(fresh, s, [](auto& field, const auto& value) { field.Users = value; });
        it = covered_.insert(covered_.end(), std::move(fresh));
    }
    s.setDefinition(c, name, symbol, unit, decimals, aux);
    // Every set marks all five fields as standing again, even ones an earlier keepUsersChanges
    // cleared.
    forEachField(*it, s, [](auto& field, const auto& value) {
        field.Tests = value;
        field.Standing = true;
    });
}

void TestChannelDefinitions::keepUsersChanges(const PresentationSettings& s) {
    for (Covered& c : covered_)
        forEachField(c, s, [](auto& field, const auto& value) {
            // For example, the user had "Qc", a test set "Cone", and the user then typed "Cone2".
            // The name stops standing, and restore leaves "Cone2".
            if (value != field.Tests) field.Standing = false;
        });
}

void TestChannelDefinitions::putUsers(PresentationSettings& s) const {
    for (const Covered& c : covered_)
        forEachField(c, s, [](const auto& field, auto& value) {
            if (field.Standing) value = field.Users;
        });
}

void TestChannelDefinitions::restoreUsers(PresentationSettings& s) {
    putUsers(s);
    // After restoring, the channels are forgotten, so the next set starts from the user's values
    // again.
    covered_.clear();
}

// Gives a copy with the user's values and keeps the tracked channels.
PresentationSettings TestChannelDefinitions::usersSettings(PresentationSettings s) const {
    putUsers(s);
    return s;
}

}  // namespace presentation
