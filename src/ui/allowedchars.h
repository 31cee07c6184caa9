#pragma once

#include <QChar>

// The characters a dialog's keyboard filter lets through: four inclusive ranges and two
// single characters. Backspace always passes, whatever the set holds.
struct AllowedChars
{
    char16_t from1 = 0, to1 = 0;
    char16_t from2 = 0, to2 = 0;
    char16_t from3 = 0, to3 = 0;
    char16_t from4 = 0, to4 = 0;
    char16_t single1 = 0;
    char16_t single2 = 0;

    constexpr bool allows(char16_t c) const
    {
        return c == u'\b' || (from1 <= c && c <= to1) || (from2 <= c && c <= to2) || (from3 <= c && c <= to3)
            || (from4 <= c && c <= to4) || c == single1 || c == single2;
    }
    constexpr bool operator==(const AllowedChars&) const = default;
};

// The sets of the program's fields. Armenian capitals run from U+0531 to U+0556, small letters
// from U+0561 to U+0587; repeated ranges and characters fill the fields a set does not need.
namespace AllowedSets {
inline constexpr AllowedChars DirectorName {u'\u0531', u'\u0556', u'\u0561', u'\u0587', u'\u0561',
                                            u'\u0587', u'\u0561', u'\u0587', u'-',      u' '};
inline constexpr AllowedChars Email {u'-', u'.', u'_', u'z', u'0', u'9', u'0', u'9', u'@', u' '};
inline constexpr AllowedChars Phone {u'(', u')', u'0', u'9', u'0', u'9', u'0', u'9', u'-', u' '};
inline constexpr AllowedChars StudentLastName {u'\u0531', u'\u0556', u'\u0561', u'\u0587', u'\u0561',
                                               u'\u0587', u'\u0561', u'\u0587', u'-',      u'-'};
inline constexpr AllowedChars StudentName {u'\u0531', u'\u0556', u'\u0561', u'\u0587', u'\u0561',
                                           u'\u0587', u'\u0561', u'\u0587', u'\u0556', u'\u0556'};
inline constexpr AllowedChars Digits {u'0', u'9', u'0', u'9', u'0', u'9', u'0', u'9', u'0', u'0'};
} // namespace AllowedSets
