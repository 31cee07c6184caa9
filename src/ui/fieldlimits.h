#pragma once

// The longest text each stored text field takes, in characters: stated once for the windows that
// edit them, the checks on saving and the import. Far beyond a real Armenian name, e-mail address
// or phone number. A file written by another tool may hold longer texts: they are shown as they
// are, and only what the user types or pastes is held to these.
namespace FieldLimits {
inline constexpr int StudentLastName = 50;
inline constexpr int StudentName = 50;
inline constexpr int StudentPatronymic = 50;
inline constexpr int DirectorLastName = 50;
inline constexpr int DirectorFirstName = 50;
inline constexpr int Email = 100;
inline constexpr int Phone = 30;

// The birth years the student editor's year reaches and the checks take. A date that has not
// come yet is refused besides.
inline constexpr int FirstBirthYear = 1900;
inline constexpr int LastBirthYear = 2100;
} // namespace FieldLimits
