#pragma once
// The maker's contact details, as whoever ships the system sets them. Every window that shows them (the
// installer's address block, the field logger's maker panel, the about boxes) reads them here, so no
// window shows an empty line or a link to nothing.
namespace platform::maker {

inline constexpr char kName[] = "Terrava";
inline constexpr char kStreet[] = "Example Street 1";
inline constexpr char kTown[] = "00-000 Example Town";
inline constexpr char kWeb[] = "https://www.example.com";
inline constexpr char kMail[] = "info@example.com";

}  // namespace platform::maker
