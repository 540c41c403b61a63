#pragma once
// Channel definitions that belong to one test: a reader that gives the channels it makes names, units
// and decimals of their own sets them here. They stand in the settings while that test is on show (its
// pages and files use them); the user's definitions they cover are kept aside and come back for the
// next test and in the settings file the program writes. A field the user changes while the test is
// open (Format > Parameters) is the user's from then on, and stays.
#include "presentation/settings/PresentationSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace presentation {

class TestChannelDefinitions {
public:
    // Channel c's definition for the test being read (texts cut to their fields; `aux` is the fifth field
    // a CPD file keeps); the user's definition it covers is kept.
    void set(PresentationSettings& s, int c, const std::string& name, const std::string& symbol,
             const std::string& unit, int decimals, int aux);
    // After the user edited the definitions: a field that no longer holds what the test set is the
    // user's, and is left as it is from now on.
    void keepUsersChanges(const PresentationSettings& s);
    // The user's definitions back in `s` wherever the test's still stand; the test's are forgotten.
    void restoreUsers(PresentationSettings& s);
    // `s` as the user has it: with the user's definitions wherever the test's stand.
    PresentationSettings usersSettings(PresentationSettings s) const;

private:
    template <typename T>
    struct Field {
        T Users{};
        T Tests{};
        bool Standing = false;  // the settings hold the test's value, which covers the user's
    };
    struct Covered {
        std::size_t Channel = 0;
        Field<std::string> Name, Symbol, Unit;
        Field<uint8_t> Decimals, Aux;
    };
    // `f(field, value in the settings)` for each of the five fields of a covered channel.
    template <typename C, typename Settings, typename F>
    static void forEachField(C& c, Settings& s, F f);
    // The user's values into `s` where the test's stand.
    void putUsers(PresentationSettings& s) const;

    std::vector<Covered> covered_;
};

}  // namespace presentation
